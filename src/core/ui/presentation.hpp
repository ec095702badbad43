#pragma once
// How a program shows itself to its user: the language of its texts and the size
// of its plots. Each program owns one (the desktop's main window, the page's
// module, the driver) and hands it, or the part needed, to what makes texts and
// draws. The language is chosen as the program starts; the Widok menu changes the
// plots' size, and every plot of every window follows at its next paint.

#include "text/translate.hpp"
#include "ui/plot_size.hpp"

namespace ostrel::ui {

struct Presentation {
  Language language;
  PlotSize plotSize;
};

// What a plot made outside a program is drawn with (tests, benchmarks, demos):
// Polish, 100%.
inline constexpr Presentation DefaultPresentation{};

}  // namespace ostrel::ui
