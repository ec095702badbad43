// The runs' curves told apart on a plot: hidden curves, the highlighted curve over
// the others, the legend of the curves' names, the cursor line of the window, and
// the plot telling when its curves are cleared.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "headless/headless_backend.hpp"
#include "plot/pictures.hpp"
#include "plot/plot_menu.hpp"
#include "plot/run_colors.hpp"
#include "plot/wykres.hpp"
#include "recording_canvas.hpp"
#include "ui/plot_font_metrics.hpp"

namespace ostrel {
namespace {

using headless::HeadlessPlotHost;
using test::Color;
using test::Op;
using test::RecordingCanvas;
using ui::Rect;
using Image = std::vector<std::vector<Color>>;

struct RunsFixture : ::testing::Test {
  void SetUp() override {
    plot.Attach(&host);
    plot.m_showLabels = false;
    plot.m_showAxes = false;
  }
  // A curve through the points in the colour of run number: in the current slot
  // while it holds nothing (as after Restart), else in the next.
  int AddRun(int number, std::vector<Wykres::Punkt> points, std::string label = {}) {
    int slot = plot.Curves().CurrentCurve();
    if (slot < 0 || !plot.Curves().Curve(slot).empty()) slot = plot.NewCurve();
    plot.Curves().SetCurveLook(slot, {RunColor(number), PlotMarker::Plain});
    for (const Wykres::Punkt& p : points) plot.AddPoint(p.x, p.y, false);
    plot.Curves().SetCurveLabel(slot, std::move(label));
    return slot;
  }
  RecordingCanvas Window() {
    RecordingCanvas canvas;
    plot.Paint(canvas);
    return canvas;
  }
  Image WindowImage() { return Window().Raster(300, 150); }

