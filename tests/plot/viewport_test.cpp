// Scales, origins and mappings of the plot, zoom commands, scroll bars and sizes.

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "form/ids.hpp"
#include "headless/headless_backend.hpp"
#include "plot/plot_menu.hpp"
#include "plot/wykres.hpp"
#include "recording_canvas.hpp"

namespace ostrel {
namespace {

using headless::HeadlessPlotHost;
using ui::Rect;
using ui::ScrollBar;
using ui::ScrollRequest;

// A 200 x 100 plot; with data, its bounds are [0, 5] x [-2, 1].
struct PlotFixture : ::testing::Test {
  // Attaching is left to each test, because the call itself already sizes the scroll bars and the
  // table-driven scale test builds its own plots.
  void Attach() { plot.Attach(&host); }
  void AddBox() {
    plot.NewCurve();
    plot.AddPoint(5, 1, false);
    // The two points are opposite corners, so between them they set all four bounds: x from 0 to
    // 5, y from -2 to 1.
    plot.AddPoint(0, -2, false);
  }
  // Painting is what brings the scales and origins up to date, so the tests call this before
  // reading the mapping or zooming. The recorded operations are thrown away.
  void Draw() {
    test::RecordingCanvas canvas;
    plot.Paint(canvas);
  }

  HeadlessPlotHost host{Rect{0, 0, 200, 100}};
  Wykres plot;
};

// One plot set-up and the mapping expected after a single paint; zoomIns counts the zoom commands
// given before that paint.
struct ScaleCase {
  const char* name;
  bool withData;
  int zoomIns;
  double scaleX, scaleY;
  int originX, originY;
};

TEST_F(PlotFixture, ScaleAndOriginFollowBoundsSizeAndZoom) {
  // The scale is (extent - 2) / span * zoom: 198 / 5 = 39.6 and 98 / 3 at zoom 1, then 180 / 5 *
  // 1.5 = 54 and 80 / 3 * 1.5 = 40 when zoomed. The vertical origin is the top bound in whole
  // pixels: 1 * 98 / 3 = 32.67 gives 32.
  const ScaleCase cases[] = {
      {"new plot", false, 0, 198 / 0.001, 98 / 0.001, 1, 98},
      {"[0,5]x[-2,1]", true, 0, 39.6, 98.0 / 3, 1, 32},
      // Zoomed in, the drawing rectangle loses the scroll-bar strips: 182 x 82.
      {"[0,5]x[-2,1] zoom 1.5", true, 1, 54, 40, 1, 40},
  };
  for (const ScaleCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new plot and host for each case, so that no bounds or zoom carry over from the one before.
    Wykres p;
    HeadlessPlotHost h{Rect{0, 0, 200, 100}};
    p.Attach(&h);
    if (c.withData) {
      p.NewCurve();
      p.AddPoint(5, 1, false);
      p.AddPoint(0, -2, false);
    }
    for (int i = 0; i < c.zoomIns; ++i) p.OnCommand(plotcmd::ZoomIn);
    test::RecordingCanvas canvas;
    p.Paint(canvas);
    EXPECT_DOUBLE_EQ(p.View().m_scaleX, c.scaleX);
    EXPECT_DOUBLE_EQ(p.View().m_scaleY, c.scaleY);
    EXPECT_EQ(p.View().m_originX, c.originX);
    EXPECT_EQ(p.View().m_originY, c.originY);
  }
}

TEST_F(PlotFixture, MappingsAtZoomOne) {
  Attach();
  AddBox();
  Draw();
  EXPECT_EQ(plot.View().ToColumn(0), 1);
  EXPECT_EQ(plot.View().ToColumn(5), 199);
  EXPECT_EQ(plot.View().ToRow(1), 0);
  // Rows grow downwards from the origin: 32 + 2 * 98 / 3 = 97.33, cut to 97.
  EXPECT_EQ(plot.View().ToRow(-2), 97);
  EXPECT_EQ(plot.View().ToRow(0), 32);
  EXPECT_DOUBLE_EQ(plot.View().ToDataX(100), 2.5);
  // Row 50 lies 18 pixels below the origin row 32, hence the negative value.
  EXPECT_DOUBLE_EQ(plot.View().ToDataY(50), -18 / (98.0 / 3));
  EXPECT_EQ(plot.View().ToDataX(plot.View().m_originX), 0.0);
  EXPECT_EQ(plot.View().ToDataY(plot.View().m_originY), 0.0);
}

TEST_F(PlotFixture, ClearedVerticalRangeGetsTinyUpperBound) {
  Attach();
  AddBox();
  plot.Clear();
  EXPECT_EQ(plot.Curves().m_maxY, 0.0);
  // The empty range is widened by the drawing, not by Clear, so that the vertical scale has a span
  // to divide by.
  Draw();
  EXPECT_EQ(plot.Curves().m_minY, 0.0);
  EXPECT_EQ(plot.Curves().m_maxY, 0.00001);
  // The horizontal bounds survive the clearing.
  EXPECT_EQ(plot.Curves().m_maxX, 5.0);
}

TEST_F(PlotFixture, ZoomInSetsRangesFromLastDrawing) {
  Attach();
  AddBox();
  Draw();
  plot.OnCommand(plotcmd::ZoomIn);
  EXPECT_EQ(plot.View().m_zoom, 1.5);
  EXPECT_TRUE(host.scrollBarsShown);
  EXPECT_EQ(host.hScroll.minimum, 0);
  // The range is the part of the enlarged drawing beyond its size at zoom 1: 5 * 39.6 * (1.5 - 1)
  // = 99, and vertically 98 * 0.5 = 49.
  EXPECT_EQ(host.hScroll.maximum, 99);
  EXPECT_EQ(host.vScroll.maximum, 49);
  // A page is a tenth of the visible extent (182 x 82 while zoomed in).
  EXPECT_EQ(host.hScroll.page, 18);
  EXPECT_EQ(host.vScroll.page, 8);

  Draw();  // at zoom 1.5: scales 54 and 40
  plot.OnCommand(plotcmd::ZoomIn);
  EXPECT_EQ(plot.View().m_zoom, 2.25);
  // Again from the scales last drawn: 5 * 54 * (2.25 - 1) = 337.5, cut to 337, and 3 * 40 * 1.25 =
  // 150. Without the Draw above, the old scales 39.6 and 98 / 3 would still be used.
  EXPECT_EQ(host.hScroll.maximum, 337);
  EXPECT_EQ(host.vScroll.maximum, 150);
}

TEST_F(PlotFixture, ZoomOutKeepsOffsetsUntilFit) {
  Attach();
  AddBox();
  Draw();
  plot.OnCommand(plotcmd::ZoomIn);
  Draw();
  plot.OnCommand(plotcmd::ZoomIn);
  plot.OnScroll(ScrollBar::Horizontal, ScrollRequest::ThumbPosition, 30);
  plot.OnScroll(ScrollBar::Vertical, ScrollRequest::ThumbPosition, 20);
  plot.OnCommand(plotcmd::ZoomOut);
  plot.OnCommand(plotcmd::ZoomOut);
  EXPECT_EQ(plot.View().m_zoom, 1.0);
  EXPECT_FALSE(host.scrollBarsShown);
  // Offsets are the bar positions negated. Zooming out to 1 hides the bars but leaves the offsets,
  // so the next drawing is still shifted by them; Fit is what resets them.
  EXPECT_EQ(plot.View().m_scrollX, -30);
  EXPECT_EQ(plot.View().m_scrollY, -20);
  Draw();
  EXPECT_EQ(plot.View().m_originX, 1 - 30);
  EXPECT_EQ(plot.View().m_originY, 32 - 20);

  plot.OnCommand(plotcmd::ZoomOut);
  EXPECT_LT(plot.View().m_zoom, 1.0);
  EXPECT_FALSE(host.scrollBarsShown);

  plot.OnCommand(plotcmd::Fit);
  EXPECT_EQ(plot.View().m_zoom, 1.0);
  EXPECT_EQ(plot.View().m_scrollX, 0);
  EXPECT_EQ(plot.View().m_scrollY, 0);
  EXPECT_EQ(host.hScroll.position, 0);
  EXPECT_EQ(host.vScroll.position, 0);
  Draw();
  EXPECT_EQ(plot.View().m_originX, 1);
  EXPECT_EQ(plot.View().m_originY, 32);
}

// The thumb value counts only for the two thumb requests; the others move from the current
// position or go to an end.
struct ScrollCase {
  ScrollRequest request;
  int thumb;
  int expectedPosition;
};

TEST_F(PlotFixture, ScrollRequestsMoveAndClampThePosition) {
  Attach();
  AddBox();
  Draw();
  plot.OnCommand(plotcmd::ZoomIn);  // ranges 0..99 and 0..49, pages 18 and 8
  // From position 10 a line moves by 1 and a page by 18: PageDown gives 28, while PageUp would
  // give -8 and is held at 0. Thumb values outside 0..99 are held at the nearer end.
  const ScrollCase cases[] = {
      {ScrollRequest::LineUp, 0, 9},          {ScrollRequest::LineDown, 0, 11},
      {ScrollRequest::PageUp, 0, 0},          {ScrollRequest::PageDown, 0, 28},
      {ScrollRequest::ThumbPosition, 50, 50}, {ScrollRequest::ThumbTrack, 500, 99},
      {ScrollRequest::ThumbTrack, -7, 0},     {ScrollRequest::Top, 0, 0},
      {ScrollRequest::Bottom, 0, 99},
  };
  for (const ScrollCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.request));
    // The plot reads the current position from the host's bar, so setting it here gives every case
    // the same start.
    host.hScroll.position = 10;
    const int before = host.invalidations;
    plot.OnScroll(ScrollBar::Horizontal, c.request, c.thumb);
    EXPECT_EQ(host.hScroll.position, c.expectedPosition);
    EXPECT_EQ(plot.View().m_scrollX, -c.expectedPosition);
    EXPECT_EQ(host.invalidations, before + 1);
  }
  EXPECT_EQ(plot.View().m_scrollY, 0);  // the vertical offset is the other bar's

