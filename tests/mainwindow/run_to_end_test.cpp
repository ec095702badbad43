// Running a started run to its end without an event loop, with timed actions and
// a hook between the expiries; the run's buttons pressed through the core.

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "form/ids.hpp"
#include "headless/headless_window.hpp"
#include "mainwindow/run_to_end.hpp"

namespace ostrel {
namespace {

// A main window on the headless backend, seeded, each expiry working a whole tick.
struct Window : headless::HeadlessWindow {
  Window() {
    dlg.Recorder().SetSeed(12345);
    dlg.Scheduler().SetWorkLimits(RunScheduler::DefaultSliceIntervals, std::chrono::hours(1));
  }
  const RunState& State() const { return dlg.Engine().State(); }
};

TEST(RunToEndTest, AnActionActsFromTheFirstTickThatStartsAtOrAfterItsTime) {
  // Each tick of the default run is 2000 grid intervals; t is summed interval by
  // interval, so a tick's start is near, not at, a multiple of 0.05.
  const double kTime = 0.1;
  Window clean, disturbed;
  clean.StartRun();
  std::vector<double> tickStarts{0};
  RunToEnd(clean.dlg, {}, [&] {
    tickStarts.push_back(clean.State().t);
    return true;
  });
  std::size_t firstTick = 0;
  while (tickStarts[firstTick] < kTime) ++firstTick;

  disturbed.form.Type(ids::Amplitude, "3");
  disturbed.StartRun();
  const TimedAction actions[] = {
      {kTime, [&] { disturbed.dlg.Disturbances().Press(DisturbanceButton::DiracX); }}};
  RunToEnd(disturbed.dlg, actions);

  // The same samples up to that tick's first, which carries the offset.
  const auto jump = static_cast<std::uint32_t>(firstTick * 2000);
  ASSERT_EQ(disturbed.State().sampleCount, clean.State().sampleCount);
  EXPECT_EQ(std::memcmp(disturbed.State().samples.get(), clean.State().samples.get(),
                        jump * sizeof(SampleRecord)),
            0);
  EXPECT_NE(disturbed.State().samples[jump].x1, clean.State().samples[jump].x1);
}

TEST(RunToEndTest, StopsWhenTheHookSaysSoOrThePauseLeavesNoTimerAndGoesOnAfterwards) {
  Window window;
  COstrelDlg& dlg = window.dlg;
  window.StartRun();
  int expiries = 0;
  EXPECT_EQ(RunToEnd(dlg, {}, [&] { return ++expiries < 5; }), 5);
  EXPECT_TRUE(dlg.Scheduler().IsRunning());
  dlg.OnPause();
  EXPECT_EQ(RunToEnd(dlg), 0);
  EXPECT_TRUE(dlg.Scheduler().IsRunning());
  dlg.OnPause();
  EXPECT_EQ(RunToEnd(dlg), 101 - 5);
  EXPECT_FALSE(dlg.Scheduler().IsRunning());
  // The run interrupted twice is the run that was never interrupted.
  Window other;
  other.StartRun();
  RunToEnd(other.dlg);
  EXPECT_EQ(std::memcmp(&window.State().performanceIndex, &other.State().performanceIndex, sizeof(double)), 0);
}

TEST(RunToEndTest, PressingADisturbanceIsClickingItsButton) {
  struct Case {
    DisturbanceButton button;
    int id;
  };
  const Case cases[] = {{DisturbanceButton::DiracU, ids::DiracU}, {DisturbanceButton::StepU, ids::StepU},
                        {DisturbanceButton::RandomU, ids::RandomU}, {DisturbanceButton::DiracX, ids::DiracX},
                        {DisturbanceButton::StepX, ids::StepX}, {DisturbanceButton::RandomX, ids::RandomX}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    Window pressed, clicked;
    for (Window* w : {&pressed, &clicked}) {
      w->form.Type(ids::Amplitude, "2");
      w->form.Type(ids::Tr, "0.5");
      w->StartRun();
      int expiries = 0;
      RunToEnd(w->dlg, {}, [&] { return ++expiries < 3; });
    }
    pressed.dlg.Disturbances().Press(c.button);
    clicked.form.Click(c.id);
    EXPECT_EQ(pressed.form.Checked(c.id), clicked.form.Checked(c.id));
    RunToEnd(pressed.dlg);
    RunToEnd(clicked.dlg);
    const RunState& a = pressed.State();
    const RunState& b = clicked.State();
    ASSERT_EQ(a.sampleCount, b.sampleCount);
    EXPECT_EQ(std::memcmp(a.samples.get(), b.samples.get(), a.sampleCount * sizeof(SampleRecord)), 0);
  }
}

}  // namespace
}  // namespace ostrel
