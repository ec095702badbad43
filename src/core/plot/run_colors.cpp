// The runs' palette: green, then colours after Okabe and Ito's set for readers
// with a colour-vision deficiency. Their yellow is left out (too faint on white
// paper), and so are their vermilion (too near the reference's red) and their
// bluish green (too near the first run's green); a wine red and a greyish brown
// take their places.

#include "plot/run_colors.hpp"

#include <array>

namespace ostrel {
namespace {

constexpr std::array<ui::Color, 8> kPalette{{
    {0, 128, 0},      // green: the plot's own
    {230, 159, 0},    // orange
    {86, 180, 233},   // sky blue
    {0, 0, 0},        // black
    {204, 121, 167},  // reddish purple
    {0, 114, 178},    // blue
    {136, 34, 85},    // wine
    {136, 119, 102},  // greyish brown
}};

}  // namespace

std::span<const ui::Color> RunPalette() { return kPalette; }

ui::Color RunColor(int number) {
  // In 64 bits, so that the lowest int has a place too.
  const long long size = static_cast<long long>(kPalette.size());
  const long long place = ((static_cast<long long>(number) - 1) % size + size) % size;
  return kPalette[static_cast<std::size_t>(place)];
}

}  // namespace ostrel
