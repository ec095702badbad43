// The plot's viewport: drawing rectangle, scales and origins, the two mappings
// between data and pixels, the scroll bars and their requests.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "plot/wykres.hpp"

namespace ostrel {
namespace {

using ui::ScrollBar;
using ui::ScrollRequest;

// Thickness of each scroll bar; the drawing gives up these strips while zoomed in.
constexpr int kScrollStrip = 18;

// Pixel coordinates are kept within this distance of the client area's corner, so
// that a conversion from double never leaves the range of an int and adding an
// offset, a margin or a tick mark's length to one cannot overflow. A billion
// pixels is far beyond any window; points that far out are off the picture anyway.
constexpr double kPixelLimit = 1e9;

// v with values beyond the pixel limit held at the limit and NaN (no position at
// all) taken as 0.
double HeldPixel(double v) {
  if (std::isnan(v)) return 0;
  return std::clamp(v, -kPixelLimit, kPixelLimit);
}

// trunc(v) as an int, v held as above.
int TruncPixel(double v) { return static_cast<int>(HeldPixel(v)); }

int ClampPixel(std::int64_t v) {
  const auto limit = static_cast<std::int64_t>(kPixelLimit);
  return static_cast<int>(std::clamp<std::int64_t>(v, -limit, limit));
}

// A page of a scroll bar is a tenth of the visible extent along it, at least one pixel.
void SetScrollPages(ui::PlotHost& host, int cx, int cy, double zoom) {
  const int strip = zoom > 1.0 ? kScrollStrip : 0;
  host.SetScrollPage(ScrollBar::Horizontal, std::max(1, (cx - strip) / 10));
  host.SetScrollPage(ScrollBar::Vertical, std::max(1, (cy - strip) / 10));
}

}  // namespace

int Wykres::Px(int pixels) const {
  return static_cast<int>(std::lround(pixels * m_drawScale));
}

ui::Rect Wykres::DrawingRect(const ui::Rect& client) const {
  // The window's scroll bars keep their size whatever the plots' size; a picture's
  // strips grow with the picture.
  const int strip = static_cast<int>(std::lround(kScrollStrip * m_stripScale));
  ui::Rect rect = client;
  if (m_zoom > 1.0) {
    rect.right -= strip;
    rect.bottom -= strip;
  }
  return rect;
}

void Wykres::ComputeScale() {
  // A range of nothing (the vertical bounds after Clear) gets a tiny upper bound.
  if (m_minX == m_maxX) m_maxX = 0.00001;
  if (m_minY == m_maxY) m_maxY = 0.00001;

  // A one-pixel margin on each side, s pixels in a drawing at scale s.
  const int margin = Px(1);
  const double w = m_plotRect.right - m_plotRect.left - 2 * margin;
  const double h = m_plotRect.bottom - m_plotRect.top - 2 * margin;
  m_scaleX = w / (m_maxX - m_minX) * m_zoom;
  m_scaleY = h / (m_maxY - m_minY) * m_zoom;

  m_originX = TruncPixel(m_plotRect.left - m_scaleX * m_minX) + margin;
  m_originY = TruncPixel(m_maxY * m_scaleY + m_plotRect.top - static_cast<double>(margin)) + margin;

  m_originX = ClampPixel(std::int64_t{m_originX} + m_scrollX);
  m_originY = ClampPixel(std::int64_t{m_originY} + m_scrollY);
}

int Wykres::ToColumn(double x) const { return TruncPixel(m_scaleX * x + m_originX); }

int Wykres::ToRow(double y) const { return TruncPixel(m_originY - m_scaleY * y); }

double Wykres::ColumnOf(double x) const { return HeldPixel(m_scaleX * x + m_originX); }

int Wykres::CursorColumn(double t) const { return TruncPixel(ColumnOf(t) + 1e-6); }

double Wykres::RowOf(double y) const { return HeldPixel(m_originY - m_scaleY * y); }

double Wykres::ToDataX(int column) const {
  return (static_cast<double>(column) - m_originX) / m_scaleX;
}

double Wykres::ToDataY(int row) const {
  return (m_originY - static_cast<double>(row)) / m_scaleY;
}

void Wykres::UpdateScrollBars() {
  if (!m_host) return;
  m_host->ShowScrollBars(m_zoom > 1.0);
  // The scales are those of the last drawing and hold the zoom of that drawing;
  // the new zoom enters through the factor (m_zoom - 1) alone.
  m_host->SetScrollRange(ScrollBar::Horizontal, 0,
                         TruncPixel((m_maxX - m_minX) * (m_zoom - 1) * m_scaleX));
  m_host->SetScrollRange(ScrollBar::Vertical, 0,
                         TruncPixel((m_maxY - m_minY) * (m_zoom - 1) * m_scaleY));
  const ui::Rect client = m_host->ClientRect();
  SetScrollPages(*m_host, client.Width(), client.Height(), m_zoom);
  Invalidate();
}

void Wykres::OnScroll(ScrollBar bar, ScrollRequest request, int thumbPosition) {
  if (!m_host || request == ScrollRequest::EndScroll) return;

  const ui::ScrollInfo info = m_host->GetScrollInfo(bar);
  std::int64_t position = info.position;
  switch (request) {
    case ScrollRequest::LineUp: position -= 1; break;
    case ScrollRequest::LineDown: position += 1; break;
    case ScrollRequest::PageUp: position -= info.page; break;
    case ScrollRequest::PageDown: position += info.page; break;
    case ScrollRequest::ThumbPosition:
    case ScrollRequest::ThumbTrack: position = thumbPosition; break;
    case ScrollRequest::Top: position = 0; break;
    case ScrollRequest::Bottom: position = info.maximum; break;
    case ScrollRequest::EndScroll: break;
  }
  if (position < 0) position = 0;
  if (position > info.maximum) position = info.maximum;

  m_host->SetScrollPosition(bar, static_cast<int>(position));
  (bar == ScrollBar::Horizontal ? m_scrollX : m_scrollY) = ClampPixel(-position);
  Invalidate();
}

void Wykres::OnSize(int cx, int cy) {
  if (!m_host) return;
  m_host->MoveScrollBar(ScrollBar::Horizontal,
                        {0, cy - kScrollStrip, cx - kScrollStrip, cy});
  m_host->MoveScrollBar(ScrollBar::Vertical, {cx - kScrollStrip, 0, cx, cy - kScrollStrip});
  SetScrollPages(*m_host, cx, cy, m_zoom);
  Invalidate();
}

}  // namespace ostrel
