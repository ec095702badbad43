// The form's groups as blocks for a narrow screen: every control but the plots and
// the status line in exactly one block, inside its group's rectangle, the blocks and
// their controls in Tab's order.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "form/dialog_template.hpp"
#include "form/dialog_units.hpp"
#include "form/form_blocks.hpp"
#include "form/ids.hpp"
#include "form/tab_order.hpp"

namespace ostrel::form {
namespace {

TEST(FormBlocks, HoldEveryControlButThePlotsAndTheStatusLineOnceInsideItsGroupInTabsOrder) {
  const DialogUnits units = DialogUnits::FromFontMetrics(208, 13);
  const std::vector<ui::Rect> places = PlaceControls(units);
  const std::vector<FormBlock> blocks = FormBlocks(places);
  const auto controls = MainFormControls();
  ASSERT_EQ(blocks.size(), 7u);

  std::multiset<std::size_t> held;
  std::vector<int> tabbed;
  for (const FormBlock& block : blocks) {
    ASSERT_FALSE(block.controls.empty());
    EXPECT_EQ(controls[block.controls.front()].kind, ControlKind::Group);
    for (std::size_t index : block.controls) {
      held.insert(index);
      const ui::Rect& place = places[index];
      EXPECT_TRUE(place.left >= block.rect.left && place.top >= block.rect.top && place.left < block.rect.right &&
                  place.top < block.rect.bottom) << index;
      const std::span<const int> order = TabOrder();
      if (std::find(order.begin(), order.end(), controls[index].id) != order.end()) tabbed.push_back(controls[index].id);
    }
  }
  for (std::size_t i = 0; i < controls.size(); ++i) {
    const bool apart = controls[i].kind == ControlKind::Plot || controls[i].id == ids::StatusLine;
    EXPECT_EQ(held.count(i), apart ? 0u : 1u) << i;
  }
  // Read block by block, the focusable controls are Tab's order without the plots.
  std::vector<int> expected;
  for (int id : TabOrder())
    if (id != ids::PlotX1 && id != ids::PlotPhaseOrOutput && id != ids::PlotX2 && id != ids::PlotU)
      expected.push_back(id);
  EXPECT_EQ(tabbed, expected);
}

}  // namespace
}  // namespace ostrel::form

namespace ostrel::form {
namespace {

TEST(NarrowPlotSize, TakesThePageLessItsMarginsAndAHeightWithinBounds) {
  struct Case {
    int viewWidth, width, height;
  };
  for (const Case c : {Case{360, 352, 211}, Case{412, 404, 242}, Case{200, 192, 160}, Case{700, 692, 320},
                       Case{5, 1, 160}, Case{0, 1, 160}}) {
    EXPECT_EQ(NarrowPlotSize(c.viewWidth), (ui::Size{c.width, c.height})) << c.viewWidth;
  }
}

}  // namespace
}  // namespace ostrel::form
