// The rasterizer's wide pens and polylines.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ui/raster_canvas.hpp"

namespace ostrel::ui {
namespace {

constexpr Color kInk{0, 0, 255};

// A width x height picture inside a frame of guard pixels that no drawing may touch.
struct Framed {
  static constexpr std::uint32_t kGuard = 0x12345678u, kBlank = 0xffffffffu;
  Framed(int w, int h)
      : width(w), height(h), stride(w + 2), store((h + 2) * (w + 2), kGuard),
        canvas(&store[stride + 1], w, h, stride, PixelLayout::Xrgb32) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) At(x, y) = kBlank;
  }
  std::uint32_t& At(int x, int y) { return store[(y + 1) * stride + x + 1]; }
  bool Inked(int x, int y) { return At(x, y) == PackPixel(kInk, PixelLayout::Xrgb32); }
  bool GuardsIntact() const {
    int guards = 0;
    for (std::uint32_t p : store) guards += p == kGuard;
    return guards == 2 * stride + 2 * height;
  }
  // The picture as text, '#' for ink.
  std::string Rows() {
    std::string text;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) text += Inked(x, y) ? '#' : '.';
      text += '\n';
    }
    return text;
  }
  int width, height, stride;
  std::vector<std::uint32_t> store;
  PixelCanvas canvas;
};

TEST(RasterPens, AWidePenPutsItsSquareAroundEachPixelOfTheOnePixelLine) {
  Framed two(8, 5);
  two.canvas.SetPen(PenStyle::Solid, kInk, 2);
  two.canvas.MoveTo(1, 2);
  two.canvas.LineTo(6, 2);  // pixels 1..5 of row 2, each a square from (x, 2) to (x + 1, 3)
  EXPECT_EQ(two.Rows(),
            "........\n"
            "........\n"
            ".######.\n"
            ".######.\n"
            "........\n");

  Framed three(8, 5);
  three.canvas.SetPen(PenStyle::Solid, kInk, 3);
  three.canvas.MoveTo(3, 2);
  three.canvas.LineTo(3, 3);  // the single pixel (3, 2) with one pixel around it
  EXPECT_EQ(three.Rows(),
            "........\n"
            "..###...\n"
            "..###...\n"
            "..###...\n"
            "........\n");
}

TEST(RasterPens, AWideDottedPenPutsItsSquareOnEveryThirdWidth) {
  Framed picture(14, 2);
  picture.canvas.SetPen(PenStyle::Dot, kInk, 2);
  picture.canvas.MoveTo(0, 0);
  picture.canvas.LineTo(14, 0);
  EXPECT_EQ(picture.Rows(),
            "##....##....##\n"
            "##....##....##\n");
}

TEST(RasterPens, WideLinesPastTheEdgesTouchNothingOutsideThePicture) {
  Framed picture(9, 7);
  for (int width : {1, 2, 3, 6}) {
    picture.canvas.SetPen(PenStyle::Solid, kInk, width);
    picture.canvas.MoveTo(-50, -3);
    picture.canvas.LineTo(60, 11);
    picture.canvas.MoveTo(4, -40);
    picture.canvas.LineTo(-2, 40);
    picture.canvas.MoveTo(-1, 7);
    picture.canvas.LineTo(10, -1);
  }
  EXPECT_TRUE(picture.GuardsIntact());
  // A pen reaching in from a line just outside still inks the edge.
  Framed edge(5, 5);
  edge.canvas.SetPen(PenStyle::Solid, kInk, 3);
  edge.canvas.MoveTo(-1, -5);
  edge.canvas.LineTo(-1, 10);
  EXPECT_TRUE(edge.Inked(0, 2));
  EXPECT_FALSE(edge.Inked(1, 2));
  EXPECT_TRUE(edge.GuardsIntact());
}

TEST(RasterPolyline, ThePixelsAreThoseOfLinesBetweenTheWholePartsOfThePoints) {
  const std::vector<PointF> points = {{0.9, 0.2}, {5.99, 3.5}, {-0.5, 4.7}, {7.2, 1.0}};
  Framed byPolyline(8, 6), byLines(8, 6);
  byPolyline.canvas.SetPen(PenStyle::Solid, kInk, 1);
  byPolyline.canvas.Polyline(points);
  byLines.canvas.SetPen(PenStyle::Solid, kInk, 1);
  // Toward zero: -0.5 is pixel 0, not -1.
  byLines.canvas.MoveTo(0, 0);
  byLines.canvas.LineTo(5, 3);
  byLines.canvas.LineTo(0, 4);
  byLines.canvas.LineTo(7, 1);
  EXPECT_EQ(byPolyline.Rows(), byLines.Rows());
  EXPECT_NE(byPolyline.Rows().find('#'), std::string::npos);
}

}  // namespace
}  // namespace ostrel::ui
