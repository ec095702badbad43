/*
 * Keeps the chosen percentage in one function-local static that the getters and the setter share.
 */
#include "ui/plot_size.hpp"

#include <algorithm>

namespace ostrel::ui {
namespace {

int& Percent() {
  static int percent = PlotSizePercents.front();
  return percent;
}

}  // namespace

// Dividing by 100.0 keeps the fraction: 125 gives 1.25, not 1.
double PlotSizeFactor() { return Percent() / 100.0; }

int PlotSizePercent() { return Percent(); }

void SetPlotSizePercent(int percent) {
  if (std::find(PlotSizePercents.begin(), PlotSizePercents.end(), percent) != PlotSizePercents.end())
    Percent() = percent;
}

}  // namespace ostrel::ui