  plot.OnScroll(ScrollBar::Vertical, ScrollRequest::Bottom, 0);
  EXPECT_EQ(host.vScroll.position, 49);
  EXPECT_EQ(plot.View().m_scrollY, -49);
  plot.OnScroll(ScrollBar::Vertical, ScrollRequest::PageUp, 0);
  // One page of 8 up from 49.
  EXPECT_EQ(plot.View().m_scrollY, -41);
}

TEST_F(PlotFixture, EndOfScrollingChangesNothing) {
  Attach();
  AddBox();
  Draw();
  plot.OnCommand(plotcmd::ZoomIn);
  plot.OnScroll(ScrollBar::Horizontal, ScrollRequest::ThumbTrack, 40);
  const int before = host.invalidations;
  // The thumb argument of 0 must not be taken as a position, or the end of a drag would throw the
  // plot back to the start.
  plot.OnScroll(ScrollBar::Horizontal, ScrollRequest::EndScroll, 0);
  EXPECT_EQ(host.invalidations, before);
  EXPECT_EQ(host.hScroll.position, 40);
  EXPECT_EQ(plot.View().m_scrollX, -40);
}

TEST_F(PlotFixture, SizeMovesTheScrollBarsIntoTheirStrips) {
  Attach();  // attaching sizes the bars to the client area
  // The strips are 18 pixels thick, leaving 182 x 82, and the corner where they would cross
  // belongs to neither bar.
  EXPECT_EQ(host.hScrollRect, (Rect{0, 82, 182, 100}));
  EXPECT_EQ(host.vScrollRect, (Rect{182, 0, 200, 82}));
  EXPECT_EQ(host.hScroll.maximum, 100);
  EXPECT_EQ(host.vScroll.maximum, 100);
  const int before = host.invalidations;
  plot.OnSize(300, 150);
  EXPECT_EQ(host.hScrollRect, (Rect{0, 132, 282, 150}));
  EXPECT_EQ(host.vScrollRect, (Rect{282, 0, 300, 132}));
  EXPECT_EQ(host.invalidations, before + 1);
}

