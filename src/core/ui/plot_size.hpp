#pragma once
// The size the user chose for the plots (Widok → "Rozmiar wykresów"): one factor for
// the whole program. A plot drawn in its window is drawn at the scale s = factor
// (the pixels of a face are logical pixels): its text, pens, points and margins
// are that many times their size at 100%; a picture of it is drawn at its own
// scale times the factor. The plots' places on the form keep their size.

#include <array>

namespace ostrel::ui {

// The sizes offered, in percent, the first the one a new program starts with.
inline constexpr std::array<int, 4> PlotSizePercents = {100, 125, 150, 200};

// The factor in use, percent / 100.
double PlotSizeFactor();
// Takes one of PlotSizePercents; any other is ignored.
void SetPlotSizePercent(int percent);
int PlotSizePercent();

}  // namespace ostrel::ui
