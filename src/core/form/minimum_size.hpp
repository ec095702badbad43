#pragma once
// The smallest client area of the main window, from the dialog font's metrics.

#include "form/dialog_units.hpp"

namespace ostrel::form {

// The smallest size of the whole window, frame and caption included.
inline constexpr int MinTrackWidth = 790;
inline constexpr int MinTrackHeight = 400;

struct ClientSize {
  int width = 0;
  int height = 0;
  friend bool operator==(const ClientSize&, const ClientSize&) = default;
};

// For a dialog font of the given base units, in a frame of frameWidth by
// frameHeight pixels (caption included; 0 by 0 where there is none): the width of
// the whole form, and never less than the smallest whole window leaves; the height
// of the smallest whole window, unless at that height the plots would shrink below
// nothing, then the height at which the lower of the two plot rows is empty.
ClientSize MinimumClientSize(const DialogUnits& units, int frameWidth, int frameHeight);

}  // namespace ostrel::form