  HeadlessPlotHost host{Rect{0, 0, 300, 150}};
  Wykres plot;
};

std::vector<int> RowsAt(const Image& image, int column, Color color) {
  std::vector<int> rows;
  for (int y = 0; y < static_cast<int>(image.size()); ++y)
    if (image[y][column] == color) rows.push_back(y);
  return rows;
}

int Count(const Image& image, Color color) {
  int n = 0;
  for (const auto& row : image) n += static_cast<int>(std::count(row.begin(), row.end(), color));
  return n;
}

// The pixels where two pictures of one size differ.
std::vector<std::pair<int, int>> Differences(const Image& a, const Image& b) {
  std::vector<std::pair<int, int>> out;
  for (int y = 0; y < static_cast<int>(a.size()); ++y)
    for (int x = 0; x < static_cast<int>(a[y].size()); ++x)
      if (a[y][x] != b[y][x]) out.emplace_back(x, y);
  return out;
}

// Three curves: two level ones and a rising one across both, with a vertical
// reference through them. Drawn by the picture path at scale 1 and 2.
TEST_F(RunsFixture, HiddenCurvesLeaveNoPixelAndTheHighlightedOneGoesOverTheOthersTwiceAsWide) {
  const Color a = RunColor(1), b = RunColor(2), c = RunColor(3);
  AddRun(1, {{0, 0.5}, {5, 0.5}});
  AddRun(2, {{0, -0.5}, {5, -0.5}});
  AddRun(3, {{0, -1}, {5, 1}});
  plot.AddReferencePoint(2.5, -1, false);
  plot.AddReferencePoint(2.5, 1, false);

  for (const int s : {1, 2}) {
    SCOPED_TRACE(testing::Message() << "scale " << s);
    const Rect client{0, 0, 300 * s, 150 * s};
    const auto draw = [&] {
      RecordingCanvas canvas;
      plot.Paint(canvas, client, s);
      return canvas.Raster(client.right, client.bottom);
    };
    plot.Curves().SetHighlighted(-1);
    plot.Curves().SetCurveShown(0, true);
    plot.Curves().SetCurveShown(1, true);
    Image image = draw();
    const int level = plot.View().ToRow(0.5), clear = plot.View().ToColumn(1);
    const int first = plot.View().ToColumn(0) + 2 * s, last = plot.View().ToColumn(5) - 2 * s;
    const int reference = plot.View().ToColumn(2.5);
    const auto onLevel = [&](const Image& im, Color color, int top, int rows) {
      int n = 0;
      for (int y = top; y < top + rows; ++y)
        for (int x = first; x < last; ++x) n += im[y][x] == color;
      return n;
    };
    // Unhighlighted, the first curve is one pen wide and the later rising one
    // crosses over it.
    EXPECT_EQ(RowsAt(image, clear, a).size(), static_cast<std::size_t>(s));
    EXPECT_GT(onLevel(image, c, level - (s - 1) / 2, s), 0);

    plot.Curves().SetHighlighted(0);
    EXPECT_EQ(plot.Curves().Highlighted(), 0);
    image = draw();
    const std::vector<int> rows = RowsAt(image, clear, a);
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(2 * s));
    EXPECT_EQ(rows.back() - rows.front(), 2 * s - 1);
    EXPECT_TRUE(level >= rows.front() && level <= rows.back());
    // Over the rising curve along its whole width; the reference stays on top.
    EXPECT_EQ(onLevel(image, c, rows.front(), 2 * s), 0);
    EXPECT_EQ(onLevel(image, a, rows.front(), 2 * s),
              2 * s * (last - first) - onLevel(image, test::kRed, rows.front(), 2 * s));
    EXPECT_EQ(image[level][reference], test::kRed);
    EXPECT_GT(Count(image, b), 0);

    // Hidden: not a pixel, highlighted or not.
    plot.Curves().SetCurveShown(1, false);
    image = draw();
    EXPECT_EQ(Count(image, b), 0);
    EXPECT_GT(Count(image, a), 0);
    plot.Curves().SetCurveShown(0, false);
    image = draw();
    EXPECT_EQ(Count(image, a), 0);
    EXPECT_GT(Count(image, c), 0);
  }
  EXPECT_FALSE(plot.Curves().CurveShown(0));
  EXPECT_TRUE(plot.Curves().CurveShown(2));
}

TEST_F(RunsFixture, SlotsOutsideTheSixteenAreIgnored) {
  plot.Curves().SetHighlighted(Wykres::MaxCurves);
  EXPECT_EQ(plot.Curves().Highlighted(), -1);
  plot.Curves().SetHighlighted(3);
  plot.Curves().SetHighlighted(-5);
  EXPECT_EQ(plot.Curves().Highlighted(), -1);
  for (const int index : {-1, Wykres::MaxCurves}) {
    plot.Curves().SetCurveShown(index, true);
    plot.Curves().SetCurveLabel(index, "9");
    EXPECT_FALSE(plot.Curves().CurveShown(index));
    EXPECT_EQ(plot.Curves().CurveLabel(index), "");
  }
}

// The window hears of a slot's change through the plot's curves, once per change;
// telling a slot what it already holds, or a slot outside the sixteen, asks for no
// repaint.
TEST_F(RunsFixture, ASlotsChangeRepaintsTheWindowOnce) {
  AddRun(1, {{0, 0}, {1, 1}});
  struct Step {
    const char* name;
    std::function<void(PlotCurves&)> change;
    int repaints;
  };
  const Step steps[] = {
      {"hidden", [](PlotCurves& c) { c.SetCurveShown(0, false); }, 1},
      {"hidden again", [](PlotCurves& c) { c.SetCurveShown(0, false); }, 0},
      {"named", [](PlotCurves& c) { c.SetCurveLabel(0, "1"); }, 1},
      {"named alike", [](PlotCurves& c) { c.SetCurveLabel(0, "1"); }, 0},
      {"highlighted", [](PlotCurves& c) { c.SetHighlighted(0); }, 1},
      {"highlighted again", [](PlotCurves& c) { c.SetHighlighted(0); }, 0},
      {"no highlight", [](PlotCurves& c) { c.SetHighlighted(-1); }, 1},
      {"outside the slots", [](PlotCurves& c) { c.SetCurveShown(Wykres::MaxCurves, false); }, 0},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    const int before = host.invalidations;
    s.change(plot.Curves());
    EXPECT_EQ(host.invalidations, before + s.repaints);
  }
}

// The legend's box: its border's fill, with the white inside filled next.
std::optional<Rect> LegendBox(const RecordingCanvas& canvas) {
  for (std::size_t i = 0; i + 1 < canvas.ops.size(); ++i) {
    const Op& outer = canvas.ops[i];
    const Op& inner = canvas.ops[i + 1];
    if (outer.kind == Op::Fill && inner.kind == Op::Fill && inner.rect.left > outer.rect.left &&
        inner.rect.top > outer.rect.top && inner.rect.right < outer.rect.right &&
        inner.rect.bottom < outer.rect.bottom)
      return outer.rect;
  }
  return std::nullopt;
}

std::vector<std::string> Texts(const RecordingCanvas& canvas) {
  std::vector<std::string> texts;
  for (const Op& op : canvas.Of(Op::Text)) texts.push_back(op.text);
  return texts;
}

bool Meet(const Rect& p, const Rect& q) {
  return p.left < q.right && q.left < p.right && p.top < q.bottom && q.top < p.bottom;
}

TEST_F(RunsFixture, TheLegendNamesTwoOrMoreShownNamedCurvesInSlotOrder) {
  const struct {
    const char* name;
    std::vector<std::string> labels;  // of slots 0, 1, 2 (with points) and 3 (none)
    std::vector<bool> shown;
    bool legend;
    std::vector<std::string> rows;
  } cases[] = {
      {"two named", {"1", "2", "", ""}, {true, true, true, true}, true, {"1", "2"}},
      {"three named", {"1", "2", "3", ""}, {true, true, true, true}, true, {"1", "2", "3"}},
      {"the middle one hidden", {"1", "2", "3", ""}, {true, false, true, true}, true, {"1", "3"}},
      {"one named", {"1", "", "", ""}, {true, true, true, true}, true, {}},
      {"two named, one hidden", {"1", "2", "", ""}, {false, true, true, true}, true, {}},
      {"a name on a curve of no points", {"1", "", "", "4"}, {true, true, true, true}, true, {}},
      {"Legenda off", {"1", "2", "3", ""}, {true, true, true, true}, false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    plot.Restart();
    plot.m_title = "x1(t)";
    // The first runs through the top right corner, under the legend.
    AddRun(1, {{0, -1}, {5, 1}});
    AddRun(2, {{0, 0}, {5, -0.5}});
    AddRun(3, {{0, -0.5}, {5, 0}});
    plot.NewCurve();
    for (int i = 0; i < 4; ++i) {
      plot.Curves().SetCurveLabel(i, c.labels[i]);
      plot.Curves().SetCurveShown(i, c.shown[i]);
    }
    plot.Curves().SetHighlighted(2);
    if (plot.m_showLegend != c.legend) plot.OnCommand(plotcmd::Legend);
    const RecordingCanvas canvas = Window();
    EXPECT_EQ(Texts(canvas), c.rows);
    if (c.rows.empty()) {
      EXPECT_FALSE(LegendBox(canvas));
      continue;
    }

    const std::optional<Rect> box = LegendBox(canvas);
    ASSERT_TRUE(box);
    const Op& titleBox = *std::find_if(canvas.ops.begin(), canvas.ops.end(), [&](const Op& op) {
      return op.kind == Op::Fill && &op != &canvas.ops.front();
    });
    // In the top right corner, clear of the title.
    EXPECT_FALSE(Meet(*box, titleBox.rect));
    EXPECT_GE(box->right, 290);
    EXPECT_LE(box->right, 300);
    EXPECT_LE(box->top, 10);
    EXPECT_EQ(box->Height() >= static_cast<int>(c.rows.size()) * ui::PlotTextHeight(1), true);

    // Each row: a line in its curve's colour and pen, then the name beside it.
    const std::vector<Op> texts = canvas.Of(Op::Text);
    int above = box->top;
    for (const Op& text : texts) {
      SCOPED_TRACE(text.text);
      const int run = std::stoi(text.text);
      EXPECT_GE(text.y, above);
      above = text.y + ui::PlotTextHeight(1);
      EXPECT_LE(above, box->bottom);
      EXPECT_LE(text.x + ui::PlotTextWidth(text.text, 1), box->right);
      const std::vector<Op> lines = canvas.LinesIn(RunColor(run));
      const auto sample = std::find_if(lines.begin(), lines.end(), [&](const Op& line) {
        return line.y0 == line.y && line.y >= text.y && line.y < above && line.x0 > box->left &&
               line.x < text.x;
      });
      ASSERT_NE(sample, lines.end());
      EXPECT_GE(sample->x - sample->x0, 10);
      EXPECT_EQ(sample->width, run == 3 ? 2 : 1);  // the highlighted curve's, twice as wide
    }

    // Over the curves: within the box the first run's colour is its sample's alone.
    const Image image = canvas.Raster(300, 150);
    const int sampleRow = canvas.LinesIn(RunColor(1)).back().y;
    int inside = 0;
    for (int y = box->top; y < box->bottom; ++y) {
      for (int x = box->left; x < box->right; ++x) {
        if (image[y][x] != RunColor(1)) continue;
        ++inside;
        EXPECT_EQ(y, sampleRow) << x;
      }
    }
    EXPECT_GE(inside, 10);
  }
  plot.OnCommand(plotcmd::Legend);
  EXPECT_TRUE(plot.m_showLegend);
}

TEST_F(RunsFixture, TheLegendGoesBelowATitleItWouldMeetAndIntoPicturesAtTheirScale) {
  AddRun(1, {{0, -1}, {5, 1}}, "1");
  AddRun(2, {{0, 0}, {5, -0.5}}, "12");
  const RecordingCanvas window = Window();
  const std::optional<Rect> box = LegendBox(window);
  ASSERT_TRUE(box);  // without a title, after the curves

  // In a picture twice as large, at scale 2: the same legend twice as large.
  RecordingCanvas picture;
  plot.PaintPicture(picture, 600, 300, 2.0);
  EXPECT_EQ(Texts(picture), (std::vector<std::string>{"1", "12"}));
  const auto fills = picture.Of(Op::Fill);
  const auto big = std::find_if(fills.begin() + 2, fills.end(), [](const Op& op) { return op.rect.Width() < 600; });
  ASSERT_NE(big, fills.end());
  EXPECT_NEAR(big->rect.Width(), 2 * box->Width(), 2);
  EXPECT_NEAR(big->rect.Height(), 2 * box->Height(), 2);
  EXPECT_NEAR(big->rect.right, 2 * box->right, 2);

  // A title long enough to reach the corner: the legend stands under it.
  const struct {
    const char* title;
    bool below;
  } titles[] = {{"x1(t)", false}, {"a title long enough to reach the corner of the plot", true}};
  for (const auto& t : titles) {
    SCOPED_TRACE(t.title);
    plot.m_title = t.title;
    const RecordingCanvas canvas = Window();
    const std::optional<Rect> legend = LegendBox(canvas);
    ASSERT_TRUE(legend);
    const Rect title = canvas.Of(Op::Fill)[1].rect;
    EXPECT_FALSE(Meet(*legend, title));
    EXPECT_EQ(legend->top >= title.bottom, t.below);
    EXPECT_EQ(legend->Width(), box->Width());
  }
}

struct CursorFixture : RunsFixture {
  void SetUp() override {
    RunsFixture::SetUp();
    plot.m_title = "x1(t)";
    AddRun(1, {{0, -1}, {5, 1}});
    AddRun(2, {{0, 0.5}, {5, 0.5}});
    plot.AddReferencePoint(0, 0, false);
    plot.AddReferencePoint(5, 0, false);
    Window();  // the window's mapping, as after its first paint
  }
  std::vector<std::optional<double>> moves;
  void Follow() {
    plot.SetCursorHandler([this](std::optional<double> t) { moves.push_back(t); });
  }
};

// Across the whole height of the window's drawing, over the curves and the
// reference, and only there.
TEST_F(CursorFixture, TheCursorIsALineAcrossTheWindowAtItsTimesColumn) {
  const Image without = WindowImage();
  plot.SetCursorTime(2.0);
  ASSERT_EQ(plot.CursorTime(), 2.0);
  const int column = plot.View().ToColumn(2.0);
  const Image with = WindowImage();
  const auto lines = Differences(with, without);
  ASSERT_EQ(lines.size(), 150u);
  const Color ink = with[0][column];
  EXPECT_NE(ink, test::kWhite);
  for (const auto& [x, y] : lines) {
    EXPECT_EQ(x, column);
    EXPECT_EQ(with[y][x], ink);
  }

  // At the screen's density: the dense drawing's column, the pen's width.
  RecordingCanvas dense, denseWithout;
  plot.PaintDense(dense, 2.0);
  const int windowOriginX = plot.View().m_originX;
  plot.SetCursorTime(std::nullopt);
  plot.PaintDense(denseWithout, 2.0);
  const auto denseLines = Differences(dense.Raster(600, 300), denseWithout.Raster(600, 300));
  std::set<int> columns;
  for (const auto& [x, y] : denseLines) columns.insert(x);
  EXPECT_EQ(denseLines.size(), 2u * 300u);
  ASSERT_EQ(columns.size(), 2u);
  EXPECT_EQ(*columns.rbegin(), *columns.begin() + 1);
  EXPECT_NEAR(*columns.begin(), 2 * column, 2);
  EXPECT_EQ(plot.View().m_originX, windowOriginX);  // the window's mapping stays
}

TEST_F(CursorFixture, NoCursorInAPictureAPlotOfAStateOrOutsideTheDrawing) {
  const auto picture = [&] {
    RecordingCanvas canvas;
    plot.PaintPicture(canvas, 300, 150, 1.0);
    return canvas;
  };
  const Image window = WindowImage();
  const RecordingCanvas before = picture();
  const std::string svgBefore = pictures::PlotSvg(plot, 300, 150, 1.0);
  plot.SetCursorTime(2.0);
  const RecordingCanvas after = picture();
  EXPECT_EQ(after.ops.size(), before.ops.size());
  EXPECT_EQ(after.Raster(300, 150), before.Raster(300, 150));
  EXPECT_EQ(pictures::PlotSvg(plot, 300, 150, 1.0), svgBefore);

  for (const double t : {-100.0, 100.0}) {
    plot.SetCursorTime(t);
    EXPECT_EQ(WindowImage(), window) << t;
  }
  plot.SetCursorTime(2.0);
  plot.Curves().SetHorizontalIsTime(false);
  plot.Restart();
  AddRun(1, {{0, -1}, {5, 1}});
  const Image state = WindowImage();
  plot.SetCursorTime(2.0);
  EXPECT_EQ(WindowImage(), state);
  // A time that is not a number is none.
  plot.SetCursorTime(std::numeric_limits<double>::quiet_NaN());
  EXPECT_FALSE(plot.CursorTime());
}

TEST_F(CursorFixture, ThePointerAndTheArrowsMoveTheCursorAndTellTheHandler) {
  std::vector<std::string> readouts;
  plot.SetReadoutHandler([&](std::string_view text) { readouts.emplace_back(text); });
  // Without a handler the plot takes no part in the linked cursor.
  plot.OnMouseMove(130, 40);
  plot.OnKey(ui::Key::Right);
  EXPECT_FALSE(plot.CursorTime());

  Follow();
  plot.OnMouseMove(130, 40);
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0], plot.View().ToDataX(130));
  EXPECT_EQ(plot.CursorTime(), plot.View().ToDataX(130));
  EXPECT_EQ(readouts.size(), 2u);
  EXPECT_EQ(readouts.back().front(), '(');
  const Image image = WindowImage();
  EXPECT_NE(image[20][130], image[20][129]);
  EXPECT_EQ(image[20][129], test::kWhite);
  // Leaving, the cursor stays for its values to be read.
  plot.OnMouseLeave();
  EXPECT_EQ(moves.size(), 1u);
  EXPECT_EQ(plot.CursorTime(), plot.View().ToDataX(130));
  EXPECT_EQ(readouts.back(), "");

