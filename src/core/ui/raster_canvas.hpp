#pragma once
// The one rasterizer: a Canvas that writes the pixels of lines, dotted lines,
// single pixels and filled rectangles straight into a 32-bit pixel buffer, so that
// every front-end (a Qt image, a browser canvas's ImageData, the tests' recording
// canvas) shows the same pixels. Text is left to each front-end's font engine.
//
// No antialiasing, the final pixel of a line left out, dotted pens lit on every
// third pixel (one on, two off; a wide pen's square on every third width, so width
// pixels on, twice that off).

#include <cstddef>
#include <cstdint>

#include "ui/canvas.hpp"

namespace ostrel::ui {

enum class PixelLayout {
  Xrgb32,  // one 32-bit word per pixel, 0xffRRGGBB (Qt's RGB32 and ARGB32)
  Rgba8,   // bytes R, G, B, A in memory order (a browser canvas's ImageData)
};

std::uint32_t PackPixel(Color color, PixelLayout layout);

// The pixel a coordinate falls in: its whole part (toward zero), held within the
// range of an int.
int WholePixel(double v);

class RasterCanvas : public Canvas {
 public:
  // Draws on width x height pixels, stride pixels apart from row to row; the
  // buffer's top-left pixel has the drawing coordinates (originX, originY).
  RasterCanvas(std::uint32_t* pixels, int width, int height, std::ptrdiff_t stride,
               PixelLayout layout, int originX = 0, int originY = 0);

  void FillRect(const Rect& rect, Color color) final;
  void SetPen(PenStyle style, Color color, int width) final;
  void MoveTo(int x, int y) final;
  void LineTo(int x, int y) final;
  void Polyline(std::span<const PointF> points) final;
  void SetPixel(int x, int y, Color color) final;

  int OriginX() const { return m_originX; }
  int OriginY() const { return m_originY; }

 private:
  std::uint32_t* m_bits;
  int m_width;
  int m_height;
  std::ptrdiff_t m_stride;
  PixelLayout m_layout;
  int m_originX;
  int m_originY;

  // The pen's square around the pixel (x, y) of the buffer, the parts inside it.
  void PenSquare(std::int64_t x, std::int64_t y);

  PenStyle m_penStyle = PenStyle::Solid;
  std::uint32_t m_penPixel;
  int m_penWidth = 1;
  int m_penX = 0;
  int m_penY = 0;
};

// The rasterizer's pixels alone: texts are left out and measure nothing. For a face
// that draws its texts itself (a page's canvas) and for tests that look at pixels.
class PixelCanvas final : public RasterCanvas {
 public:
  using RasterCanvas::RasterCanvas;
  void SetFontScale(double) override {}
  void SetTextColor(Color) override {}
  void TextOut(int, int, std::string_view) override {}
  void DrawText(const Rect&, std::string_view, TextAlign) override {}
  int TextWidth(std::string_view) override { return 0; }
  int TextHeight() override { return 0; }
};

}  // namespace ostrel::ui
