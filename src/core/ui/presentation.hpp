#pragma once
// How a program shows itself to its user: the size of its plots. Each program owns
// one (the desktop's main window, the page's module, the driver) and hands it to
// what draws; the Widok menu changes it, and every plot of every window follows at
// its next paint.

#include "ui/plot_size.hpp"

namespace ostrel::ui {

struct Presentation {
  PlotSize plotSize;
};

// What a plot made outside a program is drawn with (tests, benchmarks, demos):
// 100%.
inline constexpr Presentation DefaultPresentation{};

}  // namespace ostrel::ui
