#include "ui/plot_size.hpp"

#include <algorithm>
#include <cmath>

namespace ostrel::ui {
namespace {

int& Percent() {
  static int percent = PlotSizePercents.front();
  return percent;
}

}  // namespace

double PlotSizeFactor() { return Percent() / 100.0; }

double ScreenDensity(double ratio) {
  if (!std::isfinite(ratio) || ratio <= 0) return 1.0;
  return std::clamp(ratio, 0.25, 8.0);
}

int DensePixels(int pixels, double density) {
  return static_cast<int>(std::lround(std::max(pixels, 0) * ScreenDensity(density)));
}

int PlotSizePercent() { return Percent(); }

void SetPlotSizePercent(int percent) {
  if (std::find(PlotSizePercents.begin(), PlotSizePercents.end(), percent) != PlotSizePercents.end())
    Percent() = percent;
}

}  // namespace ostrel::ui
