#pragma once
// A canvas that keeps every drawing call in order, and can replay the calls onto
// the program's rasterizer to tell which colour a pixel ends up with.

#include <algorithm>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ui/canvas.hpp"
#include "ui/raster_canvas.hpp"

namespace ostrel::test {

using ui::Color;
using ui::PenStyle;
using ui::Rect;
using ui::TextAlign;

inline constexpr Color kWhite{255, 255, 255};
inline constexpr Color kGrey{192, 192, 192};
inline constexpr Color kBlue{0, 0, 255};
inline constexpr Color kGreen{0, 128, 0};
inline constexpr Color kRed{255, 0, 0};
inline constexpr Color kBlack{0, 0, 0};
// The raster's colour where nothing was drawn.
inline constexpr Color kUnpainted{1, 2, 3};

struct Op {
  enum Kind { Fill, Move, Line, Pixel, Text, Box } kind;
  int width = 1;                     // Line: the pen's width
  int x0 = 0, y0 = 0;  // Line: where the pen was
  int x = 0, y = 0;    // Move, Line: where the pen goes; Pixel, Text: the point
  Color color{};       // Fill, Pixel; Line: the pen's colour; Text, Box: the text's
  PenStyle style = PenStyle::Solid;  // Line
  Rect rect{};                       // Fill, Box
  std::string text{};                // Text, Box
  TextAlign align = TextAlign::Left; // Box
};

class RecordingCanvas : public ui::Canvas {
 public:
  void FillRect(const Rect& rect, Color color) override {
    ops.push_back({.kind = Op::Fill, .color = color, .rect = rect});
  }
  void SetPen(PenStyle style, Color color, int width) override {
    m_penStyle = style;
    m_penColor = color;
    m_penWidth = width;
  }
  void MoveTo(int x, int y) override {
    ops.push_back({.kind = Op::Move, .x = x, .y = y});
    m_x = x;
    m_y = y;
  }
  void LineTo(int x, int y) override {
    ops.push_back({.kind = Op::Line, .width = m_penWidth, .x0 = m_x, .y0 = m_y, .x = x, .y = y,
                   .color = m_penColor, .style = m_penStyle});
    m_x = x;
    m_y = y;
  }
  // Recorded as the rasterizer draws it: a move and lines between whole pixels.
  void Polyline(std::span<const ui::PointF> points) override {
    if (points.empty()) return;
    MoveTo(static_cast<int>(points.front().x), static_cast<int>(points.front().y));
    for (const ui::PointF& p : points) LineTo(static_cast<int>(p.x), static_cast<int>(p.y));
  }
  void SetPixel(int x, int y, Color color) override {
    ops.push_back({.kind = Op::Pixel, .x = x, .y = y, .color = color});
  }
  void SetFontScale(double scale) override { fontScale = scale; }
  void SetTextColor(Color color) override { m_textColor = color; }
  void TextOut(int x, int y, std::string_view text) override {
    ops.push_back({.kind = Op::Text, .x = x, .y = y, .color = m_textColor, .text = std::string(text)});
  }
  void DrawText(const Rect& box, std::string_view text, TextAlign align) override {
    ops.push_back({.kind = Op::Box, .color = m_textColor, .rect = box, .text = std::string(text),
                   .align = align});
  }
  // Every character is CharWidth pixels wide at the font's scale, every line
  // LineHeight pixels high.
  int TextWidth(std::string_view text) override {
    return static_cast<int>(static_cast<double>(text.size()) * CharWidth * fontScale + 0.5);
  }
  int TextHeight() override { return static_cast<int>(LineHeight * fontScale + 0.5); }
  static constexpr int CharWidth = 6;
  static constexpr int LineHeight = 13;

  std::vector<Op> Of(Op::Kind kind) const {
    std::vector<Op> out;
    std::copy_if(ops.begin(), ops.end(), std::back_inserter(out),
                 [kind](const Op& op) { return op.kind == kind; });
    return out;
  }
  std::vector<Op> LinesIn(Color color) const {
    std::vector<Op> out;
    for (const Op& op : ops) {
      if (op.kind == Op::Line && op.color == color) out.push_back(op);
    }
    return out;
  }

  // The picture of a width x height area after all calls, drawn by the program's
  // rasterizer; texts are left out.
  std::vector<std::vector<Color>> Raster(int width, int height) const {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height,
                                      ui::PackPixel(kUnpainted, ui::PixelLayout::Xrgb32));
    // The pixels alone: texts are not replayed.
    ui::PixelCanvas raster(pixels.data(), width, height, width, ui::PixelLayout::Xrgb32);
    for (const Op& op : ops) {
      switch (op.kind) {
        case Op::Fill: raster.FillRect(op.rect, op.color); break;
        case Op::Pixel: raster.SetPixel(op.x, op.y, op.color); break;
        case Op::Line:
          raster.SetPen(op.style, op.color, op.width);
          raster.MoveTo(op.x0, op.y0);
          raster.LineTo(op.x, op.y);
          break;
        default: break;
      }
    }
    std::vector<std::vector<Color>> image(height, std::vector<Color>(width));
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const std::uint32_t p = pixels[static_cast<std::size_t>(y) * width + x];
        image[y][x] = Color{static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8),
                            static_cast<std::uint8_t>(p)};
      }
    }
    return image;
  }

  std::vector<Op> ops;
  double fontScale = 1.0;

 private:
  PenStyle m_penStyle = PenStyle::Solid;
  Color m_penColor = kBlack;
  int m_penWidth = 1;
  Color m_textColor = kBlack;
  int m_x = 0, m_y = 0;
};

}  // namespace ostrel::test
