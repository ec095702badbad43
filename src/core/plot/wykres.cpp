// The plot's data model: curves, the reference curve and their bounding box.

#include "plot/wykres.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "text/translate.hpp"

namespace ostrel {
namespace {

// Curves grow by an eighth of their size, by at least 4 points. The growth has no
// upper limit: a fixed step would copy the whole curve every so many points and
// make adding a point cost time in proportion to the curve's length.
void Append(std::vector<Wykres::Punkt>& curve, double x, double y) {
  if (curve.size() == curve.capacity()) {
    const std::size_t growth = std::max<std::size_t>(curve.size() / 8, 4);
    curve.reserve(curve.size() + growth);
  }
  curve.push_back({x, y});
}

bool IsSlot(int index) { return index >= 0 && index < Wykres::MaxCurves; }

}  // namespace

void Wykres::Attach(ui::PlotHost* host) {
  m_host = host;
  if (!m_host) return;
  m_host->SetScrollRange(ui::ScrollBar::Horizontal, 0, 100);
  m_host->SetScrollRange(ui::ScrollBar::Vertical, 0, 100);
  m_host->ShowScrollBars(false);
  const ui::Rect client = m_host->ClientRect();
  OnSize(client.Width(), client.Height());
}

void Wykres::Invalidate() {
  if (m_host) m_host->Invalidate();
}

void Wykres::Widen(double x, double y) {
  // Each test stands on its own; a NaN fails them all and widens nothing.
  if (x > m_maxX) m_maxX = x;
  if (x < m_minX) m_minX = x;
  if (y > m_maxY) m_maxY = y;
  if (y < m_minY) m_minY = y;
}

void Wykres::AddPoint(double x, double y, bool redraw) {
  if (m_current < 0) return;
  Append(m_curves[m_current], x, y);
  Widen(x, y);
  if (redraw) Invalidate();
}

void Wykres::AddReferencePoint(double x, double y, bool redraw) {
  Append(m_reference, x, y);
  Widen(x, y);
  if (redraw) Invalidate();
}

std::int32_t Wykres::NewCurve() {
  NewCurve([] {});
  return m_current;
}

void Wykres::NewCurve(std::function<void()> then) {
  if (m_current < MaxCurves - 1) {
    ++m_current;
    std::vector<Punkt>().swap(m_reference);
    then();
    return;
  }
  if (!m_host) {
    Clear();
    then();
    return;
  }
  m_host->Ask(ui::MessageOwner::Plot,
              {Translate(OSTREL_TR("Za dużo wykresów (Max=16)!\nWyczyścić ?")),
               Translate(OSTREL_TR("Wykres")), ui::MessageIcon::Question, ui::MessageButtons::YesNo},
              [this, then = std::move(then)](ui::MessageResult answer) {
                if (answer == ui::MessageResult::Yes) Clear();
                then();
              });
}

void Wykres::Clear() {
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
  Invalidate();
  if (m_cleared) m_cleared();
}

void Wykres::FitBounds() {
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

void Wykres::Restart() {
  for (int i = 0; i < MaxCurves; ++i) {
    std::vector<Punkt>().swap(m_curves[i]);
    m_looks[i] = CurveLook{};
    ResetSlot(i);
  }
  std::vector<Punkt>().swap(m_reference);
  m_current = 0;
  m_cursorTime.reset();
  m_minX = m_minY = 0;
  m_maxX = m_maxY = 0.001;
  Invalidate();
  if (m_cleared) m_cleared();
}

void Wykres::ResetSlot(int index) {
  m_slots[index] = Slot{};
  if (m_highlighted == index) m_highlighted = -1;
}

void Wykres::SetCurveShown(int index, bool shown) {
  if (!IsSlot(index) || m_slots[index].shown == shown) return;
  m_slots[index].shown = shown;
  Invalidate();
}

bool Wykres::CurveShown(int index) const { return IsSlot(index) && m_slots[index].shown; }

void Wykres::SetHighlighted(int index) {
  const int highlighted = IsSlot(index) ? index : -1;
  if (highlighted == m_highlighted) return;
  m_highlighted = highlighted;
  Invalidate();
}

void Wykres::SetCurveLabel(int index, std::string label) {
  if (!IsSlot(index) || m_slots[index].label == label) return;
  m_slots[index].label = std::move(label);
  Invalidate();
}

const std::string& Wykres::CurveLabel(int index) const {
  static const std::string none;
  return IsSlot(index) ? m_slots[index].label : none;
}

void Wykres::SetCursorTime(std::optional<double> t) {
  if (t && !std::isfinite(*t)) t.reset();
  if (t == m_cursorTime) return;
  m_cursorTime = t;
  Invalidate();
}

}  // namespace ostrel
