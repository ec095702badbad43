// The analysis of a design against the theory of the LQ regulator: eigenvalues of
// known matrices, the algebraic Riccati equation and its closed form for the double
// integrator, the finite horizon's approach to the steady state, and the predicted
// optimal cost against the cost of whole runs.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "form/ids.hpp"
#include "headless/headless_window.hpp"
#include "mainwindow/ostrel_dlg.hpp"
#include "mainwindow/run_to_end.hpp"
#include "regulator/analysis.hpp"
#include "regulator/control.hpp"
#include "regulator/sweeps.hpp"
#include "regulator/zfun.hpp"
#include "regulator_fixtures.hpp"

namespace ostrel {
namespace {

using testing::InitialProblem;
using testing::Riccati;

double Size(const Pole& p) { return std::hypot(p.re, p.im); }

// --- eigenvalues -----------------------------------------------------------------

struct EigenCase {
  const char* name;
  double m11, m12, m21, m22;
  PolePair expected;  // sorted by real, then imaginary part
};

void PrintTo(const EigenCase& c, std::ostream* os) { *os << c.name; }

class EigenvalueTest : public ::testing::TestWithParam<EigenCase> {};

TEST_P(EigenvalueTest, KnownMatrices) {
  const EigenCase& c = GetParam();
  const PolePair got = Eigenvalues2x2(c.m11, c.m12, c.m21, c.m22);
  for (int i = 0; i < 2; ++i) {
    // Each pole to its own relative accuracy, small ones included.
    const double tolerance = 1e-14 * Size(c.expected[i]);
    EXPECT_NEAR(got[i].re, c.expected[i].re, tolerance) << "pole " << i;
    EXPECT_NEAR(got[i].im, c.expected[i].im, tolerance) << "pole " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, EigenvalueTest,
    ::testing::Values(
        EigenCase{"RealDistinct", 1, 0, 0, -2, {Pole{-2, 0}, Pole{1, 0}}},
        EigenCase{"RealFull", 2, 1, 1, 2, {Pole{1, 0}, Pole{3, 0}}},
        EigenCase{"Complex", 1, -2, 2, 1, {Pole{1, -2}, Pole{1, 2}}},
        EigenCase{"Imaginary", 0, 1, -4, 0, {Pole{0, -2}, Pole{0, 2}}},
        EigenCase{"RepeatedDefective", 3, 1, 0, 3, {Pole{3, 0}, Pole{3, 0}}},
        EigenCase{"RepeatedDiagonal", -2, 0, 0, -2, {Pole{-2, 0}, Pole{-2, 0}}},
        EigenCase{"Zero", 0, 0, 0, 0, {Pole{0, 0}, Pole{0, 0}}},
        // (s + 1e8)(s + 1e-8): the small root lost to cancellation in mean - sqrt.
        EigenCase{"WidelySeparated", 0, 1, -1, -1e8, {Pole{-1e8, 0}, Pole{-1e-8, 0}}},
        EigenCase{"TinyBesideOne", 1, 1, 0, 1e-30, {Pole{1e-30, 0}, Pole{1, 0}}},
        // Squares of these entries overflow.
        EigenCase{"HugeComplex", 1e200, -1e200, 1e200, 1e200, {Pole{1e200, -1e200}, Pole{1e200, 1e200}}},
        EigenCase{"HugeReal", 1e300, 1e300, 0, -1e300, {Pole{-1e300, 0}, Pole{1e300, 0}}},
        EigenCase{"HugeOffDiagonal", 0, 1e250, 4e250, 0, {Pole{-2e250, 0}, Pole{2e250, 0}}},
        EigenCase{"TinyEntries", 1e-300, 0, 0, -2e-300, {Pole{-2e-300, 0}, Pole{1e-300, 0}}}),
    [](const auto& info) { return info.param.name; });

// --- the gain --------------------------------------------------------------------

// u = -K x is the control law that the run applies (with g = 0 and du = 0), for an
// unsymmetric P as the state mode's F can make it.
TEST(Gain, IsTheFeedbackOfTheControlLaw) {
  struct Case {
    double Br1, Br2, invR;
    RiccatiEntry P;
  };
  for (const Case& c : {Case{0, 10, 2, {0.46, 0.07, 0.07, 0.10}},
                        Case{1, -2, 0.5, {2, 0.5, -1.5, 3}},
                        Case{3, 0.25, 4, {-1, 7, 0.3, 2}}}) {
    RegulatorProblem p = InitialProblem();
    p.Br1 = c.Br1, p.Br2 = c.Br2, p.invR = c.invR;
    const Gain K = GainOf(p, c.P);
    for (const auto& [x1, x2] : {std::pair{1.0, 0.0}, std::pair{0.0, 1.0}, std::pair{-2.0, 0.5}}) {
      const double u = ComputeControl(c.P, 0, 0, c.Br1, c.Br2, c.invR, x1, x2, 0);
      EXPECT_NEAR(-(K.k1 * x1 + K.k2 * x2), u, 1e-13 * (1 + std::abs(u)));
    }
  }
}

// --- the steady-state regulator --------------------------------------------------

struct Matrix {
  double a, b, c, d;
};

Matrix Mul(const Matrix& x, const Matrix& y) {
  return {x.a * y.a + x.b * y.c, x.a * y.b + x.b * y.d, x.c * y.a + x.d * y.c, x.c * y.b + x.d * y.d};
}
double Frobenius(const Matrix& m) { return std::sqrt(m.a * m.a + m.b * m.b + m.c * m.c + m.d * m.d); }

// |Ar'P + P Ar - P Br invR Br' P + W| relative to the size of its terms.
double AreResidual(const RegulatorProblem& p, const RiccatiEntry& e) {
  const Matrix A{p.Ar11, p.Ar12, p.Ar21, p.Ar22}, At{p.Ar11, p.Ar21, p.Ar12, p.Ar22};
  const Matrix P{e.p11, e.p12, e.p21, e.p22};
  const Matrix S{p.invR * p.Br1 * p.Br1, p.invR * p.Br1 * p.Br2, p.invR * p.Br2 * p.Br1,
                 p.invR * p.Br2 * p.Br2};
  const RiccatiEntry w = ModeWeight(p);
  const Matrix W{w.p11, w.p12, w.p21, w.p22};
  const Matrix t1 = Mul(At, P), t2 = Mul(P, A), t3 = Mul(Mul(P, S), P);
  const Matrix r{t1.a + t2.a - t3.a + W.a, t1.b + t2.b - t3.b + W.b, t1.c + t2.c - t3.c + W.c,
                 t1.d + t2.d - t3.d + W.d};
  return Frobenius(r) / (Frobenius(t1) + Frobenius(t2) + Frobenius(t3) + Frobenius(W));
}

struct DesignCase {
  const char* name;
  RegulatorProblem problem;
};

RegulatorProblem StateDesign(Matrix Ar, double Br1, double Br2, Matrix Q, double R) {
  RegulatorProblem p = InitialProblem();
  p.A11 = p.Ar11 = Ar.a, p.A12 = p.Ar12 = Ar.b, p.A21 = p.Ar21 = Ar.c, p.A22 = p.Ar22 = Ar.d;
  p.B1 = p.Br1 = Br1, p.B2 = p.Br2 = Br2;
  p.Q11 = Q.a, p.Q12 = Q.b, p.Q21 = Q.c, p.Q22 = Q.d;
  p.R = R, p.invR = 1 / R;
  return p;
}

RegulatorProblem OutputDesign(double q) {
  RegulatorProblem p = InitialProblem(RegulatorMode::OutputStabilization);
  p.Q11 = q;
  return p;
}

const std::vector<DesignCase>& SolvableDesigns() {
  static const std::vector<DesignCase> cases = {
      {"InitialState", InitialProblem()},
      {"InitialOutput", OutputDesign(1)},
      {"UnstableComplex", StateDesign({1, 2, -2, 1}, 1, 0.5, {1, 0, 0, 1}, 1)},
      {"UnstableReal", StateDesign({2, 1, 0, 3}, 0, 1, {1, 0, 0, 0}, 0.1)},
      // No input: the Lyapunov equation of a stable model.
      {"StableWithoutInput", StateDesign({-1, 1, 0, -2}, 0, 0, {1, 0, 0, 1}, 1)},
      {"UncontrollableStableMode", StateDesign({-1, 0, 0, 1}, 0, 1, {1, 0, 0, 1}, 1)},
      {"Oscillator", StateDesign({0, 1, -1, 0}, 0, 1, {1, 0, 0, 0}, 1)},
      {"LargeScale", StateDesign({0, 1e3, -1e3, 0}, 0, 1e3, {1e6, 0, 0, 1}, 1e-6)},
      {"TinyWeight", StateDesign({0, 1, 0, 0}, 0, 10, {1e-12, 0, 0, 1e-12}, 0.5)},
      // A fast unstable model that a feeble input must hold: P of order 1e15.
      {"FeebleInput", StateDesign({-1570, 4000, 2060, 3410}, 2.42e-6, 3.08e-6,
                                  {6.18e-6, -1e-6, -1e-6, 4.31e-6}, 4.46)},
  };
  return cases;
}

void PrintTo(const DesignCase& c, std::ostream* os) { *os << c.name; }

class SteadyStateTest : public ::testing::TestWithParam<DesignCase> {};

TEST_P(SteadyStateTest, SatisfiesTheEquationAndStabilisesTheModel) {
  const RegulatorProblem& p = GetParam().problem;
  const SteadyState s = SolveSteadyState(p);
  ASSERT_TRUE(s.exists) << SteadyStateMessage(s.reason);
  EXPECT_EQ(s.reason, SteadyStateFailure::None);
  EXPECT_TRUE(SteadyStateMessage(s.reason).empty());

  EXPECT_LE(AreResidual(p, s.P), 1e-10);
  EXPECT_EQ(s.P.p12, s.P.p21);
  // With W >= 0 the stabilising solution is positive semidefinite.
  const PolePair pEigen = Eigenvalues2x2(s.P.p11, s.P.p12, s.P.p21, s.P.p22);
  EXPECT_GE(pEigen[0].re, -1e-12 * std::abs(pEigen[1].re));

  // K = invR Br' P, and the poles are those of Ar - Br K: same trace, same determinant.
  const double k1 = p.invR * (p.Br1 * s.P.p11 + p.Br2 * s.P.p21);
  const double k2 = p.invR * (p.Br1 * s.P.p12 + p.Br2 * s.P.p22);
  EXPECT_NEAR(s.K.k1, k1, 1e-12 * (std::abs(k1) + std::abs(k2)));
  EXPECT_NEAR(s.K.k2, k2, 1e-12 * (std::abs(k1) + std::abs(k2)));
  const Matrix loop{p.Ar11 - p.Br1 * k1, p.Ar12 - p.Br1 * k2, p.Ar21 - p.Br2 * k1, p.Ar22 - p.Br2 * k2};
  const double reach = std::max(Size(s.poles[0]), Size(s.poles[1]));
  EXPECT_NEAR(s.poles[0].re + s.poles[1].re, loop.a + loop.d, 1e-9 * reach);
  const double product = s.poles[0].re * s.poles[1].re - s.poles[0].im * s.poles[1].im;
  EXPECT_NEAR(product, loop.a * loop.d - loop.b * loop.c, 1e-9 * reach * reach);
  EXPECT_LT(s.poles[0].re, 0);
  EXPECT_LT(s.poles[1].re, 0);
}

INSTANTIATE_TEST_SUITE_P(Designs, SteadyStateTest, ::testing::ValuesIn(SolvableDesigns()),
                         [](const auto& info) { return info.param.name; });

// Without a weight the cheapest stabilising loop mirrors the unstable poles into the
// left half plane.
TEST(SteadyState, WithoutWeightMirrorsTheUnstablePoles) {
  const SteadyState s = SolveSteadyState(StateDesign({1, 0, 0, 2}, 1, 1, {0, 0, 0, 0}, 1));
  ASSERT_TRUE(s.exists);
  EXPECT_NEAR(s.poles[0].re, -2, 1e-12);
  EXPECT_NEAR(s.poles[1].re, -1, 1e-12);
  EXPECT_EQ(s.poles[0].im, 0);
  EXPECT_EQ(s.poles[1].im, 0);
}

// For x1' = x2, x2' = b u with W = diag(q1, q2) and weight r:
//   P12 = sqrt(q1 r)/|b|,  P22 = sqrt(r (2 P12 + q2))/|b|,  P11 = (b^2/r) P12 P22.
TEST(SteadyState, DoubleIntegratorMatchesTheClosedForm) {
  struct Case {
    double b, r, q1, q2;
  };
  for (const Case& c : {Case{10, 0.5, 1, 2}, Case{1, 1, 1, 0}, Case{-10, 0.5, 1, 2},
                        Case{0.1, 100, 1e4, 3}, Case{1e3, 1e-4, 1e-6, 1e2},
                        // Closed-loop poles at about -1e13 and -1.
                        Case{10, 1e-12, 1e12, 1e12}}) {
    SCOPED_TRACE("b=" + std::to_string(c.b) + " r=" + std::to_string(c.r));
    const SteadyState s = SolveSteadyState(StateDesign({0, 1, 0, 0}, 0, c.b, {c.q1, 0, 0, c.q2}, c.r));
    ASSERT_TRUE(s.exists);
    const double p12 = std::sqrt(c.q1 * c.r) / std::abs(c.b);
    const double p22 = std::sqrt(c.r * (2 * p12 + c.q2)) / std::abs(c.b);
    const double p11 = c.b * c.b / c.r * p12 * p22;
    EXPECT_NEAR(s.P.p11, p11, 1e-12 * p11);
    EXPECT_NEAR(s.P.p12, p12, 1e-12 * p12);
    EXPECT_NEAR(s.P.p21, p12, 1e-12 * p12);
    EXPECT_NEAR(s.P.p22, p22, 1e-12 * p22);
  }
}

struct FailureCase {
  const char* name;
  RegulatorProblem problem;
  SteadyStateFailure reason;
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class NoSteadyStateTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(NoSteadyStateTest, IsReportedWithItsReason) {
  const FailureCase& c = GetParam();
  const SteadyState s = SolveSteadyState(c.problem);
  EXPECT_FALSE(s.exists);
  EXPECT_EQ(s.reason, c.reason);
  EXPECT_FALSE(SteadyStateMessage(s.reason).empty());
}

RegulatorProblem WithInfiniteEntry() {
  RegulatorProblem p = InitialProblem();
  p.Ar11 = std::numeric_limits<double>::infinity();
  return p;
}

INSTANTIATE_TEST_SUITE_P(
    Designs, NoSteadyStateTest,
    ::testing::Values(
        FailureCase{"UnstableWithoutInput", StateDesign({0.5, 1, 0, -1}, 0, 0, {1, 0, 0, 1}, 1),
                    SteadyStateFailure::NotStabilisable},
        FailureCase{"DoubleIntegratorWithoutInput", StateDesign({0, 1, 0, 0}, 0, 0, {1, 0, 0, 1}, 1),
                    SteadyStateFailure::NotStabilisable},
        FailureCase{"OscillatorWithoutInput", StateDesign({0, 1, -1, 0}, 0, 0, {1, 0, 0, 1}, 1),
                    SteadyStateFailure::NotStabilisable},
        FailureCase{"InputMissesTheUnstableMode", StateDesign({1, 0, 0, -1}, 0, 1, {1, 0, 0, 1}, 1),
                    SteadyStateFailure::NotStabilisable},
        // Only the velocity is weighted: the position may drift for free.
        FailureCase{"PositionNotWeighted", StateDesign({0, 1, 0, 0}, 0, 10, {0, 0, 0, 1}, 0.5),
                    SteadyStateFailure::NotDetectable},
        FailureCase{"ZeroOutputWeight", OutputDesign(0), SteadyStateFailure::NotDetectable},
        FailureCase{"OscillatorNotWeighted", StateDesign({0, 1, -1, 0}, 0, 1, {0, 0, 0, 0}, 1),
                    SteadyStateFailure::NotDetectable},
        FailureCase{"UnsymmetricQ", StateDesign({0, 1, 0, 0}, 0, 10, {1, 1, 0.5, 2}, 0.5),
                    SteadyStateFailure::UnsymmetricWeight},
        FailureCase{"InfiniteEntry", WithInfiniteEntry(), SteadyStateFailure::NotFinite}),
    [](const auto& info) { return info.param.name; });

// The finite horizon has its solution whether or not the steady state exists.
TEST(Analysis, StandsWithoutASteadyState) {
  RegulatorProblem p = StateDesign({0.5, 1, 0, -1}, 0, 0, {1, 0, 0, 1}, 1);
  const RiccatiTable riccati = Riccati(p);
  const RegulatorAnalysis a = ComputeAnalysis(p, riccati, nullptr, 0, p.X01, p.X02);
  EXPECT_FALSE(a.steadyState.exists);
  EXPECT_EQ(a.P0.p11, riccati[0].p11);
  EXPECT_TRUE(std::isfinite(a.predictedJ));
  EXPECT_GT(a.predictedJ, 0);
  // Without an input the loop is the plant.
  EXPECT_EQ(a.frozenPoles0[0].re, a.plantPoles[0].re);
  EXPECT_EQ(a.frozenPoles0[1].re, a.plantPoles[1].re);
}

// --- the finite horizon against the steady state ---------------------------------

RegulatorProblem WithHorizon(RegulatorProblem p, double Tk) {
  p.Tk = p.Tr = Tk;
  p.h = Tk / GridIntervals;
  return p;
}

double Distance(const RiccatiEntry& x, const RiccatiEntry& y) {
  return std::max({std::abs(x.p11 - y.p11), std::abs(x.p12 - y.p12), std::abs(x.p21 - y.p21),
                   std::abs(x.p22 - y.p22)});
}
double Largest(const RiccatiEntry& x) {
  return std::max({std::abs(x.p11), std::abs(x.p12), std::abs(x.p21), std::abs(x.p22)});
}

class HorizonTest : public ::testing::TestWithParam<DesignCase> {};

// Over a long horizon P(0) forgets the terminal weight and settles on P-infinity;
// the loop that then runs at t = 0 (plant = model) has the steady-state poles.
TEST_P(HorizonTest, LongHorizonApproachesTheSteadyState) {
  const RegulatorProblem p = WithHorizon(GetParam().problem, 30);
  const RiccatiTable riccati = Riccati(p);
  const RegulatorAnalysis a = ComputeAnalysis(p, riccati, nullptr, 0, p.X01, p.X02);
  ASSERT_TRUE(a.steadyState.exists);
  EXPECT_LE(Distance(a.P0, a.steadyState.P), 1e-6 * Largest(a.steadyState.P));
  const double reach = std::max(Size(a.steadyState.poles[0]), Size(a.steadyState.poles[1]));
  for (int i = 0; i < 2; ++i) {
    EXPECT_NEAR(a.frozenPoles0[i].re, a.steadyState.poles[i].re, 1e-5 * reach);
    EXPECT_NEAR(a.frozenPoles0[i].im, a.steadyState.poles[i].im, 1e-5 * reach);
  }
  // The path covers [0, Tk] with about 2000 points, ending on P(Tk).
  ASSERT_GE(a.path.size(), 1900u);
  ASSERT_LE(a.path.size(), 2100u);
  EXPECT_EQ(a.path.front().t, 0);
  EXPECT_EQ(a.path.back().t, p.Tk);
  EXPECT_EQ(Distance(a.path.back().P, ModeTerminalWeight(p)), 0);
  for (std::size_t i = 1; i < a.path.size(); ++i) ASSERT_LT(a.path[i - 1].t, a.path[i].t);
}

INSTANTIATE_TEST_SUITE_P(
    Designs, HorizonTest,
    ::testing::Values(DesignCase{"InitialState", InitialProblem()},
                      DesignCase{"InitialOutput", OutputDesign(1)},
                      DesignCase{"UnstableComplex", StateDesign({1, 2, -2, 1}, 1, 0.5, {1, 0, 0, 1}, 1)},
                      DesignCase{"StableWithoutInput", StateDesign({-1, 1, 0, -2}, 0, 0, {1, 0, 0, 1}, 1)}),
    [](const auto& info) { return info.param.name; });

// With the terminal weight F = P-infinity (the state mode takes any F) the sweep
// starts on its stationary point and stays there over the whole horizon:
// P-infinity is a fixed point of the Riccati equation that the backward sweep is
// drawn to, not pushed from.
TEST(Horizon, TerminalWeightAtTheSteadyStateStaysThere) {
  for (const DesignCase& c :
       {DesignCase{"InitialState", InitialProblem()},
        DesignCase{"UnstableComplex", StateDesign({1, 2, -2, 1}, 1, 0.5, {1, 0, 0, 1}, 1)},
        DesignCase{"LargeScale", StateDesign({0, 1e3, -1e3, 0}, 0, 1e3, {1e6, 0, 0, 1}, 1e-6)}}) {
    SCOPED_TRACE(c.name);
    RegulatorProblem p = WithHorizon(c.problem, 20);
    const SteadyState s = SolveSteadyState(p);
    ASSERT_TRUE(s.exists);
    p.F11 = s.P.p11, p.F12 = s.P.p12, p.F21 = s.P.p21, p.F22 = s.P.p22;
    const RiccatiTable riccati = Riccati(p);
    double worst = 0;
    for (std::size_t k = 0; k < riccati.size(); ++k) worst = std::max(worst, Distance(riccati[k], s.P));
    EXPECT_LE(worst, 1e-9 * Largest(s.P));
  }
}

// --- the predicted cost against whole runs -----------------------------------------

struct FinishedRun {
  RegulatorProblem problem;  // as the run read it
  int referenceShape;        // index of the function list
  double J;                  // J(u) of the run
};

// One undisturbed run of the headless program from Start until it ends by itself.
FinishedRun RunToTheEnd(int mode, int shape, const std::vector<std::pair<int, const char*>>& fields) {
  headless::HeadlessWindow window;
  form::FormModel& form = window.form;
  COstrelDlg& dlg = window.dlg;
  form.Choose(ids::ModeList, mode);
  if (shape >= 0) form.Choose(ids::FunctionList, shape);
  for (const auto& [id, text] : fields) form.Type(id, text);
  window.StartRun();
  EXPECT_TRUE(dlg.Scheduler().IsRunning());
  RunToEnd(dlg);
  EXPECT_FALSE(dlg.Scheduler().IsRunning());
  return {dlg.Engine().Problem(), form.Selection(ids::FunctionList), dlg.Engine().State().performanceIndex};
}

struct CostCase {
  const char* name;
  int mode;
  int shape;  // of the reference; -1: the start-up shape
  std::vector<std::pair<int, const char*>> fields;
};

void PrintTo(const CostCase& c, std::ostream* os) { *os << c.name; }

class PredictedCostTest : public ::testing::TestWithParam<CostCase> {};

// With the plant equal to the model, no disturbance and Tr = Tk the run is the
// optimal control of the design problem: J(u) is the predicted optimum J*.
TEST_P(PredictedCostTest, MatchesTheCostOfAnUndisturbedRun) {
  const CostCase& c = GetParam();
  const FinishedRun run = RunToTheEnd(c.mode, c.shape, c.fields);
  const RegulatorProblem& p = run.problem;
  ASSERT_EQ(p.A12, p.Ar12);
  ASSERT_EQ(p.Tr, p.Tk);

  RiccatiTable riccati(GridIntervals);
  TrackingTable tracking(GridIntervals);
  double c0 = std::numeric_limits<double>::quiet_NaN();
  if (p.mode == RegulatorMode::Tracking) {
    auto z = MakeReferenceFunction(run.referenceShape);
    z->a = p.a, z->b = p.b, z->c = p.c;
    SolveRiccatiAndTracking(p, *z, riccati, tracking, &c0);
  } else {
    SolveRiccati(p, riccati);
  }
  const RegulatorAnalysis a = ComputeAnalysis(p, riccati, &tracking, c0, p.X01, p.X02);
  EXPECT_NEAR(a.predictedJ, run.J, 0.01 * run.J) << "J* = " << a.predictedJ << ", J(u) = " << run.J;
}

INSTANTIATE_TEST_SUITE_P(
    Modes, PredictedCostTest,
    ::testing::Values(
        CostCase{"State", 0, -1, {}},
        CostCase{"StateUnstableModel",
                 0,
                 -1,
                 {{ids::A21, "2"}, {ids::Ar21, "2"}, {ids::X01, "1"}, {ids::Q12, "0"}, {ids::Q21, "0"}}},
        CostCase{"Output", 1, -1, {{ids::Q11, "1"}, {ids::F11, "2"}}},
        CostCase{"TrackingSine", 2, -1, {{ids::Q11, "1"}, {ids::F11, "2"}}},
        CostCase{"TrackingExponential", 2, 2, {{ids::Q11, "3"}, {ids::F11, "1"}}}),
    [](const auto& info) { return info.param.name; });

// The optimal cost x0'P(0)x0 - 2 g(0)'x0 + c(0) of a tracking problem, from P, g and
// c integrated together backward by classical Runge-Kutta on a fine grid.
double AccurateTrackingCost(const RegulatorProblem& p, const ZFun& z) {
  using State = std::array<double, 7>;  // P11, P12, P21, P22, g1, g2, c
  const double q = p.Q11, f = p.F11, C1 = p.C1, C2 = p.C2, invR = 1 / p.R;
  const Matrix A{p.Ar11, p.Ar12, p.Ar21, p.Ar22}, At{p.Ar11, p.Ar21, p.Ar12, p.Ar22};
  const Matrix S{invR * p.Br1 * p.Br1, invR * p.Br1 * p.Br2, invR * p.Br2 * p.Br1,
                 invR * p.Br2 * p.Br2};
  // Backward rates: -dP/dt, -dg/dt, -dc/dt.
  auto rate = [&](const State& y, double t) {
    const Matrix P{y[0], y[1], y[2], y[3]};
    const Matrix t1 = Mul(At, P), t2 = Mul(P, A), t3 = Mul(Mul(P, S), P);
    const Matrix M = Mul(S, P);  // the loop is A - M
    const double zt = z.Evaluate(t), bg = p.Br1 * y[4] + p.Br2 * y[5];
    return State{t1.a + t2.a - t3.a + q * C1 * C1, t1.b + t2.b - t3.b + q * C1 * C2,
                 t1.c + t2.c - t3.c + q * C2 * C1, t1.d + t2.d - t3.d + q * C2 * C2,
                 (A.a - M.a) * y[4] + (A.c - M.c) * y[5] + q * zt * C1,
                 (A.b - M.b) * y[4] + (A.d - M.d) * y[5] + q * zt * C2,
                 q * zt * zt - invR * bg * bg};
  };
  const double zT = z.Evaluate(p.Tk);
  State y{f * C1 * C1, f * C1 * C2, f * C2 * C1, f * C2 * C2, f * zT * C1, f * zT * C2, f * zT * zT};
  const int n = 400000;
  const double step = p.Tk / n;
  auto plus = [](const State& a, const State& b, double s) {
    State r;
    for (int i = 0; i < 7; ++i) r[i] = a[i] + s * b[i];
    return r;
  };
  for (int i = n; i > 0; --i) {
    const double t = i * step;
    const State k1 = rate(y, t), k2 = rate(plus(y, k1, step / 2), t - step / 2);
    const State k3 = rate(plus(y, k2, step / 2), t - step / 2), k4 = rate(plus(y, k3, step), t - step);
    for (int j = 0; j < 7; ++j) y[j] += step / 6 * (k1[j] + 2 * k2[j] + 2 * k3[j] + k4[j]);
  }
  const double x1 = p.X01, x2 = p.X02;
  return x1 * (y[0] * x1 + y[1] * x2) + x2 * (y[2] * x1 + y[3] * x2) - 2 * (y[4] * x1 + y[5] * x2) + y[6];
}

// The predicted cost of the tracking mode against the accurate optimum, also where
// a large terminal weight makes P fall steeply below Tk (the run itself, holding
// each gain over a grid interval, cannot follow it there and pays much more).
TEST(PredictedCost, TrackingMatchesAnAccurateSolution) {
  struct Case {
    const char* name;
    int shape;
    double a, b, f;
  };
  for (const Case& c : {Case{"Sine", 1, 5, 2, 2}, Case{"Constant", 0, 0, 1, 50},
                        Case{"Exponential", 2, 5, 2, 20}}) {
    SCOPED_TRACE(c.name);
    RegulatorProblem p = InitialProblem(RegulatorMode::Tracking);
    p.F11 = c.f;
    p.a = c.a, p.b = c.b, p.c = 0;
    auto z = MakeReferenceFunction(c.shape);
    z->a = p.a, z->b = p.b, z->c = p.c;
    RiccatiTable riccati(GridIntervals);
    TrackingTable tracking(GridIntervals);
    double c0 = 0;
    SolveRiccatiAndTracking(p, *z, riccati, tracking, &c0);
    const RegulatorAnalysis a = ComputeAnalysis(p, riccati, &tracking, c0, p.X01, p.X02);
    const double exact = AccurateTrackingCost(p, *z);
    EXPECT_NEAR(a.predictedJ, exact, 0.005 * exact);
  }
}

}  // namespace
}  // namespace ostrel
