// Pictures of a plot drawn afresh at another size than its window's.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "headless/headless_backend.hpp"
#include "plot/pictures.hpp"
#include "plot/plot_menu.hpp"
#include "plot/wykres.hpp"
#include "recording_canvas.hpp"
#include "ui/plot_size.hpp"
#include "ui/plot_font_metrics.hpp"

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
  plot.PaintPicture(picture, 300, 150, 1.0);
  ASSERT_FALSE(picture.ops.empty());
  EXPECT_EQ(picture.ops[0].kind, Op::Fill);
  EXPECT_EQ(picture.ops[0].rect, (Rect{0, 0, 300, 150}));
  picture.ops.erase(picture.ops.begin());
  EXPECT_EQ(picture.Raster(300, 150), window.Raster(300, 150));
}

TEST_F(PictureFixture, TwiceTheSizeShowsTheSameZoomedPartAndLeavesTheWindowsMapping) {
  plot.m_title = "u(t)";
  RecordingCanvas first;
  plot.Paint(first);  // the scroll ranges come from a drawing
  plot.OnCommand(plotcmd::ZoomIn);
  plot.OnCommand(plotcmd::ZoomIn);
  plot.OnScroll(ui::ScrollBar::Horizontal, ui::ScrollRequest::ThumbPosition, 40);
  plot.OnScroll(ui::ScrollBar::Vertical, ui::ScrollRequest::ThumbPosition, 30);
  RecordingCanvas window;
  plot.Paint(window);
  const int originX = plot.View().m_originX, originY = plot.View().m_originY, scrollX = plot.View().m_scrollX;
  const double scaleX = plot.View().m_scaleX, dataX = plot.View().ToDataX(123);
  ASSERT_NE(scrollX, 0);

  RecordingCanvas picture;
  plot.PaintPicture(picture, 600, 300, 1.0);
  // Both axes twice as far from the corner (scrolled out of it by twice the offset),
  // within whole pixels and the scroll-bar strips, which keep their 18 pixels.
  const std::vector<Op> windowAxes = window.LinesIn(test::kBlue);
  const std::vector<Op> pictureAxes = picture.LinesIn(test::kBlue);
  ASSERT_GE(windowAxes.size(), 2u);
  ASSERT_GE(pictureAxes.size(), 2u);
  EXPECT_NEAR(pictureAxes[1].x, 2 * windowAxes[1].x, 2);
  EXPECT_NEAR(pictureAxes[0].y, 2 * windowAxes[0].y, 25);
  EXPECT_EQ(picture.Of(Op::Box).front().rect.right, 600 - 18);  // the strips stay white

  EXPECT_EQ(plot.View().m_originX, originX);
  EXPECT_EQ(plot.View().m_originY, originY);
  EXPECT_EQ(plot.View().m_scrollX, scrollX);
  EXPECT_EQ(plot.View().m_scaleX, scaleX);
  EXPECT_EQ(plot.View().ToDataX(123), dataX);
}

// On a denser screen the window shows its picture at that scale, and the pointer
// maps in the window's pixels as after a paint at its size, drawn first or not.
TEST_F(PictureFixture, ADenseScreenShowsThePictureAtItsScaleAndKeepsTheWindowsMapping) {
  RecordingCanvas window;
  plot.Paint(window);
  const double dataX = plot.View().ToDataX(123), dataY = plot.View().ToDataY(45);
  for (const double density : {2.0, 2.625}) {
    SCOPED_TRACE(density);
    Wykres fresh;
    HeadlessPlotHost freshHost{Rect{0, 0, 300, 150}};
    fresh.Attach(&freshHost);
    fresh.m_showLabels = true;
    fresh.NewCurve();
    for (int i = 0; i <= 100; ++i) fresh.AddPoint(i * 0.05, std::sin(i * 0.05), false);
    RecordingCanvas dense, picture;
    fresh.PaintDense(dense, density);
    EXPECT_EQ(fresh.View().ToDataX(123), dataX);
    EXPECT_EQ(fresh.View().ToDataY(45), dataY);
    const int width = ui::DensePixels(300, density), height = ui::DensePixels(150, density);
    fresh.PaintPicture(picture, width, height, density);
    EXPECT_EQ(dense.Raster(width, height), picture.Raster(width, height));
  }
  EXPECT_EQ(ui::DensePixels(300, 2.625), 788);
  for (const double odd : {0.0, -1.0, std::nan(""), 1e9}) EXPECT_EQ(ui::ScreenDensity(odd), odd == 1e9 ? 8.0 : 1.0);
}

// A plot follows its program's plot size from the next drawing on: in its window
// at the factor, in a picture at its scale times the factor. Only the sizes
// offered are taken.
TEST(PlotSizeTest, APlotIsDrawnAtThePresentationsSizeAsItStandsWhenDrawn) {
  ui::Presentation presentation;
  Wykres plot(presentation);
  HeadlessPlotHost host({0, 0, 300, 150});
  plot.Attach(&host);
  const auto scales = [&] {
    RecordingCanvas window, picture;
    plot.Paint(window);
    plot.PaintPicture(picture, 600, 300, 2.0);
    return std::pair{window.fontScale, picture.fontScale};
  };
  EXPECT_EQ(scales(), std::pair(1.0, 2.0));
  for (const auto& [percent, factor] : {std::pair{150, 1.5}, std::pair{300, 1.5}, std::pair{99, 1.5},
                                        std::pair{200, 2.0}, std::pair{100, 1.0}}) {
    presentation.plotSize.Set(percent);
    EXPECT_EQ(presentation.plotSize.Factor(), factor) << percent;
    EXPECT_EQ(scales(), std::pair(factor, 2.0 * factor)) << percent;
  }
  plot.Attach(nullptr);
}

