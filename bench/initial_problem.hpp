#pragma once
// The problem of the form's initial texts, as Start derives it, for the benchmarks.

#include <cstdint>

#include "regulator/problem.hpp"
#include "regulator/sweeps.hpp"

namespace ostrel::bench {

inline RegulatorProblem InitialProblem(RegulatorMode mode = RegulatorMode::StateStabilization) {
  RegulatorProblem p;
  p.mode = mode;
  p.a = 5, p.b = 2;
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

}  // namespace ostrel::bench
