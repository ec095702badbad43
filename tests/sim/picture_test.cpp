// ostrel-sim's pictures: the plots of the mode laid out as the window exports them
// (--picture), and single plots at a size of their own (--plot-picture).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "form/ids.hpp"
#include "headless/headless_window.hpp"
#include "mainwindow/plot_panel.hpp"
#include "plot/pictures.hpp"
#include "ui/plot_font_metrics.hpp"
#include "regulator/problem.hpp"
#include "support/files.hpp"
#include "support/run_program.hpp"

namespace {

using ostrel::test::ReadFile;
using Result = ostrel::test::ProgramResult;
namespace fs = std::filesystem;

// Has ostrel-sim write SVG pictures and checks them by reading the files back as text. Regular
// expressions pull out the picture's size and its text elements, and these are then held against
// other sources: the plots' places in a headless window, the font metrics, and the JSON summary of
// the same run. The remaining tests cover the command line, with malformed options, shared files,
// failed writes and refused runs, and the sameness of repeated output. What they rely on is the
// form of the svg and text elements, so a change in how attributes are written reaches these
// helpers first.
Result RunSim(const std::string& args) {
  return ostrel::test::RunProgram(std::string(OSTREL_SIM_PATH) + " " + args);
}

// The position is the anchor in the picture's own coordinates, with y growing downwards. The text
// is kept as it stands in the file, with no entities decoded.
struct SvgText {
  double x = 0;
  double y = 0;
  std::string text;
};

// The picture's size, from the attributes of its <svg> element; -1 where missing.
std::pair<int, int> SvgSize(const std::string& svg) {
  std::smatch m;
  // The delimiter re is needed because the pattern itself contains a parenthesis followed by a
  // quote, which would end a plain raw string. Being static, the expression is compiled once.
  static const std::regex size(R"re(<svg [^>]*width="(\d+)" height="(\d+)")re");
  if (!std::regex_search(svg, m, size)) return {-1, -1};
  return {std::stoi(m[1]), std::stoi(m[2])};
}

// Every <text> element: where it is anchored and what it says.
std::vector<SvgText> SvgTexts(const std::string& svg) {
  // Expects x and y to come first, in that order, and no elements nested inside the text.
  static const std::regex text(R"re(<text x="([-0-9.]+)" y="([-0-9.]+)"[^>]*>([^<]*)</text>)re");
  std::vector<SvgText> texts;
  // A default-constructed sregex_iterator marks the end of the matches.
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), text); it != std::sregex_iterator(); ++it)
    texts.push_back({std::stod((*it)[1]), std::stod((*it)[2]), (*it)[3]});
  return texts;
}

// Knows the titles of all three modes, so a plot that does not belong to the current mode is still
// recognised as one. Other texts are numbers or the status line.
bool IsPlotTitle(const std::string& text) {
  for (const char* title : {"x1(t)", "x2(t)", "x2(x1)", "y(t)", "u(t)"})
    if (text == title) return true;
  return false;
}

class PictureTest : public ::testing::Test {
 protected:
  ostrel::test::TempFolder dir{"ostrel-picture-test"};
};

// The mode is given twice, as the value set on the headless form and as the option for the driver.
// The two must agree, or the picture is compared with the wrong layout.
struct ModeCase {
  const char* name;
  ostrel::RegulatorMode mode;
  const char* option;
  std::map<std::string, int> plots;  // the title each plot shown in the mode draws
};

// gtest finds this by its name and uses it in failure messages in place of a dump of the struct's
// bytes.
void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.name; }

// Takes the folder from PictureTest and the parameter from the interface; TestWithParam would
// bring in a second Test base.
class PictureModeTest : public PictureTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(PictureModeTest, HoldsThePlotsOfTheModeWhereTheFormHasThemAndTheRunUnderThem) {
  const ModeCase& c = GetParam();
  const fs::path file = dir.Path("plots.svg");
  // The JSON is asked for as well, because the status line in the picture is checked against it at
  // the end.
  const Result r = RunSim(std::string("--json --Tk=0.2 --Tr=0.2 ") + c.option + " --picture=" +
                          file.string());
  ASSERT_EQ(r.status, 0) << r.err;

