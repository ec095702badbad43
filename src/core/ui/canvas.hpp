#pragma once
// The raster surface a plot draws on: one-pixel pens, pixels and text.

#include <cstdint>
#include <string_view>

#include "ui/backend.hpp"

namespace ostrel::ui {

struct Color {
  std::uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const Color&, const Color&) = default;
};

enum class PenStyle { Solid, Dot };
enum class TextAlign { Left, Center, Right };

class Canvas {
 public:
  virtual ~Canvas() = default;

  virtual void FillRect(const Rect& rect, Color color) = 0;
  // The current pen, one pixel wide.
  virtual void SetPen(PenStyle style, Color color) = 0;
  virtual void MoveTo(int x, int y) = 0;
  // A line from the pen's position to (x, y), leaving out the final pixel; the pen moves there.
  virtual void LineTo(int x, int y) = 0;
  virtual void SetPixel(int x, int y, Color color) = 0;
  // Black text on a transparent background in the plot font.
  virtual void TextOut(int x, int y, std::string_view text) = 0;
  // Text in a box: top-aligned, aligned horizontally as asked, clipped to the box;
  // one line per line break, no wrapping.
  virtual void DrawText(const Rect& box, std::string_view text, TextAlign align) = 0;
  // The width in pixels of one line of text in the plot font.
  virtual int TextWidth(std::string_view text) = 0;
};

}  // namespace ostrel::ui
