// Time of the analysis that follows a Start: the steady-state regulator, the open-
// loop and frozen-time poles along the horizon and the predicted cost, on the
// form's initial problem in each mode. The whole must stay within 5 ms.
//
//   BM_Analysis/<mode>   ComputeAnalysis from finished tables (0 state, 1 output, 2 tracking)
//   BM_SteadyState       the algebraic Riccati equation alone

#include <benchmark/benchmark.h>

#include "regulator/analysis.hpp"
#include "regulator/problem.hpp"
#include "regulator/sweeps.hpp"
#include "regulator/zfun.hpp"

#include "initial_problem.hpp"

namespace {

using namespace ostrel;
using bench::InitialProblem;

void BM_Analysis(benchmark::State& state) {
  const RegulatorProblem p = InitialProblem(static_cast<RegulatorMode>(state.range(0)));
  RiccatiTable riccati(GridIntervals);
  TrackingTable tracking(GridIntervals);
  double c0 = 0;
  if (p.mode == RegulatorMode::Tracking) {
    const auto z = MakeReferenceFunction(1);
    z->a = p.a, z->b = p.b, z->c = p.c;
    SolveRiccatiAndTracking(p, *z, riccati, tracking, &c0);
  } else {
    SolveRiccati(p, riccati);
  }
  for (auto _ : state) {
    RegulatorAnalysis a = ComputeAnalysis(p, riccati, &tracking, c0, p.X01, p.X02);
    benchmark::DoNotOptimize(a.path.data());
    benchmark::DoNotOptimize(a.predictedJ);
  }
}
BENCHMARK(BM_Analysis)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

void BM_SteadyState(benchmark::State& state) {
  const RegulatorProblem p = InitialProblem(RegulatorMode::StateStabilization);
  for (auto _ : state) {
    SteadyState s = SolveSteadyState(p);
    benchmark::DoNotOptimize(s);
  }
}
BENCHMARK(BM_SteadyState)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
