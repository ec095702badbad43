// The form's model: what changes tell, what the user's acts do, and the rules
// every face shows alike (a text set to itself, the tooltip with its note).

#include "form/form_model.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "form/dialog_template.hpp"
#include "form/ids.hpp"

namespace ostrel::form {
namespace {

// What the logic hears, in order.
struct Events : ui::EventSink {
  void OnClicked(int id) override { log.push_back("click " + std::to_string(id)); }
  void OnEditChanged(int id) override { log.push_back("edit " + std::to_string(id)); }
  void OnSelectionChanged(int id) override { log.push_back("choose " + std::to_string(id)); }
  // Logs the position too, so that a test sees both which spin moved and what value the logic was
  // given.
  void OnSpinStep(int id, int position) override {
    log.push_back("spin " + std::to_string(id) + " " + std::to_string(position));
  }
  void OnTimer(int) override {}
  std::vector<std::string> log;
};

class FormModelTest : public ::testing::Test {
 protected:
  // The logic's events and the faces' notices go into one log, so a test can check their order
  // against each other. The word "told" marks a face's notice; the change is written as the number
  // of its enum value.
  FormModelTest() {
    model.SetSink(&events);
    model.Observe([this](int id, Change change) {
      events.log.push_back("told " + std::to_string(id) + " " + std::to_string(static_cast<int>(change)));
    });
  }
  // Builds the same text as the observer above; the two must change together or every comparison
  // with it fails.
  static std::string Told(int id, Change change) {
    return "told " + std::to_string(id) + " " + std::to_string(static_cast<int>(change));
  }