// Zoomed far in, pixel positions leave the range of an int; they are held at a
// billion pixels instead of overflowing (run under the sanitizers to see it).
TEST_F(PlotFixture, HugePixelValuesAreHeldInRange) {
  Attach();
  AddBox();
  // Each zoom multiplies by 1.5, so 80 of them reach about 1.2e14. Drawing inside the loop keeps
  // the scales, from which the ranges are taken, in step with the zoom.
  for (int i = 0; i < 80; ++i) {
    Draw();
    plot.OnCommand(plotcmd::ZoomIn);
  }
  EXPECT_EQ(host.hScroll.maximum, 1'000'000'000);
  EXPECT_EQ(host.vScroll.maximum, 1'000'000'000);
  plot.OnScroll(ScrollBar::Horizontal, ScrollRequest::Bottom, 0);
  plot.OnScroll(ScrollBar::Vertical, ScrollRequest::Bottom, 0);
  plot.m_showGrid = plot.m_showLabels = true;
  Draw();
  EXPECT_EQ(plot.View().ToColumn(5), 1'000'000'000);
  EXPECT_EQ(plot.View().ToRow(-2), 1'000'000'000);
  EXPECT_EQ(plot.View().ToColumn(-1e300), -1'000'000'000);
  EXPECT_EQ(plot.View().ToColumn(std::numeric_limits<double>::infinity()), 1'000'000'000);

  // Beyond every double: the zoom becomes infinite and the scales with it.
  for (int i = 0; i < 2000; ++i) plot.OnCommand(plotcmd::ZoomIn);
  Draw();
  EXPECT_TRUE(std::isinf(plot.View().m_zoom));
  // An origin down to minus two billion still fits in a 32-bit int.
  EXPECT_GE(plot.View().m_originX, -2'000'000'000);
  EXPECT_LE(host.hScroll.maximum, 1'000'000'000);
  // Converting NaN to an int is undefined in C++, and NaN fails every range comparison, so it
  // needs a result of its own: 0.
  EXPECT_EQ(plot.View().ToColumn(std::numeric_limits<double>::quiet_NaN()), 0);
}

TEST(PlotWithoutHost, ViewportCommandsNeedNoWindow) {
  Wykres plot;
  plot.OnCommand(plotcmd::ZoomIn);
  plot.OnScroll(ScrollBar::Horizontal, ScrollRequest::LineDown, 0);
  plot.OnSize(100, 100);
  EXPECT_EQ(plot.View().m_zoom, 1.5);
  // The scroll position is kept in the host's bar, so without a host the request leaves the offset
  // at 0, while the zoom, the plot's own state, still changes.
  EXPECT_EQ(plot.View().m_scrollX, 0);
}

}  // namespace
}  // namespace ostrel
