// The grid step rule, the tick values and the picture a plot draws.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "form/ids.hpp"
#include "headless/headless_backend.hpp"
#include "plot/axis_ticks.hpp"
#include "plot/wykres.hpp"
#include "ui/plot_font_metrics.hpp"
#include "recording_canvas.hpp"
#include "text/number.hpp"

namespace ostrel {
namespace {

using headless::HeadlessPlotHost;
using ui::Rect;
using test::Op;
using test::RecordingCanvas;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A step is 1, 2 or 5 times a power of ten, and the smallest such step whose
// numbers keep their gap: the next smaller one would bring them closer.
TEST(AxisTicks, TheSmallestStepOfOneTwoOrFiveWhoseNumbersKeepApart) {
  const struct {
    double lower, upper;
    int pixels;
    double scale;
    AxisDirection direction;
    double step;
  } cases[] = {
      {0, 5, 200, 1, AxisDirection::Horizontal, 1},
      {-2, 1, 100, 1, AxisDirection::Vertical, 1},
      {-2, 1, 200, 1, AxisDirection::Vertical, 0.5},
      {-0.085, 0.001, 400, 1, AxisDirection::Horizontal, 0.01},
      {0, 5, 500, 1, AxisDirection::Horizontal, 0.5},
      {0, 5, 500, 2, AxisDirection::Horizontal, 1},
      {0, 1e7, 500, 1, AxisDirection::Horizontal, 1e6},
      {0, 1e-6, 300, 1, AxisDirection::Vertical, 1e-7},
      {1000, 1000.5, 600, 1, AxisDirection::Horizontal, 0.05},
      {-1e300, 1e300, 500, 1, AxisDirection::Horizontal, 5e299},
      {0, 0.00001, 98, 1, AxisDirection::Vertical, 2e-6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.lower << ".." << c.upper << " in " << c.pixels << " at " << c.scale);
    const double perUnit = c.pixels / (c.upper - c.lower);
    const AxisTicks ticks = ChooseTicks(c.lower, c.upper, perUnit, c.scale, c.direction);
    EXPECT_DOUBLE_EQ(ticks.step, c.step);
    ASSERT_FALSE(ticks.values.empty());
    ASSERT_EQ(ticks.texts.size(), ticks.values.size());
    // Whole multiples within the bounds, each written as it is.
    for (std::size_t i = 0; i < ticks.values.size(); ++i) {
      EXPECT_GE(ticks.values[i], c.lower);
      EXPECT_LE(ticks.values[i], c.upper);
      EXPECT_NEAR(ReadNumber(ticks.texts[i]), ticks.values[i], 1e-9 * c.step) << ticks.texts[i];
    }
    const auto needed = [&](const std::vector<std::string>& texts) {
      int widest = 0;
      for (const std::string& text : texts) widest = std::max(widest, ui::PlotTextWidth(text, c.scale));
      return c.direction == AxisDirection::Horizontal
                 ? widest + std::lround(kHorizontalNumberGap * c.scale)
                 : ui::PlotTextHeight(c.scale) + std::lround(kVerticalNumberGap * c.scale);
    };
    EXPECT_GE(ticks.step * perUnit, needed(ticks.texts));
    EXPECT_GE(ticks.step * perUnit, kMinTickSpacing * c.scale);
    // The next smaller step: 5 below 10, 2 below 5, 1 below 2.
    const double first = ticks.step / std::pow(10, std::floor(std::log10(ticks.step) + 1e-9));
    const double smaller = ticks.step * (first > 4 ? 0.4 : 0.5);
    const AxisTicks denser = ChooseTicks(c.lower, c.upper, perUnit * ticks.step / smaller, c.scale, c.direction);
    EXPECT_TRUE(smaller * perUnit < kMinTickSpacing * c.scale || smaller * perUnit < needed(denser.texts));
  }
}

TEST(AxisTicks, NumbersHaveTheFewestDigitsThatTellThemApart) {
  const struct {
    long long n;
    int mantissa, exponent;
    bool scientific;
    const char* text;
  } cases[] = {
      {0, 5, -1, false, "0"},         {3, 5, -1, false, "1.5"},     {2, 5, -1, false, "1"},
      {-17, 5, -3, false, "-0.085"},  {1, 1, -4, false, "0.0001"},  {7, 2, 2, false, "1400"},
      {10001, 1, -1, false, "1000.1"}, {3, 2, 6, true, "6e+06"},    {25, 5, 5, true, "1.25e+07"},
      {-3, 1, -7, true, "-3e-07"},    {1, 5, 299, true, "5e+299"},  {0, 2, 6, true, "0"},
  };
  for (const auto& c : cases) EXPECT_EQ(TickText(c.n, c.mantissa, c.exponent, c.scientific), c.text);

  // Zero is exactly 0 among numbers that come from both sides of it.
  const AxisTicks ticks = ChooseTicks(-0.3, 0.3, 1000, 1, AxisDirection::Vertical);
  const auto zero = std::find(ticks.texts.begin(), ticks.texts.end(), "0");
  ASSERT_NE(zero, ticks.texts.end());
  EXPECT_EQ(ticks.values[static_cast<std::size_t>(zero - ticks.texts.begin())], 0.0);
}

TEST(AxisTicks, NoneWhereTheBoundsOrTheScaleAreNotNumbers) {
  const struct {
    const char* name;
    double lower, upper, perUnit;
  } cases[] = {
      {"infinite upper bound", 0, kInf, 1},      {"infinite lower bound", -kInf, 0, 1},
      {"NaN bound", kNaN, 1, 1},                 {"no pixels per unit", 0, 1, 0},
      {"infinite pixels per unit", 0, 1, kInf},  {"bounds the wrong way", 1, 0, 100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const AxisTicks ticks = ChooseTicks(c.lower, c.upper, c.perUnit, 1, AxisDirection::Horizontal);
    EXPECT_TRUE(ticks.values.empty());
  }
}

struct DrawFixture : ::testing::Test {
  void SetUp() override { plot.Attach(&host); }
  // Bounds [0, 5] x [-2, 1].
  void AddBox() {
    plot.NewCurve();
    plot.AddPoint(5, 1, false);
    plot.AddPoint(0, -2, false);
  }
  RecordingCanvas Draw() {
    RecordingCanvas canvas;
    plot.Paint(canvas);
    return canvas;
  }

  HeadlessPlotHost host{Rect{0, 0, 200, 100}};
  Wykres plot;
};

TEST_F(DrawFixture, NewPlotIsWhiteWithBlueAxesAndTheTitleOnAWhiteBoxOverThem) {
  plot.m_title = "x1(t)";
  plot.m_showLabels = false;
  const RecordingCanvas canvas = Draw();
  ASSERT_EQ(canvas.ops.size(), 7u);
  const Op& fill = canvas.ops[0];
  EXPECT_EQ(fill.kind, Op::Fill);
  EXPECT_EQ(fill.rect, (Rect{0, 0, 200, 100}));
  EXPECT_EQ(fill.color, test::kWhite);
  // Last, the title's box, measured with the font's table, and the title in it.
  const int width = ui::PlotTextWidth("x1(t)", 1) + 6;
  const Op& box = canvas.ops[5];
  EXPECT_EQ(box.kind, Op::Fill);
  EXPECT_EQ(box.rect, (Rect{100 - width / 2, 0, 100 - width / 2 + width, ui::PlotTextHeight(1)}));
  EXPECT_EQ(box.color, test::kWhite);
  const Op& title = canvas.ops[6];
  EXPECT_EQ(title.kind, Op::Box);
  EXPECT_EQ(title.rect, (Rect{0, 0, 200, ui::PlotTextHeight(1)}));
  EXPECT_EQ(title.text, "x1(t)");
  EXPECT_EQ(title.align, ui::TextAlign::Center);

  const std::vector<Op> axes = canvas.LinesIn(test::kBlue);
  ASSERT_EQ(axes.size(), 2u);
  EXPECT_EQ(std::tie(axes[0].x0, axes[0].y0, axes[0].x, axes[0].y), std::tuple(0, 98, 200, 98));
  EXPECT_EQ(std::tie(axes[1].x0, axes[1].y0, axes[1].x, axes[1].y), std::tuple(1, 0, 1, 100));
  EXPECT_EQ(axes[0].style, ui::PenStyle::Solid);

  // The vertical axis passes behind the title.
  const auto image = canvas.Raster(200, 100);
  EXPECT_EQ(image[98][150], test::kBlue);
  EXPECT_EQ(image[40][1], test::kBlue);
  EXPECT_EQ(image[40][150], test::kWhite);
  Wykres wide;
  HeadlessPlotHost wideHost{Rect{0, 0, 200, 100}};
  wide.Attach(&wideHost);
  wide.m_title = "a title wider than the whole plot itself";
  wide.m_showLabels = false;
  RecordingCanvas wideCanvas;
  wide.Paint(wideCanvas);
  EXPECT_EQ(wideCanvas.Raster(200, 100)[2][1], test::kWhite);
}

// The numbers are on by default, drawn first (everything else goes over them), each
// wholly within the plot and clear of every other: x numbers centred under their
// ticks below the axis, y numbers centred on theirs right of the axis.
TEST_F(DrawFixture, NumbersBesideTheAxesWhollyWithinThePlotAndClearOfEachOther) {
  const struct {
    const char* name;
    Rect client;
    double x0, y0, x1, y1;  // two points: the bounds
    bool below, right;      // where the x and the y numbers go
  } cases[] = {
      {"axes at the left and in the middle", {0, 0, 200, 100}, 5, 1, 0, -2, true, true},
      {"axis at the bottom", {0, 0, 200, 100}, 5, 1, 0, 0, false, true},
      {"axis at the right", {0, 0, 200, 100}, -5, 1, 0, -2, true, false},
      {"a small plot of a kick", {0, 0, 120, 60}, -40000, 3, 0.5, -1, false, false},
      {"a tall one of small numbers", {0, 0, 200, 300}, 0.001, -0.085, 5, 0.001, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Wykres p;
    HeadlessPlotHost h{c.client};
    p.Attach(&h);
    p.NewCurve();
    p.AddPoint(c.x0, c.y0, false);
    p.AddPoint(c.x1, c.y1, false);
    RecordingCanvas canvas;
    p.Paint(canvas);
    ASSERT_TRUE(p.m_showLabels);

    const std::vector<Op> numbers = canvas.Of(Op::Text);
    ASSERT_GE(numbers.size(), 3u);
    // Drawn before any line.
    const auto firstLine = std::find_if(canvas.ops.begin(), canvas.ops.end(),
                                        [](const Op& op) { return op.kind == Op::Line; });
    const auto lastNumber = std::find_if(canvas.ops.rbegin(), canvas.ops.rend(),
                                         [](const Op& op) { return op.kind == Op::Text; });
    EXPECT_LT(lastNumber.base() - canvas.ops.begin(), firstLine - canvas.ops.begin() + 1);

    const int height = ui::PlotTextHeight(1);
    std::vector<Rect> boxes;
    bool sawX = false, sawY = false;
    for (const Op& op : numbers) {
      SCOPED_TRACE(op.text);
      const Rect box{op.x, op.y, op.x + ui::PlotTextWidth(op.text, 1), op.y + height};
      EXPECT_GE(box.left, c.client.left);
      EXPECT_LE(box.right, c.client.right);
      EXPECT_GE(box.top, c.client.top);
      EXPECT_LE(box.bottom, c.client.bottom);
      for (const Rect& other : boxes)
        EXPECT_TRUE(box.right <= other.left || other.right <= box.left || box.bottom <= other.top ||
                    other.bottom <= box.top);
      boxes.push_back(box);
      const double value = ReadNumber(op.text);
      const bool isX = op.y == (c.below ? p.View().m_originY + 6 : p.View().m_originY - 6 - height) &&
                       std::abs((box.left + box.right) / 2 - p.View().ToColumn(value)) <= box.Width() / 2;
      if (isX) {
        sawX = true;
        EXPECT_EQ(std::fmod(std::abs(value), p.View().m_stepX) < 1e-9 * p.View().m_stepX ||
                      p.View().m_stepX - std::fmod(std::abs(value), p.View().m_stepX) < 1e-9 * p.View().m_stepX,
                  true);
      } else {
        sawY = true;
        if (c.right) EXPECT_EQ(box.left, p.View().m_originX + 8);
        else EXPECT_EQ(box.right, p.View().m_originX - 8);
        const int row = p.View().ToRow(value);
        EXPECT_TRUE(box.top == row - height / 2 || box.top == c.client.top || box.bottom == c.client.bottom);
      }
    }
    EXPECT_TRUE(sawX);
    EXPECT_TRUE(sawY);
  }
}

TEST_F(DrawFixture, GridIsDottedGreyAtEveryTick) {
  AddBox();
  plot.m_showGrid = true;
  RecordingCanvas canvas = Draw();
  const std::vector<Op> grid = canvas.LinesIn(test::kGrey);
  // A mark across each axis for every grid line: the same ticks.
  std::vector<int> columns, rows, markColumns, markRows;
  for (const Op& line : grid) {
    EXPECT_EQ(line.style, ui::PenStyle::Dot);
    if (line.x0 == line.x) columns.push_back(line.x);
    else rows.push_back(line.y);
  }
  for (const Op& line : canvas.LinesIn(test::kBlue)) {
    if (line.x0 == line.x && line.y0 == plot.View().m_originY - 5) markColumns.push_back(line.x);
    if (line.y0 == line.y && line.x0 == plot.View().m_originX - 5) markRows.push_back(line.y);
  }
  EXPECT_EQ(columns, markColumns);
  EXPECT_EQ(rows, markRows);
  EXPECT_EQ(columns, (std::vector<int>{plot.View().ToColumn(0), plot.View().ToColumn(1), plot.View().ToColumn(2),
                                       plot.View().ToColumn(3), plot.View().ToColumn(4), plot.View().ToColumn(5)}));
  EXPECT_EQ(rows, (std::vector<int>{plot.View().ToRow(-2), plot.View().ToRow(-1), plot.View().ToRow(0), plot.View().ToRow(1)}));
}

TEST_F(DrawFixture, LayersInOrderAndCurveColours) {
  for (int i = 0; i < Wykres::MaxCurves; ++i) {
    plot.NewCurve();
    plot.AddPoint(0, -2 + 0.1 * i, false);
    plot.AddPoint(5, -2 + 0.1 * i, false);
  }
  plot.AddReferencePoint(0, 1, false);
  plot.AddReferencePoint(5, 0.5, false);
  plot.m_showGrid = plot.m_showLabels = true;
  plot.m_title = "u(t)";
  const RecordingCanvas canvas = Draw();

  // Layers: 0 background, 1 numbers, 2 grid, 3 axes and marks, 4 curves, 5 reference,
  // 6 the title's box and the title.
  auto layer = [&](const Op& op) {
    if (op.kind == Op::Text) return 1;
    if (op.kind == Op::Fill) return &op == &canvas.ops.front() ? 0 : 6;
    if (op.kind == Op::Box) return 6;
    if (op.color == test::kGrey) return 2;
    if (op.color == test::kBlue) return 3;
    if (op.color == test::kGreen) return 4;
    if (op.color == test::kRed) return 5;
    return -1;
  };
  int last = 0;
  for (const Op& op : canvas.ops) {
    if (op.kind == Op::Move) continue;
    const int l = layer(op);
    ASSERT_NE(l, -1);
    EXPECT_GE(l, last);
    last = l;
  }
  EXPECT_EQ(canvas.ops.back().kind, Op::Box);
  EXPECT_EQ(canvas.ops.back().text, "u(t)");

  // Every curve green, one horizontal line each; the reference red.
  const std::vector<Op> green = canvas.LinesIn(test::kGreen);
  ASSERT_EQ(green.size(), 2u * Wykres::MaxCurves);
  for (int i = 0; i < Wykres::MaxCurves; ++i) {
    const Op& line = green[2 * i + 1];
    EXPECT_EQ(std::tie(line.x0, line.x), std::tuple(1, 199));
    EXPECT_EQ(line.y, plot.View().ToRow(-2 + 0.1 * i));
  }
  const std::vector<Op> red = canvas.LinesIn(test::kRed);
  ASSERT_EQ(red.size(), 2u);
  EXPECT_EQ(std::tie(red[1].x0, red[1].y0, red[1].x, red[1].y),
            std::tuple(1, 0, 199, plot.View().ToRow(0.5)));

  // Curves lie over the grid and the axes.
  const auto image = canvas.Raster(200, 100);
  EXPECT_EQ(image[plot.View().ToRow(-2)][plot.View().ToColumn(0.5)], test::kGreen);
  EXPECT_EQ(image[plot.View().ToRow(-2 + 0.1 * 15)][1], test::kGreen);
}

TEST_F(DrawFixture, OnePointCurveByStyle) {
  plot.NewCurve();
  plot.AddPoint(2, 0.5, false);
  plot.AddPoint(4, 1, false);  // widens the bounds; the curve of interest is the next
  plot.NewCurve();
  plot.AddPoint(2, 0.5, false);
  for (PlotStyle style : {PlotStyle::Line, PlotStyle::Points}) {
    SCOPED_TRACE(static_cast<int>(style));
    plot.m_style = style;
    plot.m_showAxes = false;
    const auto image = Draw().Raster(200, 100);
    int green = 0;
    for (const auto& row : image)
      for (const test::Color c : row) green += c == test::kGreen;
    if (style == PlotStyle::Line) {
      // The first curve's one line; the one-point curve adds nothing.
      EXPECT_EQ(image[plot.View().ToRow(0.5)][plot.View().ToColumn(2)], test::kGreen);
      EXPECT_EQ(green, plot.View().ToColumn(4) - plot.View().ToColumn(2));
    } else {
      EXPECT_EQ(green, 2);  // (2, 0.5) twice, and (4, 1)
      EXPECT_EQ(image[plot.View().ToRow(0.5)][plot.View().ToColumn(2)], test::kGreen);
      EXPECT_EQ(image[plot.View().ToRow(1)][plot.View().ToColumn(4)], test::kGreen);
    }
  }
  // In Line style the one-point curve is a line from its point to itself.
  plot.m_style = PlotStyle::Line;
  const std::vector<Op> green = Draw().LinesIn(test::kGreen);
  ASSERT_EQ(green.size(), 3u);
  EXPECT_EQ(std::tie(green[2].x0, green[2].y0), std::tie(green[2].x, green[2].y));
}

TEST_F(DrawFixture, HiddenOrHostlessPlotDrawsNothing) {
  AddBox();
  host.visible = false;
  EXPECT_TRUE(Draw().ops.empty());

  Wykres hostless;
  RecordingCanvas canvas;
  hostless.Paint(canvas);
  EXPECT_TRUE(canvas.ops.empty());
  // Given a client area, it draws there.
  hostless.m_showLabels = false;
  hostless.Paint(canvas, Rect{0, 0, 200, 100});
  EXPECT_EQ(canvas.LinesIn(test::kBlue).size(), 2u);
  EXPECT_EQ(hostless.View().m_plotRect, (Rect{0, 0, 200, 100}));
}

// A curve may have a colour and a sign of its own (the analysis window's poles).
// Each sign is centred on its point; dots cover plain curves and outlined signs
// cover both, whatever the order of the curves.
TEST_F(DrawFixture, MarkedCurvesDrawTheirSignsOverThePlainOnes) {
  constexpr test::Color kMark{160, 0, 160};
  const struct {
    PlotMarker marker;
    int pixels;
    std::vector<std::pair<int, int>> on, off;  // offsets from the point
  } cases[] = {
      {PlotMarker::Cross, 13, {{0, 0}, {-3, -3}, {3, 3}, {3, -3}, {-3, 3}}, {{0, 1}, {1, 0}, {4, 4}}},
      {PlotMarker::Circle, 28, {{0, 5}, {5, 0}, {3, 4}, {-2, -5}, {-4, 3}}, {{0, 0}, {3, 3}, {4, 4}, {0, 4}}},
      {PlotMarker::Dot, 9, {{0, 0}, {1, 1}, {-1, -1}, {1, -1}}, {{2, 0}, {0, -2}}},
      {PlotMarker::Square, 24, {{-3, -3}, {3, 3}, {0, -3}, {3, 0}, {-3, 2}}, {{0, 0}, {2, 2}, {4, 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.marker));
    Wykres marked;
    marked.Attach(&host);
    marked.m_showAxes = false;
    marked.Restart();
    marked.Curves().SetCurveLook(0, {kMark, c.marker});
    marked.AddPoint(2, 0, false);
    marked.NewCurve();  // a plain green curve later, through the same point
    marked.AddPoint(0, -1, false);
    marked.AddPoint(2, 0, false);
    marked.AddPoint(4, 1, false);
    if (c.marker != PlotMarker::Dot) {
      // and a dotted one, which outlined signs cover too
      marked.NewCurve();
      marked.Curves().SetCurveLook(2, {test::kBlack, PlotMarker::Dot});
      marked.AddPoint(2, 0, false);
    }
    RecordingCanvas canvas;
    marked.Paint(canvas);
    const auto image = canvas.Raster(200, 100);
    const int column = marked.View().ToColumn(2), row = marked.View().ToRow(0);
    int count = 0;
    for (const auto& line : image)
      for (const test::Color color : line) count += color == kMark;
    EXPECT_EQ(count, c.pixels);
    for (const auto& [dx, dy] : c.on) EXPECT_EQ(image[row + dy][column + dx], kMark) << dx << ',' << dy;
    for (const auto& [dx, dy] : c.off) EXPECT_NE(image[row + dy][column + dx], kMark) << dx << ',' << dy;
    marked.Attach(nullptr);
  }

  // A plain curve in a colour of its own keeps the plot's style.
  plot.NewCurve();
  plot.Curves().SetCurveLook(0, {kMark, PlotMarker::Plain});
  plot.AddPoint(1, 1, false);
  plot.AddPoint(3, 0.5, false);
  plot.m_style = PlotStyle::Points;
  const RecordingCanvas canvas = Draw();
  const std::vector<Op> pixels = canvas.Of(Op::Pixel);
  ASSERT_EQ(pixels.size(), 2u);
  EXPECT_EQ(pixels[0].color, kMark);
  EXPECT_TRUE(canvas.LinesIn(test::kGreen).empty());
}

// Restart forgets curves, looks and bounds: the next curves are drawn as on a new plot.
TEST_F(DrawFixture, RestartIsANewPlot) {
  Wykres fresh;
  fresh.Attach(&host);
  fresh.NewCurve();
  fresh.AddPoint(0, 0, false);
  const RecordingCanvas before = [&] {
    RecordingCanvas c;
    fresh.Paint(c);
    return c;
  }();
  fresh.Attach(nullptr);

  for (int i = 0; i < 3; ++i) {
    plot.NewCurve();
    plot.Curves().SetCurveLook(i, {test::kBlack, PlotMarker::Square});
    plot.AddPoint(-50, 20 * i, false);
  }
  plot.AddReferencePoint(100, -7, false);
  const int invalidations = host.invalidations;
  plot.Restart();
  EXPECT_GT(host.invalidations, invalidations);
  EXPECT_EQ(plot.Curves().CurrentCurve(), 0);
  EXPECT_TRUE(plot.Curves().Reference().empty());
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(plot.Curves().Curve(i).empty());
    EXPECT_EQ(plot.Curves().Look(i), CurveLook{});
  }
  plot.AddPoint(0, 0, false);
  EXPECT_EQ(Draw().ops.size(), before.ops.size());
  const RecordingCanvas after = Draw();
  for (std::size_t i = 0; i < after.ops.size(); ++i) {
    EXPECT_EQ(after.ops[i].kind, before.ops[i].kind) << i;
    EXPECT_EQ(std::tie(after.ops[i].x, after.ops[i].y), std::tie(before.ops[i].x, before.ops[i].y)) << i;
  }
}

// A NaN point breaks the line; it stores nothing in the bounds, so the rest of
// the picture is as without it.
TEST_F(DrawFixture, NaNPointsBreakTheLine) {
  plot.NewCurve();
  const Wykres::Punkt points[] = {{0, 0}, {1, 1}, {kNaN, 0.5}, {2, 0}, {3, kNaN}, {3, 1}, {4, 0}};
  for (const auto& p : points) plot.AddPoint(p.x, p.y, false);
  plot.m_showGrid = plot.m_showLabels = true;
  const RecordingCanvas canvas = Draw();

  auto pixel = [&](double x, double y) { return std::tuple(plot.View().ToColumn(x), plot.View().ToRow(y)); };
  std::vector<std::tuple<int, int, int, int>> green;
  for (const Op& line : canvas.LinesIn(test::kGreen)) {
    green.emplace_back(line.x0, line.y0, line.x, line.y);
  }
  auto seg = [&](double x0, double y0, double x1, double y1) {
    return std::tuple_cat(pixel(x0, y0), pixel(x1, y1));
  };
  EXPECT_EQ(green, (std::vector<std::tuple<int, int, int, int>>{
                       seg(0, 0, 0, 0), seg(0, 0, 1, 1),  // first stretch
                       seg(2, 0, 2, 0),                   // second, a single point
                       seg(3, 1, 3, 1), seg(3, 1, 4, 0),  // third
                   }));
  EXPECT_FALSE(canvas.LinesIn(test::kGrey).empty());
  EXPECT_FALSE(canvas.Of(Op::Text).empty());
}

// An infinite coordinate makes a bound infinite: that axis gets no grid and no
// numbers, the other keeps them, and the finite points are still drawn.
TEST_F(DrawFixture, InfiniteBoundsDrawInBoundedTime) {
  const struct {
    const char* name;
    Wykres::Punkt odd;
    bool xTicks, yTicks;
  } cases[] = {
      {"+inf in y", {2, kInf}, true, false},
      {"-inf in y", {2, -kInf}, true, false},
      {"+inf in x", {kInf, 0.5}, false, true},
      {"-inf in x and y", {-kInf, -kInf}, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Wykres p;
    HeadlessPlotHost h{Rect{0, 0, 200, 100}};
    p.Attach(&h);
    p.NewCurve();
    p.AddPoint(0, 0, false);
    p.AddPoint(1, 0.5, false);
    p.AddPoint(c.odd.x, c.odd.y, false);
    p.AddPoint(3, 0.25, false);
    p.AddPoint(4, 1, false);
    p.m_showGrid = p.m_showLabels = true;
    RecordingCanvas canvas;
    p.Paint(canvas);

    int gridColumns = 0, gridRows = 0;
    for (const Op& line : canvas.LinesIn(test::kGrey)) {
      gridColumns += line.x0 == line.x;
      gridRows += line.y0 == line.y;
    }
    EXPECT_EQ(gridColumns > 0, c.xTicks);
    EXPECT_EQ(gridRows > 0, c.yTicks);
    EXPECT_EQ(!canvas.Of(Op::Text).empty(), c.xTicks || c.yTicks);

    // The two stretches of finite points, on either side of the odd one.
    const std::vector<Op> green = canvas.LinesIn(test::kGreen);
    ASSERT_EQ(green.size(), 4u);
    EXPECT_EQ(std::tie(green[1].x0, green[1].y0), std::tie(green[0].x, green[0].y));
    EXPECT_EQ(std::tie(green[2].x0, green[2].y0), std::tie(green[2].x, green[2].y));
    // The axes are still drawn.
    EXPECT_GE(canvas.LinesIn(test::kBlue).size(), 2u);
  }
}

// Bounds near the largest doubles: the range is still finite and both axes get
// ticks and numbers.
TEST_F(DrawFixture, HugeFiniteBoundsKeepTheirTicks) {
  plot.NewCurve();
  plot.AddPoint(-1.7e308, 1.7e308, false);
  plot.AddPoint(4, 1, false);
  plot.m_showGrid = true;
  const RecordingCanvas canvas = Draw();
  std::size_t columns = 0, rows = 0;
  for (const Op& line : canvas.LinesIn(test::kGrey)) (line.x0 == line.x ? columns : rows) += 1;
  EXPECT_GE(columns, 2u);
  EXPECT_GE(rows, 2u);
  std::vector<std::string> numbers;
  for (const Op& op : canvas.Of(Op::Text)) numbers.push_back(op.text);
  EXPECT_NE(std::find(numbers.begin(), numbers.end(), "-1e+308"), numbers.end());
  EXPECT_NE(std::find(numbers.begin(), numbers.end(), "1e+308"), numbers.end());
  EXPECT_EQ(canvas.LinesIn(test::kGreen).size(), 2u);
}

}  // namespace
}  // namespace ostrel
