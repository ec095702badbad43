/*
 * Works out a window's outer rectangle in three steps. The wanted size is capped by the available
 * area, a side is picked by the room around the main window, and the corner is then pushed back
 * inside the area. The capping comes first because every later test compares room with the final
 * size.
 */
#include "ui/window_place.hpp"

#include <algorithm>
#include <cmath>

namespace ostrel::ui {
namespace {

// The start of a span of length size kept within [low, high): low wins where the
// span does not fit.
int Within(int start, int size, int low, int high) { return std::max(low, std::min(start, high - size)); }

// For a span of 1000 the limit is 900: a wanted 1200 gives 900, a wanted 0 gives 1.
int AtMost(int wanted, int span) {
  const int limit = static_cast<int>(std::floor(span * MaxShareOfScreen));
  return std::max(1, std::min(wanted, limit));
}

}  // namespace

Rect PlaceBesideMain(const Rect& available, const Rect& mainWindow, Size wanted) {
  const int width = AtMost(wanted.width, available.Width());
  const int height = AtMost(wanted.height, available.Height());
  const int roomRight = available.right - mainWindow.right;
  const int roomLeft = mainWindow.left - available.left;
  int left = 0, top = mainWindow.top;
  if (roomRight < width && roomLeft < width && available.bottom - mainWindow.bottom >= height) {
    left = mainWindow.left;
    top = mainWindow.bottom;
  } else {
    // With room 300 on the left, 200 on the right and a width of 400 the left is taken; equal
    // rooms go right.
    const bool onTheRight = roomRight >= width || (roomLeft < width && roomRight >= roomLeft);
    left = onTheRight ? mainWindow.right : mainWindow.left - width;
  }
  left = Within(left, width, available.left, available.right);
  top = Within(top, height, available.top, available.bottom);
  return {left, top, left + width, top + height};
}

}  // namespace ostrel::ui
