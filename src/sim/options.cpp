/*
 * Turns the arguments of ostrel-sim into an Options value and tells whether two of its output
 * paths lead to one file. ParseOptions goes through the arguments once and stops at the first
 * malformed one; it stores paths and form texts without using them. What fills the form is queued
 * as steps in the order given, while the events end up sorted by time. SharedOutputFile takes the
 * finished Options and asks the file system about each output, so its answer holds for the moment
 * of the call. UsageText repeats the plot numbers and limits that the parser checks, so the two
 * have to change together.
 */
#include "options.hpp"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <system_error>
#include <string_view>

#include "form/form_fields.hpp"
#include "io/parameter_file.hpp"
#include "mainwindow/ostrel_dlg.hpp"
#include "text/escape.hpp"
#include "text/number.hpp"

namespace ostrel::sim {
namespace {

// The actions that need no text of their own. "amplitude" is missing because it carries one:
// ParseOptions knows it by its prefix "amplitude=" before it looks here.
constexpr std::string_view kActions[] = {"dirac-u", "dirac-x",  "step-u",
                                         "step-x",  "random-u", "random-x"};

// The plot a number names, one of PlotPanel::PlotIds written as it is.
std::optional<int> KnownPlot(std::string_view text) {
  // The ids are compared as text, not the text as a number, so "01012", "+1012" and "1012 " name
  // no plot though a number parser might take them.
  const auto known = std::find_if(PlotPanel::PlotIds.begin(), PlotPanel::PlotIds.end(),
                                  [&](int id) { return std::to_string(id) == text; });
  if (known == PlotPanel::PlotIds.end()) return std::nullopt;
  return *known;
}

// A picture's side: decimal digits alone, from 1 to kMaxPictureSide.
std::optional<int> PictureSide(std::string_view text) {
  // The digit test comes first because from_chars would take a minus sign for an int. Leading
  // zeros pass: "007" is 7.
  if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  int side = 0;
  const auto r = std::from_chars(text.data(), text.data() + text.size(), side);
  // A number too large for int gives an error code here and not a wrapped value, so "99999999999"
  // is refused just as "0" and "20001" are.
  if (r.ec != std::errc{} || r.ptr != text.data() + text.size() || side < 1 || side > kMaxPictureSide)
    return std::nullopt;
  return side;
}

}  // namespace

// Stops the build when the constant changes, as a reminder to change the "1 to 20000 each" in the
// text below as well. The plot numbers in that text have no such check.
static_assert(kMaxPictureSide == 20000, "the usage text names the largest side of a picture");

// A const at namespace scope is local to its file unless declared extern first; the declaration in
// options.hpp is what lets other files link to this text.
const char* const UsageText =
    "Usage: ostrel-sim [OPTION]...\n"
    "Runs one simulation of the Ostrel regulator without a window: fills the form\n"
    "(starting from its initial texts), presses Start and ticks the run to its end.\n"
    "The options that fill the form (fields, --mode, --reference, --load, --link) are\n"
    "taken in the order given: a later one overrides what an earlier one or a file set.\n"
    "\n"
    "Form fields (TEXT is read as the form reads it, e.g. 1,5 reads as 1):\n"
    "  --A11=TEXT ... --A22, --B1, --B2      simulated plant A, B\n"
    "  --Ar11=TEXT ... --Ar22, --Br1, --Br2  design model Ar, Br\n"
    "  --C11, --C12, --X01, --X02            output row, initial state\n"
    "  --Q11 ... --Q22, --R, --F11 ... --F22 weights (Q12 and Q21 mirror each other)\n"
    "  --a, --b, --c                         reference function parameters\n"
    "  --Tk, --Tr, --amplitude               horizon, run time, disturbance amplitude\n"
    "  --mode=state|output|tracking          regulator mode (default state)\n"
    "  --reference=linear|sine|exp           reference function shape (default sine)\n"
    "  --load=FILE                           a parameter file (.ostrel), opened as the\n"
    "                                        window opens it: the fields it leaves out\n"
    "                                        take their initial texts\n"
    "  --link=URL                            a link to a setup (its #p= fragment), opened\n"
    "                                        as the page opens it\n"
    "Run:\n"
    "  --random-x, --random-u                check the random disturbance boxes\n"
    "  --seed=N                              seed of the random disturbances (default: clock)\n"
    "  --event=TIME:ACTION                   before the first tick that starts at t >= TIME:\n"
    "                                        dirac-u, dirac-x, step-u, step-x, random-u,\n"
    "                                        random-x (boxes toggle), amplitude=TEXT\n"
    "Output:\n"
    "  --save-params=FILE                    the form, once filled, as a parameter file\n"
    "                                        (written whether or not Start accepts it)\n"
    "  --samples=PATH                        every sample as CSV: t,x1,x2,u\n"
    "  --curve=PLOT:PATH[:comma|semicolon]   a plot's current curve (PLOT 1012, 1013, 1020,\n"
    "                                        1021), as the plot's own save writes it\n"
    "  --analysis=PATH                       P(t) and K(t) of every 200th grid entry and at Tk\n"
    "                                        as CSV: t,P11,P12,P21,P22,K1,K2\n"
    "  --picture=FILE                        the plots the window shows in the mode, laid out\n"
    "                                        as its export lays them out, with t and J(u)\n"
    "                                        under them, as SVG\n"
    "  --plot-picture=PLOT:WxH:FILE          one plot (PLOT as for --curve) drawn at W x H\n"
    "                                        pixels (1 to 20000 each) as SVG\n"
    "  --json                                the summary as one JSON object\n"
    "  --quiet                               no progress line (shown on a terminal when a\n"
    "                                        run takes more than a second)\n"
    "  --lang=pl|en                          the language of the messages the program\n"
    "                                        shares with the window (default pl)\n"
    "  --help                                this text\n"
    "  --version                             the program's version\n"
    "\n"
    "Exit status: 0 the run ended by itself; 1 Start refused the data or the run can\n"
    "never end by itself (no file of --samples, --curve, --analysis, --picture or\n"
    "--plot-picture is written then); 2 malformed command line, two outputs naming\n"
    "one regular file, or a parameter file or link that cannot be used (nothing runs\n"
    "or is written then); 3 an output file or standard output could not be written;\n"
    "4 the run ended with J(u) or the final state not finite; 5 the run ended, but a\n"
    "requested disturbance or event was not applied. 3 wins over 1, 4 and 5; 4 wins\n"
    "over 5. Non-finite numbers appear in the JSON as null.\n";

// Each argument is judged by itself, whatever came before it. An option that holds one value keeps
// the last one given, while form steps, events, curves and plot pictures add up. error is written
// only when an argument is refused.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
  Options options;
  for (const std::string& arg : args) {
    // Writes the message and gives nullopt, so that a branch can refuse the argument in one return
    // statement.
    const auto bad = [&](std::string_view why) {
      error = "ostrel-sim: " + std::string(why) + ": '" + EscapeControls(arg) + "'";
      return std::nullopt;
    };
    // rfind from position 0 can match only at the start, so this asks whether the argument begins
    // with "--".
    if (arg.rfind("--", 0) != 0) return bad("not an option");
    // A view into arg, which outlives the loop's body; substr on the string itself would make a
    // temporary and leave the view dangling.
    const std::string_view body = std::string_view(arg).substr(2);
    const std::size_t eq = body.find('=');
    // The first '=' splits, so later ones stay in the value: "--event=2:amplitude=3" has the name
    // "event" and the value "2:amplitude=3". Without '=' eq is npos and the name is the whole
    // body.
    const std::string_view name = body.substr(0, eq);
    // Kept apart from the value because "--A11=" is a field given an empty text, while "--A11" is
    // an error.
    const bool hasValue = eq != std::string_view::npos;
    const std::string value = hasValue ? std::string(body.substr(eq + 1)) : std::string();

    using Kind = FormStep::Kind;
    // Form fields are looked up before the options below, so a typed field would hide an option of
    // the same name.
    const form::FormField* field = form::FindFieldByName(name);
    if (field && field->typed) {
      if (!hasValue) return bad("a form field needs =TEXT");
      options.form.push_back({Kind::Field, field->id, 0, value});
    } else if (name == "mode" && hasValue) {
      const auto mode = io::ModeFromName(value);
      if (!mode) return bad("mode must be state, output or tracking");
      // The enumerator's number serves as the index in the list, so the order of the enumerators
      // must match that of the list.
      options.form.push_back({Kind::Mode, 0, static_cast<int>(*mode), {}});
    } else if (name == "reference" && hasValue) {
      const auto shape = io::ReferenceFromName(value);
      if (!shape) return bad("reference must be linear, sine or exp");
      options.form.push_back({Kind::Reference, 0, static_cast<int>(*shape), {}});
    } else if (name == "load" && hasValue) {
      if (value.empty()) return bad("load needs a file path");
      options.form.push_back({Kind::Load, 0, 0, value});
    } else if (name == "link" && hasValue) {
      options.form.push_back({Kind::Link, 0, 0, value});
    } else if (name == "random-x" && !hasValue) {
      // Sets the flag and does not flip it, so the option given twice still means on.
      options.randomX = true;
    } else if (name == "random-u" && !hasValue) {
      options.randomU = true;
    } else if (name == "seed" && hasValue) {
      std::uint32_t seed = 0;
      const auto r = std::from_chars(value.data(), value.data() + value.size(), seed);
      // The pointer test refuses trailing text such as "12x". from_chars reads no minus sign into
      // an unsigned type, and 4294967296 comes back as out of range.
      if (value.empty() || r.ec != std::errc{} || r.ptr != value.data() + value.size())
        return bad("seed must be an integer from 0 to 4294967295");
      options.seed = seed;
    } else if (name == "event" && hasValue) {
      const std::size_t colon = value.find(':');
      if (colon == std::string::npos) return bad("event must be TIME:ACTION");
      const auto time = ReadWholeNumber(std::string_view(value).substr(0, colon));
      if (!time) return bad("event time must be a number");
      Event event{*time, value.substr(colon + 1), {}, arg};
      if (event.action.rfind("amplitude=", 0) == 0) {
        // The text has to be taken before the next line overwrites the action it is cut from; 10
        // is the length of "amplitude=". "2:amplitude=1,5" gives the text "1,5".
        event.text = event.action.substr(10);
        event.action = "amplitude";
      } else if (std::find(std::begin(kActions), std::end(kActions), event.action) ==
                 std::end(kActions)) {
        return bad("unknown event action");
      }
      options.events.push_back(std::move(event));
    } else if (name == "samples" && hasValue) {
      if (value.empty()) return bad("samples needs a file path");
      options.samplesPath = value;
    } else if (name == "save-params" && hasValue) {
      if (value.empty()) return bad("save-params needs a file path");
      options.saveParamsPath = value;
    } else if (name == "curve" && hasValue) {
      const std::size_t colon = value.find(':');
      CurveRequest curve;
      // Without a colon the whole value is tried as the plot, so "1012" gets past this test and is
      // refused by the next one, with the message about the missing path.
      if (const auto plot = KnownPlot(std::string_view(value).substr(0, colon))) {
        curve.plotId = *plot;
      } else {
        return bad("curve must be PLOT:PATH with PLOT 1012, 1013, 1020 or 1021");
      }
      // Must come before the path is cut: npos + 1 wraps to 0, and the whole value would become
      // the path.
      if (colon == std::string::npos) return bad("curve must be PLOT:PATH");
      curve.path = value.substr(colon + 1);
      // The dialect is the text after the path's last colon, when it names one;
      // ":comma" alone names the dialect of no file.
      for (const auto& [suffix, separator] : {std::pair{":comma", ','}, std::pair{":semicolon", ';'}}) {
        const std::string_view s = suffix;
        // The colon belongs to the suffix, so "1012:comma" writes to a file named "comma", while
        // "1012:out.csv:comma" writes out.csv with commas.
        if (curve.path.size() >= s.size() &&
            curve.path.compare(curve.path.size() - s.size(), s.size(), s) == 0) {
          curve.path.resize(curve.path.size() - s.size());
          curve.separator = separator;
          if (curve.path.empty()) return bad("curve needs a file path before its :comma or :semicolon");
          // Only one suffix is taken off: "out:semicolon:comma" becomes the path "out:semicolon"
          // with commas. Going on would strip that second ending too and change the separator.
          break;
        }
      }
      if (curve.path.empty()) return bad("curve needs a file path");
      options.curves.push_back(std::move(curve));
    } else if (name == "analysis" && hasValue && !value.empty()) {
      options.analysisPath = value;
    } else if (name == "picture" && hasValue) {
      if (value.empty()) return bad("picture needs a file path");
      options.picturePath = value;
    } else if (name == "plot-picture" && hasValue) {
      // PLOT:WxH:FILE; the file's path is all after the second colon, colons included.
      const std::size_t first = value.find(':');
      PlotPictureRequest picture;
      if (const auto plot = KnownPlot(std::string_view(value).substr(0, first))) {
        picture.plotId = *plot;
      } else {
        return bad("plot-picture must be PLOT:WxH:FILE with PLOT 1012, 1013, 1020 or 1021");
      }
      // Stays npos when there is no first colon, so the one test below refuses both "1012" and
      // "1012:640x480".
      const std::size_t second = first == std::string::npos ? first : value.find(':', first + 1);
      if (second == std::string::npos) return bad("plot-picture must be PLOT:WxH:FILE");
      // For "1012:640x480:out.svg" the colons are at 4 and 12, which leaves the 7 characters
      // "640x480".
      const std::string_view size = std::string_view(value).substr(first + 1, second - first - 1);
      const std::size_t x = size.find('x');
      const auto width = PictureSide(size.substr(0, x));
      // Without the npos test "640" would pass as 640 x 640, since npos + 1 is 0 and the height
      // would be read from the whole text. "640x480x2" fails because "480x2" is not all digits.
      const auto height = x == std::string_view::npos ? std::nullopt : PictureSide(size.substr(x + 1));
      if (!width || !height)
        return bad("plot-picture size must be WxH, whole numbers from 1 to " +
                   std::to_string(kMaxPictureSide));
      picture.width = *width;
      picture.height = *height;
      picture.path = value.substr(second + 1);
      if (picture.path.empty()) return bad("plot-picture needs a file path");
      options.plotPictures.push_back(std::move(picture));
    } else if (name == "json" && !hasValue) {
      options.json = true;
    } else if (name == "quiet" && !hasValue) {
      options.quiet = true;
    } else if (name == "lang" && hasValue) {
      const std::optional<Language> language = Language::FromCode(value);
      if (!language) return bad("lang must be pl or en");
      options.language = *language;
    } else if (name == "help" && !hasValue) {
      // Parsing goes on, so a malformed argument after --help or --version is still refused.
      options.help = true;
    } else if (name == "version" && !hasValue) {
      options.version = true;
    } else {
      return bad("unknown option");
    }
  }
  // Events at the same time keep the order in which they were given.
  std::stable_sort(options.events.begin(), options.events.end(),
                   [](const Event& a, const Event& b) { return a.time < b.time; });
  return options;
}

