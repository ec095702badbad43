// The run engine on its own, without a form: a default run from Start (its
// Riccati sweep) through every tick to J(u), and one tick; Start alone in each
// mode, with the analysis of the regulator it now includes, beside what Start did
// before that (the sweeps alone), so that the two can be set side by side within
// one run of the machine.
//
//   BM_EngineStart/<mode>          RunEngine::Begin (0 state, 1 output, 2 tracking)
//   BM_StartWithoutAnalysis/<mode> the tables and sample buffer of Begin, the sweeps
//                                  without the cost scalar, no analysis

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "regulator/problem.hpp"
#include "regulator/sweeps.hpp"
#include "regulator/zfun.hpp"
#include "run/run_engine.hpp"

#include "initial_problem.hpp"

namespace {

using namespace ostrel;
using bench::InitialProblem;

struct NullSink final : RunSink {
  void OnFeed(double t, double x1, double x2, double u) override { sum += t + x1 + x2 + u; }
  double sum = 0;
};

void BM_EngineStartToJ(benchmark::State& state) {
  const RegulatorProblem p = InitialProblem();
  NullSink sink;
  for (auto _ : state) {
    RunEngine engine;
    engine.Begin(p, RunEngine::AllocateSamples(p.sampleCapacity), nullptr);
    while (engine.Tick({}, sink) != TickStatus::RunEnded) {
    }
    engine.End(nullptr);
    benchmark::DoNotOptimize(engine.PerformanceIndex());
  }
}
BENCHMARK(BM_EngineStartToJ)->Unit(benchmark::kMillisecond);

void BM_EngineTick(benchmark::State& state) {
  const RegulatorProblem p = InitialProblem();
  NullSink sink;
  RunEngine engine;
  engine.Begin(p, RunEngine::AllocateSamples(p.sampleCapacity), nullptr);
  for (auto _ : state) {
    if (engine.State().t > 4.9) {
      state.PauseTiming();
      engine.Begin(p, RunEngine::AllocateSamples(p.sampleCapacity), nullptr);
      state.ResumeTiming();
    }
    engine.Tick({}, sink);
  }
}
BENCHMARK(BM_EngineTick)->Unit(benchmark::kMillisecond);

// The form's initial reference, z(t) = 5 sin(2t).
std::unique_ptr<ZFun> Reference() {
  std::unique_ptr<ZFun> z = MakeReferenceFunction(1);
  z->a = 5, z->b = 2, z->c = 0;
  return z;
}

void BM_EngineStart(benchmark::State& state) {
  const RegulatorProblem p = InitialProblem(static_cast<RegulatorMode>(state.range(0)));
  const std::unique_ptr<ZFun> z = Reference();
  // One engine for every Start, as the main window keeps one.
  RunEngine engine;
  for (auto _ : state) {
    engine.Begin(p, RunEngine::AllocateSamples(p.sampleCapacity), z.get());
    benchmark::DoNotOptimize(engine.Analysis().predictedJ);
  }
}
BENCHMARK(BM_EngineStart)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StartWithoutAnalysis(benchmark::State& state) {
  const RegulatorProblem p = InitialProblem(static_cast<RegulatorMode>(state.range(0)));
  const std::unique_ptr<ZFun> z = Reference();
  RiccatiTable riccati;
  TrackingTable tracking;
  for (auto _ : state) {
    riccati.resize(GridIntervals);
    if (p.mode == RegulatorMode::Tracking) {
      tracking.resize(GridIntervals);
      SolveRiccatiAndTracking(p, *z, riccati, tracking);
    } else {
      SolveRiccati(p, riccati);
    }
    std::unique_ptr<SampleRecord[]> samples = RunEngine::AllocateSamples(p.sampleCapacity);
    benchmark::DoNotOptimize(samples.get());
    benchmark::DoNotOptimize(riccati.front());
  }
}
BENCHMARK(BM_StartWithoutAnalysis)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
