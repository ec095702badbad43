#pragma once
// PlotView: the part of a plot's data in view and where it is shown. The drawing
// rectangle, the scales and origins that map data to pixels and back, the zoom
// and the scroll offsets, the ticks of the bounds in view, and the scroll bars'
// arithmetic. The mapping is that of the last drawing: the pointer's readout and
// the cursor's moves read the plot as it was drawn.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "plot/axis_ticks.hpp"
#include "plot/curves.hpp"
#include "ui/canvas.hpp"
#include "ui/plot_host.hpp"

namespace ostrel {

namespace pixel {

// Pixel coordinates are kept within this distance of the client area's corner, so
// that a conversion from double never leaves the range of an int and adding an
// offset, a margin or a tick mark's length to one cannot overflow. A billion
// pixels is far beyond any window; points that far out are off the picture anyway.
inline constexpr double kLimit = 1e9;

// v with values beyond the pixel limit held at the limit and NaN (no position at
// all) taken as 0.
inline double Held(double v) {
  if (std::isnan(v)) return 0;
  return std::clamp(v, -kLimit, kLimit);
}

// trunc(v) as an int, v held as above.
inline int Trunc(double v) { return static_cast<int>(Held(v)); }

}  // namespace pixel

// The ticks along both axes of one drawing.
struct ViewTicks {
  AxisTicks x;
  AxisTicks y;
};

class PlotView {
 public:
  // The drawing rectangle for a client area: the client area less the two
  // scroll-bar strips while zoomed in. The strips are stripScale times as wide as
  // the window's: 1 in the window, a picture's own scale in a picture.
  ui::Rect DrawingRect(const ui::Rect& client, double stripScale = 1.0) const;
  // Maps the curves' bounds onto the drawing rectangle rect, a margin of s pixels
  // inside it at the drawing's scale s, zoomed and scrolled. A range of nothing
  // (the vertical bounds after Clear) gets a tiny upper bound.
  void Frame(const ui::Rect& rect, PlotCurves& curves, double scale);
  // The ticks of the part of the bounds in view, at the drawing's scale; their
  // steps are kept as the last drawing's.
  ViewTicks Ticks(const PlotCurves& curves, double scale);

  // Data to pixel, in the header: a drawing maps every point of every curve.
  int ToColumn(double x) const { return pixel::Trunc(m_scaleX * x + m_originX); }
  int ToRow(double y) const { return pixel::Trunc(m_originY - m_scaleY * y); }
  // The same with the fraction kept: ToColumn(x) is the whole part of ColumnOf(x).
  double ColumnOf(double x) const { return pixel::Held(m_scaleX * x + m_originX); }
  double RowOf(double y) const { return pixel::Held(m_originY - m_scaleY * y); }
  // Pixel to data.
  double ToDataX(int column) const;
  double ToDataY(int row) const;
  // The column of a cursor at time t: a millionth of a pixel to spare below the
  // column's edge (the time ToDataX gives for a column may map a hair short of it).
  int CursorColumn(double t) const;

  // "Powiększ" and "Pomniejsz" by a step of 1.5; the whole of the bounds at zoom 1.
  void ZoomIn();
  void ZoomOut();
  void ResetZoom() { m_zoom = 1.0; }
  // The scroll bars shown while zoomed in, their ranges (the bounds' extent beyond
  // the window at the zoom, from the last drawing's scales) and pages.
  void UpdateScrollBars(ui::PlotHost& host, const PlotCurves& curves) const;
  // Moves the offset along bar as a scroll bar's request asks, within its range.
  void Scroll(ui::PlotHost& host, ui::ScrollBar bar, ui::ScrollRequest request, int thumbPosition);
  // Both scroll bars and offsets back at the start (the host's, where there is one).
  void ResetScroll(ui::PlotHost* host);
  // The scroll bars' places and pages in a client area cx x cy.
  void PlaceScrollBars(ui::PlotHost& host, int cx, int cy) const;

  // The mapping, named as the rest of the program knows it.
  double m_scaleX = 0;
  double m_scaleY = 0;
  std::int32_t m_originX = 0;
  std::int32_t m_originY = 0;
  std::int32_t m_scrollX = 0;
  std::int32_t m_scrollY = 0;
  ui::Rect m_plotRect{};
  double m_zoom = 1.0;
  // The steps of the last drawing's ticks.
  double m_stepX = 20.0;
  double m_stepY = 20.0;
};

}  // namespace ostrel