namespace {

// The file a path names, where it can be told.
struct OutputFile {
  // With the plot's number for --curve and --plot-picture, which may be given more than once.
  std::string option;
  std::filesystem::path path;
  bool exists = false;
  bool regular = false;
};

// The path with its links resolved, a link to a file not there yet included.
std::filesystem::path Resolved(std::filesystem::path path) {
  namespace fs = std::filesystem;
  std::error_code error;
  // weakly_canonical can leave a path relative when no part of it exists; made absolute first,
  // "out.csv" and its full path compare equal.
  if (const fs::path absolute = fs::absolute(path, error); !error) path = absolute;
  // symlink_status looks at the link itself, so a link whose target is not there yet is followed
  // too, which weakly_canonical would not do. The limit of 40 ends a ring of links.
  for (int hops = 0; hops < 40 && fs::is_symlink(fs::symlink_status(path, error)); ++hops) {
    const fs::path target = fs::read_symlink(path, error);
    if (error) break;
    // A relative target counts from the link's own folder: /tmp/out pointing to run/a.csv leads to
    // /tmp/run/a.csv.
    path = target.is_absolute() ? target : path.parent_path() / target;
  }
  // Resolves the links among the folders and drops "." and ".."; if that fails, the path followed
  // so far is compared instead.
  const fs::path resolved = fs::weakly_canonical(path, error);
  return error ? path : resolved;
}

// Two existing files are compared by identity, which also finds hard links, whose paths differ. If
// that comparison fails, they count as different.
bool SameFile(const OutputFile& a, const OutputFile& b) {
  std::error_code error;
  if (a.exists && b.exists) return std::filesystem::equivalent(a.path, b.path, error);
  return Resolved(a.path) == Resolved(b.path);
}

}  // namespace

