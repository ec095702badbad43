#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "regulator/sweeps.hpp"
#include "regulator/zfun.hpp"
#include "regulator_fixtures.hpp"

namespace ostrel {
namespace {

using testing::ElapsedSweepTime;
using testing::InitialProblem;
using testing::Riccati;
using testing::StillProblem;

TrackingTable Tracking(const RegulatorProblem& p, const ZFun& z, const RiccatiTable& riccati) {
  TrackingTable table(GridIntervals);
  SolveTracking(p, z, riccati, table);
  return table;
}

TEST(TrackingSweep, ZeroReferenceGivesZeroFeedForward) {
  const RegulatorProblem p = InitialProblem(RegulatorMode::Tracking);
  const RiccatiTable riccati = Riccati(p);
  for (int shape = 0; shape < 3; ++shape) {
    const auto z = MakeReferenceFunction(shape);  // a = b = c = 0
    const TrackingTable table = Tracking(p, *z, riccati);
    int nonzero = 0;
    for (const TrackingEntry& e : table) nonzero += e.g1 != 0 || e.g2 != 0;
    EXPECT_EQ(nonzero, 0) << "shape " << shape;
  }
}

// With Ar = 0 and Br = 0 every sub-step adds dt*q*z*C' to g(Tk) = f*z*C'.
TEST(TrackingSweep, StillModelAddsTheReferenceOverEverySubStep) {
  const RegulatorProblem p = StillProblem(RegulatorMode::Tracking);  // q = 1, f = 2, C = (10, 1)
  Z_atb z;
  z.a = 0, z.b = 3;
  const TrackingTable table = Tracking(p, z, Riccati(p));
  const double q = 1, f = 2, b = 3, dt = p.h / 50;
  EXPECT_NEAR(table[0].g1, (f + 5.03259 * q) * b * 10, 1e-6);
  EXPECT_NEAR(table[0].g2, (f + 5.03259 * q) * b * 1, 1e-7);
  // The first interval takes 51 sub-steps.
  EXPECT_NEAR(table[GridIntervals - 1].g1, (f + 51 * dt * q) * b * 10, 1e-12);
  EXPECT_NEAR(table[GridIntervals - 1].g2, (f + 51 * dt * q) * b * 1, 1e-12);
}

// With Ar = 0 and Br = 0 the scalar of the predicted cost adds dt*q*z^2 per sub-step
// to c(Tk) = f*z(Tk)^2: for z = b, c(0) = (f + 5.03259*q)*b^2.
TEST(TrackingSweep, StillModelCostScalarAddsTheSquaredReference) {
  const RegulatorProblem p = StillProblem(RegulatorMode::Tracking);  // q = 1, f = 2
  Z_atb z;
  z.a = 0, z.b = 3;
  TrackingTable table(GridIntervals);
  double c0 = 0;
  SolveTracking(p, z, Riccati(p), table, &c0);
  EXPECT_NEAR(c0, (2 + 5.03259 * 1) * 9, 1e-6);  // one sub-step adds 4.5e-6
}

// A reference that notes the times it is asked for.
class RecordingReference final : public ZFun {
 public:
  double Evaluate(double t) const override {
    if (times.size() < 3) times.push_back(t);
    ++calls;
    lowest = std::min(lowest, t);
    highest = std::max(highest, t);
    return 0;
  }
  std::string Name() const override { return "recording"; }
  std::unique_ptr<ZFun> Clone() const override { return std::make_unique<RecordingReference>(*this); }

  mutable std::vector<double> times;
  mutable long calls = 0;
  mutable double lowest = std::numeric_limits<double>::infinity();
  mutable double highest = -std::numeric_limits<double>::infinity();
};

TEST(TrackingSweep, ReferenceIsTakenAtTkAndAtTheStartOfEachSubStep) {
  const RegulatorProblem p = InitialProblem(RegulatorMode::Tracking);
  RecordingReference z;
  Tracking(p, z, Riccati(p));
  const double dt = p.h / 50;
  ASSERT_EQ(z.times.size(), 3u);
  EXPECT_EQ(z.times[0], p.Tk) << "terminal value";
  EXPECT_EQ(z.times[1], p.Tk) << "first sub-step starts at Tk";
  EXPECT_EQ(z.times[2], p.Tk - dt);
  EXPECT_EQ(z.calls, 1 + 10065180);
  EXPECT_EQ(z.highest, p.Tk);
  EXPECT_GT(z.lowest, -1e-12);
  EXPECT_LT(z.lowest, dt);
}

// A reference of a shape the program does not have.
class Parabola final : public ZFun {
 public:
  double Evaluate(double t) const override { return 0.5 * t * t - a; }
  std::string Name() const override { return "parabola"; }
  std::unique_ptr<ZFun> Clone() const override { return std::make_unique<Parabola>(*this); }
};

// An independent solution of dg/dtau = (Ar - Br invR Br' P)'g + q z C' in backward
// time, for a constant unsymmetric P and a constant reference, by classical
// Runge-Kutta with a fine step.
TEST(TrackingSweep, AgreesWithAnAccurateIntegrationOfTheSameEquation) {
  RegulatorProblem p = InitialProblem(RegulatorMode::Tracking);
  p.Ar11 = -1, p.Ar12 = 0.5, p.Ar21 = 2, p.Ar22 = -0.3;
  p.Br1 = 1, p.Br2 = 2;
  p.R = 0.25, p.invR = 4;
  p.Q11 = 1.5, p.F11 = 0.5, p.C1 = 2, p.C2 = -1;
  const RiccatiEntry P{0.7, 0.2, -0.1, 0.4};
  const RiccatiTable riccati(GridIntervals, P);
  Z_aexpbtc z;  // b = 0: z = c
  z.a = 9, z.b = 0, z.c = 1.25;
  const TrackingTable table = Tracking(p, z, riccati);

  // M = Ar - Br invR Br' P; the rate is M'g + q z C'.
  double S[2][2] = {{p.Br1 * p.Br1 * p.invR, p.Br1 * p.Br2 * p.invR},
                    {p.Br2 * p.Br1 * p.invR, p.Br2 * p.Br2 * p.invR}};
  const double Pm[2][2] = {{P.p11, P.p12}, {P.p21, P.p22}};
  const double Ar[2][2] = {{p.Ar11, p.Ar12}, {p.Ar21, p.Ar22}};
  double M[2][2];
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j) M[i][j] = Ar[i][j] - (S[i][0] * Pm[0][j] + S[i][1] * Pm[1][j]);
  const double zc = 1.25, forcing[2] = {p.Q11 * zc * p.C1, p.Q11 * zc * p.C2};
  auto rate = [&](const double g[2], double out[2]) {
    for (int i = 0; i < 2; ++i) out[i] = M[0][i] * g[0] + M[1][i] * g[1] + forcing[i];
  };

