/*
 * Keeps the plot size to the offered percents and converts face lengths to device pixels through
 * one bounded density.
 */
#include "ui/plot_size.hpp"

#include <algorithm>
#include <cmath>

namespace ostrel::ui {

void PlotSize::Set(int percent) {
  if (std::find(PlotSizePercents.begin(), PlotSizePercents.end(), percent) != PlotSizePercents.end())
    m_percent = percent;
}

double ScreenDensity(double ratio) {
  // Infinity gives 1 here, not 8; NaN would pass through the clamp.
  if (!std::isfinite(ratio) || ratio <= 0) return 1.0;
  return std::clamp(ratio, 0.25, 8.0);
}

int DensePixels(int pixels, double density) {
  // Negative lengths count as 0; 3 pixels at 1.5 give 4.5, rounded to 5.
  return static_cast<int>(std::lround(std::max(pixels, 0) * ScreenDensity(density)));
}

}  // namespace ostrel::ui
