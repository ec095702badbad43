/*
 * Keeps two pictures in step, a pixel buffer the rasterizer writes and a page canvas the browser
 * writes text on, by copying the changed rectangle across whenever drawing switches from one to
 * the other. Each drawing call announces the area it may touch before the rasterizer runs, and
 * each text call records the box the page reports afterwards. At most one of the two pending
 * rectangles is set at a time, because starting either kind of drawing first settles the other's.
 * The destructor sends what is left.
 */
#include "web/web_canvas.hpp"

#include <algorithm>
#include <utility>

#include "web/page_values.hpp"

namespace ostrel::web {

using emscripten::val;

namespace {

ui::Rect Union(const std::optional<ui::Rect>& a, const ui::Rect& b) {
  if (!a) return b;
  return {std::min(a->left, b.left), std::min(a->top, b.top), std::max(a->right, b.right),
          std::max(a->bottom, b.bottom)};
}

// The part of area within width x height; nothing when none.
std::optional<ui::Rect> Within(const ui::Rect& area, int width, int height) {
  // Right and bottom are exclusive: {-3, 5, 4, 9} within 10 x 8 becomes {0, 5, 4, 8}.
  const ui::Rect r{std::max(area.left, 0), std::max(area.top, 0), std::min(area.right, width),
                         std::min(area.bottom, height)};
  if (r.left >= r.right || r.top >= r.bottom) return std::nullopt;
  return r;
}

// The pixels of a line from (x0, y0) to (x1, y1) in a pen width pixels wide, both
// ends included.
ui::Rect LineArea(int x0, int y0, int x1, int y1, int width) {
  // An even width reaches one pixel further after the line than before it: width 4 gives 1 before
  // and 3 after, the last exclusive. Width 1 from (2, 5) to (6, 5) gives {2, 5, 7, 6}.
  const int before = (width - 1) / 2, after = width - before;
  return {std::min(x0, x1) - before, std::min(y0, y1) - before, std::max(x0, x1) + after,
          std::max(y0, y1) + after};
}

}  // namespace

// The rasterizer is given the vector's data pointer once, so the vector must not be resized while
// the canvas lives.
WebCanvas::WebCanvas(val page, int id, std::vector<std::uint32_t>& pixels, int width, int height)
    : m_page(std::move(page)),
      m_id(id),
      m_pixels(pixels),
      m_width(width),
      m_height(height),
      m_raster(pixels.data(), width, height, width, ui::PixelLayout::Rgba8) {}

WebCanvas::~WebCanvas() {
  // Pixels drawn after the last text have no later text to send them. Text still pending needs
  // nothing, as it is on the canvas already.
  if (m_bufferAhead) PutPixels(*m_bufferAhead);
}

void WebCanvas::PutPixels(const ui::Rect& area) {
  m_page.call<void>("plotPut", m_id, Bytes(m_pixels.data(), m_pixels.size() * 4), m_width,
                    m_height, area.left, area.top, area.Width(), area.Height());
}

void WebCanvas::GetPixels(const ui::Rect& area) {
  m_page.call<void>("plotGet", m_id, Bytes(m_pixels.data(), m_pixels.size() * 4), m_width,
                    m_height, area.left, area.top, area.Width(), area.Height());
}

void WebCanvas::BeforePixels(const ui::Rect& area) {
  // The text comes back before the new pixels are drawn, or it would overwrite them. It comes back
  // even when area lies far from it, since a later put sends one rectangle around the touched
  // areas, which may cover the text and would erase it.
  if (m_canvasAhead) {
    GetPixels(*m_canvasAhead);
    m_canvasAhead.reset();
  }
  if (const std::optional<ui::Rect> touched = Within(area, m_width, m_height))
    m_bufferAhead = Union(m_bufferAhead, *touched);
}

void WebCanvas::BeforeText() {
  // A pending m_canvasAhead stays as it is, so texts drawn in a row are fetched back together.
  if (m_bufferAhead) {
    PutPixels(*m_bufferAhead);
    m_bufferAhead.reset();
  }
}

void WebCanvas::AfterText(const val& inked) {
  // The page gives the box its text may have coloured: [left, top, right, bottom].
  const ui::Rect box{inked[0].as<int>(), inked[1].as<int>(), inked[2].as<int>(),
                           inked[3].as<int>()};
  if (const std::optional<ui::Rect> touched = Within(box, m_width, m_height))
    m_canvasAhead = Union(m_canvasAhead, *touched);
}

void WebCanvas::FillRect(const ui::Rect& rect, ui::Color color) {
  BeforePixels(rect);
  m_raster.FillRect(rect, color);
}

void WebCanvas::SetPen(ui::PenStyle style, ui::Color color, int width) {
  m_raster.SetPen(style, color, width);
  // A width of 0 would make the area of a horizontal or vertical line empty, and its pixels would
  // not be sent.
  m_penWidth = std::max(width, 1);
}

void WebCanvas::MoveTo(int x, int y) {
  m_raster.MoveTo(x, y);
  m_penX = x;
  m_penY = y;
}

void WebCanvas::LineTo(int x, int y) {
  // The area starts at the old pen position, so it is taken before the pen moves.
  BeforePixels(LineArea(m_penX, m_penY, x, y, m_penWidth));
  m_raster.LineTo(x, y);
  m_penX = x;
  m_penY = y;
}

void WebCanvas::Polyline(std::span<const ui::PointF> points) {
  if (points.empty()) return;
  // The points' bounding box, passed on as if its diagonal were one line, gives the touched area
  // with the pen's width around it.
  int left = ui::WholePixel(points.front().x), right = left;
  int top = ui::WholePixel(points.front().y), bottom = top;
  for (const ui::PointF& p : points) {
    left = std::min(left, ui::WholePixel(p.x));
    right = std::max(right, ui::WholePixel(p.x));
    top = std::min(top, ui::WholePixel(p.y));
    bottom = std::max(bottom, ui::WholePixel(p.y));
  }
  BeforePixels(LineArea(left, top, right, bottom, m_penWidth));
  m_raster.Polyline(points);
  // A LineTo that follows measures its area from here.
  m_penX = ui::WholePixel(points.back().x);
  m_penY = ui::WholePixel(points.back().y);
}

void WebCanvas::SetPixel(int x, int y, ui::Color color) {
  BeforePixels(LineArea(x, y, x, y, 1));
  m_raster.SetPixel(x, y, color);
}

void WebCanvas::SetFontScale(double scale) { m_fontScale = scale; }

void WebCanvas::SetTextColor(ui::Color color) { m_textColor = ui::HexColor(color); }

void WebCanvas::TextOut(int x, int y, std::string_view text) {
  if (text.empty()) return;
  BeforeText();
  AfterText(m_page.call<val>("plotText", m_id, x, y, Text(text), m_fontScale, val(m_textColor)));
}

void WebCanvas::DrawText(const ui::Rect& box, std::string_view text,
                         ui::TextAlign align) {
  if (text.empty() || box.Width() <= 0 || box.Height() <= 0) return;
  BeforeText();
  const char* alignment = align == ui::TextAlign::Left     ? "left"
                          : align == ui::TextAlign::Center ? "center"
                                                                 : "right";
  AfterText(m_page.call<val>("plotTextBox", m_id, box.left, box.top, box.right, box.bottom,
                             Text(text), val(alignment), m_fontScale, val(m_textColor)));
}

int WebCanvas::TextWidth(std::string_view text) {
  // Measuring draws nothing, so neither pending area has to be settled first.
  return m_page.call<int>("plotTextWidth", Text(text), m_fontScale);
}

int WebCanvas::TextHeight() {
  return m_page.call<int>("plotTextHeight", m_fontScale);
}

}  // namespace ostrel::web
