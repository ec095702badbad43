// The plot's viewport: drawing rectangle, scales and origins, the two mappings
// between data and pixels, the ticks in view, the zoom, the scroll bars and their
// requests.

#include "plot/view.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace ostrel {
namespace {

using ui::ScrollBar;
using ui::ScrollRequest;

// Thickness of each scroll bar; the drawing gives up these strips while zoomed in.
constexpr int kScrollStrip = 18;

constexpr double kZoomStep = 1.5;

// v held within the pixel limit, as a pixel coordinate.
int ClampPixel(std::int64_t v) {
  const auto limit = static_cast<std::int64_t>(pixel::kLimit);
  return static_cast<int>(std::clamp<std::int64_t>(v, -limit, limit));
}

// A page of a scroll bar is a tenth of the visible extent along it, at least one pixel.
void SetScrollPages(ui::PlotHost& host, int cx, int cy, double zoom) {
  const int strip = zoom > 1.0 ? kScrollStrip : 0;
  host.SetScrollPage(ScrollBar::Horizontal, std::max(1, (cx - strip) / 10));
  host.SetScrollPage(ScrollBar::Vertical, std::max(1, (cy - strip) / 10));
}

}  // namespace

ui::Rect PlotView::DrawingRect(const ui::Rect& client, double stripScale) const {
  // The window's scroll bars keep their size whatever the plots' size; a picture's
  // strips grow with the picture.
  const int strip = static_cast<int>(std::lround(kScrollStrip * stripScale));
  ui::Rect rect = client;
  if (m_zoom > 1.0) {
    rect.right -= strip;
    rect.bottom -= strip;
  }
  return rect;
}

void PlotView::Frame(const ui::Rect& rect, PlotCurves& curves, double scale) {
  m_plotRect = rect;
  // A range of nothing gets a tiny upper bound.
  if (curves.m_minX == curves.m_maxX) curves.m_maxX = 0.00001;
  if (curves.m_minY == curves.m_maxY) curves.m_maxY = 0.00001;

  // A one-pixel margin on each side, s pixels in a drawing at scale s.
  const int margin = static_cast<int>(std::lround(scale));
  const double w = m_plotRect.right - m_plotRect.left - 2 * margin;
  const double h = m_plotRect.bottom - m_plotRect.top - 2 * margin;
  m_scaleX = w / (curves.m_maxX - curves.m_minX) * m_zoom;
  m_scaleY = h / (curves.m_maxY - curves.m_minY) * m_zoom;

  m_originX = pixel::Trunc(m_plotRect.left - m_scaleX * curves.m_minX) + margin;
  m_originY = pixel::Trunc(curves.m_maxY * m_scaleY + m_plotRect.top - static_cast<double>(margin)) + margin;

  m_originX = ClampPixel(std::int64_t{m_originX} + m_scrollX);
  m_originY = ClampPixel(std::int64_t{m_originY} + m_scrollY);
}

ViewTicks PlotView::Ticks(const PlotCurves& curves, double scale) {
  // A pixel to spare at each edge: a bound maps to a pixel's fraction beside it.
  ViewTicks ticks{
      ChooseTicks(std::max(curves.m_minX, ToDataX(m_plotRect.left - 1)),
                  std::min(curves.m_maxX, ToDataX(m_plotRect.right)), m_scaleX, scale,
                  AxisDirection::Horizontal),
      ChooseTicks(std::max(curves.m_minY, ToDataY(m_plotRect.bottom)),
                  std::min(curves.m_maxY, ToDataY(m_plotRect.top - 1)), m_scaleY, scale,
                  AxisDirection::Vertical),
  };
  if (ticks.x.step > 0) m_stepX = ticks.x.step;
  if (ticks.y.step > 0) m_stepY = ticks.y.step;
  return ticks;
}

int PlotView::CursorColumn(double t) const { return pixel::Trunc(ColumnOf(t) + 1e-6); }

double PlotView::ToDataX(int column) const {
  return (static_cast<double>(column) - m_originX) / m_scaleX;
}

double PlotView::ToDataY(int row) const {
  return (m_originY - static_cast<double>(row)) / m_scaleY;
}

void PlotView::ZoomIn() { m_zoom = m_zoom * kZoomStep; }

void PlotView::ZoomOut() { m_zoom = m_zoom / kZoomStep; }

void PlotView::UpdateScrollBars(ui::PlotHost& host, const PlotCurves& curves) const {
  host.ShowScrollBars(m_zoom > 1.0);
  // The scales are those of the last drawing and hold the zoom of that drawing;
  // the new zoom enters through the factor (m_zoom - 1) alone.
  host.SetScrollRange(ScrollBar::Horizontal, 0,
                      pixel::Trunc((curves.m_maxX - curves.m_minX) * (m_zoom - 1) * m_scaleX));
  host.SetScrollRange(ScrollBar::Vertical, 0,
                      pixel::Trunc((curves.m_maxY - curves.m_minY) * (m_zoom - 1) * m_scaleY));
  const ui::Rect client = host.ClientRect();
  SetScrollPages(host, client.Width(), client.Height(), m_zoom);
}

void PlotView::Scroll(ui::PlotHost& host, ScrollBar bar, ScrollRequest request, int thumbPosition) {
  if (request == ScrollRequest::EndScroll) return;

  const ui::ScrollInfo info = host.GetScrollInfo(bar);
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

  host.SetScrollPosition(bar, static_cast<int>(position));
  (bar == ScrollBar::Horizontal ? m_scrollX : m_scrollY) = ClampPixel(-position);
}

void PlotView::ResetScroll(ui::PlotHost* host) {
  if (host) {
    host->SetScrollPosition(ScrollBar::Horizontal, 0);
    host->SetScrollPosition(ScrollBar::Vertical, 0);
  }
  m_scrollX = 0;
  m_scrollY = 0;
}

void PlotView::PlaceScrollBars(ui::PlotHost& host, int cx, int cy) const {
  host.MoveScrollBar(ScrollBar::Horizontal, {0, cy - kScrollStrip, cx - kScrollStrip, cy});
  host.MoveScrollBar(ScrollBar::Vertical, {cx - kScrollStrip, 0, cx, cy - kScrollStrip});
  SetScrollPages(host, cx, cy, m_zoom);
}

}  // namespace ostrel
