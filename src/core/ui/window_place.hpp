#pragma once
// Where a window of the program's own (the analysis window, the run list's) opens
// beside the main
// window: one rule for every face. The desktop gives the screen's available area
// and the main window's outer rectangle; the page gives its visible area and the
// part of it the form takes. All rectangles are outer ones, title bar and frame
// included.

#include "ui/backend.hpp"

namespace ostrel::ui {

struct Size {
  int width = 0, height = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

// The share of the available area a window opens at most, in each direction.
inline constexpr double MaxShareOfScreen = 0.9;

// The outer rectangle of a window that asks for the outer size wanted:
// - no wider or taller than MaxShareOfScreen of the available area (and never
//   below one pixel);
// - beside the main window, on its right or else on its left, where the whole
//   window fits there; else below it, level with its left edge as far as the area
//   allows, where it fits there;
// - otherwise on the side with more room, over the main window as little as the
//   area allows;
// - its top level with the main window's as far as the area allows;
// - always wholly within the available area, so its title bar can be reached.
Rect PlaceBesideMain(const Rect& available, const Rect& mainWindow, Size wanted);

}  // namespace ostrel::ui