std::optional<std::string> SharedOutputFile(const Options& options) {
  std::vector<OutputFile> outputs;
  const auto add = [&](std::string option, const std::string& path) {
    OutputFile file{std::move(option), std::filesystem::path(path)};
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(file.path, error);
    // status follows links, so a link to a file not yet there counts as absent. A path whose
    // status cannot be read does too, and stays in the list to be compared by its name.
    file.exists = !error && std::filesystem::exists(status);
    file.regular = file.exists && std::filesystem::is_regular_file(status);
    // A device, a FIFO or a folder is no file that one output could overwrite
    // with another: two outputs may go to /dev/null.
    if (!file.exists || file.regular) outputs.push_back(std::move(file));
  };
  if (options.saveParamsPath) add("--save-params", *options.saveParamsPath);
  if (options.samplesPath) add("--samples", *options.samplesPath);
  for (const CurveRequest& curve : options.curves)
    add("--curve=" + std::to_string(curve.plotId), curve.path);
  if (options.analysisPath) add("--analysis", *options.analysisPath);
  if (options.picturePath) add("--picture", *options.picturePath);
  for (const PlotPictureRequest& picture : options.plotPictures)
    add("--plot-picture=" + std::to_string(picture.plotId), picture.path);
  // Each pair is tried once, in the order the outputs were added, and the first match is reported
  // with the later output's path as it was given.
  for (std::size_t i = 0; i < outputs.size(); ++i)
    for (std::size_t j = i + 1; j < outputs.size(); ++j)
      if (SameFile(outputs[i], outputs[j]))
        return "ostrel-sim: " + outputs[i].option + " and " + outputs[j].option +
               " name the same file: '" + EscapeControls(outputs[j].path.string()) + "'";
  return std::nullopt;
}

}  // namespace ostrel::sim
