#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>

#include "regulator/sweeps.hpp"
#include "regulator_fixtures.hpp"

namespace ostrel {
namespace {

using testing::ElapsedSweepTime;
using testing::InitialProblem;
using testing::Riccati;
using testing::StillProblem;

// With a still model every sub-step adds exactly dt*W, so the table shows how many
// sub-steps each grid interval took: 50, or 51 when t ends the 50th a hair above
// the interval's end.
TEST(RiccatiSweep, StillModelShowsTheSubStepsOfEveryInterval) {
  RegulatorProblem p = StillProblem();
  p.Q11 = 1, p.Q12 = 2, p.Q21 = 3, p.Q22 = 4;
  p.F11 = 2, p.F12 = 0.5, p.F21 = -0.5, p.F22 = 1;
  const RiccatiTable table = Riccati(p);
  const double dt = p.h / 50;

  int fifty = 0, fiftyOne = 0, other = 0;
  double previous = p.F11;
  for (int k = GridIntervals - 1; k >= 0; --k) {
    const long steps = std::lround((table[k].p11 - previous) / dt);
    if (k == GridIntervals - 1) {
      EXPECT_EQ(steps, 51) << "the first interval";
    }
    (steps == 50 ? fifty : steps == 51 ? fiftyOne : other)++;
    previous = table[k].p11;
  }
  EXPECT_EQ(fifty, 134820);
  EXPECT_EQ(fiftyOne, 65180);
  EXPECT_EQ(other, 0);

  // 10,065,180 sub-steps of dt = 5e-7 in all: entry 0 is P(Tk) + 5.03259*W.
  const RiccatiEntry& e = table[0];
  EXPECT_NEAR(e.p11, 2 + 5.03259 * 1, 1e-7);
  EXPECT_NEAR(e.p12, 0.5 + 5.03259 * 2, 1e-7);
  EXPECT_NEAR(e.p21, -0.5 + 5.03259 * 3, 1e-7);
  EXPECT_NEAR(e.p22, 1 + 5.03259 * 4, 1e-7);
}

TEST(RiccatiSweep, InitialProblemGivesTheKnownGains) {
  const RiccatiTable table = Riccati(InitialProblem());
  // The first interval takes 51 sub-steps; 50 would leave P22 near 0.99505.
  const RiccatiEntry& last = table[GridIntervals - 1];
  EXPECT_NEAR(last.p11, 2.0000255, 5e-8);
  EXPECT_NEAR(last.p12, 0.0000763, 5e-8);
  EXPECT_NEAR(last.p21, 0.0000763, 5e-8);
  EXPECT_NEAR(last.p22, 0.9949761, 5e-8);
  // Near the stationary solution [0.46336 0.07071; 0.07071 0.10348].
  const RiccatiEntry& first = table[0];
  EXPECT_NEAR(first.p11, 0.46432, 5e-6);
  EXPECT_NEAR(first.p12, 0.07076, 5e-6);
  EXPECT_NEAR(first.p21, 0.07076, 5e-6);
  EXPECT_NEAR(first.p22, 0.10348, 5e-6);
}

// In the output and tracking modes only q = Q11, f = F11 and C enter, as the
// state-mode weights q*C'C and f*C'C. The other weights are left as garbage.
TEST(RiccatiSweep, OutputModesEqualStateModeWithOutputWeights) {
  RegulatorProblem state = InitialProblem(RegulatorMode::StateStabilization);
  const double q = 3, f = 0.5, C1 = 10, C2 = 1;
  state.C1 = C1, state.C2 = C2;
  state.Q11 = q * C1 * C1, state.Q12 = q * C1 * C2, state.Q21 = q * C1 * C2, state.Q22 = q * C2 * C2;
  state.F11 = f * C1 * C1, state.F12 = f * C1 * C2, state.F21 = f * C1 * C2, state.F22 = f * C2 * C2;
  const RiccatiTable expected = Riccati(state);

  for (RegulatorMode mode : {RegulatorMode::OutputStabilization, RegulatorMode::Tracking}) {
    RegulatorProblem output = InitialProblem(mode);
    output.C1 = C1, output.C2 = C2;
    output.Q11 = q, output.Q12 = -7, output.Q21 = 11, output.Q22 = -13;
    output.F11 = f, output.F12 = 17, output.F21 = -19, output.F22 = 23;
    const RiccatiTable table = Riccati(output);
    EXPECT_EQ(0, std::memcmp(table.data(), expected.data(), sizeof(RiccatiEntry) * GridIntervals))
        << "mode " << static_cast<int>(mode);
  }
}

// An independent solution of the same equation, dP/dtau = Ar'P + P Ar - P Br invR Br' P + W
// in backward time tau from P(0) = P(Tk), by classical Runge-Kutta with a fine step,
// written with matrix products rather than the sweep's element formulas.
struct Mat {
  double m[2][2];
  Mat operator+(const Mat& o) const {
    Mat r;
    for (int i = 0; i < 2; ++i)
      for (int j = 0; j < 2; ++j) r.m[i][j] = m[i][j] + o.m[i][j];
    return r;
  }
  Mat operator*(double s) const {
    Mat r;
    for (int i = 0; i < 2; ++i)
      for (int j = 0; j < 2; ++j) r.m[i][j] = m[i][j] * s;
    return r;
  }
  Mat operator*(const Mat& o) const {
    Mat r;
    for (int i = 0; i < 2; ++i)
      for (int j = 0; j < 2; ++j) r.m[i][j] = m[i][0] * o.m[0][j] + m[i][1] * o.m[1][j];
    return r;
  }
  Mat T() const { return Mat{{{m[0][0], m[1][0]}, {m[0][1], m[1][1]}}}; }
};

class AccurateRiccati {
 public:
  explicit AccurateRiccati(const RegulatorProblem& p)
      : m_Ar{{{p.Ar11, p.Ar12}, {p.Ar21, p.Ar22}}},
        m_S{{{p.Br1 * p.Br1 * p.invR, p.Br1 * p.Br2 * p.invR},
             {p.Br2 * p.Br1 * p.invR, p.Br2 * p.Br2 * p.invR}}},
        m_W{{{p.Q11, p.Q12}, {p.Q21, p.Q22}}},
        m_P{{{p.F11, p.F12}, {p.F21, p.F22}}} {}

