// The plot's drawing onto a Canvas: background, title, grid, axes, tick marks with
// their numbers, the curves and the reference curve, each layer over the last.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "plot/wykres.hpp"
#include "text/number.hpp"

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

// A range holds about ten to fifteen steps; more than this means the step no
// longer suits the bounds, and the axis gets no grid and no numbers.
constexpr std::size_t kMaxTicks = 1000;

// The text of a tick value. Values come by repeated addition, so the tick meant
// to be zero is often a rounding residue (-2.775e-016): within a billionth of a
// step of zero it reads 0.
std::string TickText(double value, double step) {
  return std::fabs(value) <= step * 1e-9 ? std::string("0") : FormatG(value);
}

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

double Wykres::ChooseGridStep(double range) {
  const double d = range * 0.1;
  // Keep the first digit of d as printed by "%e" and a half when its first
  // decimal is 5 or more: "3.470000e-001" becomes "3.0e-001".
  std::string text = FormatE(d);
  const std::size_t n = d >= 0 ? 3 : 4;
  const std::size_t k = text.find('e');
  if (k != std::string::npos && k > n) {
    text[2] = text[2] <= '4' ? '0' : '5';
    text.erase(n, k - n);
  }
  const double step = ReadNumber(text);
  // Also the way out for a range of nothing, an infinite one or NaN (no "e" and
  // no number in "inf" and "nan").
  return step < 0.00001 ? 10.0 : step;
}

std::vector<double> Wykres::TickValues(double lower, double upper, double step) {
  std::vector<double> ticks;
  if (!std::isfinite(lower) || !std::isfinite(upper) || !std::isfinite(step) || !(step > 0)) {
    return ticks;
  }
  // The first value is a whole number of steps, the quotient cut to a 32-bit int.
  const double quotient = lower / step;
  if (!(std::fabs(quotient) < 2147483647.0)) return ticks;
  double value = static_cast<std::int32_t>(quotient) * step;
  // Values come by repeated addition, so rounding errors accumulate as they always have.
  while (value < upper) {
    if (ticks.size() == kMaxTicks) return {};
    ticks.push_back(value);
    const double next = value + step;
    if (next == value) return {};  // the step is lost against the value: no end in sight
    value = next;
  }
  return ticks;
}

void Wykres::Paint(Canvas& canvas) {
  if (!m_host || !m_host->IsVisible()) return;
  Paint(canvas, m_host->ClientRect());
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

  canvas.DrawText(m_plotRect, m_title, TextAlign::Center);

  const std::vector<double> xTicks = TickValues(m_minX, m_maxX, m_stepX);
  const std::vector<double> yTicks = TickValues(m_minY, m_maxY, m_stepY);

  if (m_showGrid) {
    canvas.SetPen(PenStyle::Dot, kGrey, px.pen);
    for (const double x : xTicks) {
      const int column = ToColumn(x);
      canvas.MoveTo(column, m_plotRect.top);
      canvas.LineTo(column, m_plotRect.bottom);
    }
    for (const double y : yTicks) {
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
    // Numbers go below the horizontal axis, or above it when it runs too near the
    // bottom; right of the vertical axis, or left of it when too near the right edge.
    const int numberRow =
        m_plotRect.bottom - m_originY <= px(20) ? m_originY - px(20) : m_originY + px(10);
    const bool numbersRight = m_plotRect.right - m_originX > px(45);
    // An x number starts at its tick and runs right. One that would overlap the
    // last number shown is left out; its mark stays.
    std::int64_t shownEnd = std::numeric_limits<std::int64_t>::min();
    for (const double x : xTicks) {
      const int column = ToColumn(x);
      const std::string text = TickText(x, m_stepX);
      if (column >= shownEnd) {
        canvas.TextOut(column, numberRow, text);
        shownEnd = std::int64_t{column} + canvas.TextWidth(text);
      }
      canvas.MoveTo(column, m_originY - px(5));
      canvas.LineTo(column, m_originY + px(5));
    }
    // A y number sits in a 35-pixel box beside the axis, grown leftward when its
    // text is wider, so that nothing of it (a minus sign least of all) is cut off.
    for (const double y : yTicks) {
      const int row = ToRow(y);
      const std::string text = TickText(y, m_stepY);
      const int width = std::max(px(35), canvas.TextWidth(text));
      if (numbersRight) {
        canvas.DrawText({m_originX + px(45) - width, row, m_originX + px(45), row + px(16)}, text,
                        TextAlign::Right);
      } else {
        canvas.DrawText({m_originX - px(10) - width, row, m_originX - px(10), row + px(16)}, text,
                        TextAlign::Left);
      }
      canvas.MoveTo(m_originX - px(5), row);
      canvas.LineTo(m_originX + px(5), row);
    }
  }

  // Plain curves first, then dotted ones, then the outlined signs over them all:
  // a sparse sign stays visible over a dense curve, whatever the curves' order.
  std::vector<ui::PointF> stretch;
  for (int layer = 0; layer < 3; ++layer) {
    for (int i = 0; i <= m_current; ++i) {
      const PlotMarker marker = m_looks[i].marker;
      const int own = marker == PlotMarker::Plain ? 0 : marker == PlotMarker::Dot ? 1 : 2;
      if (own == layer && !m_curves[i].empty())
        DrawCurve(*this, canvas, m_curves[i], m_looks[i], px, stretch);
    }
  }
  if (!m_reference.empty())
    DrawCurve(*this, canvas, m_reference, CurveLook{kRed, PlotMarker::Plain}, px, stretch);
  m_drawScale = 1.0;
}

}  // namespace ostrel