  // Where the plots stand on the form at its initial size in this mode.
  ostrel::headless::HeadlessWindow window;
  // Uses the mode's numeric value as the position in the list, so the enum and the list must keep
  // the same order.
  window.form.Choose(ostrel::ids::ModeList, static_cast<int>(c.mode));
  std::map<int, ostrel::ui::Rect> places;
  for (const auto& [title, id] : c.plots) places[id] = *window.backend.ChildRect(id);
  // Starts from a real place, not from an empty rectangle at the origin, which would pull the
  // bounds towards 0,0. The loop then widens it to enclose the plots of the mode.
  ostrel::ui::Rect bounds = places.begin()->second;
  for (const auto& [id, place] : places)
    bounds = {std::min(bounds.left, place.left), std::min(bounds.top, place.top),
              std::max(bounds.right, place.right), std::max(bounds.bottom, place.bottom)};
  // Laid out with no plots, a picture consists of the strip alone, so its height is what the strip
  // adds under the plots.
  const int strip = ostrel::pictures::LayOut({}).height;

  const std::string svg = ReadFile(file);
  const auto [width, height] = SvgSize(svg);
  EXPECT_EQ(width, bounds.Width());
  EXPECT_EQ(height, bounds.Height() + strip);

  // Each plot of the mode draws its title once, inside its own place; no other plot
  // is in the picture.
  std::map<std::string, int> titles;
  std::optional<SvgText> status;
  for (const SvgText& t : SvgTexts(svg)) {
    // The status line is the only text expected to begin with t=; axis numbers and titles do not.
    if (t.text.rfind("t=", 0) == 0) status = t;
    if (!IsPlotTitle(t.text)) continue;
    ++titles[t.text];
    const auto plot = c.plots.find(t.text);
    if (plot == c.plots.end()) {
      ADD_FAILURE() << "a plot the mode does not show: " << t.text;
      // Skips the position checks, since this plot has no place to compare with.
      continue;
    }
    // Places are in window coordinates, while the picture begins at the corner of the bounds. With
    // bounds.left 20, a plot at 300 is expected at 280 in the picture.
    const ostrel::ui::Rect& place = places[plot->second];
    EXPECT_GE(t.x, place.left - bounds.left) << t.text;
    EXPECT_LE(t.x, place.right - bounds.left) << t.text;
    EXPECT_GE(t.y, place.top - bounds.top) << t.text;
    EXPECT_LE(t.y, place.bottom - bounds.top) << t.text;
  }
  // Indexing the map creates a zero for a title that was never seen, so a missing plot fails as 0
  // against 1 and a repeated one as 2 against 1.
  for (const auto& [title, id] : c.plots) EXPECT_EQ(titles[title], 1) << title;

  // The strip under the plots tells the run's end as the summary does.
  ASSERT_TRUE(status) << svg;
  EXPECT_GT(status->y, bounds.Height());
  EXPECT_LE(status->y, height);
  std::smatch m;
  ASSERT_TRUE(std::regex_match(status->text, m, std::regex(R"(t=(\S+) +J\(u\)=(\S+))"))) << status->text;
  const auto summary = nlohmann::json::parse(r.out);
  const double t = summary["t"].get<double>(), J = summary["J"].get<double>();
  // Half a unit of the fourth decimal, the most that rounding to four decimals can move the time.
  EXPECT_NEAR(std::stod(m[1]), t, 5e-5) << status->text;
  // Relative, because J(u) can be of any size; rounding to six significant digits changes a value
  // by at most 5e-6 of itself.
  EXPECT_NEAR(std::stod(m[2]), J, 1e-5 * std::abs(J)) << status->text;
}

