#pragma once
// Parameter files: a setup of the form saved as a small JSON object, so that it
// can be opened again in the window or given to the driver.
//
//   {
//     "format": "ostrel-parameters",
//     "version": 1,
//     "description": {"pl": "...", "en": "..."},      (optional)
//     "mode": "state" | "output" | "tracking",
//     "reference": "linear" | "sine" | "exp",
//     "amplitude": "1.0",
//     "fields": {"A11": "0", ..., "Tr": "5", "a": "5", "b": "2", "c": "0"}
//   }
//
// Each field is the text as typed ("1,5" stays "1,5"), keyed by the field's name in
// the table of the form's fields. Q21 is not stored (it mirrors Q12), nor is the
// Y0 readout. Reading is strict about what it uses and leaves out keys it does not
// know, which the reader names; a field the file leaves out takes the form's
// initial text. A file of nothing but white space is empty, not malformed JSON.

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "form/form_fields.hpp"
#include "io/file_writer.hpp"
#include "regulator/problem.hpp"

namespace ostrel::io {

inline constexpr std::string_view ParameterFileFormat = "ostrel-parameters";
inline constexpr int ParameterFileVersion = 1;
// A larger file is refused before it is parsed.
inline constexpr std::size_t ParameterFileMaxBytes = 1024 * 1024;
// The extension of parameter files, without the dot.
inline constexpr std::string_view ParameterFileExtension = "ostrel";

// The reference shapes by their index in the function list.
enum class ReferenceShape : int { Linear = 0, Sine = 1, Exp = 2 };

struct ParameterSet {
  // The text of every stored field, by the field's name.
  std::map<std::string, std::string, std::less<>> fields;
  RegulatorMode mode = RegulatorMode::StateStabilization;
  ReferenceShape reference = ReferenceShape::Sine;
  std::string amplitude;
  // A description in Polish and in English; empty when the file has none.
  std::string descriptionPl, descriptionEn;

  friend bool operator==(const ParameterSet&, const ParameterSet&) = default;
};

// True for the fields a parameter file stores.
bool IsStoredField(const form::FormField& field);

// The form as it opens: every stored field with its initial text, the state mode,
// the sine, the initial amplitude.
ParameterSet InitialParameters();

// The names used in files and on the driver's command line.
std::string_view ModeName(RegulatorMode mode);
std::optional<RegulatorMode> ModeFromName(std::string_view name);
std::string_view ReferenceName(ReferenceShape shape);
std::optional<ReferenceShape> ReferenceFromName(std::string_view name);

// A parsed file, or the problem that stops it (in the language given, without the
// file's name).
struct ParameterParse {
  std::optional<ParameterSet> parameters;
  std::string problem;
  // The keys of a parsed file the reader does not know and left out, as they stand
  // at the top level or as "fields.NAME" under "fields".
  std::vector<std::string> unknownKeys;
};
ParameterParse ParseParameters(std::string_view text, const Language& language);

// The file's text: keys in a fixed order, fields in the table's order, UTF-8.
std::string FormatParameters(const ParameterSet& parameters);

// Reads and parses a file. On failure, message names the file and the problem.
struct ParameterLoad {
  std::optional<ParameterSet> parameters;
  std::string message;
  // For a file that was read: the message naming the unknown keys it left out, to
  // be said once the form is filled; empty when there were none.
  std::string notice;
};
ParameterLoad ReadParameterFile(const std::string& path, const Language& language);
// Parses a file that came as bytes (a page's file input), with the messages of
// ReadParameterFile under the file's name. No bytes, or more than
// ParameterFileMaxBytes, is a file too large to be read.
ParameterLoad ParseParameterFile(std::string_view name, std::optional<std::string_view> bytes,
                                 const Language& language);
// The message of a file whose bytes could not be read, for the reason given.
ParameterLoad UnreadableParameterFile(std::string_view name, std::string_view reason,
                                      const Language& language);
// The message of a file that cannot be used, for the problem given.
ParameterLoad UnusableParameterFile(std::string_view name, std::string_view problem,
                                    const Language& language);

// Writes a file whole or not at all. On failure, the result's error is the
// message to show, naming the file.
WriteResult WriteParameterFile(const std::string& path, const ParameterSet& parameters,
                               const Language& language);

}  // namespace ostrel::io
