// The plot's drawing onto a Canvas: background, tick numbers, grid, axes, tick
// marks, the curves, the highlighted curve, the reference curve, the window's
// cursor line, the title and the legend, each layer over the last.

#include "plot/painter.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "ui/plot_font_metrics.hpp"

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

bool IsFinite(const PlotCurves::Punkt& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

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

}  // namespace


PlotPainter::PlotPainter(Canvas& canvas, const PlotCurves& curves, const PlotView& view,
                         const PlotOptions& options, double scale)
    : m_canvas(canvas),
      m_curves(curves),
      m_view(view),
      m_options(options),
      m_scale(scale),
      m_pen(ScaleOf(scale).pen) {}

int PlotPainter::Px(int pixels) const { return ScaleOf(m_scale)(pixels); }

void PlotPainter::Paint(const ViewTicks& ticks, std::optional<int> cursorColumn) {
  m_canvas.SetFontScale(m_scale);
  m_canvas.SetTextColor(ui::Color{0, 0, 0});
  m_canvas.FillRect(m_view.m_plotRect, kWhite);
  // The numbers come first: everything else is drawn over them, so that a face's
  // own letters never cover a line or a point.
  if (m_options.m_showLabels) DrawNumbers(ticks);
  if (m_options.m_showGrid) DrawGrid(ticks);
  if (m_options.m_showAxes) DrawAxes();
  if (m_options.m_showLabels) DrawTickMarks(ticks);
  DrawCurves();
  if (cursorColumn) DrawCursor(*cursorColumn);
  if (!m_options.m_title.empty()) DrawTitle();
  if (m_options.m_showLegend) DrawLegend();
}

void PlotPainter::DrawGrid(const ViewTicks& ticks) const {
  const ui::Rect& r = m_view.m_plotRect;
  m_canvas.SetPen(PenStyle::Dot, kGrey, m_pen);
  for (const double x : ticks.x.values) {
    const int column = m_view.ToColumn(x);
    m_canvas.MoveTo(column, r.top);
    m_canvas.LineTo(column, r.bottom);
  }
  for (const double y : ticks.y.values) {
    const int row = m_view.ToRow(y);
    m_canvas.MoveTo(r.left, row);
    m_canvas.LineTo(r.right, row);
  }
}

void PlotPainter::DrawAxes() const {
  m_canvas.SetPen(PenStyle::Solid, kBlue, m_pen);
  m_canvas.MoveTo(0, m_view.m_originY);
  m_canvas.LineTo(m_view.m_plotRect.right, m_view.m_originY);
  m_canvas.MoveTo(m_view.m_originX, 0);
  m_canvas.LineTo(m_view.m_originX, m_view.m_plotRect.bottom);
}

void PlotPainter::DrawTickMarks(const ViewTicks& ticks) const {
  const int originX = m_view.m_originX, originY = m_view.m_originY, half = Px(5);
  m_canvas.SetPen(PenStyle::Solid, kBlue, m_pen);
  for (const double x : ticks.x.values) {
    const int column = m_view.ToColumn(x);
    m_canvas.MoveTo(column, originY - half);
    m_canvas.LineTo(column, originY + half);
  }
  for (const double y : ticks.y.values) {
    const int row = m_view.ToRow(y);
    m_canvas.MoveTo(originX - half, row);
    m_canvas.LineTo(originX + half, row);
  }
}

void PlotPainter::DrawCurves() {
  // Plain curves first, then dotted ones, then the outlined signs over them all:
  // a sparse sign stays visible over a dense curve, whatever the curves' order.
  // The highlighted curve goes over them all, twice as wide; the reference, the
  // goal every run is measured against, stays on top.
  const int current = m_curves.CurrentCurve(), highlighted = m_curves.Highlighted();
  const auto drawn = [&](int i) { return m_curves.CurveShown(i) && !m_curves.Curve(i).empty(); };
  for (int layer = 0; layer < 3; ++layer) {
    for (int i = 0; i <= current; ++i) {
      const PlotMarker marker = m_curves.Look(i).marker;
      const int own = marker == PlotMarker::Plain ? 0 : marker == PlotMarker::Dot ? 1 : 2;
      if (own == layer && i != highlighted && drawn(i)) DrawCurve(m_curves.Curve(i), m_curves.Look(i), m_pen);
    }
  }
  if (highlighted >= 0 && highlighted <= current && drawn(highlighted))
    DrawCurve(m_curves.Curve(highlighted), m_curves.Look(highlighted), 2 * m_pen);
  if (!m_curves.Reference().empty())
    DrawCurve(m_curves.Reference(), CurveLook{kRed, PlotMarker::Plain}, m_pen);
}

