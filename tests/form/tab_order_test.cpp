// The order Tab walks the form in: every control that takes the focus once, in the
// order of what the form is about.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "form/dialog_template.hpp"
#include "form/ids.hpp"
#include "form/tab_order.hpp"

namespace ostrel::form {
namespace {

TEST(TabOrder, HoldsEveryControlThatTakesTheFocusOnceInTheFormsOrder) {
  const std::vector<int> order(TabOrder().begin(), TabOrder().end());
  std::set<int> focusable;
  for (const ControlTemplate& c : MainFormControls()) {
    switch (c.kind) {
      case ControlKind::Edit:
      case ControlKind::EditRightAligned:
      case ControlKind::EditReadOnly:
      case ControlKind::LabelNotify:
      case ControlKind::Push:
      case ControlKind::Toggle:
      case ControlKind::List:
      case ControlKind::Plot: focusable.insert(c.id); break;
      default: break;
    }
  }
  EXPECT_EQ(std::set<int>(order.begin(), order.end()), focusable);
  EXPECT_EQ(order.size(), focusable.size()) << "a control twice";

  // The groups follow one another as the form is read: plant, initial state,
  // weights, reference, mode, times, the run's controls, disturbances, plots.
  const auto at = [&](int id) { return std::find(order.begin(), order.end(), id) - order.begin(); };
  const int milestones[] = {ids::A11, ids::B2,      ids::Ar11, ids::Br2,   ids::C12,    ids::X01,
                            ids::Q11, ids::R,       ids::F22,  ids::FunctionList,       ids::ParamC,
                            ids::ModeList,          ids::Tk,   ids::Tr,    ids::Start,  ids::Pause,
                            ids::Stop, ids::ClearAll, ids::Amplitude, ids::RandomU, ids::PlotX1, ids::PlotU};
  for (std::size_t i = 1; i < std::size(milestones); ++i)
    EXPECT_LT(at(milestones[i - 1]), at(milestones[i])) << milestones[i - 1] << " before " << milestones[i];
  EXPECT_EQ(order.front(), ids::A11);
}

}  // namespace
}  // namespace ostrel::form
