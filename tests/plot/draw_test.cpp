// The grid step rule, the tick values and the picture a plot draws.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "form/ids.hpp"
#include "headless/headless_backend.hpp"
#include "plot/wykres.hpp"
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

TEST(ChooseGridStep, KeepsFirstDigitAndAHalf) {
  const struct {
    double range, step;
  } cases[] = {
      {3.47, 0.3},   {0.561, 0.055}, {125, 10},  {5, 0.5},   {0.001, 0.0001},
      {0.00001, 10}, {0, 10},        {3, 0.3},   {9.99, 0.95}, {1e300, 1e299},
      {kInf, 10},    {kNaN, 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.range);
    EXPECT_EQ(Wykres::ChooseGridStep(c.range), c.step);
  }
}

TEST(TickValues, EndWhateverTheBoundsHold) {
  EXPECT_EQ(Wykres::TickValues(0, 5, 0.5),
            (std::vector<double>{0, 0.5, 1, 1.5, 2, 2.5, 3, 3.5, 4, 4.5}));
  EXPECT_EQ(Wykres::TickValues(0, 0.00001, 10), std::vector<double>{0});
  const struct {
    const char* name;
    double lower, upper, step;
  } endless[] = {
      {"infinite upper bound", 0, kInf, 1},
      {"infinite lower bound", -kInf, 0, 1},
      {"NaN bound", kNaN, 1, 1},
      {"step lost against the values", 1e17, 1e17 + 1e6, 1},
      {"thousands of steps", 0, 1e6, 1},
      {"first multiple beyond an int", -1e12, 0, 1},
      {"no step", 0, 1, 0},
  };
  for (const auto& c : endless) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(Wykres::TickValues(c.lower, c.upper, c.step).empty());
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

TEST_F(DrawFixture, NewPlotIsWhiteWithTitleAndBlueAxes) {
  plot.m_title = "x1(t)";
  const RecordingCanvas canvas = Draw();
  ASSERT_EQ(canvas.ops.size(), 6u);
  const Op& fill = canvas.ops[0];
  EXPECT_EQ(fill.kind, Op::Fill);
  EXPECT_EQ(fill.rect, (Rect{0, 0, 200, 100}));
  EXPECT_EQ(fill.color, test::kWhite);
  const Op& title = canvas.ops[1];
  EXPECT_EQ(title.kind, Op::Box);
  EXPECT_EQ(title.rect, (Rect{0, 0, 200, 100}));
  EXPECT_EQ(title.text, "x1(t)");
  EXPECT_EQ(title.align, ui::TextAlign::Center);

  const std::vector<Op> axes = canvas.LinesIn(test::kBlue);
  ASSERT_EQ(axes.size(), 2u);
  EXPECT_EQ(std::tie(axes[0].x0, axes[0].y0, axes[0].x, axes[0].y), std::tuple(0, 98, 200, 98));
  EXPECT_EQ(std::tie(axes[1].x0, axes[1].y0, axes[1].x, axes[1].y), std::tuple(1, 0, 1, 100));
  EXPECT_EQ(axes[0].style, ui::PenStyle::Solid);

  const auto image = canvas.Raster(200, 100);
  EXPECT_EQ(image[98][150], test::kBlue);
  EXPECT_EQ(image[40][1], test::kBlue);
  EXPECT_EQ(image[40][150], test::kWhite);
}

TEST_F(DrawFixture, NumbersAndTickMarksAlongBothAxes) {
  AddBox();
  plot.m_showLabels = true;
  const RecordingCanvas canvas = Draw();
  ASSERT_EQ(plot.m_originX, 1);
  ASSERT_EQ(plot.m_originY, 32);

  std::vector<std::string> xNumbers;
  for (const Op& op : canvas.Of(Op::Text)) {
    xNumbers.push_back(op.text);
    EXPECT_EQ(op.y, 42);  // ten pixels below the axis
    EXPECT_EQ(op.x, plot.ToColumn(ReadNumber(op.text)));
  }
  EXPECT_EQ(xNumbers, (std::vector<std::string>{"0", "0.5", "1", "1.5", "2", "2.5", "3", "3.5",
                                                "4", "4.5"}));

  std::vector<Op> yBoxes = canvas.Of(Op::Box);
  yBoxes.erase(yBoxes.begin());  // the title
  ASSERT_EQ(yBoxes.size(), 10u);
  // Values come by addition: the one next to zero is a rounding residue, and shows as 0.
  ASSERT_NE(Wykres::TickValues(plot.m_minY, plot.m_maxY, plot.m_stepY)[6], 0.0);
  const char* expected[] = {"-1.8", "-1.5", "-1.2", "-0.9", "-0.6", "-0.3", "0",
                            "0.3",  "0.6",  "0.9"};
  for (std::size_t i = 0; i < yBoxes.size(); ++i) {
    const Op& box = yBoxes[i];
    SCOPED_TRACE(box.text);
    EXPECT_EQ(box.text, expected[i]);
    const int row = box.rect.top;
    EXPECT_EQ(box.rect, (Rect{11, row, 46, row + 16}));
    EXPECT_EQ(box.align, ui::TextAlign::Right);
  }
  EXPECT_EQ(yBoxes.front().rect.top, plot.ToRow(-1.8));

  // Ten marks across each axis, blue, after the two axes themselves.
  const std::vector<Op> blue = canvas.LinesIn(test::kBlue);
  ASSERT_EQ(blue.size(), 22u);
  EXPECT_EQ(std::tie(blue[2].x0, blue[2].y0, blue[2].x, blue[2].y), std::tuple(1, 27, 1, 37));
  EXPECT_EQ(std::tie(blue[12].x0, blue[12].x, blue[12].y), std::tuple(-4, 6, plot.ToRow(-1.8)));
}

TEST_F(DrawFixture, NumbersMoveAwayFromNearEdges) {
  // Horizontal axis at the bottom: x numbers go 20 pixels above it.
  plot.NewCurve();
  plot.AddPoint(5, 1, false);
  plot.m_showLabels = true;
  const RecordingCanvas canvas = Draw();
  ASSERT_LE(100 - plot.m_originY, 20);
  ASSERT_FALSE(canvas.Of(Op::Text).empty());
  for (const Op& op : canvas.Of(Op::Text)) EXPECT_EQ(op.y, plot.m_originY - 20);

  // Vertical axis at the right edge: y numbers go left of it, left-aligned.
  Wykres left;
  HeadlessPlotHost leftHost{Rect{0, 0, 200, 100}};
  left.Attach(&leftHost);
  left.NewCurve();
  left.AddPoint(-5, 1, false);
  left.m_showLabels = true;
  RecordingCanvas leftCanvas;
  left.Paint(leftCanvas);
  ASSERT_LE(200 - left.m_originX, 45);
  std::vector<Op> boxes = leftCanvas.Of(Op::Box);
  boxes.erase(boxes.begin());
  ASSERT_FALSE(boxes.empty());
  for (const Op& box : boxes) {
    EXPECT_EQ(box.rect.left, left.m_originX - 45);
    EXPECT_EQ(box.rect.right, left.m_originX - 10);
    EXPECT_EQ(box.align, ui::TextAlign::Left);
  }
}

// A y number wider than its 35-pixel box gets a box grown leftward to hold it, on
// either side of the axis: a minus sign is never cut off.
TEST_F(DrawFixture, YNumberBoxesGrowLeftwardToHoldTheirText) {
  const struct {
    const char* name;
    double left, right;  // the x bounds place the vertical axis
    int anchor;          // the box's right edge, from the axis
  } cases[] = {
      {"right of the axis", 0, 5, 45},
      {"left of the axis", -5, 0, -10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Wykres p;
    HeadlessPlotHost h{Rect{0, 0, 200, 300}};
    p.Attach(&h);
    p.NewCurve();
    p.AddPoint(c.left, -0.085, false);
    p.AddPoint(c.right, 0.001, false);
    p.m_showLabels = true;
    RecordingCanvas canvas;
    p.Paint(canvas);

    std::vector<Op> boxes = canvas.Of(Op::Box);
    boxes.erase(boxes.begin());  // the title
    ASSERT_FALSE(boxes.empty());
    std::vector<std::string> texts;
    for (const Op& box : boxes) {
      SCOPED_TRACE(box.text);
      texts.push_back(box.text);
      EXPECT_EQ(box.rect.right, p.m_originX + c.anchor);
      EXPECT_EQ(box.rect.Width(), std::max(35, canvas.TextWidth(box.text)));
      EXPECT_EQ(box.rect.Height(), 16);
      EXPECT_EQ(box.align, c.anchor > 0 ? ui::TextAlign::Right : ui::TextAlign::Left);
    }
    // Wider than 35 pixels, and whole.
    EXPECT_EQ(texts.front(), "-0.085");
    EXPECT_NE(std::find(texts.begin(), texts.end(), "-0.0085"), texts.end());
    EXPECT_EQ(texts.back(), "0");
  }
}

// The phase plot's x numbers are wider than their steps: a number that would run
// into the last one drawn is left out, its tick mark stays.
TEST_F(DrawFixture, XNumbersThatWouldRunIntoTheirNeighbourAreLeftOut) {
  HeadlessPlotHost wide{Rect{0, 0, 400, 200}};
  plot.Attach(&wide);
  plot.NewCurve();
  plot.AddPoint(-0.085, -1, false);
  plot.AddPoint(0.001, 1, false);
  plot.m_showLabels = true;
  RecordingCanvas canvas = Draw();
  ASSERT_EQ(plot.m_stepX, 0.0085);

  const std::vector<double> ticks = Wykres::TickValues(plot.m_minX, plot.m_maxX, plot.m_stepX);
  int marks = 0;
  for (const Op& line : canvas.LinesIn(test::kBlue)) {
    marks += line.x0 == line.x && line.y0 == plot.m_originY - 5;
  }
  EXPECT_EQ(marks, static_cast<int>(ticks.size()));

  std::vector<std::string> shown;
  int end = std::numeric_limits<int>::min();
  for (const Op& op : canvas.Of(Op::Text)) {
    SCOPED_TRACE(op.text);
    shown.push_back(op.text);
    EXPECT_EQ(op.x, plot.ToColumn(ReadNumber(op.text)));
    EXPECT_GE(op.x, end);
    end = op.x + canvas.TextWidth(op.text);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"-0.085", "-0.0765", "-0.0595", "-0.0425",
                                             "-0.0255", "-0.0085"}));
}

