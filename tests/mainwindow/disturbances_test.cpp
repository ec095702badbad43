// Impulses, steps and random terms on the control and on the state.

#include <cmath>
#include <cstring>
#include <string>

#include "support/dlg_fixture.hpp"

namespace ostrel {
namespace {

using testing::DlgFixture;

class DisturbanceTest : public DlgFixture {
 protected:
  // Starts the default run and makes its first tick (samples 0 ... 1999).
  void StartAndTick() {
    window.StartRun();
    backend.FireTimer(ids::RunTimer);
  }
  const SampleRecord& Sample(std::uint32_t i) const { return State().samples[i]; }
};

class ImpulseOnUTest : public DisturbanceTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ImpulseOnUTest, LastsOneGridIntervalWhateverItsAmplitude) {
  const double a = std::stod(GetParam());
  StartAndTick();
  form.Type(ids::Amplitude, GetParam());
  form.Click(ids::DiracU);
  EXPECT_DOUBLE_EQ(State().uDisturbance, a / 0.000025);
  backend.FireTimer(ids::RunTimer);
  // The interval after the click carries a/h on top of the regulator's control
  // (which answers the kick with a few tens); the next one is the regulator alone.
  const double impulse = a / 0.000025;
  EXPECT_NEAR(Sample(2000).u, impulse, 0.01 * std::abs(impulse));
  EXPECT_LT(std::abs(Sample(2001).u), 0.01 * std::abs(impulse));
  EXPECT_EQ(State().uDisturbance, 0);
}

INSTANTIATE_TEST_SUITE_P(Amplitudes, ImpulseOnUTest, ::testing::Values("1.0", "0.5", "-2"));

TEST_F(DisturbanceTest, StepOnUPersistsUntilCleared) {
  StartAndTick();
  form.Type(ids::Amplitude, "2,5");  // reads as 2
  form.Click(ids::StepU);
  backend.FireTimer(ids::RunTimer);
  EXPECT_EQ(State().uDisturbance, 2);
  // An impulse replaces the step and, once over, leaves nothing although the box is checked.
  form.Click(ids::DiracU);
  backend.FireTimer(ids::RunTimer);
  EXPECT_TRUE(form.Checked(ids::StepU));
  EXPECT_EQ(State().uDisturbance, 0);
  form.Click(ids::StepU);
  form.Click(ids::StepU);
  EXPECT_EQ(State().uDisturbance, 2);
  form.Click(ids::StepU);
  EXPECT_EQ(State().uDisturbance, 0);
}

TEST_F(DisturbanceTest, RandomTermOnUIsRedrawnEachTickAndReplacesAnImpulse) {
  StartAndTick();
  form.Type(ids::Amplitude, "100");
  form.Click(ids::RandomU);
  for (int tick = 0; tick < 5; ++tick) {
    form.Click(ids::DiracU);  // replaced before any interval uses it
    const std::uint32_t first = State().sampleCount;
    backend.FireTimer(ids::RunTimer);
    EXPECT_GE(State().uDisturbance, -1.0);
    EXPECT_LE(State().uDisturbance, 1.0 * 16384 / 16383);
    EXPECT_LT(std::abs(Sample(first).u), 100);
  }
  form.Click(ids::RandomU);
  EXPECT_EQ(State().uDisturbance, 0);
}

TEST_F(DisturbanceTest, ImpulseOnXRaisesTheStateForOneInterval) {
  StartAndTick();
  const double x1 = State().x1, x2 = State().x2;
  form.Click(ids::DiracX);
  EXPECT_DOUBLE_EQ(State().x1, x1 + 40000);
  EXPECT_DOUBLE_EQ(State().x2, x2 + 40000);
  backend.FireTimer(ids::RunTimer);
  EXPECT_GT(Sample(2000).x1, 30000);
  EXPECT_LT(std::abs(Sample(2001).x1), 10);
  EXPECT_EQ(State().xImpulse, 0);
}

// After a Dirac kick "X" lets the next phase portrait fill the plot again: its
// bounds are those of a clean run in a window just opened.
TEST_F(DisturbanceTest, AfterAKickClearingGivesThePhasePlotTheBoundsOfACleanRun) {
  headless::HeadlessWindow fresh;
  fresh.dlg.OnStart();
  ostrel::RunToEnd(fresh.dlg);
  const Wykres& clean = fresh.dlg.Plots().Plot(ids::PlotPhaseOrOutput);

  StartAndTick();
  form.Click(ids::DiracX);
  ASSERT_GT(RunToEnd(), 0);
  const Wykres& phase = dlg.Plots().Plot(ids::PlotPhaseOrOutput);
  EXPECT_GT(phase.Curves().m_maxX, 30000);
  const double timeMaxX = dlg.Plots().Plot(ids::PlotX1).Curves().m_maxX;

  form.Click(ids::ClearAll);
  EXPECT_EQ(phase.Curves().m_maxX, 0.001);
  EXPECT_EQ(dlg.Plots().Plot(ids::PlotX1).Curves().m_maxX, timeMaxX);  // time keeps its bounds
  ASSERT_TRUE(window.StartRun());
  ASSERT_GT(RunToEnd(), 0);
  EXPECT_EQ(phase.Curves().m_minX, clean.Curves().m_minX);
  EXPECT_EQ(phase.Curves().m_maxX, clean.Curves().m_maxX);
  EXPECT_EQ(phase.Curves().m_minY, clean.Curves().m_minY);
  EXPECT_EQ(phase.Curves().m_maxY, clean.Curves().m_maxY);
}

TEST_F(DisturbanceTest, SeveralImpulsesOnXAreAllTakenBack) {
  StartAndTick();
  form.Click(ids::Pause);
  form.Click(ids::DiracX);
  form.Click(ids::DiracX);
  EXPECT_DOUBLE_EQ(State().xImpulse, 80000);
  form.Click(ids::Pause);
  backend.FireTimer(ids::RunTimer);
  // Had only the last offset been taken back, 40000 would remain.
  EXPECT_LT(std::abs(Sample(2001).x1), 1000);
  EXPECT_LT(std::abs(Sample(2001).x2), 1000);
}

TEST_F(DisturbanceTest, StartDropsAPendingOffsetAndStartsAtX0) {
  form.Click(ids::DiracX);  // given while idle
  window.StartRun();
  EXPECT_EQ(State().x1, 0);
  EXPECT_EQ(State().x2, -2);
  backend.FireTimer(ids::RunTimer);
  const SampleRecord disturbed = Sample(1999);

  headless::HeadlessWindow cleanWindow;
  headless::HeadlessBackend& cleanBackend = cleanWindow.backend;
  COstrelDlg& clean = cleanWindow.dlg;
  cleanWindow.StartRun();
  cleanBackend.FireTimer(ids::RunTimer);
  EXPECT_EQ(clean.Engine().State().samples[1999].x1, disturbed.x1);
  EXPECT_EQ(clean.Engine().State().samples[1999].x2, disturbed.x2);
}

TEST_F(DisturbanceTest, StepOnXGoesUpByOneAmplitudeAndDownByAnother) {
  form.Type(ids::Amplitude, "2");
  form.Click(ids::StepX);
  EXPECT_EQ(State().x1, 2);
  EXPECT_EQ(State().x2, 2);
  form.Type(ids::Amplitude, "3");
  form.Click(ids::StepX);
  EXPECT_EQ(State().x1, -1);
  EXPECT_EQ(State().x2, -1);
}

TEST_F(DisturbanceTest, ImpulseOnUGivenWhileIdleActsInTheFirstIntervalOfTheNextRun) {
  form.Click(ids::DiracU);
  window.StartRun();
  backend.FireTimer(ids::RunTimer);
  EXPECT_GT(Sample(0).u, 30000);
  EXPECT_LT(std::abs(Sample(1).u), 100);
}

TEST_F(DisturbanceTest, RandomJumpsOfTheStateRepeatWithTheSeed) {
  form.Type(ids::Amplitude, "50");
  form.Click(ids::RandomX);
  dlg.Recorder().SetSeed(7);
  window.StartRun();
  backend.FireTimer(ids::RunTimer);
  const SampleRecord first = Sample(0);
  // Jumps are at most half the amplitude in each coordinate (1% of 50).
  EXPECT_LE(std::abs(first.x1 - 0), 0.5 * 16384 / 16383 + 0.01);
  EXPECT_LE(std::abs(first.x2 - (-2)), 0.5 * 16384 / 16383 + 0.2);

  form.Click(ids::Stop);
  dlg.Recorder().SetSeed(7);
  window.StartRun();
  backend.FireTimer(ids::RunTimer);
  EXPECT_EQ(Sample(0).x1, first.x1);
  EXPECT_EQ(Sample(0).x2, first.x2);
  EXPECT_NE(first.x1, 0);
}

TEST_F(DisturbanceTest, SpinnerWritesTheAmplitudeInTenths) {
  EXPECT_EQ(form.Text(ids::Amplitude), "1.0");
  form.Spin(ids::AmplitudeSpin, +1);
  EXPECT_EQ(form.Text(ids::Amplitude), "1.1");
  form.Spin(ids::AmplitudeSpin, -1);
  EXPECT_EQ(form.Text(ids::Amplitude), "1.0");
  form.SetSpinPosition(ids::AmplitudeSpin, 1000);
  form.Spin(ids::AmplitudeSpin, +1);
  EXPECT_EQ(form.Text(ids::Amplitude), "100.0");
  form.SetSpinPosition(ids::AmplitudeSpin, -5);
  form.Spin(ids::AmplitudeSpin, -1);
  EXPECT_EQ(form.Text(ids::Amplitude), "-0.6");
}

// An amplitude too large for a double is out of range: it is said once, and it
// injects nothing, by the buttons or by the random draws, until it is changed.
TEST_F(DisturbanceTest, AnInfiniteAmplitudeInjectsNothingAndIsToldOnceUntilChanged) {
  const std::string outOfRange = "Wartość pola amplitude jest poza zakresem";
  StartAndTick();
  form.Type(ids::Amplitude, "1e400");
  for (int id : {ids::DiracU, ids::StepU, ids::DiracX, ids::StepX, ids::RandomX, ids::RandomU})
    form.Click(id);
  EXPECT_EQ(State().uDisturbance, 0);
  EXPECT_EQ(State().xImpulse, 0);
  for (int tick = 0; tick < 5; ++tick) backend.FireTimer(ids::RunTimer);
  ASSERT_EQ(backend.messages.size(), 1u);
  EXPECT_EQ(backend.messages[0].text, outOfRange);
  EXPECT_EQ(backend.messages[0].icon, ui::MessageIcon::Warning);

  // Six ticks, and not a bit apart from a run that nobody disturbed.
  headless::HeadlessWindow cleanWindow;
  headless::HeadlessBackend& cleanBackend = cleanWindow.backend;
  COstrelDlg& clean = cleanWindow.dlg;
  cleanWindow.StartRun();
  for (int tick = 0; tick < 6; ++tick) cleanBackend.FireTimer(ids::RunTimer);
  ASSERT_EQ(State().sampleCount, 12000u);
  ASSERT_EQ(clean.Engine().State().sampleCount, 12000u);
  EXPECT_EQ(std::memcmp(State().samples.get(), clean.Engine().State().samples.get(), 12000 * sizeof(SampleRecord)), 0);

  // Changed, it acts again; out of range again, it is told again.
  form.Type(ids::Amplitude, "2");
  backend.FireTimer(ids::RunTimer);
  EXPECT_NE(State().uDisturbance, 0);
  EXPECT_EQ(backend.messages.size(), 1u);
  form.Type(ids::Amplitude, "-1e999");
  form.Click(ids::DiracX);
  backend.FireTimer(ids::RunTimer);
  EXPECT_EQ(backend.messages.size(), 2u);
  EXPECT_EQ(State().xImpulse, 0);
  EXPECT_TRUE(std::isfinite(State().x1));
}

TEST_F(DisturbanceTest, AmplitudeWithoutALeadingNumberIsZero) {
  form.Type(ids::Amplitude, "abc");
  form.Click(ids::StepX);
  EXPECT_EQ(State().x1, 0);
  EXPECT_EQ(State().x2, 0);
}

}  // namespace
}  // namespace ostrel