// A plain curve in the plot's style, a marked one as a sign at each point. A point
// without a finite position is left out; in Line style the line starts afresh at
// the next finite point.
void PlotPainter::DrawCurve(const std::vector<PlotCurves::Punkt>& curve, const CurveLook& look,
                            int pen) {
  const Scaled px{m_scale, pen};
  const Color color = look.color;
  if (look.marker != PlotMarker::Plain) {
    m_canvas.SetPen(PenStyle::Solid, color, px.pen);
    for (const PlotCurves::Punkt& p : curve) {
      if (IsFinite(p))
        DrawMarker(m_canvas, look.marker, m_view.ToColumn(p.x), m_view.ToRow(p.y), color, px);
    }
    return;
  }
  if (m_options.m_style == PlotStyle::Points) {
    for (const PlotCurves::Punkt& p : curve) {
      if (IsFinite(p)) Dot(m_canvas, m_view.ToColumn(p.x), m_view.ToRow(p.y), px.pen, color);
    }
    return;
  }
  m_canvas.SetPen(PenStyle::Solid, color, px.pen);
  m_stretch.clear();
  for (const PlotCurves::Punkt& p : curve) {
    if (IsFinite(p)) {
      m_stretch.push_back({m_view.ColumnOf(p.x), m_view.RowOf(p.y)});
    } else if (!m_stretch.empty()) {
      m_canvas.Polyline(m_stretch);
      m_stretch.clear();
    }
  }
  if (!m_stretch.empty()) m_canvas.Polyline(m_stretch);
}

void PlotPainter::DrawCursor(int column) const {
  // Across the whole drawing, in the window alone: a picture is of the runs, not
  // of where the pointer was.
  const ui::Rect& r = m_view.m_plotRect;
  if (column < r.left || column >= r.right) return;
  m_canvas.SetPen(PenStyle::Solid, kCursor, m_pen);
  m_canvas.MoveTo(column, r.top);
  m_canvas.LineTo(column, r.bottom);
}

void PlotPainter::DrawTitle() const {
  // On a white box, measured with the plot font's table: curves and axes pass
  // behind it.
  const ui::Rect& r = m_view.m_plotRect;
  const ui::Rect box = TitleBox();
  m_canvas.FillRect(box, kWhite);
  m_canvas.DrawText({r.left, r.top, r.right, box.bottom}, m_options.m_title, TextAlign::Center);
}
void PlotPainter::DrawLegend() const {
  std::vector<int> named;
  for (int i = 0; i < PlotCurves::MaxCurves; ++i) {
    if (m_curves.CurveShown(i) && !m_curves.CurveLabel(i).empty() && !m_curves.Curve(i).empty())
      named.push_back(i);
  }
  if (named.size() < 2) return;

  // Each row a short line in the curve's colour and pen (the highlighted one's
  // twice as wide) and its name in black, which reads on paper in every colour.
  const Scaled px = ScaleOf(m_scale);
  const int border = px.pen, padX = px(3), padY = px(1), sample = px(12), gap = px(4);
  const int row = ui::PlotTextHeight(m_scale);
  int widest = 0;
  for (const int i : named) widest = std::max(widest, ui::PlotTextWidth(m_curves.CurveLabel(i), m_scale));
  const int width = 2 * (border + padX) + sample + gap + widest;
  const ui::Rect& plot = m_view.m_plotRect;
  const int right = plot.right - px(3);
  ui::Rect box{right - width, plot.top + px(3), right, 0};
  const auto height = [&](std::size_t rows) {
    return 2 * (border + padY) + static_cast<int>(rows) * row;
  };
  box.bottom = box.top + height(named.size());
  // Below the title where the corner would take part of its box.
  if (!m_options.m_title.empty()) {
    const ui::Rect title = TitleBox();
    if (box.left < title.right && title.left < box.right && box.top < title.bottom) {
      box.top = title.bottom + px(3);
      box.bottom = box.top + height(named.size());
    }
  }
  // In a plot too low for every row, the rows that fit.
  std::size_t rows = named.size();
  while (rows > 0 && box.top + height(rows) > plot.bottom) --rows;
  if (rows == 0 || box.left < plot.left) return;
  box.bottom = box.top + height(rows);

  m_canvas.FillRect(box, kLegendBorder);
  m_canvas.FillRect({box.left + border, box.top + border, box.right - border, box.bottom - border},
                    kWhite);
  const int left = box.left + border + padX;
  for (std::size_t k = 0; k < rows; ++k) {
    const int i = named[k];
    const int top = box.top + border + padY + static_cast<int>(k) * row;
    const int pen = i == m_curves.Highlighted() ? 2 * px.pen : px.pen;
    const int middle = top + row / 2;
    m_canvas.SetPen(PenStyle::Solid, m_curves.Look(i).color, pen);
    m_canvas.MoveTo(left, middle);
    m_canvas.LineTo(left + sample, middle);
    m_canvas.TextOut(left + sample + gap, top, m_curves.CurveLabel(i));
  }
}