  // One column a key, each reported.
  plot.OnKey(ui::Key::Right);
  plot.OnKey(ui::Key::Left);
  plot.OnKey(ui::Key::Left);
  EXPECT_EQ(moves, (std::vector<std::optional<double>>{plot.View().ToDataX(130), plot.View().ToDataX(131),
                                                      plot.View().ToDataX(130), plot.View().ToDataX(129)}));
  for (int k = 1; k <= 60; ++k) {
    plot.OnKey(ui::Key::Right);
    ASSERT_EQ(moves.back(), plot.View().ToDataX(129 + k)) << k;
  }
  // Held within the drawing.
  plot.SetCursorTime(plot.View().ToDataX(299));
  plot.OnKey(ui::Key::Right);
  EXPECT_EQ(plot.CursorTime(), plot.View().ToDataX(299));
  plot.SetCursorTime(plot.View().ToDataX(0));
  plot.OnKey(ui::Key::Left);
  EXPECT_EQ(plot.CursorTime(), plot.View().ToDataX(0));

  // Without a cursor the first key starts from the middle.
  for (const auto& [key, column] : {std::pair{ui::Key::Right, 151}, std::pair{ui::Key::Left, 149}}) {
    plot.SetCursorTime(std::nullopt);
    plot.OnKey(key);
    EXPECT_EQ(moves.back(), plot.View().ToDataX(column));
  }

