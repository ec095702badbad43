// Start, Pause, Stop and the course of whole runs, on the headless face.

#include <cmath>
#include <cstring>
#include <optional>

#include "io/physical_memory.hpp"
#include "support/dlg_fixture.hpp"
#include "text/translate.hpp"
#include "text/number.hpp"

namespace ostrel {
namespace {

using testing::DlgFixture;
using ui::MessageIcon;

// Short names for the enabled state of the three run buttons, which together tell an idle window
// from a running one.
class RunTest : public DlgFixture {
 protected:
  bool StartEnabled() const { return form.Enabled(ids::Start); }
  bool PauseEnabled() const { return form.Enabled(ids::Pause); }
  bool StopEnabled() const { return form.Enabled(ids::Stop); }
};

TEST_F(RunTest, FreshWindowIsIdle) {
  EXPECT_TRUE(StartEnabled());
  EXPECT_FALSE(PauseEnabled());
  EXPECT_FALSE(StopEnabled());
  EXPECT_FALSE(backend.IsTimerRunning(ids::RunTimer));
  EXPECT_EQ(State().t, 0);
  EXPECT_EQ(State().performanceIndex, 0);
  EXPECT_EQ(State().sampleCount, 0u);
  // The sample buffer does not exist before the first Start, so code that reads samples must allow
  // for a null pointer with a count of 0.
  EXPECT_EQ(State().samples, nullptr);
  EXPECT_EQ(Status(), "Nacisnij Start");
}

TEST_F(RunTest, DefaultRunRecordsTheWholeHorizonAndReportsJ) {
  window.StartRun();
  // Start writes the status line itself, before any tick: the time is 0 and J still has its value
  // from before the run.
  EXPECT_EQ(Status(), "\t\tt=0.0000\t\tJ(u)=0");
  EXPECT_FALSE(StartEnabled());
  EXPECT_TRUE(PauseEnabled());
  EXPECT_TRUE(StopEnabled());
  EXPECT_EQ(backend.TimerPeriod(ids::RunTimer), 50);

  // 100 ticks of 2000 intervals, and the first interval of the 101st reaches Tr.
  EXPECT_EQ(RunToEnd(), 101);
  // One interval is 5 / 200000 = 0.000025. The end time 5.000025 is thus 200001 intervals, one
  // more than the samples: the interval that passes Tr moves the time but leaves no sample.
  EXPECT_EQ(State().sampleCount, 200000u);
  EXPECT_NEAR(State().t, 5.000025, 1e-9);
  // The plots get a thinned feed, 1961 points for 200000 samples, and the same number in all four.
  for (int id : {ids::PlotPhaseOrOutput, ids::PlotU, ids::PlotX1, ids::PlotX2})
    EXPECT_EQ(Points(id), 1961u) << id;
  EXPECT_EQ(Status(), "\t\tt=5.0000\t\tJ(u)=0.413059");
  EXPECT_TRUE(StartEnabled());
  EXPECT_FALSE(PauseEnabled());
  EXPECT_FALSE(StopEnabled());
  EXPECT_FALSE(backend.IsTimerRunning(ids::RunTimer));
  EXPECT_GT(backend.windowInvalidations, 0);
}

// The times are text because they are typed into the form, which lets a row hold something that is
// not a number.
struct HorizonCase {
  const char* tk;
  const char* tr;
  std::uint32_t samples;
};

class HorizonTest : public RunTest, public ::testing::WithParamInterface<HorizonCase> {};

TEST_P(HorizonTest, RunEndsByTimeOrFullBuffer) {
  Type({{ids::Tk, GetParam().tk}, {ids::Tr, GetParam().tr}});
  window.StartRun();
  // The assertion stops the test if the run did not reach its end, since the sample count would
  // then mean nothing.
  ASSERT_GE(RunToEnd(), 0);
  EXPECT_EQ(State().sampleCount, GetParam().samples);
}

// The grid interval is Tk / 200000. For Tk 5 and Tr 3 it is 0.000025, and 3 / 0.000025 gives the
// 120000 samples. The row "x" and "-3" gives the same count as "1" and "1", as both times are
// replaced by 1. In the last row Tr = 0.00001 is less than the interval of 0.000025, so the first
// interval already passes the end.
INSTANTIATE_TEST_SUITE_P(Cases, HorizonTest,
                         ::testing::Values(
                             // The accumulated time reaches 1 one interval early.
                             HorizonCase{"1", "1", 199999},
                             HorizonCase{"5", "3", 120000},
                             // Non-positive or unreadable times become 1.
                             HorizonCase{"x", "-3", 199999},
                             // Shorter than one grid interval: nothing is recorded.
                             HorizonCase{"5", "0.00001", 0}));

// With Tk = 3 the interval h is 3 / 200000 = 0.000015. A tick covers 0.05 of simulated time, cut
// down to whole intervals: 0.05 / 0.000015 gives 3333, and with Tk = 7 0.05 / 0.000035 gives 1428.
// The capacity is 200000 * Tr / Tk, also cut down: 200000 * 5 / 3 gives 333333.
TEST_F(RunTest, DerivedValuesOfStart) {
  Type({{ids::Tk, "3"}, {ids::Tr, "5"}});
  window.StartRun();
  EXPECT_DOUBLE_EQ(dlg.Engine().Problem().h, 0.000015);
  EXPECT_EQ(dlg.Engine().Problem().intervalsPerTick, 3333);
  EXPECT_EQ(dlg.Engine().Problem().sampleCapacity, 333333u);
  form.Click(ids::Stop);
  Type({{ids::Tk, "7"}, {ids::Tr, "7"}});
  window.StartRun();
  EXPECT_EQ(dlg.Engine().Problem().intervalsPerTick, 1428);
  EXPECT_EQ(dlg.Engine().Problem().sampleCapacity, 200000u);
}

// Here h is 0.1 / 200000 = 0.0000005, so Tr = 0.35 takes about 700000 intervals, three and a half
// times the horizon. The gain table covers one horizon, so its index has to stop at the last
// entry; if it went on, it would read past the table.
TEST_F(RunTest, RunLongerThanTheHorizonKeepsTheLastGain) {
  Type({{ids::Tk, "0.1"}, {ids::Tr, "0.35"}});
  window.StartRun();
  ASSERT_GE(RunToEnd(), 0);
  EXPECT_EQ(State().tableIndex, GridIntervals - 1);
  // The bound is loose because the time is a running sum, whose rounding can move the end by a few
  // intervals.
  EXPECT_GT(State().sampleCount, 699000u);
}

// With Tk = 20000 one interval is 0.1, longer than the 0.05 a tick covers, so the whole number of
// intervals in a tick is 0. The run stays on with its time at 0 until Stop.
TEST_F(RunTest, HorizonAbove10000AdvancesNothing) {
  Type({{ids::Tk, "20000"}, {ids::Tr, "20000"}});
  window.StartRun();
  ASSERT_TRUE(dlg.Scheduler().IsRunning());
  // The ticks are fired by hand, a fixed number of them, because a run whose time stands still has
  // no end to wait for.
  for (int i = 0; i < 5; ++i) backend.FireTimer(ids::RunTimer);
  EXPECT_EQ(State().t, 0);
  EXPECT_TRUE(dlg.Scheduler().IsRunning());
  form.Click(ids::Stop);
  EXPECT_FALSE(dlg.Scheduler().IsRunning());
}

// Each row: the fields typed, then the one message Start must show.
struct CheckCase {
  // The name becomes part of the test's name, so it must be unique among the rows and hold only
  // letters, digits and underscores.
  const char* name;
  // The index in the mode list: 0 checks Q and F as matrices, while the rows with 1 and 2 check
  // Q11 and F11 as plain numbers.
  int mode;
  std::vector<std::pair<int, const char*>> fields;
  const char* message;
};

class StartCheckTest : public RunTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(StartCheckTest, ShowsTheFirstFailingCheckOnly) {
  // The mode is chosen before the fields are typed, and the fields go in one by one in the row's
  // order, as a user would enter them.
  form.Choose(ids::ModeList, GetParam().mode);
  for (const auto& [id, text] : GetParam().fields) form.Type(id, text);
  window.StartRun();
  // Exactly one message must come even where a row breaks several rules: R is checked before Q,
  // and Q before F.
  ASSERT_EQ(backend.messages.size(), 1u);
  EXPECT_EQ(backend.messages[0].text, GetParam().message);
  EXPECT_EQ(backend.messages[0].caption, "Ostrel");
  EXPECT_EQ(backend.messages[0].icon, MessageIcon::Warning);
  EXPECT_EQ(backend.messages[0].buttons, ui::MessageButtons::Ok);
  // A refusal leaves the window idle, with no timer running and Start still enabled, so the user
  // can correct the field and try again.
  EXPECT_FALSE(dlg.Scheduler().IsRunning());
  EXPECT_FALSE(backend.IsTimerRunning(ids::RunTimer));
  EXPECT_TRUE(form.Enabled(ids::Start));
}

// The texts are spelt out here and not taken from the program, so a changed message fails the
// test.
const char* const kR = "R powinno być dodatnie";
const char* const kQ = "Macierz Q powinna być dodatnio półokreślona !";
const char* const kF = "Macierz F powinna być dodatnio półokreślona !";
const char* const kQneg = "Q nie może być ujemne";
const char* const kFneg = "F nie może być ujemne";

// In QIndefinite the form mirrors Q12 into Q21, so Q is [[1, 2], [2, 1]] with eigenvalues 3 and
// -1. In FComplexEigenvalues F is [[1, 1], [-1, 1]], whose eigenvalues are 1 + i and 1 - i.
// FSlightlyNegative has the eigenvalue -0.001, which is still too far below zero to pass. The last
// row asks for 200000 * 1000 / 0.0001 = 2e12 samples, while 32 bits count up to 4294967295.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartCheckTest,
    ::testing::Values(
        CheckCase{"RZero", 0, {{ids::R, "0"}}, kR},
        CheckCase{"RNegative", 0, {{ids::R, "-1"}}, kR},
        CheckCase{"RText", 0, {{ids::R, "abc"}}, kR},
        CheckCase{"RBeforeQ", 0, {{ids::R, "0"}, {ids::Q12, "2"}, {ids::Q11, "1"}}, kR},
        CheckCase{"QIndefinite", 0, {{ids::Q11, "1"}, {ids::Q12, "2"}, {ids::Q22, "1"}}, kQ},
        CheckCase{"FComplexEigenvalues", 0, {{ids::F11, "1"}, {ids::F12, "1"}, {ids::F21, "-1"}, {ids::F22, "1"}}, kF},
        CheckCase{"FSlightlyNegative", 0, {{ids::F11, "1"}, {ids::F22, "-0.001"}}, kF},
        CheckCase{"QBeforeF", 0, {{ids::Q12, "2"}, {ids::Q11, "1"}, {ids::Q22, "1"}, {ids::F22, "-1"}}, kQ},
        CheckCase{"OutputQNegative", 1, {{ids::Q11, "-1"}}, kQneg},
        CheckCase{"TrackingFNegative", 2, {{ids::F11, "-0.5"}}, kFneg},
        CheckCase{"OutputQBeforeF", 1, {{ids::Q11, "-1"}, {ids::F11, "-1"}}, kQneg},
        // A number too large for a double names its field.
        CheckCase{"InfiniteField", 0, {{ids::A22, "1e999"}}, "Wartość pola A22 jest poza zakresem"},
        // A buffer that cannot be counted in 32 bits.
        CheckCase{"CapacityBeyond32Bits", 0, {{ids::Tk, "0.0001"}, {ids::Tr, "1000"}},
                  "Tr jest za duże w stosunku do Tk: za dużo próbek"}),
    [](const auto& info) { return info.param.name; });

// A second window in English lives beside the fixture's Polish one, so a language kept in one
// shared place would show in one of the two.
TEST_F(RunTest, InEnglishARefusalAndTheButtonsComeFromTheCatalogue) {
  headless::HeadlessWindow english(Language::English());
  english.form.Type(ids::R, "0");
  english.StartRun();
  // R is corrected before A22 is spoilt, so the second Start gets past the check of R. The
  // messages of this window add up, hence the indexes 0 and 1 below.
  english.form.Type(ids::R, "1");
  english.form.Type(ids::A22, "1e999");
  english.StartRun();
  // The labels come in the order Yes, No although No is the default: the default does not change
  // their order.
  const std::vector<ui::ButtonLabel> buttons = ui::ButtonLabels(ui::MessageButtons::YesNoDefaultNo, Language::English());
  ASSERT_EQ(english.backend.messages.size(), 2u);
  EXPECT_EQ(english.backend.messages[0].text, "R should be positive");
  EXPECT_EQ(english.backend.messages[1].text, "The value of the field A22 is out of range");
  ASSERT_EQ(buttons.size(), 2u);
  EXPECT_EQ(buttons[0].text, "Yes");
  EXPECT_EQ(buttons[1].text, "No");
  EXPECT_EQ(ui::ButtonLabels(ui::MessageButtons::YesNo, Language())[0].text, "Tak");
  // A Polish window beside it stays Polish.
  form.Type(ids::A22, "1e999");
  window.StartRun();
  ASSERT_EQ(backend.messages.size(), 1u);
  EXPECT_EQ(backend.messages[0].text, "Wartość pola A22 jest poza zakresem");
}

// In mode 0 this Q, with 0 in the corner and 5 beside it, and this F with its -7 would be refused.
// Mode 1 looks at Q11 and F11 alone, and both are 0, which passes because these two may be zero
// but not negative.
TEST_F(RunTest, WeightsThatOtherModesIgnoreDoNotMatter) {
  form.Choose(ids::ModeList, 1);
  Type({{ids::Q11, "0"}, {ids::F11, "0"}, {ids::Q12, "5"}, {ids::F22, "-7"}, {ids::Tk, "0.1"}, {ids::Tr, "0.1"}});
  window.StartRun();
  EXPECT_TRUE(backend.messages.empty());
  EXPECT_TRUE(dlg.Scheduler().IsRunning());
}

TEST_F(RunTest, RefusedStartLeavesTheLastRunAsItWas) {
  Type({{ids::Tk, "0.1"}, {ids::Tr, "0.1"}});
  window.StartRun();
  ASSERT_GE(RunToEnd(), 0);
  const std::string status = Status();
  const std::uint32_t samples = State().sampleCount;
  // The sample and the Riccati entry are copied, not referred to, so that they can be compared
  // with what the engine holds after the refusals.
  const SampleRecord last = State().samples[samples - 1];
  const double h = dlg.Engine().Problem().h;
  const RiccatiEntry p0 = dlg.Engine().Riccati()[0];

  // The two refusals come from different places: R = 0 fails a check of the values, and Tr = 1e9
  // with Tk = 0.1 asks for 2e15 samples, more than 32 bits count. Neither may touch the results of
  // the last run.
  for (const auto& [id, text] : {std::pair{ids::R, "0"}, std::pair{ids::Tr, "1e9"}}) {
    form.Type(id, text);
    window.StartRun();
    EXPECT_FALSE(dlg.Scheduler().IsRunning());
    EXPECT_EQ(Status(), status);
    EXPECT_EQ(State().sampleCount, samples);
    // The bytes are compared, so the old buffer must still be there with its contents unchanged,
    // and not merely hold close values.
    EXPECT_EQ(std::memcmp(&State().samples[samples - 1], &last, sizeof last), 0);
    EXPECT_EQ(dlg.Engine().Problem().h, h);
    EXPECT_EQ(std::memcmp(&dlg.Engine().Riccati()[0], &p0, sizeof p0), 0);
    // The curve index shows that a refused Start opens no new curve; otherwise each refusal would
    // use up one of the sixteen.
    EXPECT_EQ(dlg.Plots().Plot(ids::PlotU).Curves().CurrentCurve(), 0);
    EXPECT_TRUE(form.Enabled(ids::Start));
    // Both fields are put right after each pass, so the next refusal has one cause and the Start
    // after the loop has none.
    form.Type(ids::R, "0.5");
    form.Type(ids::Tr, "0.1");
  }
  EXPECT_EQ(backend.messages.size(), 2u);

  // Corrected, Start runs again on new curves.
  window.StartRun();
  EXPECT_TRUE(dlg.Scheduler().IsRunning());
  EXPECT_EQ(dlg.Plots().Plot(ids::PlotU).Curves().CurrentCurve(), 1);
}

#if !defined(__SANITIZE_ADDRESS__)
// The count is 200000 * 21 / 0.001 = 4.2e9, just under the 4294967296 where the 32-bit check would
// refuse it with another message. The test is left out under AddressSanitizer, whose allocator by
// default ends the program on a request it cannot meet.
TEST_F(RunTest, SampleBufferThatCannotBeObtainedRefusesStart) {
  // About 4e9 samples of 24 bytes: far beyond any memory this runs on.
  Type({{ids::Tk, "0.001"}, {ids::Tr, "21"}});
  window.StartRun();
  EXPECT_EQ(LastMessage(), "Brak pamięci na próbki: Tr jest za duże w stosunku do Tk");
  EXPECT_FALSE(dlg.Scheduler().IsRunning());
  EXPECT_EQ(State().samples, nullptr);
}
#endif

// A buffer is refused up front when it would take more than the limit, before any
// memory is asked for: the machine would otherwise head for swapping or the OOM killer.
struct MemoryCase {
  const char* tk;
  const char* tr;
  // The limit is in bytes and is compared with the size of the whole buffer, not with a count of
  // samples.
  std::uint64_t limit;
  bool starts;
};

class SampleMemoryTest : public RunTest, public ::testing::WithParamInterface<MemoryCase> {};

TEST_P(SampleMemoryTest, ABufferBeyondTheLimitRefusesStart) {
  Type({{ids::Tk, GetParam().tk}, {ids::Tr, GetParam().tr}});
  // The limit has to be set before Start, which is where the size of the buffer is compared with
  // it.
  dlg.Run().SetSampleMemoryLimit(GetParam().limit);
  window.StartRun();
  EXPECT_EQ(dlg.Scheduler().IsRunning(), GetParam().starts);
  if (GetParam().starts) {
    EXPECT_TRUE(backend.messages.empty());
  } else {
    EXPECT_EQ(LastMessage(), "Brak pamięci na próbki: Tr jest za duże w stosunku do Tk");
    // The pointer is still null, so the refusal left no buffer behind.
    EXPECT_EQ(State().samples, nullptr);
  }
}

// The first two rows show that the limit itself is allowed: 200000 * 24 is exactly 4,800,000 bytes
// and starts, while a limit one byte lower refuses.
INSTANTIATE_TEST_SUITE_P(
    Cases, SampleMemoryTest,
    ::testing::Values(
        // 200,000 samples of 24 bytes: 4.8 MB.
        MemoryCase{"5", "5", 4'800'000, true}, MemoryCase{"5", "5", 4'799'999, false},
        // 400,000,000 samples, 8.9 GiB, where the limit is half of an 8 GiB machine.
        MemoryCase{"1", "2000", 4ull << 30, false}));

TEST_F(RunTest, ByDefaultABufferBeyondHalfThePhysicalMemoryIsRefused) {
  const std::uint64_t memory = io::PhysicalMemoryBytes();
  // Samples for about 0.6 of the memory, a count that still fits in 32 bits.
  const double samples = 0.6 * static_cast<double>(memory) / sizeof(SampleRecord);
  // The test is skipped where the memory is not known, and where the count would come near 2^32,
  // because the refusal would then carry the message of the 32-bit check.
  if (memory == 0 || samples >= 4e9) GTEST_SKIP() << "memory " << memory;
  // With Tk = 1 a run takes 200000 samples for each unit of Tr, so dividing by 200000 gives the Tr
  // to type. On a machine of 16 GiB that is about 429,500,000 samples and a Tr of about 2147.
  Type({{ids::Tk, "1"}, {ids::Tr, FormatShortest(samples / 200000).c_str()}});
  window.StartRun();
  EXPECT_FALSE(dlg.Scheduler().IsRunning());
  EXPECT_EQ(LastMessage(), "Brak pamięci na próbki: Tr jest za duże w stosunku do Tk");
}

TEST_F(RunTest, PauseFreezesTheRunAndResumesIt) {
  window.StartRun();
  // One tick moves the time off 0, so a pause that wrongly reset the run would be seen.
  backend.FireTimer(ids::RunTimer);
  form.Click(ids::Pause);
  EXPECT_TRUE(form.Checked(ids::Pause));
  EXPECT_FALSE(backend.IsTimerRunning(ids::RunTimer));
  const double t = State().t, x1 = State().x1;
  dlg.OnTimer(ids::RunTimer);  // an expiry already queued changes nothing
  EXPECT_EQ(State().t, t);
  // The same button resumes the run. Resuming starts the timer again but does not advance the
  // state; that waits for the next tick.
  form.Click(ids::Pause);
  EXPECT_TRUE(backend.IsTimerRunning(ids::RunTimer));
  EXPECT_EQ(State().x1, x1);
  backend.FireTimer(ids::RunTimer);
  EXPECT_GT(State().t, t);
}

TEST_F(RunTest, StopKeepsEverythingAndStartBeginsAFreshRun) {
  window.StartRun();
  backend.FireTimer(ids::RunTimer);
  const std::string status = Status();
  const double t = State().t;
  // Stop is pressed while the run is paused, so the paused state is still set when the next Start
  // comes and has to be cleared by it.
  form.Click(ids::Pause);
  form.Click(ids::Stop);
  EXPECT_TRUE(form.Enabled(ids::Start));
  EXPECT_FALSE(form.Enabled(ids::Pause));
  EXPECT_EQ(Status(), status);
  EXPECT_EQ(State().t, t);
  // J is set when a run ends by itself. This one was stopped, so the index still holds its first
  // value, 0.
  EXPECT_EQ(State().performanceIndex, 0);

  // A Start after Stop during a pause runs unpaused, with the mark cleared.
  window.StartRun();
  EXPECT_FALSE(State().paused);
  EXPECT_FALSE(form.Checked(ids::Pause));
  EXPECT_TRUE(backend.IsTimerRunning(ids::RunTimer));
  EXPECT_EQ(State().t, 0);
  EXPECT_EQ(dlg.Plots().Plot(ids::PlotX1).Curves().CurrentCurve(), 1);
  // The new curve holds just its starting point, so the stopped curve has that one point and 19
  // more from its single tick.
  EXPECT_EQ(dlg.Plots().Plot(ids::PlotX1).Curves().Curve(0).size(), Points(ids::PlotX1) + 19);
}

// Start resets the time but not J, so the status line shows the last finished run's J beside
// t=0.0000 until the new run ends.
TEST_F(RunTest, NewRunShowsThePreviousJUntilItEnds) {
  Type({{ids::Tk, "0.1"}, {ids::Tr, "0.1"}});
  window.StartRun();
  RunToEnd();
  const double j = State().performanceIndex;
  ASSERT_GT(j, 0);
  window.StartRun();
  EXPECT_EQ(State().performanceIndex, j);
  EXPECT_EQ(Status(), "\t\tt=0.0000\t\tJ(u)=" + FormatG(j));
}

TEST_F(RunTest, ModeListIsLockedWhileARunGoes) {
  EXPECT_TRUE(form.Enabled(ids::ModeList));
  window.StartRun();
  EXPECT_FALSE(form.Enabled(ids::ModeList));
  // The choice is made on a disabled list and must not get through, because the mode decides the
  // problem the run is solving.
  form.Choose(ids::ModeList, 2);
  EXPECT_EQ(dlg.Mode(), RegulatorMode::StateStabilization);
  form.Click(ids::Stop);
  EXPECT_TRUE(form.Enabled(ids::ModeList));
}

// The capacity is 200000 * 0.025 / 5 = 1000 samples. Feeding at every second of the 999 intervals
// gives 499 points, and the point drawn at Start makes 500.
TEST_F(RunTest, FeedSendsPeaksEveryWindow) {
  // Capacity below 2000: the window limit is 0, so every second interval feeds.
  Type({{ids::Tk, "5"}, {ids::Tr, "0.025"}});
  window.StartRun();
  RunToEnd();
  // 999 intervals (time reaches Tr one interval early): a feed at every second.
  EXPECT_EQ(State().sampleCount, 999u);
  EXPECT_EQ(Points(ids::PlotU), 1u + 499u);
}

TEST_F(RunTest, StatusLineCarriesTheCursorReadout) {
  dlg.Status().SetCursorReadout("(1.5000, -0.2500)");
  EXPECT_EQ(Status(), "(1.5000, -0.2500)\t\tt=0.0000\t\tJ(u)=0");
}

// Start asks each full plot whether to clear it and goes on from the answer, so the questions form
// a chain and the run begins at its end.
TEST_F(RunTest, FullPlotsAnsweredLaterHoldTheRunUntilTheLastAnswer) {
  // Every plot on its sixteenth curve; the plot top left holds a point there.
  for (int id : PlotPanel::PlotIds) {
    while (dlg.Plots().Plot(id).Curves().CurrentCurve() < Wykres::MaxCurves - 1) dlg.Plots().Plot(id).NewCurve();
    // The host now keeps the callback of a question in a queue and does not answer at once, which
    // lets the test look at the window between two answers.
    backend.PlotHostOf(id).deferAnswers = true;
  }
  // This point tells a curve that goes on from one that was cleared: after a No it is still there
  // beside the new starting point, which makes the 2 points counted at the end.
  dlg.Plots().Plot(ids::PlotX1).AddPoint(1, 1, false);
  window.StartRun();

  // One question at a time, plot after plot; nothing runs before the last answer.
  const ui::MessageResult answers[] = {ui::MessageResult::Yes,
                                             ui::MessageResult::Yes,
                                             ui::MessageResult::No,
                                             ui::MessageResult::Yes};
  for (std::size_t i = 0; i < PlotPanel::PlotIds.size(); ++i) {
    // At question i the host of plot i alone has an answer waiting. Start stays enabled meanwhile,
    // since no run has begun.
    for (std::size_t j = 0; j < PlotPanel::PlotIds.size(); ++j)
      EXPECT_EQ(backend.PlotHostOf(PlotPanel::PlotIds[j]).pendingAnswers.size(), i == j ? 1u : 0u)
          << "question " << i << ", plot " << j;
    EXPECT_FALSE(dlg.Scheduler().IsRunning());
    EXPECT_FALSE(backend.IsTimerRunning(ids::RunTimer));
    EXPECT_TRUE(StartEnabled());
    headless::HeadlessPlotHost& host = backend.PlotHostOf(PlotPanel::PlotIds[i]);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, "Za dużo wykresów (Max=16)!\nWyczyścić ?");
    // The callback is taken out of the queue before it is called, because the call itself puts the
    // next question or, after the last answer, begins the run.
    const auto answer = std::move(host.pendingAnswers.front());
    host.pendingAnswers.pop_front();
    answer(answers[i]);
  }
  EXPECT_TRUE(dlg.Scheduler().IsRunning());
  EXPECT_TRUE(backend.IsTimerRunning(ids::RunTimer));
  EXPECT_FALSE(StartEnabled());
  // Yes cleared and began again at the first slot; No went on in the sixteenth.
  EXPECT_EQ(dlg.Plots().Plot(ids::PlotPhaseOrOutput).Curves().CurrentCurve(), 0);
  EXPECT_EQ(dlg.Plots().Plot(ids::PlotX1).Curves().CurrentCurve(), Wykres::MaxCurves - 1);
  EXPECT_EQ(Points(ids::PlotX1), 2u);
  EXPECT_EQ(Points(ids::PlotU), 1u);
}

