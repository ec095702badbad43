#pragma once
// Problems shared by the regulator tests.

#include "regulator/problem.hpp"
#include "regulator/sweeps.hpp"

namespace ostrel::testing {

// The problem of the form's initial texts, with the quantities Start derives.
inline RegulatorProblem InitialProblem(RegulatorMode mode = RegulatorMode::StateStabilization) {
  RegulatorProblem p;
  p.A11 = 0, p.A12 = 1, p.A21 = 0, p.A22 = 0;
  p.B1 = 0, p.B2 = 10;
  p.Ar11 = 0, p.Ar12 = 1, p.Ar21 = 0, p.Ar22 = 0;
  p.Br1 = 0, p.Br2 = 10;
  p.C1 = 10, p.C2 = 1;
  p.X01 = 0, p.X02 = -2;
  p.Q11 = 1, p.Q12 = 1, p.Q21 = 1, p.Q22 = 2;
  p.R = 0.5, p.invR = 1 / p.R;
  p.F11 = 2, p.F12 = 0, p.F21 = 0, p.F22 = 1;
  p.Tk = 5, p.Tr = 5;
  p.h = p.Tk / GridIntervals;
  p.mode = mode;
  return p;
}

// A model that does not move (Ar = 0, Br = 0): every sub-step adds dt*W to P and
// dt*q*z(t)*C' to g.
inline RegulatorProblem StillProblem(RegulatorMode mode = RegulatorMode::StateStabilization) {
  RegulatorProblem p = InitialProblem(mode);
  p.Ar11 = p.Ar12 = p.Ar21 = p.Ar22 = 0;
  p.Br1 = p.Br2 = 0;
  return p;
}

inline RiccatiTable Riccati(const RegulatorProblem& p) {
  RiccatiTable table(GridIntervals);
  SolveRiccati(p, table);
  return table;
}

// Backward time covered by the sweep from Tk down to each entry: the number of
// sub-steps made times dt, read off a still model with W = [1 0; 0 0] and P(Tk) = 0.
inline RiccatiTable ElapsedSweepTime(double Tk) {
  RegulatorProblem p = StillProblem();
  p.Q11 = 1, p.Q12 = p.Q21 = p.Q22 = 0;
  p.F11 = p.F12 = p.F21 = p.F22 = 0;
  p.Tk = Tk;
  p.h = Tk / GridIntervals;
  return Riccati(p);
}

}  // namespace ostrel::testing
