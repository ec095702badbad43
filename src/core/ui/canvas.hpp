#pragma once
// The surface a plot draws on: filled rectangles, pens of a style, colour and width,
// lines between pixels, polylines through fractional points, single pixels and text
// in the plot font at a scale.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "ui/backend.hpp"

namespace ostrel::ui {

struct Color {
  std::uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const Color&, const Color&) = default;
};

// The colour as "#rrggbb", as SVG and CSS write it.
inline std::string HexColor(Color c) {
  constexpr char kDigits[] = "0123456789abcdef";
  std::string text = "#";
  for (const std::uint8_t part : {c.r, c.g, c.b}) {
    text += kDigits[part >> 4];
    text += kDigits[part & 15];
  }
  return text;
}

// A point in pixel coordinates with a fractional part.
struct PointF {
  double x = 0;
  double y = 0;
};

enum class PenStyle { Solid, Dot };
enum class TextAlign { Left, Center, Right };

class Canvas {
 public:
  virtual ~Canvas() = default;

  virtual void FillRect(const Rect& rect, Color color) = 0;
  // The current pen, width pixels wide (at least 1). A wide pen covers a square of
  // width x width pixels around each pixel of the one-pixel line, reaching
  // (width - 1) / 2 pixels left of and above it.
  virtual void SetPen(PenStyle style, Color color, int width) = 0;
  virtual void MoveTo(int x, int y) = 0;
  // A line from the pen's position to (x, y), leaving out the final pixel; the pen moves there.
  virtual void LineTo(int x, int y) = 0;
  // Connected lines in the current pen through the points, in order. A raster
  // takes each point's pixel as the whole part of its coordinates (toward zero) and
  // draws as MoveTo to the first point and LineTo to each one after it; a vector
  // surface keeps the fractions. The coordinates are finite.
  virtual void Polyline(std::span<const PointF> points) = 0;
  virtual void SetPixel(int x, int y, Color color) = 0;

  // The plot font from now on: ui::PlotFontPoints times scale, for texts, their
  // widths and their height.
  virtual void SetFontScale(double scale) = 0;
  // The colour of texts from now on; black until set.
  virtual void SetTextColor(Color color) = 0;
  // Text on a transparent background, its top-left corner at (x, y).
  virtual void TextOut(int x, int y, std::string_view text) = 0;
  // Text in a box: top-aligned, aligned horizontally as asked, clipped to the box;
  // one line per line break, no wrapping.
  virtual void DrawText(const Rect& box, std::string_view text, TextAlign align) = 0;
  // The width in pixels of one line of text.
  virtual int TextWidth(std::string_view text) = 0;
  // The height in pixels of one line of text: the font's ascent and descent.
  virtual int TextHeight() = 0;
};

}  // namespace ostrel::ui
