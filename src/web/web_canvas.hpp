#pragma once
// WebCanvas: a plot drawn with the core's rasterizer into a pixel buffer that the
// page shows through its canvas, text left to the browser's font engine.

#include <emscripten/val.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ui/canvas.hpp"
#include "ui/raster_canvas.hpp"

namespace ostrel::web {

// A canvas of the page (a plot's, or a picture's being made), known to the page by
// an id: lines, pixels and fills by the core's rasterizer into a buffer (RGBA
// bytes, as ImageData holds them), text by the page at the same point in the
// drawing order. At a text the pixels drawn so far go to the canvas
// first; at the next pixel after a text the canvas comes back into the buffer, so
// pixels land on top of text and text on top of pixels just as the plot draws them.
// Only what changed travels: the area the pixels touched since they last went to
// the canvas, and the area the text covered since it last came back.
class WebCanvas final : public ui::Canvas {
 public:
  // The buffer holds width x height pixels and outlives the canvas.
  WebCanvas(emscripten::val page, int id, std::vector<std::uint32_t>& pixels, int width, int height);
  ~WebCanvas() override;
  WebCanvas(const WebCanvas&) = delete;
  WebCanvas& operator=(const WebCanvas&) = delete;

  void FillRect(const ui::Rect& rect, ui::Color color) override;
  void SetPen(ui::PenStyle style, ui::Color color, int width) override;
  void MoveTo(int x, int y) override;
  void LineTo(int x, int y) override;
  void Polyline(std::span<const ui::PointF> points) override;
  void SetPixel(int x, int y, ui::Color color) override;
  void SetFontScale(double scale) override;
  void SetTextColor(ui::Color color) override;
  void TextOut(int x, int y, std::string_view text) override;
  void DrawText(const ui::Rect& box, std::string_view text,
                ui::TextAlign align) override;
  int TextWidth(std::string_view text) override;
  int TextHeight() override;

 private:
  // Before pixels that may touch area, and before text.
  void BeforePixels(const ui::Rect& area);
  void BeforeText();
  void AfterText(const emscripten::val& inked);
  // The buffer's pixels within area to the canvas, or the canvas's back.
  void PutPixels(const ui::Rect& area);
  void GetPixels(const ui::Rect& area);

  emscripten::val m_page;
  int m_id;
  std::vector<std::uint32_t>& m_pixels;
  int m_width;
  int m_height;
  ui::PixelCanvas m_raster;
  int m_penX = 0;
  int m_penY = 0;
  int m_penWidth = 1;
  double m_fontScale = 1.0;
  std::string m_textColor = "#000000";
  std::optional<ui::Rect> m_bufferAhead;  // pixels the canvas lacks
  std::optional<ui::Rect> m_canvasAhead;  // text the buffer lacks
};

}  // namespace ostrel::web
