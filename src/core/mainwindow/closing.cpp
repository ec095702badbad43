// Closing the main window by Escape.

#include "mainwindow/ostrel_dlg.hpp"

#include "form/ids.hpp"
#include "text/translate.hpp"

namespace ostrel {
namespace {

bool HoldsACurve(const Wykres& plot) {
  if (!plot.Reference().empty()) return true;
  for (int i = 0; i <= plot.CurrentCurve() && i < Wykres::MaxCurves; ++i)
    if (!plot.Curve(i).empty()) return true;
  return false;
}

}  // namespace

bool COstrelDlg::OnEscape() {
  // A stray Escape must not lose the runs in the plots, which are kept nowhere
  // else; the close box and the window menu close without asking.
  bool holdsCurves = false;
  for (int id : PlotIds)
    holdsCurves = holdsCurves || HoldsACurve(Plot(id));
  if (!holdsCurves) return true;
  return m_backend.ShowMessage(
             Translate(OSTREL_TR("Zakończyć program? Wykresy nie zostały zapisane.")), AppName,
             ui::MessageIcon::Question, ui::MessageButtons::YesNoDefaultNo) ==
         ui::MessageResult::Yes;
}

}  // namespace ostrel
