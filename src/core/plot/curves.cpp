// A plot's curves: the slots' points, the reference curve and their bounding box,
// and what tells the slots apart.

#include "plot/curves.hpp"

#include <utility>

namespace ostrel {
namespace {

bool IsSlot(int index) { return index >= 0 && index < PlotCurves::MaxCurves; }

}  // namespace

void PlotCurves::Changed() {
  if (m_changed) m_changed();
}

bool PlotCurves::NextSlot() {
  if (m_current >= MaxCurves - 1) return false;
  ++m_current;
  std::vector<Punkt>().swap(m_reference);
  return true;
}

void PlotCurves::Clear() {
  for (int i = 0; i <= m_current; ++i) {
    std::vector<Punkt>().swap(m_curves[i]);
    ResetSlot(i);
  }
  m_current = 0;
  std::vector<Punkt>().swap(m_reference);
  m_minY = 0;
  m_maxY = 0;
  if (!m_horizontalIsTime) {
    // As a new plot has them, so that the next run is drawn as in a new window.
    m_minX = 0;
    m_maxX = 0.001;
  }
}

void PlotCurves::FitBounds() {
  bool any = false;
  double minX = 0, maxX = 0, minY = 0, maxY = 0;
  const auto take = [&](const std::vector<Punkt>& points) {
    for (const Punkt& p : points) {
      // A NaN widens nothing, as when the point was added.
      if (p.x < minX) minX = p.x;
      if (p.x > maxX) maxX = p.x;
      if (p.y < minY) minY = p.y;
      if (p.y > maxY) maxY = p.y;
      any = true;
    }
  };
  for (int i = 0; i <= m_current && i < MaxCurves; ++i) take(m_curves[i]);
  take(m_reference);
  if (!any) return;
  m_minY = minY;
  m_maxY = maxY;
  if (!m_horizontalIsTime) {
    m_minX = minX;
    m_maxX = maxX;
  }
}

void PlotCurves::Restart() {
  for (int i = 0; i < MaxCurves; ++i) {
    std::vector<Punkt>().swap(m_curves[i]);
    m_looks[i] = CurveLook{};
    ResetSlot(i);
  }
  std::vector<Punkt>().swap(m_reference);
  m_current = 0;
  m_minX = m_minY = 0;
  m_maxX = m_maxY = 0.001;
}

void PlotCurves::ResetSlot(int index) {
  m_slots[index] = Slot{};
  if (m_highlighted == index) m_highlighted = -1;
}

void PlotCurves::SetCurveShown(int index, bool shown) {
  if (!IsSlot(index) || m_slots[index].shown == shown) return;
  m_slots[index].shown = shown;
  Changed();
}

bool PlotCurves::CurveShown(int index) const { return IsSlot(index) && m_slots[index].shown; }

void PlotCurves::SetHighlighted(int index) {
  const int highlighted = IsSlot(index) ? index : -1;
  if (highlighted == m_highlighted) return;
  m_highlighted = highlighted;
  Changed();
}

void PlotCurves::SetCurveLabel(int index, std::string label) {
  if (!IsSlot(index) || m_slots[index].label == label) return;
  m_slots[index].label = std::move(label);
  Changed();
}

const std::string& PlotCurves::CurveLabel(int index) const {
  static const std::string none;
  return IsSlot(index) ? m_slots[index].label : none;
}

}  // namespace ostrel
