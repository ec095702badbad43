#pragma once
// The main form on a screen narrower than the form (a phone): its group boxes as
// blocks that flow one after another above the plots, which stack at the page's
// width with the status line under them. A block holds its group box and every
// control whose top left corner lies in it, each where the template puts it within
// the group.

#include <cstddef>
#include <span>
#include <vector>

#include "ui/backend.hpp"
#include "ui/window_place.hpp"

namespace ostrel::form {

struct FormBlock {
  ui::Rect rect;  // the group box's place at the form's own size
  // Indices in MainFormControls(): the group box and what lies in it, those that
  // take the focus last and in the order Tab gives it.
  std::vector<std::size_t> controls;
};

// The blocks, in the order Tab reaches them, from the places of the template's
// controls (PlaceControls). The plots and the status line belong to none.
std::vector<FormBlock> FormBlocks(std::span<const ui::Rect> places);

// The margin each side of the stacked plots, in pixels.
inline constexpr int NarrowMargin = 4;
// The size of each stacked plot on a screen viewWidth pixels wide: the width less
// the margins (at least 1), and 0.6 of that tall, within 160 to 320 pixels.
ui::Size NarrowPlotSize(int viewWidth);

}  // namespace ostrel::form
