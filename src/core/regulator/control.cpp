#include "regulator/control.hpp"

namespace ostrel {

double ComputePerformanceIndex(const RegulatorProblem& problem, const ZFun* reference,
                               std::span<const SampleRecord> samples, PerformanceWalk& state) {
  const std::size_t n = samples.size();
  const double h = problem.h;
  const double R = problem.R;
  double sum = 0;

  if (problem.mode == RegulatorMode::StateStabilization) {
    const double Q11 = problem.Q11, Q12 = problem.Q12, Q21 = problem.Q21, Q22 = problem.Q22;
    for (std::size_t i = 0; i < n; ++i) {
      state.x1 = samples[i].x1;
      state.x2 = samples[i].x2;
      state.u = samples[i].u;
      const double x1 = state.x1, x2 = state.x2, u = state.u;
      sum = sum + (x1 * (Q11 * x1 + Q12 * x2) + x2 * (Q21 * x1 + Q22 * x2) + R * (u * u));
    }
    // With no sample this is the final state of the plant.
    const double x1 = state.x1, x2 = state.x2;
    const double terminal =
        x1 * (problem.F11 * x1 + problem.F12 * x2) + x2 * (problem.F21 * x1 + problem.F22 * x2);
    return terminal + h * sum;
  }

  // Output and tracking modes: the output is weighted, and in the tracking mode its
  // distance from the reference at the sample's time, which grows by h per sample.
  const bool tracking = problem.mode == RegulatorMode::Tracking;
  const double q = problem.Q11, f = problem.F11;
  const double C1 = problem.C1, C2 = problem.C2;
  double e = 0;
  state.t = 0;
  for (std::size_t i = 0; i < n; ++i) {
    state.x1 = samples[i].x1;
    state.x2 = samples[i].x2;
    state.u = samples[i].u;
    const double y = C1 * state.x1 + C2 * state.x2;
    // A missing reference counts as z = 0.
    e = tracking ? (reference ? reference->Evaluate(state.t) : 0.0) - y : y;
    sum = sum + (q * (e * e) + R * (state.u * state.u));
    state.t = state.t + h;
  }
  return n == 0 ? 0.0 : f * (e * e) + h * sum;
}

}  // namespace ostrel
