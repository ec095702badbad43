#include "mainwindow/minimum_size.hpp"

#include <algorithm>

#include "mainwindow/ostrel_dlg.hpp"
#include "platform/dialog_template.hpp"
#include "platform/ids.hpp"

namespace ostrel {
namespace {

// A plot's height in pixels at the form's own size.
int PlotHeight(int id, int baseY) {
  const platform::ControlTemplate* plot = platform::FindControl(id);
  return plot ? platform::DialogUnitsToPixelsY(plot->cy, baseY) : 0;
}

}  // namespace

ClientSize MinimumClientSize(int baseX, int baseY, int frameWidth, int frameHeight) {
  using namespace ids;
  const platform::DialogTemplate& form = platform::MainForm();
  const int formWidth = platform::DialogUnitsToPixelsX(form.cx, baseX);
  const int formHeight = platform::DialogUnitsToPixelsY(form.cy, baseY);

  // Shrinking the client area by s pixels takes s / 2 (truncated) from the upper
  // plot row and the rest from the lower one.
  const int upper = std::min(PlotHeight(PlotPhaseOrOutput, baseY), PlotHeight(PlotX1, baseY));
  const int lower = std::min(PlotHeight(PlotU, baseY), PlotHeight(PlotX2, baseY));
  const int shrink = std::max(0, std::min(2 * upper + 1, 2 * lower));

  return {std::max(COstrelDlg::MinTrackWidth - frameWidth, formWidth),
          std::max({COstrelDlg::MinTrackHeight - frameHeight, formHeight - shrink, 0})};
}

}  // namespace ostrel
