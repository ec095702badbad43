#pragma once
// The command line of ostrel-sim.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "text/translate.hpp"

namespace ostrel::sim {

struct Event {
  double time = 0;         // applied before the first tick starting at t >= time
  std::string action;      // dirac-u, dirac-x, step-u, step-x, random-u, random-x, amplitude
  std::string text;        // the amplitude's text for "amplitude"
  std::string option;      // the option as given, to name the event in a message
};

struct CurveRequest {
  int plotId = 0;
  std::string path;
  char separator = ';';
};

// The largest side, in pixels, of a plot's picture.
inline constexpr int kMaxPictureSide = 20000;

// One plot drawn afresh at width x height pixels, as an SVG picture.
struct PlotPictureRequest {
  int plotId = 0;
  int width = 0;   // 1 to kMaxPictureSide
  int height = 0;  // 1 to kMaxPictureSide
  std::string path;
};

// One step of filling the form. The steps are taken in the order of the command
// line, so that a later option overrides what an earlier one (or a file) set.
struct FormStep {
  enum class Kind { Field, Mode, Reference, Load, Link };
  Kind kind = Kind::Field;
  int id = 0;        // Field: the edit's control id
  int index = 0;     // Mode, Reference: the index in the list
  std::string text;  // Field: the text as typed; Load: the file's path; Link: the link
};

struct Options {
  std::vector<FormStep> form;
  bool randomX = false;
  bool randomU = false;
  std::optional<std::uint32_t> seed;
  std::vector<Event> events;  // in the order they are to be applied
  std::optional<std::string> samplesPath;
  std::optional<std::string> saveParamsPath;
  std::vector<CurveRequest> curves;
  std::optional<std::string> analysisPath;  // P(t) and K(t) as CSV
  std::optional<std::string> picturePath;   // the visible plots laid out, as SVG
  std::vector<PlotPictureRequest> plotPictures;
  bool json = false;
  bool quiet = false;  // no progress line
  Language language;  // of the core's messages: pl or en
  bool help = false;
  bool version = false;
};

// Parses the arguments (without the program name). On a malformed argument returns
// nothing and a message naming it.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);

// Two of the outputs (--samples, --curve, --analysis, --save-params, --picture,
// --plot-picture) naming one regular file would leave only the last one written:
// the message naming them, or nothing. One file is one path after links are
// resolved, or one device and inode where the file exists; devices and other files
// that are not regular are exempt, so two outputs may go to /dev/null.
std::optional<std::string> SharedOutputFile(const Options& options);

extern const char* const UsageText;

}  // namespace ostrel::sim