  const RiccatiTable tau = ElapsedSweepTime(p.Tk);
  double g[2] = {p.F11 * zc * p.C1, p.F11 * zc * p.C2};
  double now = 0;
  for (int k : {GridIntervals - 1, 199000, 150000, 100000, 0}) {
    const int steps = static_cast<int>(std::ceil((tau[k].p11 - now) / 1e-4));
    const double step = (tau[k].p11 - now) / steps;
    for (int i = 0; i < steps; ++i) {
      double k1[2], k2[2], k3[2], k4[2], y[2];
      rate(g, k1);
      for (int j = 0; j < 2; ++j) y[j] = g[j] + k1[j] * step / 2;
      rate(y, k2);
      for (int j = 0; j < 2; ++j) y[j] = g[j] + k2[j] * step / 2;
      rate(y, k3);
      for (int j = 0; j < 2; ++j) y[j] = g[j] + k3[j] * step;
      rate(y, k4);
      for (int j = 0; j < 2; ++j) g[j] += (k1[j] + 2 * k2[j] + 2 * k3[j] + k4[j]) * step / 6;
    }
    now = tau[k].p11;
    EXPECT_NEAR(table[k].g1, g[0], 2e-6) << "entry " << k;
    EXPECT_NEAR(table[k].g2, g[1], 2e-6) << "entry " << k;
  }
}

// The overlapped sweeps of a tracking Start give the tables of the two sweeps run
// one after the other, bit for bit, for each shape and for a shape of another kind;
// so does either way with the scalar of the predicted cost computed alongside, and
// that scalar is the same both ways.
TEST(TrackingSweep, OverlappedSweepsEqualSequentialBitForBit) {
  std::vector<std::unique_ptr<ZFun>> references;
  for (int shape = 0; shape < 3; ++shape) {
    references.push_back(MakeReferenceFunction(shape));
    references.back()->a = 5 - shape, references.back()->b = 2, references.back()->c = 0.5;
  }
  references.push_back(std::make_unique<Parabola>());
  references.back()->a = 1;

  RegulatorProblem general = InitialProblem(RegulatorMode::Tracking);
  general.Ar11 = -1, general.Ar21 = 2, general.Br1 = 1, general.Tk = 2;
  general.h = general.Tk / GridIntervals;

  for (const RegulatorProblem& p : {InitialProblem(RegulatorMode::Tracking), general}) {
    for (const auto& z : references) {
      SCOPED_TRACE(z->Name() + ", Tk = " + std::to_string(p.Tk));
      const RiccatiTable riccati = Riccati(p);
      const TrackingTable tracking = Tracking(p, *z, riccati);

      const double nan = std::numeric_limits<double>::quiet_NaN();
      RiccatiTable overlappedRiccati(GridIntervals, RiccatiEntry{nan, nan, nan, nan});
      TrackingTable overlappedTracking(GridIntervals, TrackingEntry{nan, nan});
      SolveRiccatiAndTracking(p, *z, overlappedRiccati, overlappedTracking);
      EXPECT_EQ(0, std::memcmp(overlappedRiccati.data(), riccati.data(),
                               sizeof(RiccatiEntry) * GridIntervals));
      EXPECT_EQ(0, std::memcmp(overlappedTracking.data(), tracking.data(),
                               sizeof(TrackingEntry) * GridIntervals));

      double sequentialC0 = nan, overlappedC0 = nan;
      TrackingTable withCost(GridIntervals, TrackingEntry{nan, nan});
      SolveTracking(p, *z, riccati, withCost, &sequentialC0);
      EXPECT_EQ(0, std::memcmp(withCost.data(), tracking.data(), sizeof(TrackingEntry) * GridIntervals));
      RiccatiTable overlappedRiccatiWithCost(GridIntervals, RiccatiEntry{nan, nan, nan, nan});
      TrackingTable overlappedWithCost(GridIntervals, TrackingEntry{nan, nan});
      SolveRiccatiAndTracking(p, *z, overlappedRiccatiWithCost, overlappedWithCost, &overlappedC0);
      EXPECT_EQ(0, std::memcmp(overlappedRiccatiWithCost.data(), riccati.data(),
                               sizeof(RiccatiEntry) * GridIntervals));
      EXPECT_EQ(0, std::memcmp(overlappedWithCost.data(), tracking.data(),
                               sizeof(TrackingEntry) * GridIntervals));
      EXPECT_TRUE(std::isfinite(sequentialC0));
      EXPECT_EQ(sequentialC0, overlappedC0);
    }
  }
}

}  // namespace
}  // namespace ostrel
