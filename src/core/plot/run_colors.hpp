#pragma once
// The colours that tell runs apart on the plots: a palette of eight that readers
// with a colour-vision deficiency can still tell apart, each clearly off the
// axes' blue, the reference's red and the white ground. The first run keeps the
// plot's own green, so that a single run looks as it always did.

#include <span>

#include "ui/canvas.hpp"

namespace ostrel {

// The palette in run order: run 1, run 2, … run 8.
std::span<const ui::Color> RunPalette();

// The colour of run number (1, 2, …); after the eighth the colours come round
// again (run 9 has run 1's). Any int is a run number: 0 has run 8's, -1 run 7's.
ui::Color RunColor(int number);

}  // namespace ostrel