// The window's boxes answered at once, as the desktop's modal boxes are, or later,
// as a page's are: the program does the same either way.
class AnswerTimingTest : public DlgFixture, public ::testing::WithParamInterface<bool> {
 protected:
  // The parameter is true for answers that come later and false for answers at once. It is set in
  // the constructor, before the test body can open a box.
  AnswerTimingTest() { backend.deferAnswers = GetParam(); }
  // The boxes waiting are answered now (nothing waits when answers come at once).
  void AnswerLater(std::size_t waiting) {
    // AnswerPending returns how many boxes it answered. Where answers come at once, that has to be
    // 0 whatever number the test passes.
    EXPECT_EQ(backend.AnswerPending(), GetParam() ? static_cast<int>(waiting) : 0);
  }
};

TEST_P(AnswerTimingTest, EscapeClosesAtOnceOverEmptyPlotsAndAfterAYesOverACurve) {
  int closes = 0;
  // The window does not close itself: it calls the function it is given, so counting the calls
  // tells whether it would have closed.
  dlg.OnEscape([&] { ++closes; });
  EXPECT_EQ(closes, 1);
  EXPECT_TRUE(backend.messages.empty());

  // A single point is enough to make the plots count as not saved, and from then on Escape has to
  // ask.
  dlg.Plots().Plot(ids::PlotU).NewCurve();
  dlg.Plots().Plot(ids::PlotU).AddPoint(0, 1, false);
  // The middle case gives no answer, so the box takes its default button. That is No, and the
  // window stays open.
  const struct {
    std::optional<ui::MessageResult> answer;  // none: the default button
    int closes;
  } cases[] = {{ui::MessageResult::No, 0}, {std::nullopt, 0}, {ui::MessageResult::Yes, 1}};
  for (const auto& c : cases) {
    if (c.answer) backend.answers = {*c.answer};
    // The count is kept before Escape, because where answers come at once the close may already
    // have happened when OnEscape returns.
    const int before = closes;
    dlg.OnEscape([&] { ++closes; });
    if (GetParam()) {
      EXPECT_EQ(closes, before) << "closed before the answer";
    }
    AnswerLater(1);
    EXPECT_EQ(closes, before + c.closes);
    EXPECT_EQ(backend.messages.back().text, "Zakończyć program? Wykresy nie zostały zapisane.");
    EXPECT_EQ(backend.messages.back().buttons, ui::MessageButtons::YesNoDefaultNo);
  }
}

