// The plot's drawing onto a Canvas: background, title, grid, axes, tick marks with
// their numbers, the curves, the highlighted curve, the reference curve, the
// window's cursor line, the title and the legend, each layer over the last.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "plot/axis_ticks.hpp"
#include "plot/wykres.hpp"
#include "ui/plot_font_metrics.hpp"
#include "ui/plot_size.hpp"

namespace ostrel {
namespace {

using ui::Canvas;
using ui::Color;
using ui::PenStyle;
using ui::TextAlign;

constexpr Color kWhite{255, 255, 255};
constexpr Color kGrey{192, 192, 192};
constexpr Color kBlue{0, 0, 255};
constexpr Color kRed{255, 0, 0};
// Darker than the grid and solid where the grid is dotted, and none of the runs'
// colours.
constexpr Color kCursor{80, 80, 80};
constexpr Color kLegendBorder{128, 128, 128};

bool IsFinite(const Wykres::Punkt& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// The lengths and pens of a drawing at a scale.
struct Scaled {
  double s;
  int pen;  // the pens' width
  int operator()(int pixels) const { return static_cast<int>(std::lround(pixels * s)); }
};

Scaled ScaleOf(double s) { return {s, std::max(1, static_cast<int>(std::lround(s)))}; }

// A point of the pen's width: one pixel, or the pen's square around it.
void Dot(Canvas& canvas, int column, int row, int size, Color color) {
  if (size == 1) {
    canvas.SetPixel(column, row, color);
  } else {
    const int left = column - (size - 1) / 2, top = row - (size - 1) / 2;
    canvas.FillRect({left, top, left + size, top + size}, color);
  }
}

// A sign around the point (column, row).
void DrawMarker(Canvas& canvas, PlotMarker marker, int column, int row, Color color,
                const Scaled& px) {
  switch (marker) {
    case PlotMarker::Plain:
      Dot(canvas, column, row, px.pen, color);
      break;
    case PlotMarker::Cross: {
      // A line leaves out its final pixel: each runs one pixel past the corner.
      const int r = px(3);
      canvas.MoveTo(column - r, row - r);
      canvas.LineTo(column + r + 1, row + r + 1);
      canvas.MoveTo(column - r, row + r);
      canvas.LineTo(column + r + 1, row - r - 1);
      break;
    }
    case PlotMarker::Square: {
      const int r = px(3);
      canvas.MoveTo(column - r, row - r);
      canvas.LineTo(column + r, row - r);
      canvas.LineTo(column + r, row + r);
      canvas.LineTo(column - r, row + r);
      canvas.LineTo(column - r, row - r);
      break;
    }
    case PlotMarker::Dot: {
      const int side = px(3), left = column - px(1), top = row - px(1);
      if (side == 3) {
        for (int dy = 0; dy < 3; ++dy)
          for (int dx = 0; dx < 3; ++dx) canvas.SetPixel(left + dx, top + dy, color);
      } else {
        canvas.FillRect({left, top, left + side, top + side}, color);
      }
      break;
    }
    case PlotMarker::Circle: {
      // The pixels of a ring of radius 5 in one octant, mirrored into the others:
      // around a square or a cross on the same point, clear of both.
      constexpr int kOctant[][2] = {{0, 5}, {1, 5}, {2, 5}, {3, 4}};
      for (const auto& [a0, b0] : kOctant) {
        const int a = px(a0), b = px(b0);
        for (const int sa : {-1, 1}) {
          for (const int sb : {-1, 1}) {
            Dot(canvas, column + sa * a, row + sb * b, px.pen, color);
            Dot(canvas, column + sb * b, row + sa * a, px.pen, color);
          }
        }
      }
      break;
    }
  }
}

// One curve in its look: a plain curve in the plot's style, a marked one as a sign
// at each point. A point without a finite position is left out; in Line style the
// line starts afresh at the next finite point.
void DrawCurve(const Wykres& plot, Canvas& canvas, const std::vector<Wykres::Punkt>& curve,
               const CurveLook& look, const Scaled& px, std::vector<ui::PointF>& stretch) {
  const Color color = look.color;
  if (look.marker != PlotMarker::Plain) {
    canvas.SetPen(PenStyle::Solid, color, px.pen);
    for (const Wykres::Punkt& p : curve) {
      if (IsFinite(p))
        DrawMarker(canvas, look.marker, plot.ToColumn(p.x), plot.ToRow(p.y), color, px);
    }
    return;
  }
  if (plot.m_style == PlotStyle::Points) {
    for (const Wykres::Punkt& p : curve) {
      if (IsFinite(p)) Dot(canvas, plot.ToColumn(p.x), plot.ToRow(p.y), px.pen, color);
    }
    return;
  }
  canvas.SetPen(PenStyle::Solid, color, px.pen);
  stretch.clear();
  for (const Wykres::Punkt& p : curve) {
    if (IsFinite(p)) {
      stretch.push_back({plot.ColumnOf(p.x), plot.RowOf(p.y)});
    } else if (!stretch.empty()) {
      canvas.Polyline(stretch);
      stretch.clear();
    }
  }
  if (!stretch.empty()) canvas.Polyline(stretch);
}

}  // namespace

void Wykres::Paint(Canvas& canvas) {
  if (!m_host || !m_host->IsVisible()) return;
  m_windowDrawing = true;
  Paint(canvas, m_host->ClientRect(), ui::PlotSizeFactor());
  m_windowDrawing = false;
}

void Wykres::Paint(Canvas& canvas, const ui::Rect& client, double scale) {
  // The lengths below are those at scale 1, each made px(n) for this drawing.
  m_drawScale = scale > 0 && std::isfinite(scale) ? scale : 1.0;
  const Scaled px = ScaleOf(m_drawScale);
  canvas.SetFontScale(m_drawScale);
  canvas.SetTextColor(ui::Color{0, 0, 0});
  m_plotRect = DrawingRect(client);
  canvas.FillRect(m_plotRect, kWhite);
  ComputeScale();

  // The ticks of the part of the bounds in view (a pixel to spare at each edge: a
  // bound maps to a pixel's fraction beside it).
  const AxisTicks xTicks = ChooseTicks(std::max(m_minX, ToDataX(m_plotRect.left - 1)),
                                       std::min(m_maxX, ToDataX(m_plotRect.right)), m_scaleX,
                                       m_drawScale, AxisDirection::Horizontal);
  const AxisTicks yTicks = ChooseTicks(std::max(m_minY, ToDataY(m_plotRect.bottom)),
                                       std::min(m_maxY, ToDataY(m_plotRect.top - 1)), m_scaleY,
                                       m_drawScale, AxisDirection::Vertical);
  if (xTicks.step > 0) m_stepX = xTicks.step;
  if (yTicks.step > 0) m_stepY = yTicks.step;

  // The numbers come first: everything else is drawn over them, so that a face's
  // own letters never cover a line or a point.
  if (m_showLabels) DrawNumbers(canvas, xTicks, yTicks);

  if (m_showGrid) {
    canvas.SetPen(PenStyle::Dot, kGrey, px.pen);
    for (const double x : xTicks.values) {
      const int column = ToColumn(x);
      canvas.MoveTo(column, m_plotRect.top);
      canvas.LineTo(column, m_plotRect.bottom);
    }
    for (const double y : yTicks.values) {
      const int row = ToRow(y);
      canvas.MoveTo(m_plotRect.left, row);
      canvas.LineTo(m_plotRect.right, row);
    }
  }

  if (m_showAxes) {
    canvas.SetPen(PenStyle::Solid, kBlue, px.pen);
    canvas.MoveTo(0, m_originY);
    canvas.LineTo(m_plotRect.right, m_originY);
    canvas.MoveTo(m_originX, 0);
    canvas.LineTo(m_originX, m_plotRect.bottom);
  }

  if (m_showLabels) {
    canvas.SetPen(PenStyle::Solid, kBlue, px.pen);
    for (const double x : xTicks.values) {
      const int column = ToColumn(x);
      canvas.MoveTo(column, m_originY - px(5));
      canvas.LineTo(column, m_originY + px(5));
    }
    for (const double y : yTicks.values) {
      const int row = ToRow(y);
      canvas.MoveTo(m_originX - px(5), row);
      canvas.LineTo(m_originX + px(5), row);
    }
  }

  // Plain curves first, then dotted ones, then the outlined signs over them all:
  // a sparse sign stays visible over a dense curve, whatever the curves' order.
  // The highlighted curve goes over them all, twice as wide; the reference, the
  // goal every run is measured against, stays on top.
  std::vector<ui::PointF> stretch;
  const auto drawn = [&](int i) { return m_slots[i].shown && !m_curves[i].empty(); };
  for (int layer = 0; layer < 3; ++layer) {
    for (int i = 0; i <= m_current; ++i) {
      const PlotMarker marker = m_looks[i].marker;
      const int own = marker == PlotMarker::Plain ? 0 : marker == PlotMarker::Dot ? 1 : 2;
      if (own == layer && i != m_highlighted && drawn(i))
        DrawCurve(*this, canvas, m_curves[i], m_looks[i], px, stretch);
    }
  }
  if (m_highlighted >= 0 && m_highlighted <= m_current && drawn(m_highlighted)) {
    const Scaled wide{px.s, 2 * px.pen};
    DrawCurve(*this, canvas, m_curves[m_highlighted], m_looks[m_highlighted], wide, stretch);
  }
  if (!m_reference.empty())
    DrawCurve(*this, canvas, m_reference, CurveLook{kRed, PlotMarker::Plain}, px, stretch);

  // The cursor across the whole drawing, in the window alone: a picture is of the
  // runs, not of where the pointer was.
  if (m_windowDrawing && m_horizontalIsTime && m_cursorTime) {
    const int column = CursorColumn(*m_cursorTime);
    if (column >= m_plotRect.left && column < m_plotRect.right) {
      canvas.SetPen(PenStyle::Solid, kCursor, px.pen);
      canvas.MoveTo(column, m_plotRect.top);
      canvas.LineTo(column, m_plotRect.bottom);
    }
  }

  // The title on a white box, measured with the plot font's table: curves and axes
  // pass behind it.
  if (!m_title.empty()) {
    const ui::Rect box = TitleBox();
    canvas.FillRect(box, kWhite);
    canvas.DrawText({m_plotRect.left, m_plotRect.top, m_plotRect.right, box.bottom}, m_title,
                    TextAlign::Center);
  }
  if (m_showLegend) DrawLegend(canvas);
  m_drawScale = 1.0;
}

void Wykres::DrawLegend(Canvas& canvas) const {
  std::vector<int> named;
  for (int i = 0; i < MaxCurves; ++i) {
    if (m_slots[i].shown && !m_slots[i].label.empty() && !m_curves[i].empty()) named.push_back(i);
  }
  if (named.size() < 2) return;

  // Each row a short line in the curve's colour and pen (the highlighted one's
  // twice as wide) and its name in black, which reads on paper in every colour.
  const Scaled px = ScaleOf(m_drawScale);
  const int border = px.pen, padX = px(3), padY = px(1), sample = px(12), gap = px(4);
  const int row = ui::PlotTextHeight(m_drawScale);
  int widest = 0;
  for (const int i : named) widest = std::max(widest, ui::PlotTextWidth(m_slots[i].label, m_drawScale));
  const int width = 2 * (border + padX) + sample + gap + widest;
  const int right = m_plotRect.right - px(3);
  ui::Rect box{right - width, m_plotRect.top + px(3), right, 0};
  const auto height = [&](std::size_t rows) {
    return 2 * (border + padY) + static_cast<int>(rows) * row;
  };
  box.bottom = box.top + height(named.size());
  // Below the title where the corner would take part of its box.
  if (!m_title.empty()) {
    const ui::Rect title = TitleBox();
    if (box.left < title.right && title.left < box.right && box.top < title.bottom) {
      box.top = title.bottom + px(3);
      box.bottom = box.top + height(named.size());
    }
  }
  // In a plot too low for every row, the rows that fit.
  std::size_t rows = named.size();
  while (rows > 0 && box.top + height(rows) > m_plotRect.bottom) --rows;
  if (rows == 0 || box.left < m_plotRect.left) return;
  box.bottom = box.top + height(rows);

  canvas.FillRect(box, kLegendBorder);
  canvas.FillRect({box.left + border, box.top + border, box.right - border, box.bottom - border},
                  kWhite);
  const int left = box.left + border + padX;
  for (std::size_t k = 0; k < rows; ++k) {
    const int i = named[k];
    const int top = box.top + border + padY + static_cast<int>(k) * row;
    const int pen = i == m_highlighted ? 2 * px.pen : px.pen;
    const int middle = top + row / 2;
    canvas.SetPen(PenStyle::Solid, m_looks[i].color, pen);
    canvas.MoveTo(left, middle);
    canvas.LineTo(left + sample, middle);
    canvas.TextOut(left + sample + gap, top, m_slots[i].label);
  }
}

ui::Rect Wykres::TitleBox() const {
  const int width = ui::PlotTextWidth(m_title, m_drawScale) + 2 * Px(3);
  const int center = (m_plotRect.left + m_plotRect.right) / 2;
  return {center - width / 2, m_plotRect.top, center - width / 2 + width,
          m_plotRect.top + ui::PlotTextHeight(m_drawScale)};
}

void Wykres::DrawNumbers(Canvas& canvas, const AxisTicks& xTicks, const AxisTicks& yTicks) const {
  const Scaled px = ScaleOf(m_drawScale);
  const int height = ui::PlotTextHeight(m_drawScale);
  const ui::Rect& r = m_plotRect;
  // The title's box is taken: a number there would be hidden.
  std::vector<ui::Rect> shown;
  if (!m_title.empty()) shown.push_back(TitleBox());
  const auto clear = [&](const ui::Rect& box) {
    return std::none_of(shown.begin(), shown.end(), [&](const ui::Rect& other) {
      return box.left < other.right && other.left < box.right && box.top < other.bottom &&
             other.top < box.bottom;
    });
  };
  // The y numbers right of the axis, or left of it where the widest would leave the
  // plot; each centred on its tick and within the plot. One that would run into
  // the one below is left out.
  const bool right = m_originX + px(8) + yTicks.widest <= r.right;
  for (std::size_t i = 0; i < yTicks.values.size(); ++i) {
    const std::string& text = yTicks.texts[i];
    const int width = yTicks.widths[i];
    const int tick = ToRow(yTicks.values[i]);
    if (tick < r.top || tick >= r.bottom || height > r.Height() || width > r.Width()) continue;
    const int top = std::clamp(tick - height / 2, r.top, r.bottom - height);
    const int left = std::clamp(right ? m_originX + px(8) : m_originX - px(8) - width, r.left, r.right - width);
    const ui::Rect box{left, top, left + width, top + height};
    if (!clear(box)) continue;
    canvas.TextOut(left, top, text);
    shown.push_back({box.left, box.top - px(1), box.right, box.bottom + px(1)});
  }
  // The x numbers below the axis, past its tick marks, or above it when there is
  // no room below; each centred under its tick, moved in where it would leave the
  // plot, and left out where it would run into a number already shown.
  int row = m_originY + px(6);
  if (row + height > r.bottom) row = m_originY - px(6) - height;
  row = std::max(r.top, std::min(row, r.bottom - height));
  for (std::size_t i = 0; i < xTicks.values.size(); ++i) {
    const std::string& text = xTicks.texts[i];
    const int width = xTicks.widths[i];
    const int column = ToColumn(xTicks.values[i]);
    if (column < r.left || column >= r.right || width > r.Width() || height > r.Height()) continue;
    const int left = std::clamp(column - width / 2, r.left, r.right - width);
    const ui::Rect box{left, row, left + width, row + height};
    if (!clear(box)) continue;
    canvas.TextOut(left, row, text);
    shown.push_back({box.left - px(2), box.top, box.right + px(2), box.bottom});
  }
}

}  // namespace ostrel
