// Pictures of a plot at another size than its window's.

#include <algorithm>
#include <cmath>

#include "plot/wykres.hpp"
#include "ui/plot_size.hpp"

namespace ostrel {
namespace {

// A scroll offset in pixels, for a picture that many times the window's size.
std::int32_t Scaled(std::int32_t offset, double ratio) {
  const double scaled = std::round(offset * ratio);
  return static_cast<std::int32_t>(std::clamp(scaled, -1e9, 1e9));
}

}  // namespace

void Wykres::PaintDense(ui::Canvas& canvas, double density) {
  if (!m_host || !m_host->IsVisible()) return;
  const ui::Rect client = m_host->ClientRect();
  // The window's mapping, as a paint at the client area's size leaves it.
  m_view.Frame(m_view.DrawingRect(client), m_curves, 1.0);
  // The window's drawing, at the screen's density: its cursor line too.
  Picture(canvas, ui::DensePixels(client.Width(), density), ui::DensePixels(client.Height(), density),
          ui::ScreenDensity(density), true);
}

void Wykres::PaintPicture(ui::Canvas& canvas, int width, int height, double scale) {
  Picture(canvas, width, height, scale, false);
}

void Wykres::Picture(ui::Canvas& canvas, int width, int height, double scale, bool cursor) {
  // Everything a drawing recomputes; the pointer readout goes on using the
  // window's mapping afterwards.
  const PlotView window = m_view;
  const double maxX = m_curves.m_maxX, maxY = m_curves.m_maxY;

  // The scroll offsets grow with the picture, so that a zoomed view shows the part
  // of the plot the window shows.
  const ui::Rect shown = m_host ? m_host->ClientRect() : ui::Rect{0, 0, width, height};
  if (shown.Width() > 0) m_view.m_scrollX = Scaled(m_view.m_scrollX, static_cast<double>(width) / shown.Width());
  if (shown.Height() > 0) m_view.m_scrollY = Scaled(m_view.m_scrollY, static_cast<double>(height) / shown.Height());

  // The strips the scroll bars cover in the window stay white.
  canvas.FillRect({0, 0, width, height}, {255, 255, 255});
  // Drawn s times as large as the window draws it, at the plots' size, the
  // strips growing with it.
  const double stripScale = scale > 0 && std::isfinite(scale) ? scale : 1.0;
  Draw(canvas, {0, 0, width, height}, scale * m_presentation.plotSize.Factor(), stripScale, cursor);

  m_view = window;
  m_curves.m_maxX = maxX, m_curves.m_maxY = maxY;
}

}  // namespace ostrel