ui::Rect PlotPainter::TitleBox() const {
  const ui::Rect& plot = m_view.m_plotRect;
  const int width = ui::PlotTextWidth(m_options.m_title, m_scale) + 2 * Px(3);
  const int center = (plot.left + plot.right) / 2;
  return {center - width / 2, plot.top, center - width / 2 + width,
          plot.top + ui::PlotTextHeight(m_scale)};
}

void PlotPainter::DrawNumbers(const ViewTicks& ticks) const {
  const AxisTicks& xTicks = ticks.x;
  const AxisTicks& yTicks = ticks.y;
  const Scaled px = ScaleOf(m_scale);
  const int height = ui::PlotTextHeight(m_scale);
  const ui::Rect& r = m_view.m_plotRect;
  const int originX = m_view.m_originX, originY = m_view.m_originY;
  // The title's box is taken: a number there would be hidden.
  std::vector<ui::Rect> shown;
  if (!m_options.m_title.empty()) shown.push_back(TitleBox());
  const auto clear = [&](const ui::Rect& box) {
    return std::none_of(shown.begin(), shown.end(), [&](const ui::Rect& other) {
      return box.left < other.right && other.left < box.right && box.top < other.bottom &&
             other.top < box.bottom;
    });
  };
  // The y numbers right of the axis, or left of it where the widest would leave the
  // plot; each centred on its tick and within the plot. One that would run into
  // the one below is left out.
  const bool right = originX + px(8) + yTicks.widest <= r.right;
  for (std::size_t i = 0; i < yTicks.values.size(); ++i) {
    const std::string& text = yTicks.texts[i];
    const int width = yTicks.widths[i];
    const int tick = m_view.ToRow(yTicks.values[i]);
    if (tick < r.top || tick >= r.bottom || height > r.Height() || width > r.Width()) continue;
    const int top = std::clamp(tick - height / 2, r.top, r.bottom - height);
    const int left = std::clamp(right ? originX + px(8) : originX - px(8) - width, r.left, r.right - width);
    const ui::Rect box{left, top, left + width, top + height};
    if (!clear(box)) continue;
    m_canvas.TextOut(left, top, text);
    shown.push_back({box.left, box.top - px(1), box.right, box.bottom + px(1)});
  }
  // The x numbers below the axis, past its tick marks, or above it when there is
  // no room below; each centred under its tick, moved in where it would leave the
  // plot, and left out where it would run into a number already shown.
  int row = originY + px(6);
  if (row + height > r.bottom) row = originY - px(6) - height;
  row = std::max(r.top, std::min(row, r.bottom - height));
  for (std::size_t i = 0; i < xTicks.values.size(); ++i) {
    const std::string& text = xTicks.texts[i];
    const int width = xTicks.widths[i];
    const int column = m_view.ToColumn(xTicks.values[i]);
    if (column < r.left || column >= r.right || width > r.Width() || height > r.Height()) continue;
    const int left = std::clamp(column - width / 2, r.left, r.right - width);
    const ui::Rect box{left, row, left + width, row + height};
    if (!clear(box)) continue;
    m_canvas.TextOut(left, row, text);
    shown.push_back({box.left - px(2), box.top, box.right + px(2), box.bottom});
  }
}

}  // namespace ostrel
