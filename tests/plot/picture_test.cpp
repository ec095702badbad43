// Pictures of a plot drawn afresh at another size than its window's.

#include <gtest/gtest.h>

#include <cmath>

#include "headless/headless_backend.hpp"
#include "plot/plot_menu.hpp"
#include "plot/wykres.hpp"
#include "recording_canvas.hpp"

namespace ostrel {
namespace {

using headless::HeadlessPlotHost;
using ui::Rect;
using test::Op;
using test::RecordingCanvas;

struct PictureFixture : ::testing::Test {
  void SetUp() override {
    plot.Attach(&host);
    plot.m_showLabels = true;
    plot.NewCurve();
    for (int i = 0; i <= 100; ++i) plot.AddPoint(i * 0.05, std::sin(i * 0.05), false);
  }
  HeadlessPlotHost host{Rect{0, 0, 300, 150}};
  Wykres plot;
};

TEST_F(PictureFixture, AtTheWindowsSizeThePictureIsTheWindowsDrawing) {
  RecordingCanvas window, picture;
  plot.Paint(window);
  plot.PaintPicture(picture, 300, 150);
  ASSERT_FALSE(picture.ops.empty());
  EXPECT_EQ(picture.ops[0].kind, Op::Fill);
  EXPECT_EQ(picture.ops[0].rect, (Rect{0, 0, 300, 150}));
  picture.ops.erase(picture.ops.begin());
  EXPECT_EQ(picture.Raster(300, 150), window.Raster(300, 150));
}

TEST_F(PictureFixture, TwiceTheSizeShowsTheSameZoomedPartAndLeavesTheWindowsMapping) {
  RecordingCanvas first;
  plot.Paint(first);  // the scroll ranges come from a drawing
  plot.OnCommand(plotcmd::ZoomIn);
  plot.OnCommand(plotcmd::ZoomIn);
  plot.OnScroll(ui::ScrollBar::Horizontal, ui::ScrollRequest::ThumbPosition, 40);
  plot.OnScroll(ui::ScrollBar::Vertical, ui::ScrollRequest::ThumbPosition, 30);
  RecordingCanvas window;
  plot.Paint(window);
  const int originX = plot.m_originX, originY = plot.m_originY, scrollX = plot.m_scrollX;
  const double scaleX = plot.m_scaleX, dataX = plot.ToDataX(123);
  ASSERT_NE(scrollX, 0);

  RecordingCanvas picture;
  plot.PaintPicture(picture, 600, 300);
  // Both axes twice as far from the corner (scrolled out of it by twice the offset),
  // within whole pixels and the scroll-bar strips, which keep their 18 pixels.
  const std::vector<Op> windowAxes = window.LinesIn(test::kBlue);
  const std::vector<Op> pictureAxes = picture.LinesIn(test::kBlue);
  ASSERT_GE(windowAxes.size(), 2u);
  ASSERT_GE(pictureAxes.size(), 2u);
  EXPECT_NEAR(pictureAxes[1].x, 2 * windowAxes[1].x, 2);
  EXPECT_NEAR(pictureAxes[0].y, 2 * windowAxes[0].y, 25);
  EXPECT_EQ(picture.Of(Op::Box).front().rect.right, 600 - 18);  // the strips stay white

  EXPECT_EQ(plot.m_originX, originX);
  EXPECT_EQ(plot.m_originY, originY);
  EXPECT_EQ(plot.m_scrollX, scrollX);
  EXPECT_EQ(plot.m_scaleX, scaleX);
  EXPECT_EQ(plot.ToDataX(123), dataX);
}

}  // namespace
}  // namespace ostrel