  // Advances to backward time tau (not behind the current one).
  const Mat& At(double tau) {
    const int steps = static_cast<int>(std::ceil((tau - m_tau) / 2e-5));
    const double step = steps > 0 ? (tau - m_tau) / steps : 0;
    for (int i = 0; i < steps; ++i) {
      const Mat k1 = Rate(m_P);
      const Mat k2 = Rate(m_P + k1 * (step / 2));
      const Mat k3 = Rate(m_P + k2 * (step / 2));
      const Mat k4 = Rate(m_P + k3 * step);
      m_P = m_P + (k1 + k2 * 2 + k3 * 2 + k4) * (step / 6);
    }
    m_tau = tau;
    return m_P;
  }

 private:
  Mat Rate(const Mat& P) const { return m_Ar.T() * P + P * m_Ar + P * m_S * P * -1 + m_W; }

  Mat m_Ar, m_S, m_W, m_P;
  double m_tau = 0;
};

TEST(RiccatiSweep, AgreesWithAnAccurateIntegrationOfTheSameEquation) {
  RegulatorProblem unsymmetricF = InitialProblem();
  unsymmetricF.F12 = 0.5, unsymmetricF.F21 = -0.3;

  // Every element of Ar and Br at work, unsymmetric W and F, another horizon.
  RegulatorProblem general = InitialProblem();
  general.Ar11 = -1, general.Ar12 = 0.5, general.Ar21 = 2, general.Ar22 = -0.3;
  general.Br1 = 1, general.Br2 = 2;
  general.Q11 = 2, general.Q12 = 0.3, general.Q21 = 0.1, general.Q22 = 1;
  general.R = 0.25, general.invR = 4;
  general.F11 = 1, general.F12 = -0.2, general.F21 = 0.4, general.F22 = 3;
  general.Tk = 3, general.h = 3.0 / GridIntervals;

  const struct {
    const char* name;
    RegulatorProblem problem;
  } cases[] = {{"initial", InitialProblem()}, {"unsymmetric F", unsymmetricF}, {"general", general}};

  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const RiccatiTable table = Riccati(c.problem);
    // Entries lie at the backward time the sub-steps covered, which runs ahead of
    // (GridIntervals - k)*h by the 51st sub-steps.
    const RiccatiTable tau = ElapsedSweepTime(c.problem.Tk);
    AccurateRiccati exact(c.problem);
    for (int k : {GridIntervals - 1, GridIntervals - 10, 199000, 190000, 150000, 100000, 0}) {
      const Mat& P = exact.At(tau[k].p11);
      const RiccatiEntry& e = table[k];
      // Euler's error with steps of h/50, largest where P moves fastest, near Tk.
      const double tolerance = 1e-5;
      EXPECT_NEAR(e.p11, P.m[0][0], tolerance) << "entry " << k;
      EXPECT_NEAR(e.p12, P.m[0][1], tolerance) << "entry " << k;
      EXPECT_NEAR(e.p21, P.m[1][0], tolerance) << "entry " << k;
      EXPECT_NEAR(e.p22, P.m[1][1], tolerance) << "entry " << k;
    }
  }
}

TEST(RiccatiSweep, UnsymmetricTerminalWeightStaysUnsymmetric) {
  RegulatorProblem p = InitialProblem();
  p.F12 = 0.5, p.F21 = -0.3;
  const RiccatiTable table = Riccati(p);
  // The difference decays as the solution approaches the symmetric stationary one.
  for (int k : {GridIntervals - 1, 199000, 190000}) {
    EXPECT_GT(std::abs(table[k].p12 - table[k].p21), 1e-4) << "entry " << k;
  }
}

// A horizon so short that h/50 underflows to zero: no sub-step can reach an
// interval's end, so none is made and every entry keeps the terminal values.
TEST(Sweeps, HorizonTooShortForASubStepEnds) {
  RegulatorProblem p = InitialProblem(RegulatorMode::Tracking);
  p.Tk = 1e-318;
  p.h = p.Tk / GridIntervals;
  ASSERT_GT(p.h, 0);
  ASSERT_EQ(p.h / 50, 0);
  Z_atb z;
  z.b = 3;

  RiccatiTable riccati(GridIntervals);
  TrackingTable tracking(GridIntervals);
  SolveRiccatiAndTracking(p, z, riccati, tracking);
  // q*C'C and f*C'C with q = 1, f = 2, C = (10, 1).
  const RiccatiEntry terminal{200, 20, 20, 2};
  for (int k : {GridIntervals - 1, 0}) {
    EXPECT_EQ(0, std::memcmp(&riccati[k], &terminal, sizeof terminal)) << "entry " << k;
    EXPECT_EQ(tracking[k].g1, 3 * 2 * 10.0);
    EXPECT_EQ(tracking[k].g2, 3 * 2 * 1.0);
  }
}

}  // namespace
}  // namespace ostrel
