#pragma once
// PlotCurves: what one plot holds of its runs. Sixteen slots of points and a
// reference curve, each slot's look, name, hiding and highlight, the slot being
// filled, and the bounding box of every point added. Pure data: who shows the
// curves is told of the changes that show through a handler.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/canvas.hpp"

namespace ostrel {

// How the points of one curve are marked. Plain follows the plot's style (a line
// or single pixels); the others draw a small sign around each point.
enum class PlotMarker : std::int32_t {
  Plain = 0,
  Cross = 1,   // a diagonal cross, 7 x 7 pixels
  Circle = 2,  // a ring of radius 5, clear of a cross or square on the same point
  Square = 3,  // an outlined square, 7 x 7 pixels
  Dot = 4,     // a filled square, 3 x 3 pixels
};

// The colour and marker of one curve. Every curve is green and plain unless its
// plot is told otherwise.
struct CurveLook {
  ui::Color color{0, 128, 0};
  PlotMarker marker = PlotMarker::Plain;
  friend bool operator==(const CurveLook&, const CurveLook&) = default;
};

class PlotCurves {
 public:
  struct Punkt {
    double x;
    double y;
  };

  static constexpr int MaxCurves = 16;

  PlotCurves() = default;
  PlotCurves(const PlotCurves&) = delete;
  PlotCurves& operator=(const PlotCurves&) = delete;

  // Called when a slot is shown or hidden, named or highlighted anew: the plot
  // repaints. Points, looks, clearing and bounds are its callers' to repaint.
  void SetChangedHandler(std::function<void()> handler) { m_changed = std::move(handler); }

  // Adds to the current curve; before the first NextSlot there is none, and the
  // point is dropped (false). Every point added widens the bounds. In the header,
  // as a run adds every point of every tick.
  bool AddPoint(double x, double y) {
    if (m_current < 0) return false;
    Append(m_curves[m_current], x, y);
    return true;
  }
  void AddReferencePoint(double x, double y) { Append(m_reference, x, y); }
  // Moves to the next slot and forgets the reference; false from the sixteenth,
  // which stays the current one.
  bool NextSlot();
  // Forgets the curves and the reference; the vertical bounds start again, and so
  // do the horizontal ones where the horizontal axis is not time. The slots
  // emptied are shown again, lose their names and their highlight.
  void Clear();
  // Forgets every curve, the reference, the looks, names, highlight and hiding and
  // the bounds, as a new plot has them; the first slot becomes the current one.
  void Restart();
  // "Dopasuj": the bounds of the curves held and the reference, with 0 inside, on
  // the axes that Clear starts again; the last bounds when no point is held.
  void FitBounds();

  // The look of a slot. Plain curves are drawn first, dotted ones over them,
  // outlined signs last, so that a sign stays visible over a dense curve.
  void SetCurveLook(int index, const CurveLook& look) { m_looks[index] = look; }
  const CurveLook& Look(int index) const { return m_looks[index]; }

  // The runs' curves told apart. A hidden slot is neither drawn nor named in the
  // legend; every slot is shown until told otherwise. The highlighted slot (-1:
  // none) is drawn over every other curve with a pen twice as wide. A slot's label
  // is its name in the legend (a run's number); empty, it has none. An index
  // outside the slots is ignored (and reads as hidden, unnamed).
  void SetCurveShown(int index, bool shown);
  bool CurveShown(int index) const;
  void SetHighlighted(int index);
  int Highlighted() const { return m_highlighted; }
  void SetCurveLabel(int index, std::string label);
  const std::string& CurveLabel(int index) const;

  const std::vector<Punkt>& Curve(int index) const { return m_curves[index]; }
  const std::vector<Punkt>& Reference() const { return m_reference; }
  std::int32_t CurrentCurve() const { return m_current; }

  // Whether the horizontal axis is time (x1(t), y(t)) or a state (x2(x1)); time
  // by default. A time axis keeps its bounds when the plot is cleared.
  void SetHorizontalIsTime(bool time) { m_horizontalIsTime = time; }
  bool HorizontalIsTime() const { return m_horizontalIsTime; }

  // The bounding box of the points added, with 0 inside; a drawing maps it onto
  // the plot's rectangle.
  double m_minX = 0;
  double m_minY = 0;
  double m_maxX = 0.001;
  double m_maxY = 0.001;

 private:
  // Adds the point to curve and widens the bounds to take it in.
  void Append(std::vector<Punkt>& curve, double x, double y);
  // Slot index's name, hiding and highlight as a new plot has them.
  void ResetSlot(int index);
  void Changed();

  std::vector<Punkt> m_curves[MaxCurves];
  CurveLook m_looks[MaxCurves];
  // What tells a slot's curve apart from the others', besides its look.
  struct Slot {
    bool shown = true;
    std::string label;
  };
  Slot m_slots[MaxCurves];
  int m_highlighted = -1;
  std::int32_t m_current = -1;
  std::vector<Punkt> m_reference;
  bool m_horizontalIsTime = true;
  std::function<void()> m_changed;
};

inline void PlotCurves::Append(std::vector<Punkt>& curve, double x, double y) {
  // Curves grow by an eighth of their size, by at least 4 points. The growth has
  // no upper limit: a fixed step would copy the whole curve every so many points
  // and make adding a point cost time in proportion to the curve's length.
  if (curve.size() == curve.capacity()) {
    const std::size_t growth = std::max<std::size_t>(curve.size() / 8, 4);
    curve.reserve(curve.size() + growth);
  }
  curve.push_back({x, y});
  // Each test stands on its own; a NaN fails them all and widens nothing.
  if (x > m_maxX) m_maxX = x;
  if (x < m_minX) m_minX = x;
  if (y > m_maxY) m_maxY = y;
  if (y < m_minY) m_minY = y;
}

}  // namespace ostrel
