// How the window works a run: long ticks in slices with the window's events served
// in between (Stop, Pause and disturbances meanwhile), and the run speeds. Whatever
// the cutting or the speed, the run's numbers are the same to the last bit.

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "form/ids.hpp"
#include "headless/headless_window.hpp"
#include "mainwindow/ostrel_dlg.hpp"
#include "mainwindow/run_to_end.hpp"

namespace ostrel {
namespace {

using namespace std::chrono_literals;
using Field = std::pair<int, const char*>;

// Everything a run leaves behind that a user or the driver can see.
struct Outcome {
  std::vector<SampleRecord> samples;
  double j = 0, t = 0;
  std::string status;
  std::array<std::size_t, 4> points{};
};

bool SameBits(const Outcome& a, const Outcome& b) {
  return a.samples.size() == b.samples.size() &&
         std::memcmp(a.samples.data(), b.samples.data(), a.samples.size() * sizeof(SampleRecord)) == 0 &&
         std::memcmp(&a.j, &b.j, sizeof a.j) == 0 && std::memcmp(&a.t, &b.t, sizeof a.t) == 0 &&
         a.status == b.status && a.points == b.points;
}

// A main window on the headless backend, seeded, with the given form.
struct Session {
  explicit Session(const std::vector<Field>& fields = {}) {
    dlg.Recorder().SetSeed(4242);
    for (const auto& [id, text] : fields) form.Type(id, text);
  }

  // Whole ticks per expiry, whatever the machine's load.
  void WholeTicks() { dlg.Scheduler().SetWorkLimits(INT64_MAX, 1h); }
  // One slice of the given size per expiry.
  void Slices(std::int64_t intervals) { dlg.Scheduler().SetWorkLimits(intervals, 0ns); }
  // The random jumps of the state and of the control switched on.
  void RandomTermsOn() {
    form.Click(ids::RandomX);
    form.Click(ids::RandomU);
  }
  // The same for the sweeps of a Start, worked on the window's thread.
  void SweepSlices(std::int64_t intervals) {
    Slices(intervals);
    dlg.Scheduler().SetSweepThreads(SweepThreads::Caller);
  }

  // One expiry as the event loop delivers them: the continuation when it runs,
  // the run timer otherwise. False when neither runs.
  bool Expire() { return backend.FireTimer(ids::ContinueTimer) || backend.FireTimer(ids::RunTimer); }

  // Expiries until the run ends; before each, the step may act (by its number).
  int RunToEnd(const std::function<void(int)>& step = {}) {
    int n = 0;
    if (step && dlg.Scheduler().IsRunning()) step(n);
    ostrel::RunToEnd(dlg, {}, [&] {
      ++n;
      if (step && dlg.Scheduler().IsRunning()) step(n);
      return n < 10'000'000;
    });
    return dlg.Scheduler().IsRunning() ? -1 : n;
  }

  Outcome Result() const {
    const RunState& s = dlg.Engine().State();
    Outcome out;
    out.samples.assign(s.samples.get(), s.samples.get() + s.sampleCount);
    out.j = s.performanceIndex;
    out.t = s.t;
    out.status = form.Text(ids::StatusLine);
    for (std::size_t i = 0; i < 4; ++i) {
      const Wykres& plot = dlg.Plots().Plot(PlotPanel::PlotIds[i]);
      out.points[i] = plot.Curves().CurrentCurve() < 0 ? 0 : plot.Curves().Curve(plot.Curves().CurrentCurve()).size();
    }
    return out;
  }

  std::string Status() const { return form.Text(ids::StatusLine); }
  bool Running(int timerId) const { return backend.IsTimerRunning(timerId); }

