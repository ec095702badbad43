// The sweeps of a Start worked a little at a time, on the caller's thread or on
// threads of their own: the tables, the analysis and the run's first state are
// those of the sweeps worked in one piece, bit for bit, and until they are
// finished the last run stays as it was.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <memory>

#include "../regulator/regulator_fixtures.hpp"
#include "regulator/zfun.hpp"
#include "run/run_engine.hpp"

namespace ostrel {
namespace {

using namespace std::chrono_literals;

// Compares the object representation, not the values: 0.0 and -0.0 differ here though == calls
// them equal, and a NaN matches a NaN of the same bits. T must have no padding, whose bytes are
// unspecified.
template <class T>
bool SameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// The sizes are compared first, so memcmp runs only over tables of equal length and can't read
// past the shorter one.
template <class Table>
bool SameTable(const Table& a, const Table& b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(*a.data())) == 0;
}

// The initial problem has Tk = 5, so 2000 intervals per tick is 10000 / Tk. The tests that later
// change Tk must set h again themselves.
RegulatorProblem Started(RegulatorMode mode) {
  RegulatorProblem p = testing::InitialProblem(mode);
  p.X01 = 0.5;  // x0 enters the predicted cost
  p.intervalsPerTick = 2000;
  p.sampleCapacity = 200000;
  return p;
}

// Gives the caller an object of its own on each call, always with the same coefficients, so one
// can be edited or destroyed while another still holds the original values.
std::unique_ptr<ZFun> Reference() {
  std::unique_ptr<ZFun> z = MakeReferenceFunction(2);
  z->a = 1, z->b = 2, z->c = 0.5;
  return z;
}

// Works a preparation to its end, one call at a time; gives the calls made.
int Finish(RunEngine& engine, std::chrono::nanoseconds budget) {
  // Counts from 1 because the call that returns true ends the loop without passing through its
  // body. A preparation must be under way: WorkPreparation returns false after an abandoned one,
  // and this loop would not end.
  int calls = 1;
  while (!engine.WorkPreparation(budget)) ++calls;
  return calls;
}

// Expects an engine whose first and only start was the preparation, since Starts() must be 1; an
// engine used before would fail here even with the right tables.
void ExpectSameRun(const RunEngine& prepared, const RunEngine& begun) {
  EXPECT_TRUE(SameTable(prepared.Riccati(), begun.Riccati()));
  // The feed-forward table belongs to tracking alone, so the other modes are not compared on it.
  if (begun.Problem().mode == RegulatorMode::Tracking) {
    EXPECT_TRUE(SameTable(prepared.Tracking(), begun.Tracking()));
  }
  const RegulatorAnalysis& a = prepared.Analysis();
  const RegulatorAnalysis& b = begun.Analysis();
  EXPECT_TRUE(SameBits(a.P0, b.P0));
  EXPECT_TRUE(SameBits(a.K0, b.K0));
  EXPECT_TRUE(SameBits(a.predictedJ, b.predictedJ)) << a.predictedJ << " " << b.predictedJ;
  // An ASSERT, so that a path of another length leaves the helper before the loop indexes past its
  // end.
  ASSERT_EQ(a.path.size(), b.path.size());
  for (std::size_t i = 0; i < a.path.size(); ++i) {
    EXPECT_TRUE(SameBits(a.path[i].P, b.path[i].P)) << i;
    EXPECT_TRUE(SameBits(a.path[i].K, b.path[i].K)) << i;
  }
  const RunState& s = prepared.State();
  EXPECT_EQ(s.x1, begun.State().x1);
  EXPECT_EQ(s.x2, begun.State().x2);
  EXPECT_EQ(s.t, 0);
  EXPECT_EQ(s.sampleCount, 0u);
  EXPECT_EQ(prepared.Starts(), 1u);
  EXPECT_FALSE(prepared.Preparing());
}

// One manner of working the sweeps: whose thread does it, and how many grid intervals make a
// slice.
struct Way {
  SweepThreads threads;
  int slice;
};

// One engine begun in a single piece serves as the yardstick for all six ways in a mode; each way
// gets a new engine, as ExpectSameRun requires.
TEST(RunPreparation, EveryModeAndSlicingGivesTheRunOfTheUnslicedSweeps) {
  const std::unique_ptr<ZFun> z = Reference();
  struct ModeCase {
    RegulatorMode mode;
    const ZFun* reference;
  };
  // Tracking appears twice, since a null reference is accepted too and must give the same tables
  // on both routes.
  const ModeCase modes[] = {{RegulatorMode::StateStabilization, nullptr},
                            {RegulatorMode::OutputStabilization, nullptr},
                            {RegulatorMode::Tracking, z.get()},
                            {RegulatorMode::Tracking, nullptr}};
  // Slice 1 puts a border at each grid interval. Neither 7 nor 4096 divides 200000, so those
  // sweeps end on a short slice (200000 = 48 * 4096 + 3392), while GridIntervals takes a sweep in
  // one slice.
  const Way ways[] = {{SweepThreads::Caller, 1},        {SweepThreads::Caller, 7},
                      {SweepThreads::Caller, 4096},     {SweepThreads::Background, 7},
                      {SweepThreads::Background, 4096}, {SweepThreads::Background, GridIntervals}};
  for (const ModeCase& m : modes) {
    const RegulatorProblem p = Started(m.mode);
    RunEngine begun;
    begun.Begin(p, RunEngine::AllocateSamples(p.sampleCapacity), m.reference);
    for (const Way& way : ways) {
      SCOPED_TRACE(::testing::Message() << "mode " << static_cast<int>(m.mode) << (m.reference ? " z" : "")
                                        << ", threads " << static_cast<int>(way.threads) << ", slice "
                                        << way.slice);
      RunEngine prepared;
      prepared.Prepare(p, RunEngine::AllocateSamples(p.sampleCapacity), m.reference, way.threads,
                       way.slice);
      // Holds for background threads as well: the run changes hands in WorkPreparation, not when a
      // thread happens to finish.
      EXPECT_TRUE(prepared.Preparing());
      Finish(prepared, 1h);
      ExpectSameRun(prepared, begun);
    }
  }
}

// A zero budget still makes progress on the caller's thread, one slice per call, which makes the
// number of calls predictable.
TEST(RunPreparation, CallerSlicesWithoutBudgetWorkOneSliceEachWithTheFractionRising) {
  const std::unique_ptr<ZFun> z = Reference();
  const RegulatorProblem p = Started(RegulatorMode::Tracking);
  RunEngine engine;
  engine.Prepare(p, RunEngine::AllocateSamples(p.sampleCapacity), z.get(), SweepThreads::Caller, 4096);
  EXPECT_EQ(engine.PreparedFraction(), 0);
  double last = 0;
  int calls = 0;
  // The finishing call is not counted in the body, hence calls + 1 below: 48 full slices and one
  // of 3392 intervals in each of two sweeps, 98 calls.
  while (!engine.WorkPreparation(0ns)) {
    ++calls;
    EXPECT_GT(engine.PreparedFraction(), last);
    EXPECT_LT(engine.PreparedFraction(), 1);
    last = engine.PreparedFraction();
  }
  // Both sweeps, each ending on a short slice: 2 * ceil(200000 / 4096) slices.
  EXPECT_EQ(calls + 1, 2 * 49);
  EXPECT_EQ(engine.PreparedFraction(), 1);
}

TEST(RunPreparation, TheLastRunStaysUntilTheSweepsAreFinishedOrAbandoned) {
  const std::unique_ptr<ZFun> z = Reference();
  for (SweepThreads threads : {SweepThreads::Caller, SweepThreads::Background}) {
    SCOPED_TRACE(static_cast<int>(threads));
    const RegulatorProblem first = Started(RegulatorMode::StateStabilization);
    RunEngine engine;
    engine.Begin(first, RunEngine::AllocateSamples(first.sampleCapacity), nullptr);
    struct : RunSink {
      void OnFeed(double, double, double, double) override {}
    } sink;
    engine.Tick({}, sink);
    // The table is copied, as are x1 and t, but s is a reference: the checks on s below read the
    // engine's state as it is at that moment.
    const RiccatiTable riccati = engine.Riccati();
    const RunState& s = engine.State();
    const double x1 = s.x1, t = s.t;

    // Another Tk and another mode, so that any early change to the problem or the tables shows. h
    // follows Tk and has to be worked out again.
    RegulatorProblem second = Started(RegulatorMode::Tracking);
    second.Tk = 2;
    second.h = second.Tk / GridIntervals;
    // The abandoned round must come first: it leaves the first run in place for the second round's
    // checks, whereas a finished one replaces Tk = 5 and raises Starts() to 2.
    for (bool abandon : {true, false}) {
      engine.Prepare(second, RunEngine::AllocateSamples(second.sampleCapacity), z.get(), threads, 4096);
      // One slice, or a look at threads just begun: far from done.
      engine.WorkPreparation(0ns);
      ASSERT_TRUE(engine.Preparing());
      // What the window shows meanwhile, the plots, F2 and the status line, is the
      // last run's.
      {
        EXPECT_EQ(engine.Problem().Tk, 5);
        EXPECT_EQ(engine.Problem().mode, RegulatorMode::StateStabilization);
        EXPECT_TRUE(SameTable(engine.Riccati(), riccati));
        EXPECT_EQ(engine.Starts(), 1u);
        // One tick of 2000 intervals has been recorded.
        EXPECT_EQ(s.sampleCount, 2000u);
        EXPECT_EQ(s.x1, x1);
        EXPECT_EQ(s.t, t);
      }
      if (abandon) {
        engine.AbandonPreparation();
        EXPECT_FALSE(engine.Preparing());
        // With nothing under way even an hour's budget reports false, so false alone does not mean
        // that work remains.
        EXPECT_FALSE(engine.WorkPreparation(1h));
        EXPECT_EQ(engine.Starts(), 1u);
        EXPECT_TRUE(SameTable(engine.Riccati(), riccati));
        EXPECT_EQ(s.sampleCount, 2000u);
      } else {
        Finish(engine, 1h);
        EXPECT_EQ(engine.Starts(), 2u);
        EXPECT_EQ(engine.Problem().Tk, 2);
        EXPECT_EQ(s.sampleCount, 0u);
      }
    }
  }
}

// Each Start fills the tables the run before the last one left, whatever came
// between: an abandoned Start, another mode.
TEST(RunPreparation, StartsOneAfterAnotherGiveTheTablesOfTheUnslicedSweeps) {
  const std::unique_ptr<ZFun> z = Reference();
  RunEngine engine;
  // Tracking comes back after other modes, so its table is filled again after runs that had no use
  // for it.
  const RegulatorMode modes[] = {RegulatorMode::Tracking, RegulatorMode::StateStabilization,
                                 RegulatorMode::Tracking, RegulatorMode::OutputStabilization,
                                 RegulatorMode::Tracking};
  for (std::size_t i = 0; i < std::size(modes); ++i) {
    SCOPED_TRACE(i);
    RegulatorProblem p = Started(modes[i]);
    // A different x0 for each start changes the predicted cost, so an analysis left over from an
    // earlier run can't pass for the new one.
    p.X01 = 0.1 * static_cast<double>(i);
    engine.Prepare(p, RunEngine::AllocateSamples(p.sampleCapacity), z.get(), SweepThreads::Caller, 4096);
    // Dropped after a single slice, this start leaves its tables partly filled for the next one to
    // overwrite.
    if (i == 2) {
      engine.WorkPreparation(0ns);
      engine.AbandonPreparation();
      continue;
    }
    Finish(engine, 1h);
    // A new engine has no earlier tables, so its results can't depend on what came before.
    RunEngine begun;
    begun.Begin(p, RunEngine::AllocateSamples(p.sampleCapacity), z.get());
    EXPECT_TRUE(SameTable(engine.Riccati(), begun.Riccati()));
    if (p.mode == RegulatorMode::Tracking) {
      EXPECT_TRUE(SameTable(engine.Tracking(), begun.Tracking()));
    }
    EXPECT_TRUE(SameBits(engine.Analysis().predictedJ, begun.Analysis().predictedJ));
  }
}

// Prepare must take its own copy: the sweeps go on after it returns, and with a pointer to the
// caller's object they would read a = 7 or freed memory. The yardstick is begun from an unedited
// reference.
TEST(RunPreparation, TheReferenceIsCopiedAtPrepare) {
  const std::unique_ptr<ZFun> z = Reference();
  const RegulatorProblem p = Started(RegulatorMode::Tracking);
  RunEngine begun;
  begun.Begin(p, RunEngine::AllocateSamples(p.sampleCapacity), z.get());
  for (SweepThreads threads : {SweepThreads::Caller, SweepThreads::Background}) {
    std::unique_ptr<ZFun> edited = Reference();
    RunEngine prepared;
    prepared.Prepare(p, RunEngine::AllocateSamples(p.sampleCapacity), edited.get(), threads, 4096);
    // The form changes the window's reference, or replaces it, meanwhile.
    edited->a = 7;
    edited.reset();
    Finish(prepared, 1h);
    EXPECT_TRUE(SameTable(prepared.Tracking(), begun.Tracking()));
    EXPECT_TRUE(SameBits(prepared.Analysis().predictedJ, begun.Analysis().predictedJ));
  }
}

}  // namespace
}  // namespace ostrel