  // Linked, as the window links its plots (the handler sets each plot's cursor):
  // one repaint a move.
  plot.SetCursorHandler([&](std::optional<double> t) { plot.SetCursorTime(t); });
  for (const bool key : {false, true}) {
    const int before = host.invalidations;
    if (key) plot.OnKey(ui::Key::Left);
    else plot.OnMouseMove(140, 40);
    EXPECT_EQ(host.invalidations, before + 1) << key;
  }
  EXPECT_EQ(plot.CursorTime(), plot.View().ToDataX(139));
  Follow();

  // A plot of a state against a state has no time to follow.
  moves.clear();
  plot.SetCursorTime(std::nullopt);
  plot.Curves().SetHorizontalIsTime(false);
  plot.OnMouseMove(100, 40);
  plot.OnKey(ui::Key::Right);
  EXPECT_TRUE(moves.empty());
  EXPECT_FALSE(plot.CursorTime());
}

TEST_F(RunsFixture, ClearingTellsTheHandlerAndForgetsTheClearedSlotsState) {
  int cleared = 0;
  plot.SetClearedHandler([&] { ++cleared; });
  for (int run = 1; run <= 3; ++run) AddRun(run, {{0, 0}, {1, 1}}, std::to_string(run));
  plot.Curves().SetCurveShown(1, false);
  plot.Curves().SetHighlighted(2);
  plot.Curves().SetCurveLabel(7, "8");  // past the current slot: not cleared
  plot.SetCursorTime(0.5);

  plot.Clear();
  EXPECT_EQ(cleared, 1);
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(plot.Curves().CurveShown(i)) << i;
    EXPECT_EQ(plot.Curves().CurveLabel(i), "") << i;
  }
  EXPECT_EQ(plot.Curves().Highlighted(), -1);
  EXPECT_EQ(plot.Curves().CurveLabel(7), "8");
  EXPECT_EQ(plot.CursorTime(), 0.5);  // the time axis stays as it was

  plot.OnCommand(plotcmd::Clear);  // "Wyczyść"
  EXPECT_EQ(cleared, 2);

  // At the sixteenth curve: cleared on "Tak", kept on "Nie".
  for (int i = 1; i < Wykres::MaxCurves; ++i) plot.NewCurve();
  plot.Curves().SetCurveLabel(15, "16");
  host.answers = {ui::MessageResult::No, ui::MessageResult::Yes};
  plot.NewCurve();
  EXPECT_EQ(cleared, 2);
  EXPECT_EQ(plot.Curves().CurveLabel(15), "16");
  plot.NewCurve();
  EXPECT_EQ(cleared, 3);
  EXPECT_EQ(plot.Curves().CurveLabel(15), "");

  // Restart: every slot, past the current one too, and the cursor, as a new plot
  // has them.
  ASSERT_EQ(plot.Curves().CurrentCurve(), 0);
  plot.Curves().SetCurveShown(12, false);
  plot.Curves().SetCurveLabel(12, "13");
  plot.Curves().SetHighlighted(12);
  plot.Restart();
  EXPECT_EQ(cleared, 4);
  EXPECT_TRUE(plot.Curves().CurveShown(12));
  EXPECT_EQ(plot.Curves().CurveLabel(12), "");
  EXPECT_EQ(plot.Curves().Highlighted(), -1);
  EXPECT_FALSE(plot.CursorTime());
}

}  // namespace
}  // namespace ostrel