// The runs of a colour along a column of a picture, as (first row, length).
std::vector<std::pair<int, int>> RunsDown(const std::vector<std::vector<ui::Color>>& image,
                                          int column, ui::Color color) {
  std::vector<std::pair<int, int>> runs;
  for (int y = 0; y < static_cast<int>(image.size()); ++y) {
    if (image[y][column] != color) continue;
    if (!runs.empty() && runs.back().first + runs.back().second == y) {
      ++runs.back().second;
    } else {
      runs.push_back({y, 1});
    }
  }
  return runs;
}

TEST_F(PictureFixture, AtScaleTwoPensMarksOffsetsAndTheFontAreTwiceThoseAtOne) {
  RecordingCanvas one, two;
  plot.PaintPicture(one, 300, 150, 1.0);
  plot.PaintPicture(two, 600, 300, 2.0);
  EXPECT_EQ(one.fontScale, 1.0);
  EXPECT_EQ(two.fontScale, 2.0);

  // The horizontal axis, down a column clear of the tick marks: one pixel, then two.
  const auto imageOne = one.Raster(300, 150), imageTwo = two.Raster(600, 300);
  // The second tick mark across the horizontal axis (the first stands on the
  // vertical axis).
  const auto tickMarks = [](const RecordingCanvas& canvas) {
    std::vector<int> columns;
    for (const Op& line : canvas.LinesIn(test::kBlue))
      if (line.x0 == line.x && line.y0 != 0) columns.push_back(line.x);
    return columns;
  };
  const int tickOne = tickMarks(one).at(1), tickTwo = tickMarks(two).at(1);
  const int columnOne = tickOne + 3;
  const auto axisOne = RunsDown(imageOne, columnOne, test::kBlue);
  const auto axisTwo = RunsDown(imageTwo, 2 * columnOne, test::kBlue);
  ASSERT_EQ(axisOne.size(), 1u);
  ASSERT_EQ(axisTwo.size(), 1u);
  EXPECT_EQ(axisOne[0].second, 1);
  EXPECT_EQ(axisTwo[0].second, 2);

  // A tick mark on the horizontal axis runs 5 pixels each way at 1, 10 at 2, where
  // the two-pixel pen's square reaches one pixel past the end.
  const auto markOne = RunsDown(imageOne, tickOne, test::kBlue);
  const auto markTwo = RunsDown(imageTwo, tickTwo, test::kBlue);
  ASSERT_EQ(markOne.size(), 1u);
  ASSERT_EQ(markTwo.size(), 1u);
  EXPECT_EQ(markOne[0].second, 10);
  EXPECT_EQ(markTwo[0].second, 21);

  // The x numbers' places (drawn after the y numbers): below the axis by 6 pixels
  // at 1, by 12 at 2.
  EXPECT_EQ(one.Of(Op::Text).back().y - axisOne[0].first, 6);
  EXPECT_EQ(two.Of(Op::Text).back().y - axisTwo[0].first, 12);

  // The curve's pen is two pixels wide.
  for (const Op& line : two.LinesIn(test::kGreen)) EXPECT_EQ(line.width, 2);
  EXPECT_FALSE(two.LinesIn(test::kGreen).empty());
}

// The elements of one kind in an SVG text, each as its opening tag.
std::vector<std::string> Tags(const std::string& svg, const std::string& name) {
  std::vector<std::string> tags;
  for (std::size_t at = svg.find("<" + name + " "); at != std::string::npos;
       at = svg.find("<" + name + " ", at + 1))
    tags.push_back(svg.substr(at, svg.find('>', at) - at + 1));
  return tags;
}

TEST_F(PictureFixture, TheSvgHasOnePathPerCurveWithFractionsAndTheTitleOnItsBaseline) {
  plot.NewCurve();
  for (int i = 0; i <= 300; ++i) plot.AddPoint(i * 0.02, 0.5 * std::cos(i * 0.02), false);
  for (int i = 0; i <= 300; ++i) plot.AddReferencePoint(i * 0.02, 0.25, false);
  plot.m_title = "u(t)";
  const std::string svg = pictures::PlotSvg(plot, 500, 250, 1.0);

  EXPECT_NE(svg.find("width=\"500\" height=\"250\" viewBox=\"0 0 500 250\""), std::string::npos);
  int green = 0, red = 0;
  for (const std::string& path : Tags(svg, "path")) {
    green += path.find("stroke=\"#008000\"") != std::string::npos;
    red += path.find("stroke=\"#ff0000\"") != std::string::npos;
    if (path.find("#008000") != std::string::npos) {
      EXPECT_NE(path.find('.'), std::string::npos) << "whole pixels only: " << path;
    }
  }
  EXPECT_EQ(green, 2);
  EXPECT_EQ(red, 1);

  const std::vector<std::string> texts = Tags(svg, "text");
  ASSERT_FALSE(texts.empty());
  // The title centred at the top, its baseline one ascent below the top edge, last.
  EXPECT_EQ(texts.back(), "<text x=\"250\" y=\"" + std::to_string(ui::PlotTextAscent(1.0)) +
                              "\" text-anchor=\"middle\">");
  EXPECT_NE(svg.find(">u(t)</text>"), std::string::npos);
  // The numbers are on: each is text, none is cut to nothing.
  EXPECT_GT(texts.size(), 5u);
  EXPECT_EQ(svg.find("></text>"), std::string::npos);
}

}  // namespace
}  // namespace ostrel
