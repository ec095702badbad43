#pragma once
// The regulator problem: the inputs of a run as read at Start, and what Start
// derives from them.

#include <cstdint>

namespace ostrel {

enum class RegulatorMode : int {
  StateStabilization = 0,
  OutputStabilization = 1,
  Tracking = 2,
};

// Grid intervals over [0, Tk]: the entries of each table.
inline constexpr std::int32_t GridIntervals = 200000;

struct RegulatorProblem {
  // Simulated plant.
  double A11 = 0, A12 = 0, A21 = 0, A22 = 0;
  double B1 = 0, B2 = 0;
  // Design model of the regulator.
  double Ar11 = 0, Ar12 = 0, Ar21 = 0, Ar22 = 0;
  double Br1 = 0, Br2 = 0;
  // Output row.
  double C1 = 0, C2 = 0;
  // Initial state and output.
  double X01 = 0, X02 = 0, Y0 = 0;
  // Weights.
  double Q11 = 0, Q12 = 0, Q21 = 0, Q22 = 0;
  double R = 0;
  double F11 = 0, F12 = 0, F21 = 0, F22 = 0;
  // Horizon and run time.
  double Tk = 5, Tr = 5;
  // Parameters of the reference function, as read at Start.
  double a = 0, b = 0, c = 0;

  // Derived by Start.
  double invR = 0;
  double h = 0.000025;                     // Tk / GridIntervals
  std::int32_t intervalsPerTick = 2000;    // trunc(10000 / Tk)
  std::uint32_t sampleCapacity = 200000;   // trunc(200000 * Tr / Tk)

  RegulatorMode mode = RegulatorMode::StateStabilization;
};

// True when both eigenvalues of the 2x2 matrix are real and not negative.
bool IsPositiveSemidefinite(double m11, double m12, double m21, double m22);

}  // namespace ostrel