TEST_F(DrawFixture, GridIsDottedGreyAtEveryTick) {
  AddBox();
  plot.m_showGrid = true;
  RecordingCanvas canvas = Draw();
  std::vector<Op> grid = canvas.LinesIn(test::kGrey);
  ASSERT_EQ(grid.size(), 20u);  // ten columns, ten rows
  EXPECT_EQ(std::tie(grid[1].x0, grid[1].y0, grid[1].x, grid[1].y),
            std::tuple(plot.ToColumn(0.5), 0, plot.ToColumn(0.5), 100));
  EXPECT_EQ(std::tie(grid[10].x0, grid[10].y0, grid[10].x, grid[10].y),
            std::tuple(0, plot.ToRow(-1.8), 200, plot.ToRow(-1.8)));
  for (const Op& line : grid) EXPECT_EQ(line.style, ui::PenStyle::Dot);

  // After Clear the vertical range is 0 to 0.00001 with a step of 10: one grid row, at y = 0.
  plot.Clear();
  canvas = Draw();
  grid = canvas.LinesIn(test::kGrey);
  std::vector<Op> rows;
  for (const Op& line : grid) {
    if (line.y0 == line.y) rows.push_back(line);
  }
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].y, plot.ToRow(0));
  EXPECT_EQ(rows[0].y, plot.m_originY);
  EXPECT_EQ(grid.size(), 11u);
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

  // Layers: 0 background, 1 title, 2 grid, 3 axes and marks, 4 curves, 5 reference.
  auto layer = [](const Op& op) {
    if (op.kind == Op::Fill) return 0;
    if (op.color == test::kGrey) return 2;
    if (op.color == test::kBlue) return 3;
    if (op.color == test::kGreen) return 4;
    if (op.color == test::kRed) return 5;
    return -1;
  };
  int last = 0, texts = 0;
  for (const Op& op : canvas.ops) {
    if (op.kind == Op::Move) continue;
    if (op.kind == Op::Text || op.kind == Op::Box) {
      // The title comes second; numbers go with the tick marks.
      EXPECT_EQ(last, texts++ == 0 ? 0 : 3) << op.text;
      if (last == 0) last = 1;
      continue;
    }
    const int l = layer(op);
    ASSERT_NE(l, -1);
    EXPECT_GE(l, last);
    last = l;
  }
  EXPECT_EQ(last, 5);

  // Every curve green, one horizontal line each; the reference red.
  const std::vector<Op> green = canvas.LinesIn(test::kGreen);
  ASSERT_EQ(green.size(), 2u * Wykres::MaxCurves);
  for (int i = 0; i < Wykres::MaxCurves; ++i) {
    const Op& line = green[2 * i + 1];
    EXPECT_EQ(std::tie(line.x0, line.x), std::tuple(1, 199));
    EXPECT_EQ(line.y, plot.ToRow(-2 + 0.1 * i));
  }
  const std::vector<Op> red = canvas.LinesIn(test::kRed);
  ASSERT_EQ(red.size(), 2u);
  EXPECT_EQ(std::tie(red[1].x0, red[1].y0, red[1].x, red[1].y),
            std::tuple(1, 0, 199, plot.ToRow(0.5)));

  // Curves lie over the grid and the axes.
  const auto image = canvas.Raster(200, 100);
  EXPECT_EQ(image[plot.ToRow(-2)][plot.ToColumn(0.5)], test::kGreen);
  EXPECT_EQ(image[plot.ToRow(-2 + 0.1 * 15)][1], test::kGreen);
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
      EXPECT_EQ(image[plot.ToRow(0.5)][plot.ToColumn(2)], test::kGreen);
      EXPECT_EQ(green, plot.ToColumn(4) - plot.ToColumn(2));
    } else {
      EXPECT_EQ(green, 2);  // (2, 0.5) twice, and (4, 1)
      EXPECT_EQ(image[plot.ToRow(0.5)][plot.ToColumn(2)], test::kGreen);
      EXPECT_EQ(image[plot.ToRow(1)][plot.ToColumn(4)], test::kGreen);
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
  hostless.Paint(canvas, Rect{0, 0, 200, 100});
  EXPECT_EQ(canvas.LinesIn(test::kBlue).size(), 2u);
  EXPECT_EQ(hostless.m_plotRect, (Rect{0, 0, 200, 100}));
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
    marked.SetCurveLook(0, {kMark, c.marker});
    marked.AddPoint(2, 0, false);
    marked.NewCurve();  // a plain green curve later, through the same point
    marked.AddPoint(0, -1, false);
    marked.AddPoint(2, 0, false);
    marked.AddPoint(4, 1, false);
    if (c.marker != PlotMarker::Dot) {
      // and a dotted one, which outlined signs cover too
      marked.NewCurve();
      marked.SetCurveLook(2, {test::kBlack, PlotMarker::Dot});
      marked.AddPoint(2, 0, false);
    }
    RecordingCanvas canvas;
    marked.Paint(canvas);
    const auto image = canvas.Raster(200, 100);
    const int column = marked.ToColumn(2), row = marked.ToRow(0);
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
  plot.SetCurveLook(0, {kMark, PlotMarker::Plain});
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
    plot.SetCurveLook(i, {test::kBlack, PlotMarker::Square});
    plot.AddPoint(-50, 20 * i, false);
  }
  plot.AddReferencePoint(100, -7, false);
  const int invalidations = host.invalidations;
  plot.Restart();
  EXPECT_GT(host.invalidations, invalidations);
  EXPECT_EQ(plot.CurrentCurve(), 0);
  EXPECT_TRUE(plot.Reference().empty());
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(plot.Curve(i).empty());
    EXPECT_EQ(plot.Look(i), CurveLook{});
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

  auto pixel = [&](double x, double y) { return std::tuple(plot.ToColumn(x), plot.ToRow(y)); };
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
    EXPECT_EQ(!canvas.Of(Op::Text).empty(), c.xTicks);
    EXPECT_EQ(canvas.Of(Op::Box).size() > 1, c.yTicks);  // besides the title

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
// their dozen or so ticks.
TEST_F(DrawFixture, HugeFiniteBoundsKeepTheirTicks) {
  plot.NewCurve();
  plot.AddPoint(-1.7e308, 1.7e308, false);
  plot.AddPoint(4, 1, false);
  plot.m_showGrid = plot.m_showLabels = true;
  const RecordingCanvas canvas = Draw();
  std::size_t xTicks = 0;
  for (const Op& line : canvas.LinesIn(test::kGrey)) xTicks += line.x0 == line.x;
  const std::size_t yNumbers = canvas.Of(Op::Box).size() - 1;
  EXPECT_GE(xTicks, 10u);
  EXPECT_LE(xTicks, 16u);
  // Numbers like -1.53e+308 are wider than a step: not every tick has its number.
  EXPECT_FALSE(canvas.Of(Op::Text).empty());
  EXPECT_GE(yNumbers, 10u);
  EXPECT_LE(yNumbers, 16u);
  EXPECT_EQ(canvas.LinesIn(test::kGreen).size(), 2u);
}

}  // namespace
}  // namespace ostrel