// The same plot number shows different things by mode: 1012 is x2(x1) in the state mode and y(t)
// in the other two. The title is therefore part of the expectation.
INSTANTIATE_TEST_SUITE_P(
    Modes, PictureModeTest,
    ::testing::Values(
        ModeCase{"State", ostrel::RegulatorMode::StateStabilization, "--mode=state",
                 {{"x2(x1)", 1012}, {"u(t)", 1013}, {"x1(t)", 1020}, {"x2(t)", 1021}}},
        ModeCase{"Output", ostrel::RegulatorMode::OutputStabilization, "--mode=output",
                 {{"y(t)", 1012}, {"u(t)", 1013}}},
        ModeCase{"Tracking", ostrel::RegulatorMode::Tracking, "--mode=tracking --reference=exp --a=1",
                 {{"y(t)", 1012}, {"u(t)", 1013}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The default run's picture has its numbers on: in steps of 1, 2 or 5 × 10^k,
// neighbours apart, none over another, measured as the faces measure them.
TEST_F(PictureTest, TheDefaultPicturesNumbersStepByOneTwoOrFiveAndDoNotOverlap) {
  const fs::path file = dir.Path("plots.svg");
  const Result r = RunSim("--picture=" + file.string());
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string svg = ReadFile(file);

  // The rectangle a number covers in the picture, and the number itself.
  struct Box {
    double left, top, right, bottom;
    double value;
  };
  std::vector<Box> numbers;
  // Group 4 is the anchor and group 5 the text. Where the anchor is missing, group 4 compares as
  // an empty string and x is taken as the left edge.
  static const std::regex text(R"re(<text x="([-0-9.]+)" y="([-0-9.]+)"( text-anchor="(\w+)")?>([^<]*)</text>)re");
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), text); it != std::sregex_iterator(); ++it) {
    const std::string t = (*it)[5];
    if (IsPlotTitle(t) || t.rfind("t=", 0) == 0) continue;
    char* end = nullptr;
    const double value = std::strtod(t.c_str(), &end);
    // strtod stops at the first character it cannot use, so ending at the terminator means that
    // the whole text was a number. An empty text would pass that test and is excluded separately.
    ASSERT_TRUE(end && *end == '\0' && !t.empty()) << "not a number: " << t;
    const double width = ostrel::ui::PlotTextWidth(t, 1.0);
    double left = std::stod((*it)[1]);
    // Turns the anchor into a left edge. With x = 100 and a width of 20, a middle anchor gives 90
    // and an end anchor 80.
    if ((*it)[4] == "middle") left -= width / 2;
    if ((*it)[4] == "end") left -= width;
    // SVG places text by its baseline, so the top lies one ascent above y.
    const double top = std::stod((*it)[2]) - ostrel::ui::PlotTextAscent(1.0);
    numbers.push_back({left, top, left + width, top + ostrel::ui::PlotTextHeight(1.0), value});
  }
  // Comes to two numbers on both axes of four plots; without a lower bound, a picture with no
  // numbers would pass the overlap check.
  ASSERT_GE(numbers.size(), 16u) << svg;
  for (std::size_t i = 0; i < numbers.size(); ++i)
    for (std::size_t j = i + 1; j < numbers.size(); ++j) {
      const Box& a = numbers[i];
      const Box& b = numbers[j];
      // Two rectangles are apart if one lies wholly to a side of the other or above it. Touching
      // edges are allowed.
      EXPECT_TRUE(a.right <= b.left || b.right <= a.left || a.bottom <= b.top || b.bottom <= a.top)
          << a.value << " and " << b.value;
    }
  // Each plot's numbers along an axis share a row or a column, and the steps
  // between neighbours are 1, 2 or 5 × 10^k (or a whole number of them, where a
  // number was left out).
  // (The default layout is two plots by two: a row holds a left and a right plot.)
  const int width = SvgSize(svg).first;
  // Keyed by the rounded top edge and by the half of the picture, so the x numbers of two plots
  // side by side are not mixed into one axis.
  std::map<std::pair<long long, bool>, std::vector<double>> rows;
  for (const Box& b : numbers) rows[{std::llround(b.top), b.left < width / 2.0}].push_back(b.value);
  int axes = 0;
  for (auto& [row, values] : rows) {
    // The numbers of a y axis stand at different heights and fall into rows of their own. Groups
    // this small say too little about a step and are passed over.
    if (values.size() < 3) continue;
    ++axes;
    std::sort(values.begin(), values.end());
    // The smallest gap is taken as the step, since a gap where a number was left out is wider.
    double step = values[1] - values[0];
    for (std::size_t i = 2; i < values.size(); ++i) step = std::min(step, values[i] - values[i - 1]);
    // The small addition guards exact powers of ten. A step of 0.1 got by subtraction may come out
    // slightly low, and floor would then choose 0.01 and a mantissa of 10.
    const double power = std::pow(10, std::floor(std::log10(step) + 1e-9));
    const double mantissa = step / power;
    EXPECT_TRUE(std::abs(mantissa - 1) < 1e-9 || std::abs(mantissa - 2) < 1e-9 ||
                std::abs(mantissa - 5) < 1e-9) << step;
    for (std::size_t i = 1; i < values.size(); ++i) {
      // For 0, 2, 6 the step is 2 and the gaps are 1 and 2 steps: a left-out number is accepted, a
      // gap of one and a half steps is not.
      const double steps = (values[i] - values[i - 1]) / step;
      EXPECT_NEAR(steps, std::round(steps), 1e-6) << values[i];
    }
  }
  // Makes sure that enough rows were long enough to be examined, so the loop cannot pass by
  // skipping them.
  EXPECT_GE(axes, 4) << "the x numbers of the four plots";
}

TEST_F(PictureTest, APlotPictureHasTheSizeAskedAndShowsThatPlot) {
  // One name has a colon in it, the character that also separates the parts of the option.
  const fs::path x1 = dir.Path("x1.svg"), phase = dir.Path("phase:1.svg"), tall = dir.Path("tall.svg");
  const Result r = RunSim("--Tk=0.1 --Tr=0.1 --plot-picture=1020:500x250:" + x1.string() +
                          " --plot-picture=1012:300x200:" + phase.string() +
                          " --plot-picture=1013:1x20000:" + tall.string());
  ASSERT_EQ(r.status, 0) << r.err;

  const std::string svg = ReadFile(x1);
  EXPECT_NE(svg.find("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"500\" height=\"250\""),
            std::string::npos) << svg.substr(0, 200);
  std::vector<std::string> titles;
  for (const SvgText& t : SvgTexts(svg))
    if (IsPlotTitle(t.text)) titles.push_back(t.text);
  // Comparing the whole list shows both that the title is there once and that no other plot was
  // drawn.
  EXPECT_EQ(titles, std::vector<std::string>{"x1(t)"});

  // The path is all after the size, a colon in it included.
  const std::string p = ReadFile(phase);
  EXPECT_EQ(SvgSize(p), std::make_pair(300, 200));
  EXPECT_NE(p.find(">x2(x1)</text>"), std::string::npos);
  // The largest side is allowed, and so is the smallest.
  EXPECT_EQ(SvgSize(ReadFile(tall)), std::make_pair(1, 20000));
}

TEST_F(PictureTest, ARefusedOrEndlessRunWritesNoPicture) {
  // The first two must not be created, and the third, which exists already, must keep its text.
  const fs::path picture = dir.Path("plots.svg"), plot = dir.Path("u.svg"), kept = dir.Path("kept.svg");
  std::ofstream(kept) << "earlier picture\n";
  for (const char* data : {"--R=0", "--Tk=20000"}) {
    const Result r = RunSim(std::string(data) + " --picture=" + picture.string() +
                            " --plot-picture=1013:100x100:" + plot.string() +
                            " --plot-picture=1020:100x100:" + kept.string());
    EXPECT_EQ(r.status, 1) << data;
    EXPECT_FALSE(fs::exists(picture)) << data;
    EXPECT_FALSE(fs::exists(plot)) << data;
    EXPECT_EQ(ReadFile(kept), "earlier picture\n") << data;
  }
}

// The option is a beginning that the test completes with a file path; the driver must quote the
// completed option back after the message.
struct MalformedCase {
  const char* name;
  const char* option;
  const char* message;  // what is said before the option
};

void PrintTo(const MalformedCase& c, std::ostream* os) { *os << c.option; }

class PictureMalformedTest : public PictureTest, public ::testing::WithParamInterface<MalformedCase> {};

TEST_P(PictureMalformedTest, IsACommandLineErrorNamingTheOption) {
  const MalformedCase& c = GetParam();
  // The path is usable, so the part before it is the only reason for the refusal.
  const std::string option = std::string(c.option) + dir.Path("p.svg").string();
  const Result r = RunSim("--Tk=0.1 --Tr=0.1 " + option);
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "");
  // The exact text also shows that the mistake is reported once, with nothing else on standard
  // error.
  EXPECT_EQ(r.err, "ostrel-sim: " + std::string(c.message) + ": '" + option + "'\n(see ostrel-sim --help)\n");
  EXPECT_FALSE(fs::exists(dir.Path("p.svg")));
}

