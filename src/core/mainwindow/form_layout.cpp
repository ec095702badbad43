#include "mainwindow/form_layout.hpp"

#include <optional>

#include "form/ids.hpp"

namespace ostrel {

void FormLayout::MoveEdge(int id, int dLeft, int dTop, int dRight, int dBottom) {
  std::optional<ui::Rect> rect = m_backend.ChildRect(id);
  if (!rect) return;
  rect->left += dLeft;
  rect->top += dTop;
  rect->right += dRight;
  rect->bottom += dBottom;
  m_backend.SetChildRect(id, *rect);
}

void FormLayout::ArrangeForMode(RegulatorMode mode, int plotWidth) {
  using namespace ids;
  const bool gridLayout = m_form.Visible(PlotX1);
  if (mode != RegulatorMode::StateStabilization) {
    if (gridLayout) {
      // The right column widens leftwards over the left one.
      MoveEdge(PlotPhaseOrOutput, -plotWidth, 0, 0, 0);
      MoveEdge(PlotU, -plotWidth, 0, 0, 0);
      m_form.SetVisible(PlotX1, false);
      m_form.SetVisible(PlotX2, false);
    }
  } else if (!gridLayout) {
    const int half = plotWidth / 2;
    MoveEdge(PlotPhaseOrOutput, half, 0, 0, 0);
    MoveEdge(PlotU, half, 0, 0, 0);
    m_form.SetVisible(PlotX1, true);
    m_form.SetVisible(PlotX2, true);
  }
}

void FormLayout::OnSize(SizeKind kind, int cx, int cy, RegulatorMode mode) {
  using namespace ids;
  if (m_firstSize) {
    // The first notification comes as the window is created: only remember the size.
    m_firstSize = false;
    m_prevWidth = cx;
    m_prevHeight = cy;
    return;
  }
  if (kind == SizeKind::Restored || kind == SizeKind::Maximized) {
    const int dx = cx - m_prevWidth;
    const int dy = cy - m_prevHeight;
    // Halves truncate toward zero, so growing and shrinking back cancel exactly.
    const int hx = dx / 2;
    const int hy = dy / 2;
    const int leftShift = mode == RegulatorMode::StateStabilization ? hx : 0;

    // Each control moves once, by the net change of its edges. Moved edge by edge,
    // a plot would pass through a negative size on a large shrink, which the
    // platform keeps as zero, and the difference would be lost for good.
    MoveEdge(PlotX1, 0, 0, hx, hy);
    MoveEdge(PlotPhaseOrOutput, leftShift, 0, dx, hy);
    MoveEdge(PlotX2, 0, hy, hx, dy);
    MoveEdge(PlotU, leftShift, hy, dx, dy);
    MoveEdge(StatusLine, 0, dy, dx, dy);
    m_prevWidth = cx;
    m_prevHeight = cy;
  }
  m_backend.InvalidateWindow(true);
}

}  // namespace ostrel
