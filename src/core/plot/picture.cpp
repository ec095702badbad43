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
  m_plotRect = DrawingRect(client);
  ComputeScale();
  // The window's drawing, at the screen's density: its cursor line too.
  m_windowDrawing = true;
  PaintPicture(canvas, ui::DensePixels(client.Width(), density), ui::DensePixels(client.Height(), density),
               ui::ScreenDensity(density));
  m_windowDrawing = false;
}

void Wykres::PaintPicture(ui::Canvas& canvas, int width, int height, double scale) {
  // Everything a drawing recomputes; the pointer readout goes on using the
  // window's mapping afterwards.
  const ui::Rect plotRect = m_plotRect;
  const double scaleX = m_scaleX, scaleY = m_scaleY;
  const std::int32_t originX = m_originX, originY = m_originY;
  const std::int32_t scrollX = m_scrollX, scrollY = m_scrollY;
  const double stepX = m_stepX, stepY = m_stepY;
  const double maxX = m_maxX, maxY = m_maxY;

  // The scroll offsets grow with the picture, so that a zoomed view shows the part
  // of the plot the window shows.
  const ui::Rect shown = m_host ? m_host->ClientRect() : ui::Rect{0, 0, width, height};
  if (shown.Width() > 0) m_scrollX = Scaled(m_scrollX, static_cast<double>(width) / shown.Width());
  if (shown.Height() > 0) m_scrollY = Scaled(m_scrollY, static_cast<double>(height) / shown.Height());

  // The strips the scroll bars cover in the window stay white.
  canvas.FillRect({0, 0, width, height}, {255, 255, 255});
  // Drawn s times as large as the window draws it, at the plots' size.
  m_stripScale = scale > 0 && std::isfinite(scale) ? scale : 1.0;
  Paint(canvas, {0, 0, width, height}, scale * ui::PlotSizeFactor());
  m_stripScale = 1.0;

  m_plotRect = plotRect;
  m_scaleX = scaleX, m_scaleY = scaleY;
  m_originX = originX, m_originY = originY;
  m_scrollX = scrollX, m_scrollY = scrollY;
  m_stepX = stepX, m_stepY = stepY;
  m_maxX = maxX, m_maxY = maxY;
}

}  // namespace ostrel
