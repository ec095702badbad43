// Mode switching between the grid layout (four plots) and the wide layout (two),
// and the plots and status line following the window's size.

#include "form/ids.hpp"
#include "mainwindow/ostrel_dlg.hpp"

namespace ostrel {
namespace {

constexpr int kStateOnlyWeights[] = {ids::Q12, ids::Q21, ids::Q22, ids::F12, ids::F21, ids::F22};

}  // namespace

void COstrelDlg::MoveEdge(int id, int dLeft, int dTop, int dRight, int dBottom) {
  std::optional<ui::Rect> rect = m_backend.ChildRect(id);
  if (!rect) return;
  rect->left += dLeft;
  rect->top += dTop;
  rect->right += dRight;
  rect->bottom += dBottom;
  m_backend.SetChildRect(id, *rect);
}

void COstrelDlg::OnModeChange() {
  using namespace ids;
  m_mode = static_cast<RegulatorMode>(m_backend.ComboSelection(ModeList));
  const bool stateMode = m_mode == RegulatorMode::StateStabilization;
  const bool gridLayout = m_backend.IsControlVisible(PlotX1);
  const ui::PlotHost* phaseHost = m_plotPhase.Host();
  const int clientWidth = phaseHost ? phaseHost->ClientRect().Width() : 0;

  if (!stateMode) {
    if (gridLayout) {
      // The right column widens leftwards over the left one.
      MoveEdge(PlotPhaseOrOutput, -clientWidth, 0, 0, 0);
      MoveEdge(PlotU, -clientWidth, 0, 0, 0);
      m_backend.ShowControl(PlotX1, false);
      m_backend.ShowControl(PlotX2, false);
    }
    m_plotPhase.m_title = "y(t)";
  } else {
    if (!gridLayout) {
      const int half = clientWidth / 2;
      MoveEdge(PlotPhaseOrOutput, half, 0, 0, 0);
      MoveEdge(PlotU, half, 0, 0, 0);
      m_backend.ShowControl(PlotX1, true);
      m_backend.ShowControl(PlotX2, true);
    }
    m_plotPhase.m_title = "x2(x1)";
  }
  for (int id : kStateOnlyWeights) m_backend.EnableControl(id, stateMode);

  m_backend.EnableControl(C11, !stateMode);
  m_backend.EnableControl(C12, !stateMode);
  const bool tracking = m_mode == RegulatorMode::Tracking;
  for (int id : {FunctionList, ParamA, ParamB}) m_backend.EnableControl(id, tracking);
  m_backend.EnableControl(ParamC, tracking && m_backend.ComboSelection(FunctionList) != 0);
  m_backend.InvalidateWindow(true);
}

void COstrelDlg::OnSize(SizeKind kind, int cx, int cy) {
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
    const int leftShift = m_mode == RegulatorMode::StateStabilization ? hx : 0;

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
