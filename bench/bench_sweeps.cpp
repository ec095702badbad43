// Time of the backward sweeps that a Start runs, on the form's initial problem
// (Tk = 5: 10,065,180 sub-steps per sweep).
//
//   BM_Riccati                    the Riccati sweep alone
//   BM_Tracking/<shape>           the tracking sweep alone, on a finished Riccati table
//   BM_RiccatiThenTracking/<shape>  the two one after the other
//   BM_RiccatiAndTracking/<shape>   the two overlapped, as a tracking Start runs them
//   BM_TrackingWithCost/<shape>, BM_RiccatiAndTrackingWithCost/<shape>
//                                 the same with the scalar c of the predicted cost,
//                                 which a Start computes for the analysis
//
// Shapes: 0 a*t+b, 1 a*sin(b*t)+c (the start-up reference), 2 a*(1-exp(-b*t))+c.
// The overlapped figure should stay at or below 0.75 of the sequential one.

#include <benchmark/benchmark.h>

#include <memory>

#include "regulator/problem.hpp"
#include "regulator/sweeps.hpp"
#include "regulator/zfun.hpp"

#include "initial_problem.hpp"

namespace {

using namespace ostrel;
using bench::InitialProblem;

std::unique_ptr<ZFun> Reference(int shape) {
  auto z = MakeReferenceFunction(shape);
  z->a = 5, z->b = 2, z->c = 0.5;
  return z;
}

void BM_Riccati(benchmark::State& state) {
  const RegulatorProblem p = InitialProblem(RegulatorMode::StateStabilization);
  RiccatiTable riccati(GridIntervals);
  for (auto _ : state) {
    SolveRiccati(p, riccati);
    benchmark::DoNotOptimize(riccati.data());
    benchmark::ClobberMemory();
  }
  state.counters["ns/substep"] = benchmark::Counter(
      10065180.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Riccati)->Unit(benchmark::kMillisecond);

void BM_Tracking(benchmark::State& state) {
  const RegulatorProblem p = InitialProblem(RegulatorMode::Tracking);
  const auto z = Reference(static_cast<int>(state.range(0)));
  RiccatiTable riccati(GridIntervals);
  TrackingTable tracking(GridIntervals);
  SolveRiccati(p, riccati);
  for (auto _ : state) {
    SolveTracking(p, *z, riccati, tracking);
    benchmark::DoNotOptimize(tracking.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Tracking)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

void BM_TrackingWithCost(benchmark::State& state) {
  const RegulatorProblem p = InitialProblem(RegulatorMode::Tracking);
  const auto z = Reference(static_cast<int>(state.range(0)));
  RiccatiTable riccati(GridIntervals);
  TrackingTable tracking(GridIntervals);
  SolveRiccati(p, riccati);
  double c0 = 0;
  for (auto _ : state) {
    SolveTracking(p, *z, riccati, tracking, &c0);
    benchmark::DoNotOptimize(tracking.data());
    benchmark::DoNotOptimize(c0);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_TrackingWithCost)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

void BM_RiccatiThenTracking(benchmark::State& state) {
  const RegulatorProblem p = InitialProblem(RegulatorMode::Tracking);
  const auto z = Reference(static_cast<int>(state.range(0)));
  RiccatiTable riccati(GridIntervals);
  TrackingTable tracking(GridIntervals);
  for (auto _ : state) {
    SolveRiccati(p, riccati);
    SolveTracking(p, *z, riccati, tracking);
    benchmark::DoNotOptimize(tracking.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_RiccatiThenTracking)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RiccatiAndTracking(benchmark::State& state) {
  const RegulatorProblem p = InitialProblem(RegulatorMode::Tracking);
  const auto z = Reference(static_cast<int>(state.range(0)));
  RiccatiTable riccati(GridIntervals);
  TrackingTable tracking(GridIntervals);
  for (auto _ : state) {
    SolveRiccatiAndTracking(p, *z, riccati, tracking);
    benchmark::DoNotOptimize(tracking.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_RiccatiAndTracking)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RiccatiAndTrackingWithCost(benchmark::State& state) {
  const RegulatorProblem p = InitialProblem(RegulatorMode::Tracking);
  const auto z = Reference(static_cast<int>(state.range(0)));
  RiccatiTable riccati(GridIntervals);
  TrackingTable tracking(GridIntervals);
  double c0 = 0;
  for (auto _ : state) {
    SolveRiccatiAndTracking(p, *z, riccati, tracking, &c0);
    benchmark::DoNotOptimize(tracking.data());
    benchmark::DoNotOptimize(c0);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_RiccatiAndTrackingWithCost)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
