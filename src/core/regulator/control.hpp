#pragma once
// The control law, evaluated before every plant sub-step, and the performance
// index J(u) of a finished run.

#include <span>

#include "regulator/problem.hpp"
#include "regulator/sweeps.hpp"
#include "regulator/zfun.hpp"

namespace ostrel {

// One sample of a run: the state and the control at the end of a grid interval.
struct SampleRecord {
  double x1, x2, u;
};

// The values the performance index walks through as it reads the samples: on
// entry the run's final state, control and time; on return the last sample read
// and, in the output modes, the time advanced by h per sample from 0.
struct PerformanceWalk {
  double x1 = 0, x2 = 0, u = 0, t = 0;
};

// u = -invR * Br' * (P*x - g) + du, with g = (0, 0) outside the tracking mode.
inline double ComputeControl(const RiccatiEntry& P, double g1, double g2, double Br1,
                             double Br2, double invR, double x1, double x2, double du) {
  const double r1 = g1 - P.p11 * x1 - P.p12 * x2;
  const double r2 = g2 - P.p21 * x1 - P.p22 * x2;
  return invR * (Br1 * r1 + Br2 * r2) + du;
}

// J(u) over the samples of a run. reference may be null outside the tracking mode.
double ComputePerformanceIndex(const RegulatorProblem& problem, const ZFun* reference,
                               std::span<const SampleRecord> samples, PerformanceWalk& walk);

}  // namespace ostrel
