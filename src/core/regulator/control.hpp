#pragma once
// The control law, evaluated before every plant sub-step, and the performance
// index J(u) of a finished run.

#include "regulator/problem.hpp"
#include "regulator/sweeps.hpp"
#include "regulator/zfun.hpp"

namespace ostrel {

struct RunState;

// u = -invR * Br' * (P*x - g) + du, with g = (0, 0) outside the tracking mode.
inline double ComputeControl(const RiccatiEntry& P, double g1, double g2, double Br1,
                             double Br2, double invR, double x1, double x2, double du) {
  const double r1 = g1 - P.p11 * x1 - P.p12 * x2;
  const double r2 = g2 - P.p21 * x1 - P.p22 * x2;
  return invR * (Br1 * r1 + Br2 * r2) + du;
}

// J(u) over the first sampleCount samples of the run; stores it into
// state.performanceIndex and leaves x1, x2, u (and t in the output modes) as the
// computation leaves them. reference may be null outside the tracking mode.
void ComputePerformanceIndex(const RegulatorProblem& problem, const ZFun* reference,
                             RunState& state);

}  // namespace ostrel
