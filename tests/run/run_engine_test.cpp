// The run engine on its own, without a form: Begin, ticks whole and in slices,
// each disturbance, End and J(u).

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "../regulator/regulator_fixtures.hpp"
#include "regulator/zfun.hpp"
#include "run/run_engine.hpp"
#include "text/number.hpp"

namespace ostrel {
namespace {

struct FeedLog : RunSink {
  struct Point {
    double t, x1, x2, u;
  };
  void OnFeed(double t, double x1, double x2, double u) override { points.push_back({t, x1, x2, u}); }
  std::vector<Point> points;
};

// The initial problem as Start derives it.
RegulatorProblem Started(RegulatorMode mode = RegulatorMode::StateStabilization) {
  RegulatorProblem p = testing::InitialProblem(mode);
  p.intervalsPerTick = static_cast<std::int32_t>(10000 / p.Tk);
  p.sampleCapacity = static_cast<std::uint32_t>(200000 * p.Tr / p.Tk);
  return p;
}

void Begin(RunEngine& engine, const RegulatorProblem& p, const ZFun* reference = nullptr) {
  engine.Begin(p, RunEngine::AllocateSamples(p.sampleCapacity), reference);
}

// Ticks to the end in slices of the given sizes, cycled (0: whole ticks).
int RunToEnd(RunEngine& engine, RunSink& sink, const TickInputs& inputs,
             const std::vector<std::int64_t>& slices = {0}) {
  std::size_t next = 0;
  for (int ticks = 1; ticks < 100000; ++ticks) {
    engine.BeginTick(inputs);
    TickStatus status = TickStatus::Unfinished;
    while (status == TickStatus::Unfinished) {
      const std::int64_t slice = slices[next++ % slices.size()];
      status = engine.WorkTick(slice == 0 ? INT64_MAX : slice, sink);
    }
    if (status == TickStatus::RunEnded) return ticks;
  }
  return -1;
}

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(RunEngine, BeginSolvesTheTablesAndStartsAtX0) {
  RunEngine engine;
  const RegulatorProblem p = Started();
  Begin(engine, p);
  const RunState& s = engine.State();
  EXPECT_EQ(s.x1, 0);
  EXPECT_EQ(s.x2, -2);
  EXPECT_EQ(s.t, 0);
  EXPECT_EQ(s.sampleCount, 0u);
  ASSERT_EQ(engine.Riccati().size(), static_cast<std::size_t>(GridIntervals));
  // The last entry lies one interval before Tk, close to P(Tk) = F.
  EXPECT_NEAR(engine.Riccati().back().p11, p.F11, 1e-3);
  EXPECT_NEAR(engine.Riccati().back().p22, p.F22, 1e-2);
  EXPECT_EQ(engine.Problem().h, p.h);
}

TEST(RunEngine, DefaultRunEndsWithTheKnownPerformanceIndex) {
  RunEngine engine;
  Begin(engine, Started());
  FeedLog feed;
  const int ticks = RunToEnd(engine, feed, {});
  engine.End(nullptr);
  EXPECT_EQ(ticks, 101);
  EXPECT_EQ(engine.State().sampleCount, 200000u);
  EXPECT_EQ(FormatG(engine.PerformanceIndex()), "0.413059");
  // About 2000 points: one every feed window of 100 samples and one more.
  EXPECT_EQ(feed.points.size(), 1960u);
}

// A tick worked in slices gives the same bits as whole ticks, random draws and all.
TEST(RunEngine, SlicedTicksAreBitIdentical) {
  Z_asinbtc z;
  z.a = 5, z.b = 2;
  for (RegulatorMode mode : {RegulatorMode::StateStabilization, RegulatorMode::Tracking}) {
    SCOPED_TRACE(static_cast<int>(mode));
    RegulatorProblem p = Started(mode);
    p.Tr = 1;
    p.sampleCapacity = static_cast<std::uint32_t>(200000 * p.Tr / p.Tk);
    const TickInputs inputs{true, true, 2.5};
    RunEngine whole(7), sliced(7);
    Begin(whole, p, &z);
    Begin(sliced, p, &z);
    FeedLog wholeFeed, slicedFeed;
    const int wholeTicks = RunToEnd(whole, wholeFeed, inputs);
    const int slicedTicks = RunToEnd(sliced, slicedFeed, inputs, {1, 7, 333, 1999});
    whole.End(&z);
    sliced.End(&z);
    EXPECT_EQ(wholeTicks, slicedTicks);
    ASSERT_EQ(whole.State().sampleCount, sliced.State().sampleCount);
    bool same = true;
    for (std::uint32_t i = 0; i < whole.State().sampleCount && same; ++i) {
      const SampleRecord& a = whole.State().samples[i];
      const SampleRecord& b = sliced.State().samples[i];
      same = SameBits(a.x1, b.x1) && SameBits(a.x2, b.x2) && SameBits(a.u, b.u);
    }
    EXPECT_TRUE(same);
    EXPECT_TRUE(SameBits(whole.PerformanceIndex(), sliced.PerformanceIndex()));
    EXPECT_EQ(wholeFeed.points.size(), slicedFeed.points.size());
  }
}

TEST(RunEngine, ControlDisturbances) {
  RunEngine engine;
  RegulatorProblem p = Started();
  p.intervalsPerTick = 1;
  Begin(engine, p);
  FeedLog feed;

  // An impulse: amplitude / h for exactly one grid interval.
  engine.DiracU(0.5);
  EXPECT_EQ(engine.State().uDisturbance, 0.5 / p.h);
  engine.Tick({}, feed);
  EXPECT_EQ(engine.State().uDisturbance, 0);

  // A step stays until it is switched off, and then ends.
  engine.StepU(true, -1.5);
  engine.Tick({}, feed);
  engine.Tick({}, feed);
  EXPECT_EQ(engine.State().uDisturbance, -1.5);
  engine.StepU(false, -1.5);
  EXPECT_EQ(engine.State().uDisturbance, 0);

  // Random terms: a new one each tick, within a hundredth of the amplitude; off ends it.
  const TickInputs random{false, true, 3};
  double previous = 0;
  int changes = 0;
  for (int i = 0; i < 20; ++i) {
    engine.Tick(random, feed);
    EXPECT_LE(std::abs(engine.State().uDisturbance), 0.03 * (16384.0 / 16383));
    changes += engine.State().uDisturbance != previous;
    previous = engine.State().uDisturbance;
  }
  EXPECT_GT(changes, 15);
  engine.RandomU(true);
  EXPECT_EQ(engine.State().uDisturbance, previous);
  engine.RandomU(false);
  EXPECT_EQ(engine.State().uDisturbance, 0);
}

// A random jump is the draw's distance from 16383 times a x 0.01 / 16383, worked
// left to right: for some amplitudes a x (0.01 / 16383) differs in the last bit.
TEST(RunEngine, RandomJumpsScaleTheAmplitudeLeftToRight) {
  for (double a : {3.0, 1.5, -7.0, 100.0}) {
    SCOPED_TRACE(a);
    RunEngine engine(11);
    const RegulatorProblem p = Started();
    Begin(engine, p);
    engine.BeginTick({true, true, a});
    RandomSource draws(11);
    const double step = a * 0.01 / 16383;
    const int r1 = draws.Next(), r2 = draws.Next(), r3 = draws.Next();
    EXPECT_TRUE(SameBits(engine.State().x1, p.X01 + (r1 - 16383) * step));
    EXPECT_TRUE(SameBits(engine.State().x2, p.X02 + (r2 - 16383) * step));
    EXPECT_TRUE(SameBits(engine.State().uDisturbance, (r3 - 16383) * step));
  }
}

TEST(RunEngine, StateDisturbances) {
  RunEngine engine;
  RegulatorProblem p = Started();
  p.intervalsPerTick = 1;
  Begin(engine, p);
  FeedLog feed;

  // A step moves both states at once, and back when switched off.
  engine.StepX(true, 0.25);
  EXPECT_EQ(engine.State().x1, 0.25);
  EXPECT_EQ(engine.State().x2, -1.75);
  engine.StepX(false, 0.25);
  EXPECT_EQ(engine.State().x1, 0);
  EXPECT_EQ(engine.State().x2, -2);

  // Impulses given before the interval ends add up; the offset is taken back
  // after that interval, so only its effect on the run remains.
  engine.DiracX(1e-5);
  engine.DiracX(1e-5);
  const double d = 2 * (1e-5 / p.h);
  EXPECT_DOUBLE_EQ(engine.State().x1, d);
  EXPECT_EQ(engine.State().xImpulse, 1e-5 / p.h + 1e-5 / p.h);
  engine.Tick({}, feed);
  EXPECT_EQ(engine.State().xImpulse, 0);
  const SampleRecord& first = engine.State().samples[0];
  EXPECT_NEAR(engine.State().x1, first.x1 - d, 1e-12);
  EXPECT_NEAR(engine.State().x2, first.x2 - d, 1e-12);
}

// J(u) is computed by End over the recorded samples only.
TEST(RunEngine, EndComputesJOverTheSamples) {
  RunEngine engine;
  RegulatorProblem p = Started(RegulatorMode::OutputStabilization);
  p.Tr = 0.5;
  p.sampleCapacity = static_cast<std::uint32_t>(200000 * p.Tr / p.Tk);
  Begin(engine, p);
  FeedLog feed;
  RunToEnd(engine, feed, {});
  engine.End(nullptr);

  const RunState& s = engine.State();
  double sum = 0, y = 0;
  for (std::uint32_t i = 0; i < s.sampleCount; ++i) {
    y = p.C1 * s.samples[i].x1 + p.C2 * s.samples[i].x2;
    sum += p.Q11 * y * y + p.R * s.samples[i].u * s.samples[i].u;
  }
  EXPECT_NEAR(engine.PerformanceIndex(), p.F11 * y * y + p.h * sum, 1e-9 * (1 + sum));
  // In the output modes the walk leaves t at h per sample read.
  EXPECT_NEAR(s.t, s.sampleCount * p.h, 1e-9);
}

}  // namespace
}  // namespace ostrel