  headless::HeadlessWindow window;
  headless::HeadlessBackend& backend = window.backend;
  form::FormModel& form = window.form;
  COstrelDlg& dlg = window.dlg;
};

// A short run with random jumps of the state and the control, so that the random
// draws (one per tick) take part: 11 ticks of 2000 intervals.
const std::vector<Field> kRandomRun = {{ids::Tr, "0.5"}, {ids::Amplitude, "3"}};

Outcome WholeTickRun(const std::vector<Field>& fields, const std::function<void(Session&, int)>& step = {}) {
  Session s(fields);
  s.WholeTicks();
  s.RandomTermsOn();
  s.window.StartRun();
  EXPECT_GT(s.RunToEnd([&](int n) { if (step) step(s, n); }), 0);
  return s.Result();
}

TEST(RunWork, SlicedTicksGiveTheSameRunToTheLastBit) {
  const Outcome whole = WholeTickRun(kRandomRun);
  ASSERT_EQ(whole.samples.size(), 20000u);
  for (std::int64_t slice : {1, 7, 333, 1999, 2000, 5000}) {
    SCOPED_TRACE(slice);
    Session s(kRandomRun);
    s.Slices(slice);
    s.RandomTermsOn();
    s.window.StartRun();
    EXPECT_GT(s.RunToEnd(), 0);
    EXPECT_TRUE(SameBits(s.Result(), whole));
  }
}

TEST(RunWork, ALongTickReturnsToTheWindowBetweenSlicesWithTheStatusLineMovingOn) {
  Session s;
  s.Slices(100);
  s.window.StartRun();
  ASSERT_TRUE(s.backend.FireTimer(ids::RunTimer));
  EXPECT_EQ(s.dlg.Engine().State().sampleCount, 100u);
  EXPECT_EQ(s.Status(), "\t\tt=0.0025\t\tJ(u)=0");
  // The rest of the tick goes on as soon as the window has served its events.
  ASSERT_TRUE(s.Running(ids::ContinueTimer));
  EXPECT_EQ(s.backend.TimerPeriod(ids::ContinueTimer), 0);
  ASSERT_TRUE(s.backend.FireTimer(ids::ContinueTimer));
  EXPECT_EQ(s.dlg.Engine().State().sampleCount, 200u);
  EXPECT_EQ(s.Status(), "\t\tt=0.0050\t\tJ(u)=0");
  // An expiry of the run timer meanwhile works on the same tick.
  ASSERT_TRUE(s.backend.FireTimer(ids::RunTimer));
  EXPECT_EQ(s.dlg.Engine().State().sampleCount, 300u);
  for (int i = 0; i < 17; ++i) ASSERT_TRUE(s.backend.FireTimer(ids::ContinueTimer));
  // The tick is done: nothing more until the run timer's next expiry.
  EXPECT_EQ(s.dlg.Engine().State().sampleCount, 2000u);
  EXPECT_FALSE(s.Running(ids::ContinueTimer));
  EXPECT_TRUE(s.Running(ids::RunTimer));
}

TEST(RunWork, StopBetweenSlicesAbandonsTheRun) {
  Session s;
  s.Slices(100);
  s.window.StartRun();
  s.backend.FireTimer(ids::RunTimer);
  s.backend.FireTimer(ids::ContinueTimer);
  const std::string status = s.Status();
  s.form.Click(ids::Stop);
  EXPECT_FALSE(s.dlg.Scheduler().IsRunning());
  EXPECT_FALSE(s.Running(ids::ContinueTimer));
  EXPECT_FALSE(s.Running(ids::RunTimer));
  EXPECT_TRUE(s.form.Enabled(ids::Start));
  // An expiry already queued does nothing.
  s.dlg.OnTimer(ids::ContinueTimer);
  s.dlg.OnTimer(ids::RunTimer);
  EXPECT_EQ(s.dlg.Engine().State().sampleCount, 200u);
  EXPECT_EQ(s.Status(), status);
  // Nothing of the abandoned tick is left to the next run.
  s.WholeTicks();
  s.window.StartRun();
  EXPECT_EQ(s.RunToEnd(), 101);
  EXPECT_EQ(s.Status(), "\t\tt=5.0000\t\tJ(u)=0.413059");
}

TEST(RunWork, PauseStopsAfterTheSliceAndResumingFinishesTheSameTick) {
  const Outcome whole = WholeTickRun(kRandomRun);
  Session s(kRandomRun);
  s.Slices(300);
  s.RandomTermsOn();
  s.window.StartRun();
  s.backend.FireTimer(ids::RunTimer);
  s.form.Click(ids::Pause);
  EXPECT_FALSE(s.Running(ids::ContinueTimer));
  EXPECT_FALSE(s.Running(ids::RunTimer));
  s.dlg.OnTimer(ids::ContinueTimer);  // queued before the pause: nothing moves
  EXPECT_EQ(s.dlg.Engine().State().sampleCount, 300u);
  s.form.Click(ids::Pause);
  EXPECT_TRUE(s.Running(ids::ContinueTimer));
  for (int i = 0; i < 6; ++i) s.backend.FireTimer(ids::ContinueTimer);
  EXPECT_EQ(s.dlg.Engine().State().sampleCount, 2000u);
  EXPECT_FALSE(s.Running(ids::ContinueTimer));
  // Pausing and resuming again, between slices of later ticks.
  EXPECT_GT(s.RunToEnd([&](int n) {
    if (n % 5 == 2) {
      s.form.Click(ids::Pause);
      s.form.Click(ids::Pause);
    }
  }), 0);
  EXPECT_TRUE(SameBits(s.Result(), whole));
}

// Clicks while a tick is unfinished take effect, in order, once it is done and
// before the next tick's random draws: exactly as clicks that waited behind a tick
// worked in one piece, given right after it.
TEST(RunWork, DisturbancesClickedDuringATickApplyFromTheNextTick) {
  const auto clicks = [](Session& s) {
    s.form.Click(ids::RandomU);  // off: the random term on u ends
    s.form.Click(ids::StepU);    // a step of 3 ...
    s.form.Type(ids::Amplitude, "-2");
    s.form.Click(ids::DiracU);  // ... replaced by an impulse of -2 / h
    s.form.Click(ids::StepX);   // the state up by -2
    s.form.Click(ids::DiracX);
  };
  const Outcome whole = WholeTickRun(kRandomRun, [&](Session& s, int n) { if (n == 4) clicks(s); });

  Session s(kRandomRun);
  s.Slices(700);
  s.RandomTermsOn();
  s.window.StartRun();
  for (int i = 0; i < 3 * 3; ++i) s.Expire();  // three ticks of three slices
  s.Expire();                                 // and one slice of the fourth
  const double uDisturbance = s.dlg.Engine().State().uDisturbance, x1 = s.dlg.Engine().State().x1;
  clicks(s);
  // Nothing of them reaches the unfinished tick.
  EXPECT_EQ(s.dlg.Engine().State().uDisturbance, uDisturbance);
  EXPECT_EQ(s.dlg.Engine().State().x1, x1);
  EXPECT_EQ(s.dlg.Engine().State().xImpulse, 0);
  s.Expire();
  s.Expire();
  EXPECT_EQ(s.dlg.Engine().State().sampleCount, 8000u);
  EXPECT_EQ(s.dlg.Engine().State().uDisturbance, -2 / s.dlg.Engine().Problem().h);
  EXPECT_GT(s.RunToEnd(), 0);
  EXPECT_TRUE(SameBits(s.Result(), whole));
}

// --- the sweeps of a Start ---

TEST(RunWork, TheSweepsGoInSlicesWithTheirShareOnTheStatusLineAndOnlyStopEnabled) {
  const Outcome whole = WholeTickRun(kRandomRun);
  Session s(kRandomRun);
  s.SweepSlices(4096);
  s.RandomTermsOn();
  s.form.Click(ids::Start);
  EXPECT_EQ(s.Status(), "\t\tObliczanie regulatora… 0%");
  const auto enabled = [&](int id) { return s.form.Enabled(id); };
  EXPECT_FALSE(enabled(ids::Start));
  EXPECT_FALSE(enabled(ids::Pause));
  EXPECT_TRUE(enabled(ids::Stop));
  EXPECT_FALSE(enabled(ids::ModeList));
  EXPECT_TRUE(s.dlg.Scheduler().IsRunning());
  EXPECT_FALSE(s.Running(ids::RunTimer));
  ASSERT_TRUE(s.Running(ids::ContinueTimer));
  EXPECT_EQ(s.backend.TimerPeriod(ids::ContinueTimer), 0);
  // Pause is not to be had before the run begins, nor the run timer's expiries.
  s.form.Click(ids::Pause);
  s.dlg.OnPause();
  s.dlg.OnTimer(ids::RunTimer);
  ASSERT_TRUE(s.backend.FireTimer(ids::ContinueTimer));
  EXPECT_EQ(s.Status(), "\t\tObliczanie regulatora… 2%");  // 4096 of 200000
  int expiries = 1;
  while (s.dlg.Scheduler().IsPreparing()) {
    ASSERT_TRUE(s.backend.FireTimer(ids::ContinueTimer));
    ++expiries;
  }
  EXPECT_EQ(expiries, 49);
  EXPECT_EQ(s.Status(), "\t\tt=0.0000\t\tJ(u)=0");
  EXPECT_TRUE(s.Running(ids::RunTimer));
  EXPECT_FALSE(s.Running(ids::ContinueTimer));
  EXPECT_FALSE(enabled(ids::Start));
  EXPECT_TRUE(enabled(ids::Pause));
  EXPECT_TRUE(enabled(ids::Stop));
  s.WholeTicks();
  EXPECT_GT(s.RunToEnd(), 0);
  EXPECT_TRUE(SameBits(s.Result(), whole));
}

TEST(RunWork, StopDuringTheSweepsKeepsTheLastRunItsPlotsAndItsAnalysis) {
  for (SweepThreads threads : {SweepThreads::Caller, SweepThreads::Background}) {
    SCOPED_TRACE(static_cast<int>(threads));
    Session s(kRandomRun);
    s.WholeTicks();
    s.dlg.Scheduler().SetSweepThreads(threads);
    s.RandomTermsOn();
    ASSERT_TRUE(s.window.StartRun());
    ASSERT_GT(s.RunToEnd(), 0);
    // The mode's change starts the top right plot afresh: y(t) is not x2(x1).
    s.form.Choose(ids::ModeList, 2);
    const Outcome last = s.Result();
    EXPECT_EQ(last.points[0], 0u);
    EXPECT_GT(last.points[1], 0u);
    const double predicted = s.dlg.Engine().Analysis().predictedJ;

    s.form.Type(ids::Tk, "2");
    s.Slices(4096);
    s.form.Click(ids::Start);
    ASSERT_TRUE(s.backend.FireTimer(ids::ContinueTimer));
    ASSERT_TRUE(s.dlg.Scheduler().IsPreparing());
    s.form.Click(ids::Stop);
    EXPECT_FALSE(s.dlg.Scheduler().IsPreparing());
    EXPECT_FALSE(s.dlg.Scheduler().IsRunning());
    EXPECT_FALSE(s.Running(ids::ContinueTimer));
    EXPECT_FALSE(s.Running(ids::RunTimer));
    EXPECT_TRUE(s.form.Enabled(ids::Start));
    EXPECT_FALSE(s.form.Enabled(ids::Stop));
    EXPECT_TRUE(s.form.Enabled(ids::ModeList));
    // An expiry already queued does nothing.
    s.dlg.OnTimer(ids::ContinueTimer);
    EXPECT_TRUE(SameBits(s.Result(), last));
    EXPECT_EQ(s.dlg.Engine().Starts(), 1u);
    EXPECT_EQ(s.dlg.Engine().Problem().Tk, 5);
    EXPECT_EQ(std::memcmp(&s.dlg.Engine().Analysis().predictedJ, &predicted, sizeof predicted), 0);

    // The next Start sweeps afresh.
    s.WholeTicks();
    ASSERT_TRUE(s.window.StartRun());
    EXPECT_EQ(s.dlg.Engine().Problem().Tk, 2);
    EXPECT_EQ(s.dlg.Engine().Starts(), 2u);
  }
}

// What is clicked during the sweeps acts at the run's first tick, as clicks made
// right after sweeps worked in one piece; what is typed meanwhile belongs to the
// next Start.
TEST(RunWork, ClicksDuringTheSweepsActAtTheFirstTickAndEditsWaitForTheNextStart) {
  const auto clicks = [](Session& s) {
    s.form.Click(ids::StepU);
    s.form.Click(ids::DiracX);
  };
  Session direct(kRandomRun);
  direct.WholeTicks();
  ASSERT_TRUE(direct.window.StartRun());
  clicks(direct);
  ASSERT_GT(direct.RunToEnd(), 0);

  Session s(kRandomRun);
  s.SweepSlices(4096);
  s.form.Click(ids::Start);
  s.backend.FireTimer(ids::ContinueTimer);
  const RunState& state = s.dlg.Engine().State();
  clicks(s);
  s.form.Type(ids::A11, "7");
  s.form.Type(ids::Amplitude, "5");
  // Nothing reaches the state before the run begins.
  EXPECT_EQ(state.uDisturbance, 0);
  EXPECT_EQ(state.xImpulse, 0);
  ASSERT_TRUE(FinishSweeps(s.dlg));
  EXPECT_EQ(s.dlg.Engine().Problem().A11, 0);
  EXPECT_EQ(state.uDisturbance, 3);
  EXPECT_EQ(state.xImpulse, 3 / s.dlg.Engine().Problem().h);
  s.WholeTicks();
  ASSERT_GT(s.RunToEnd(), 0);
  EXPECT_TRUE(SameBits(s.Result(), direct.Result()));
}

// --- speeds ---

struct SpeedCase {
  const char* name;
  RunSpeed speed;
  int periodMs;  // of the run timer; 0: it does not run, the work goes on at once
  std::uint32_t samplesPerExpiry;
};

void PrintTo(const SpeedCase& c, std::ostream* os) { *os << c.name; }

class RunSpeedTest : public ::testing::TestWithParam<SpeedCase> {};

TEST_P(RunSpeedTest, ChangesOnlyTheTicksPerExpiryOrThePeriod) {
  const Outcome normal = WholeTickRun(kRandomRun);
  Session s(kRandomRun);
  s.WholeTicks();
  s.dlg.Scheduler().SetSpeed(GetParam().speed);
  EXPECT_EQ(s.dlg.Scheduler().Speed(), GetParam().speed);
  s.RandomTermsOn();
  s.window.StartRun();
  if (GetParam().periodMs > 0) {
    EXPECT_EQ(s.backend.TimerPeriod(ids::RunTimer), GetParam().periodMs);
    EXPECT_FALSE(s.Running(ids::ContinueTimer));
    ASSERT_TRUE(s.backend.FireTimer(ids::RunTimer));
    EXPECT_EQ(s.dlg.Engine().State().sampleCount, GetParam().samplesPerExpiry);
    EXPECT_FALSE(s.Running(ids::ContinueTimer));
  } else {
    EXPECT_FALSE(s.Running(ids::RunTimer));
    EXPECT_EQ(s.backend.TimerPeriod(ids::ContinueTimer), 0);
  }
  EXPECT_GE(s.RunToEnd(), 0);
  EXPECT_TRUE(SameBits(s.Result(), normal));
}

INSTANTIATE_TEST_SUITE_P(
    Speeds, RunSpeedTest,
    ::testing::Values(SpeedCase{"Quarter", RunSpeed::Quarter, 200, 2000},
                      SpeedCase{"Half", RunSpeed::Half, 100, 2000},
                      SpeedCase{"Normal", RunSpeed::Normal, 50, 2000},
                      SpeedCase{"Double", RunSpeed::Double, 50, 4000},
                      SpeedCase{"Five", RunSpeed::Five, 50, 10000},
                      SpeedCase{"Ten", RunSpeed::Ten, 50, 20000},
                      SpeedCase{"Instant", RunSpeed::Instant, 0, 0}),
    [](const auto& info) { return info.param.name; });

TEST(RunWork, SpeedChangedDuringARunLeavesItsNumbersAlone) {
  const Outcome normal = WholeTickRun(kRandomRun);
  constexpr RunSpeed speeds[] = {RunSpeed::Ten, RunSpeed::Instant, RunSpeed::Quarter, RunSpeed::Five,
                                 RunSpeed::Normal, RunSpeed::Instant, RunSpeed::Double, RunSpeed::Half};
  Session s(kRandomRun);
  s.Slices(900);
  s.RandomTermsOn();
  s.window.StartRun();
  EXPECT_GT(s.RunToEnd([&](int n) {
    const RunSpeed speed = speeds[n % std::size(speeds)];
    s.dlg.Scheduler().SetSpeed(speed);
    EXPECT_EQ(s.Running(ids::RunTimer), speed != RunSpeed::Instant);
  }), 0);
  EXPECT_TRUE(SameBits(s.Result(), normal));
}

TEST(RunWork, AtInstantADefaultRunEndsAndPauseAndStopWork) {
  Session reference;
  reference.WholeTicks();
  reference.window.StartRun();
  ASSERT_EQ(reference.RunToEnd(), 101);

  Session s;
  s.dlg.Scheduler().SetSpeed(RunSpeed::Instant);
  s.Slices(4096);
  s.window.StartRun();
  for (int i = 0; i < 10; ++i) ASSERT_TRUE(s.backend.FireTimer(ids::ContinueTimer));
  s.form.Click(ids::Pause);
  EXPECT_FALSE(s.Running(ids::ContinueTimer));
  EXPECT_FALSE(s.Expire());
  const std::uint32_t paused = s.dlg.Engine().State().sampleCount;
  EXPECT_GT(paused, 2000u);
  s.form.Click(ids::Pause);
  EXPECT_GT(s.RunToEnd(), 0);
  EXPECT_EQ(s.Status(), "\t\tt=5.0000\t\tJ(u)=0.413059");
  EXPECT_TRUE(SameBits(s.Result(), reference.Result()));
  EXPECT_FALSE(s.Running(ids::ContinueTimer));

  // Stop during the next run.
  s.window.StartRun();
  for (int i = 0; i < 10; ++i) s.Expire();
  s.form.Click(ids::Stop);
  EXPECT_FALSE(s.dlg.Scheduler().IsRunning());
  EXPECT_FALSE(s.Expire());
  EXPECT_LT(s.dlg.Engine().State().sampleCount, 200000u);
}

// The default limits: work is cut by the clock, and the run still ends as it should.
TEST(RunWork, AtInstantTheDefaultLimitsEndADefaultRun) {
  Session s;
  s.dlg.Scheduler().SetSpeed(RunSpeed::Instant);
  s.window.StartRun();
  const int expiries = s.RunToEnd();
  EXPECT_GT(expiries, 0);
  EXPECT_EQ(s.Status(), "\t\tt=5.0000\t\tJ(u)=0.413059");
}

}  // namespace
}  // namespace ostrel
