#pragma once
// The backward sweeps of Start: the matrix Riccati equation over the horizon and,
// in the tracking mode, the feed-forward vector g(t).

#include <vector>

#include "regulator/problem.hpp"
#include "regulator/zfun.hpp"

namespace ostrel {

// P at grid time k*h, row order.
struct RiccatiEntry {
  double p11, p12, p21, p22;
};
// g at grid time k*h.
struct TrackingEntry {
  double g1, g2;
};

// Each table holds GridIntervals entries; allocated once for the life of the window.
using RiccatiTable = std::vector<RiccatiEntry>;
using TrackingTable = std::vector<TrackingEntry>;

// The weight W of the state in the Riccati equation for the problem's mode: Q as
// entered in the state mode, q*C'C otherwise.
RiccatiEntry ModeWeight(const RegulatorProblem& problem);
// P(Tk) for the problem's mode: F as entered in the state mode, f*C'C otherwise.
RiccatiEntry ModeTerminalWeight(const RegulatorProblem& problem);

// Fills all of the Riccati table for the problem's mode.
void SolveRiccati(const RegulatorProblem& problem, RiccatiTable& riccati);

// Fills all of the tracking table from a finished Riccati table. With c0, the same
// walk also integrates the scalar c of the optimal cost x'Px - 2g'x + c,
//   -dc/dt = q*z(t)^2 - g'*Br*invR*Br'*g,  c(Tk) = f*z(Tk)^2,
// on the same sub-steps, and stores c(0) there. Its g is that of the equation with
// P as it is at each sub-step, which differs from the table's (P held over each
// interval) where P falls steeply below Tk; the table is the same either way.
void SolveTracking(const RegulatorProblem& problem, const ZFun& reference,
                   const RiccatiTable& riccati, TrackingTable& tracking, double* c0 = nullptr);

// Both sweeps of a tracking Start, overlapped on two threads where the machine has
// them; the results are those of SolveRiccati followed by SolveTracking, bit for bit.
void SolveRiccatiAndTracking(const RegulatorProblem& problem, const ZFun& reference,
                             RiccatiTable& riccati, TrackingTable& tracking,
                             double* c0 = nullptr);

}  // namespace ostrel
