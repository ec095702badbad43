#pragma once
// What the regulator of a Start does and why: the gains K(t) of the Riccati
// solution, the steady-state regulator of the same design problem, the poles of
// the plant, the model and the loop, and the optimal cost the design predicts.
// Computed once after a Start from the tables the run itself uses; nothing here
// changes the tables or the run.

#include <array>
#include <string_view>
#include <vector>

#include "regulator/problem.hpp"
#include "regulator/sweeps.hpp"

namespace ostrel {

// A pole (eigenvalue) re + i*im.
struct Pole {
  double re, im;
};
// The two eigenvalues of a 2x2 matrix, sorted by real part, then by imaginary part,
// ascending.
using PolePair = std::array<Pole, 2>;

// The eigenvalues of the real 2x2 matrix [m11 m12; m21 m22]. The matrix is scaled
// by a power of two before anything is squared, so entries of any finite size give
// finite poles; the smaller of two real poles comes from the determinant rather
// than from a difference of nearly equal numbers. A matrix with a non-finite entry
// gives NaN poles.
PolePair Eigenvalues2x2(double m11, double m12, double m21, double m22);

// The gain K = invR*Br'*P of the control law u = -K*x + invR*Br'*g + du.
struct Gain {
  double k1, k2;
};
// K1 = invR*(Br1*P11 + Br2*P21), K2 = invR*(Br1*P12 + Br2*P22): the gain that the
// control law applies with this P.
Gain GainOf(const RegulatorProblem& problem, const RiccatiEntry& P);

// Why a design problem has no steady-state regulator.
enum class SteadyStateFailure {
  None = 0,
  NotStabilisable,    // a mode of Ar on or right of the imaginary axis that Br cannot move
  NotDetectable,      // a mode of Ar on the imaginary axis that the weight W does not see
  UnsymmetricWeight,  // W12 != W21: the equation has no symmetric solution
  NotFinite,          // an entry of Ar, Br, invR or W is not a finite number
  NotSolved,          // none of the above, yet no solution passed the checks
};

// A short explanation for the student, in the program's language; empty for None.
std::string_view SteadyStateMessage(SteadyStateFailure reason);

// The steady-state (infinite-horizon) regulator of the design problem: the
// stabilising solution of Ar'P + P Ar - P Br invR Br' P + W = 0 with the mode's
// weight W, its gain and the poles of the loop it closes on the model.
struct SteadyState {
  bool exists = false;  // a stabilising solution was found and passed every check
  SteadyStateFailure reason = SteadyStateFailure::NotSolved;
  RiccatiEntry P{};     // P-infinity, symmetric
  Gain K{};             // invR*Br'*P-infinity
  PolePair poles{};     // eig(Ar - Br*K-infinity), both in the open left half plane
  // The equation's residual relative to the size of its terms (Frobenius norms);
  // also set, where a candidate was computed, when the solution was refused.
  double residual = 0;
};

// Solves the steady-state regulator for the problem's model (Ar, Br, invR) and the
// mode's weight W (ModeWeight). A candidate from the stable invariant subspace of
// the Hamiltonian [Ar -S; -W -Ar'], S = Br invR Br' (or, for stiff controllable
// designs, from the closed-loop polynomial of the optimal loop) is polished by
// Newton steps and accepted only when it is finite, symmetric, leaves a relative
// residual of at most 1e-9, and puts both closed-loop poles into the open left half
// plane. Otherwise the reason is diagnosed from the modes of Ar.
SteadyState SolveSteadyState(const RegulatorProblem& problem);

// One point of the course of the design over the horizon.
struct AnalysisPoint {
  double t;
  RiccatiEntry P;
  Gain K;
  // eig(A - B*K(t)) of the plant A, B: the poles of the loop that runs, frozen at t.
  // They describe the loop at that moment only and prove nothing about stability.
  PolePair frozenPoles;
};

// The whole analysis of one Start.
struct RegulatorAnalysis {
  RiccatiEntry P0{};           // P(0), table entry 0
  Gain K0{};                   // K(0)
  SteadyState steadyState;     // the infinite-horizon regulator, or why there is none
  PolePair plantPoles{};       // eig(A)
  PolePair modelPoles{};       // eig(Ar)
  PolePair frozenPoles0{};     // eig(A - B*K(0))
  // The optimal cost of the design problem from x0 over [0, Tk]: x0'P(0)x0, and in
  // the tracking mode x0'P(0)x0 - 2 g(0)'x0 + c(0).
  double predictedJ = 0;
  // P, K and the frozen-time poles every AnalysisStride-th table entry from t = 0,
  // then at t = Tk with P(Tk): about 2000 points, as the run's plots are fed.
  std::vector<AnalysisPoint> path;
};

// Table entries between two points of the path.
inline constexpr int AnalysisStride = GridIntervals / 2000;

// The analysis of a Start from the tables it filled. tracking and c0 (from the
// tracking sweep) are read in the tracking mode only; tracking may be null in the
// other modes. x0 is the initial state of the run.
RegulatorAnalysis ComputeAnalysis(const RegulatorProblem& problem, const RiccatiTable& riccati,
                                  const TrackingTable* tracking, double c0, double x01, double x02);

}  // namespace ostrel
