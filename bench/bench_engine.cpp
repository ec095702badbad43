// The run engine on its own, without a form: a default run from Start (its
// Riccati sweep) through every tick to J(u), and one tick.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "regulator/problem.hpp"
#include "run/run_engine.hpp"

namespace {

using namespace ostrel;

struct NullSink final : RunSink {
  void OnFeed(double t, double x1, double x2, double u) override { sum += t + x1 + x2 + u; }
  double sum = 0;
};

// The problem of the form's initial texts, as Start derives it.
RegulatorProblem DefaultProblem() {
  RegulatorProblem p;
  p.A12 = 1, p.B2 = 10, p.Ar12 = 1, p.Br2 = 10;
  p.C1 = 10, p.C2 = 1, p.X02 = -2;
  p.Q11 = 1, p.Q12 = 1, p.Q21 = 1, p.Q22 = 2;
  p.R = 0.5, p.invR = 2;
  p.F11 = 2, p.F22 = 1;
  p.Tk = 5, p.Tr = 5;
  p.h = p.Tk / GridIntervals;
  p.intervalsPerTick = static_cast<std::int32_t>(10000 / p.Tk);
  p.sampleCapacity = static_cast<std::uint32_t>(200000 * p.Tr / p.Tk);
  return p;
}

void BM_EngineStartToJ(benchmark::State& state) {
  const RegulatorProblem p = DefaultProblem();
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
  const RegulatorProblem p = DefaultProblem();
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

}  // namespace

BENCHMARK_MAIN();