TEST_P(AnswerTimingTest, ARefusalIsShownAndNothingWaitsForItsOk) {
  form.Type(ids::R, "0");
  window.StartRun();
  EXPECT_FALSE(dlg.Scheduler().IsRunning());
  EXPECT_EQ(LastMessage(), "R powinno być dodatnie");
  // Corrected, Start runs though the box has not been closed yet.
  form.Type(ids::R, "1");
  form.Type(ids::Tk, "0.1");
  form.Type(ids::Tr, "0.1");
  // The refusal's box is still open in the deferred case. Start must not depend on its answer, or
  // the window would be stuck behind a plain notice.
  window.StartRun();
  EXPECT_TRUE(dlg.Scheduler().IsRunning());
  // One box waits, the refusal from before; the accepted Start has added none. Closing it now must
  // not disturb the run, which still reaches its end below.
  AnswerLater(1);
  EXPECT_GE(RunToEnd(), 0);
}

INSTANTIATE_TEST_SUITE_P(Answers, AnswerTimingTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Later" : "AtOnce"; });

TEST_F(RunTest, ClosingDuringARunStopsTheTimer) {
  window.StartRun();
  // After the window is destroyed a timer message may still arrive. The handler must ignore it, so
  // the time stays at 0.
  dlg.OnDestroy();
  EXPECT_FALSE(backend.IsTimerRunning(ids::RunTimer));
  dlg.OnTimer(ids::RunTimer);
  EXPECT_EQ(State().t, 0);
}

}  // namespace
}  // namespace ostrel