// The limits belong to the range: 1x20000 is accepted in an earlier test, while 0 and 20001 are
// refused here. A number too long for an int gets this message too, as do signs and fractions.
constexpr const char* kBadSize = "plot-picture size must be WxH, whole numbers from 1 to 20000";
// Used when the parts are there but the plot is unknown or empty. A missing part gets the shorter
// message that NoSize expects.
constexpr const char* kBadPlot = "plot-picture must be PLOT:WxH:FILE with PLOT 1012, 1013, 1020 or 1021";

// Each option ends where the test appends a file's path.
INSTANTIATE_TEST_SUITE_P(
    Cases, PictureMalformedTest,
    ::testing::Values(MalformedCase{"NoSize", "--plot-picture=1020:", "plot-picture must be PLOT:WxH:FILE"},
                      MalformedCase{"NoPlot", "--plot-picture=:10x10:", kBadPlot},
                      MalformedCase{"UnknownPlot", "--plot-picture=999:10x10:", kBadPlot},
                      MalformedCase{"ZeroWidth", "--plot-picture=1020:0x10:", kBadSize},
                      MalformedCase{"NoHeight", "--plot-picture=1020:10x:", kBadSize},
                      MalformedCase{"NoX", "--plot-picture=1020:10:", kBadSize},
                      MalformedCase{"NegativeWidth", "--plot-picture=1020:-5x5:", kBadSize},
                      MalformedCase{"PlusSign", "--plot-picture=1020:+5x5:", kBadSize},
                      MalformedCase{"ThreeSides", "--plot-picture=1020:5x5x5:", kBadSize},
                      MalformedCase{"Fraction", "--plot-picture=1020:5.5x5:", kBadSize},
                      MalformedCase{"OneTooWide", "--plot-picture=1020:20001x5:", kBadSize},
                      MalformedCase{"BeyondInt", "--plot-picture=1020:5x99999999999999999999:", kBadSize}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PictureTest, MissingFilePathsAreCommandLineErrors) {
  // The second option has a valid plot and size, so the empty path after the last colon is its
  // only fault.
  for (const char* option : {"--picture=", "--plot-picture=1020:5x5:"}) {
    const Result r = RunSim(std::string("--Tk=0.1 --Tr=0.1 ") + option);
    EXPECT_EQ(r.status, 2) << option;
    EXPECT_EQ(r.out, "") << option;
    EXPECT_NE(r.err.find("needs a file path: '" + std::string(option) + "'"), std::string::npos) << r.err;
  }
}

TEST_F(PictureTest, APictureSharingAFileWithAnotherOutputIsRefusedBeforeTheRun) {
  const std::string file = dir.Path("one.svg").string();
  struct Case {
    std::string args;
    std::string message;
  };
  // The message follows an order of its own: samples is named before picture although it was typed
  // after it. In the last case the second path goes through "." and still counts as the same file.
  const Case cases[] = {
      {"--picture=" + file + " --samples=" + file, "--samples and --picture"},
      {"--picture=" + file + " --plot-picture=1013:10x10:" + file, "--picture and --plot-picture=1013"},
      {"--plot-picture=1012:10x10:" + file + " --plot-picture=1013:20x20:" + dir.Path(".").string() +
           "/one.svg",
       "--plot-picture=1012 and --plot-picture=1013"},
  };
  for (const Case& c : cases) {
    const Result r = RunSim("--Tk=0.1 --Tr=0.1 " + c.args);
    EXPECT_EQ(r.status, 2) << c.args;
    EXPECT_EQ(r.out, "") << c.args;
    // Only the beginning is compared, so the spelling of the path that is quoted stays open.
    EXPECT_EQ(r.err.rfind("ostrel-sim: " + c.message + " name the same file: '", 0), 0u) << r.err;
    EXPECT_FALSE(fs::exists(file)) << c.args;
  }
}

TEST_F(PictureTest, AFailedWriteIsSaidAndTheOtherPicturesAreStillWritten) {
  const fs::path written = dir.Path("u.svg");
  // The output that can be written is given last, after two that fail, so its presence shows that
  // a failure does not stop the ones that follow.
  const Result r = RunSim("--Tk=0.1 --Tr=0.1 --picture=/nonexistent-dir/plots.svg"
                          " --plot-picture=1012:50x50:/nonexistent-dir/phase.svg"
                          " --plot-picture=1013:50x50:" + written.string());
  EXPECT_EQ(r.status, 3);
  // Both failures are reported, in the order of the options, with the system's reason in Polish.
  EXPECT_EQ(r.err,
            "ostrel-sim: Nie można zapisać /nonexistent-dir/plots.svg: nie ma takiego pliku ani folderu\n"
            "ostrel-sim: Nie można zapisać /nonexistent-dir/phase.svg: nie ma takiego pliku ani folderu\n");
  EXPECT_EQ(SvgSize(ReadFile(written)), std::make_pair(50, 50));
}

TEST_F(PictureTest, TheSameRunGivesTheSameBytes) {
  // The two runs differ only in their file names, so nothing in the pictures may depend on the
  // path or on the moment of writing.
  const auto run = [&](const std::string& name) {
    const fs::path picture = dir.Path(name + "-plots.svg"), plot = dir.Path(name + "-x2.svg");
    // --random-x brings random numbers into the run, and the fixed seed has to make them repeat.
    const Result r = RunSim("--Tk=0.2 --Tr=0.2 --random-x --seed=3 --picture=" + picture.string() +
                            " --plot-picture=1021:640x480:" + plot.string());
    // EXPECT and not ASSERT, which would return without a value from a lambda that gives back a
    // pair.
    EXPECT_EQ(r.status, 0) << r.err;
    return std::make_pair(ReadFile(picture), ReadFile(plot));
  };
  const auto first = run("first");
  const auto second = run("second");
  // Two empty files would also be equal, so emptiness is ruled out before the comparison.
  ASSERT_FALSE(first.first.empty());
  ASSERT_FALSE(first.second.empty());
  EXPECT_EQ(first.first, second.first);
  EXPECT_EQ(first.second, second.second);
}

}  // namespace