  FormModel model{Language()};
  Events events;
};

// Controls with a negative id are passed over here, since the model is asked by id.
TEST_F(FormModelTest, StartsFromTheTemplate) {
  for (const ControlTemplate& c : MainFormControls()) {
    if (c.id < 0) continue;
    EXPECT_EQ(model.Text(c.id), c.text) << c.id;
  }
  EXPECT_TRUE(model.Enabled(ids::Start));
  EXPECT_TRUE(model.Visible(ids::PlotX1));
  EXPECT_FALSE(model.Checked(ids::StepU));
  // -1 stands for no item chosen.
  EXPECT_EQ(model.Selection(ids::ModeList), -1);
  EXPECT_EQ(model.FocusRequested(), ids::WindowItself);
}

TEST_F(FormModelTest, AChangeIsToldToTheFacesThenAnEditsToTheLogic) {
  model.SetText(ids::R, "0.5");
  model.SetText(ids::StatusLine, "t=1");  // no edit: the logic is not told
  EXPECT_EQ(events.log, (std::vector<std::string>{Told(ids::R, Change::Text), "edit " + std::to_string(ids::R),
                                                  Told(ids::StatusLine, Change::Text)}));
}

// Each call hands over the value the control already has at the start, such as position 0 for the
// spin or an empty note, so neither the faces nor the logic may hear anything.
TEST_F(FormModelTest, SettingWhatAControlHoldsTellsNobody) {
  model.SetText(ids::R, model.Text(ids::R));
  model.Type(ids::R, model.Text(ids::R));
  model.SetEnabled(ids::Start, true);
  model.SetVisible(ids::PlotX1, true);
  model.SetChecked(ids::StepU, false);
  model.Mark(ids::R, "");
  model.Select(ids::ModeList, -1);
  model.SetSpinPosition(ids::AmplitudeSpin, 0);
  EXPECT_TRUE(events.log.empty());
}

// Writes to an unknown id are ignored and reads give empty values, without a notice to anyone.
TEST_F(FormModelTest, AControlTheFormLacksHoldsNothing) {
  model.SetText(999999, "x");
  model.Click(999999);
  model.AddItem(999999, "x");
  EXPECT_EQ(model.Text(999999), "");
  EXPECT_TRUE(model.Items(999999).empty());
  EXPECT_TRUE(events.log.empty());
}

TEST_F(FormModelTest, AClickFlipsAToggleFirstAndADisabledControlIgnoresIt) {
  model.Click(ids::StepU);
  EXPECT_TRUE(model.Checked(ids::StepU));
  model.Click(ids::Start);  // no toggle: nothing to flip
  model.SetEnabled(ids::DiracU, false);
  // The clicks and the disabling above have filled the log; only what follows is under test.
  events.log.clear();
  model.Click(ids::DiracU);
  model.Choose(ids::DiracU, 1);
  model.Spin(ids::DiracU, 1);
  EXPECT_TRUE(events.log.empty());
}

TEST_F(FormModelTest, TheUsersChoiceReachesTheLogicTheLogicsDoesNot) {
  model.AddItem(ids::ModeList, "a");
  model.AddItem(ids::ModeList, "b");
  model.Select(ids::ModeList, 0);
  events.log.clear();
  model.Choose(ids::ModeList, 0);  // chosen again: the logic still hears of it
  model.Choose(ids::ModeList, 1);
  const std::string choose = "choose " + std::to_string(ids::ModeList);
  // Choosing item 0 again gives one entry, the logic's, because nothing changed for the faces.
  // Choosing item 1 gives two, the faces' notice first and the logic's after it.
  EXPECT_EQ(events.log, (std::vector<std::string>{choose, Told(ids::ModeList, Change::Selection), choose}));
  EXPECT_EQ(model.Items(ids::ModeList), (std::vector<std::string>{"a", "b"}));
}

TEST_F(FormModelTest, TheSpinStaysInItsRangeEitherWayRoundAndAStepAtAnEndStillReports) {
  struct Case {
    int low, high, from, delta, to;
  };
  // A range may be given with its low end above its high one: in 10..0 a step of +1 goes towards
  // the second number, so 5 becomes 4, and at 0 it stays at 0.
  for (const Case c : {Case{-1000, 1000, 10, +1, 11}, Case{-1000, 1000, 1000, +1, 1000},
                       Case{-1000, 1000, -1000, -1, -1000}, Case{10, 0, 5, +1, 4}, Case{10, 0, 0, +1, 0}}) {
    model.SetSpinRange(ids::AmplitudeSpin, c.low, c.high);
    model.SetSpinPosition(ids::AmplitudeSpin, c.from);
    events.log.clear();
    model.Spin(ids::AmplitudeSpin, c.delta);
    EXPECT_EQ(model.SpinPosition(ids::AmplitudeSpin), c.to) << c.low << ".." << c.high << " from " << c.from;
    // Only the last entry is compared, as a notice to the faces may stand before it. At 1000 of
    // -1000..1000 the position cannot move, yet the step is still reported with 1000.
    EXPECT_EQ(events.log.back(), "spin " + std::to_string(ids::AmplitudeSpin) + " " + std::to_string(c.to));
  }
}

TEST_F(FormModelTest, AMarkedFieldsTooltipSaysItsNoteUnderItsDescription) {
  const std::string description = model.ToolTip(ids::R);
  ASSERT_FALSE(description.empty());
  model.Mark(ids::R, "Odczytano jako 0");
  EXPECT_EQ(model.ToolTip(ids::R), description + "\nOdczytano jako 0");
  EXPECT_TRUE(model.Marked(ids::R));
  model.Mark(ids::R, "");
  EXPECT_EQ(model.ToolTip(ids::R), description);
}

TEST_F(FormModelTest, ABindingFaceIsToldWhatTheModelHoldsBeyondTheTemplate) {
  for (const ControlTemplate& c : MainFormControls()) {
    if (c.id < 0) continue;
    EXPECT_TRUE(model.ChangesFromTemplate(c.id).empty()) << c.id;
  }
  model.SetText(ids::R, "2");
  model.AddItem(ids::ModeList, "a");
  model.Select(ids::ModeList, 0);
  model.SetEnabled(ids::ModeList, false);
  model.SetSpinRange(ids::AmplitudeSpin, -1000, 1000);
  model.Mark(ids::R, "Odczytano jako 2");
  EXPECT_EQ(model.ChangesFromTemplate(ids::R), (std::vector<Change>{Change::Text, Change::Mark}));
  // The order matters to a face that applies the changes one by one: the item has to be there
  // before it can be selected.
  EXPECT_EQ(model.ChangesFromTemplate(ids::ModeList),
            (std::vector<Change>{Change::ItemAdded, Change::Selection, Change::Enabled}));
  // The new range alone is listed, since the position is still the 0 it started with.
  EXPECT_EQ(model.ChangesFromTemplate(ids::AmplitudeSpin), (std::vector<Change>{Change::SpinRange}));
}

// Unlike the setters, a repeated request is passed on although the id is the same.
TEST_F(FormModelTest, EveryFocusRequestIsTold) {
  model.RequestFocus(ids::A11);
  model.RequestFocus(ids::A11);
  EXPECT_EQ(events.log, (std::vector<std::string>{Told(ids::A11, Change::Focus), Told(ids::A11, Change::Focus)}));
  EXPECT_EQ(model.FocusRequested(), ids::A11);
}

TEST_F(FormModelTest, AnObserverMayForgetAnotherAsItIsTold) {
  int second = 0, told = 0;
  // The id is captured by reference because the second observer is registered only on the next
  // line. The model has to drop it within the round of notices already under way, so the count
  // stays 0.
  model.Observe([&](int, Change) { model.Forget(second); });
  second = model.Observe([&](int, Change) { ++told; });
  model.SetText(ids::StatusLine, "x");
  EXPECT_EQ(told, 0);
}

}  // namespace
}  // namespace ostrel::form
