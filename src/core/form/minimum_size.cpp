#include "form/minimum_size.hpp"

#include <algorithm>

#include "form/dialog_template.hpp"
#include "form/ids.hpp"

namespace ostrel::form {
namespace {

// A plot's height in pixels at the form's own size.
int PlotHeight(int id, const DialogUnits& units) {
  const ControlTemplate* plot = FindControl(id);
  return plot ? units.Y(plot->cy) : 0;
}

}  // namespace

ClientSize MinimumClientSize(const DialogUnits& units, int frameWidth, int frameHeight) {
  using namespace ids;
  const DialogTemplate& form = MainForm();
  const int formWidth = units.X(form.cx);
  const int formHeight = units.Y(form.cy);

  // Shrinking the client area by s pixels takes s / 2 (truncated) from the upper
  // plot row and the rest from the lower one.
  const int upper = std::min(PlotHeight(PlotPhaseOrOutput, units), PlotHeight(PlotX1, units));
  const int lower = std::min(PlotHeight(PlotU, units), PlotHeight(PlotX2, units));
  const int shrink = std::max(0, std::min(2 * upper + 1, 2 * lower));

  return {std::max(MinTrackWidth - frameWidth, formWidth),
          std::max({MinTrackHeight - frameHeight, formHeight - shrink, 0})};
}

}  // namespace ostrel::form
