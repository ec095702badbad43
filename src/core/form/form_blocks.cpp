/*
 * Regroups the form for a narrow screen. FormBlocks() first opens a block for each group box, then
 * drops the other controls into them by position, and finally sorts inside the blocks and among
 * them by the Tab order. NarrowPlotSize() works independently of that.
 */
#include "form/form_blocks.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "form/dialog_template.hpp"
#include "form/tab_order.hpp"

namespace ostrel::form {
namespace {

// The right and bottom edges are outside, so a corner on the border shared by two adjoining groups
// falls in just one.
bool Holds(const ui::Rect& group, const ui::Rect& place) {
  return place.left >= group.left && place.left < group.right && place.top >= group.top &&
         place.top < group.bottom;
}

// Where Tab reaches a control; past the end for one it passes by.
std::size_t TabPlace(int id) {
  const std::span<const int> order = TabOrder();
  return static_cast<std::size_t>(std::find(order.begin(), order.end(), id) - order.begin());
}

}  // namespace

std::vector<FormBlock> FormBlocks(std::span<const ui::Rect> places) {
  const std::span<const ControlTemplate> controls = MainFormControls();
  const std::size_t count = std::min(controls.size(), places.size());
  std::vector<FormBlock> blocks;
  // The groups need a pass of their own because their rows come after many of the controls they
  // enclose.
  for (std::size_t i = 0; i < count; ++i)
    if (controls[i].kind == ControlKind::Group) blocks.push_back({places[i], {i}});
  for (std::size_t i = 0; i < count; ++i) {
    if (controls[i].kind == ControlKind::Group) continue;
    for (FormBlock& block : blocks) {
      if (!Holds(block.rect, places[i])) continue;
      block.controls.push_back(i);
      break;
    }
  }
  // Within a block the group box, then what takes no focus, then the rest in Tab's
  // order; the blocks in the order Tab reaches them.
  const std::size_t passedBy = TabOrder().size();
  const auto key = [&](std::size_t index) {
    if (controls[index].kind == ControlKind::Group) return std::pair<int, std::size_t>{0, 0};
    const std::size_t place = TabPlace(controls[index].id);
    return place == passedBy ? std::pair<int, std::size_t>{1, index} : std::pair<int, std::size_t>{2, place};
  };
  for (FormBlock& block : blocks)
    std::sort(block.controls.begin(), block.controls.end(),
              [&](std::size_t a, std::size_t b) { return key(a) < key(b); });
  // A block without a focusable control yields TabOrder().size() and so sorts behind those that
  // have one.
  const auto first = [&](const FormBlock& block) {
    std::size_t place = std::numeric_limits<std::size_t>::max();
    for (std::size_t index : block.controls) place = std::min(place, TabPlace(controls[index].id));
    return place;
  };
  std::sort(blocks.begin(), blocks.end(),
            [&](const FormBlock& a, const FormBlock& b) { return first(a) < first(b); });
  return blocks;
}

ui::Size NarrowPlotSize(int viewWidth) {
  const int width = std::max(1, viewWidth - 2 * NarrowMargin);
  // A view 360 wide gives a width of 352 and a height of 211; one 200 wide would give 115, raised
  // to 160.
  const double height = std::clamp(width * 0.6, 160.0, 320.0);
  return {width, static_cast<int>(std::lround(height))};
}

}  // namespace ostrel::form
