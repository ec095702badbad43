#include <gtest/gtest.h>

#include <vector>

#include "regulator/control.hpp"
#include "regulator/zfun.hpp"
#include "regulator_fixtures.hpp"

namespace ostrel {
namespace {

TEST(ControlLaw, FeedbackOfTheModelPlusTheDisturbance) {
  const RiccatiEntry P{1, 2, 3, 4};  // unsymmetric: a transposed P gives another u
  // r = g - P x = (0.5 - 1 + 2, 1 - 3 + 4) = (1.5, 2); u = 2 * (2*1.5 + 3*2) + 0.25
  EXPECT_EQ(ComputeControl(P, 0.5, 1, 2, 3, 2, 1, -1, 0.25), 18.25);
  // Without feed-forward (the two stabilization modes): r = -P x.
  EXPECT_EQ(ComputeControl(P, 0, 0, 2, 3, 2, 1, -1, 0), 2 * (2 * 1 + 3 * 1.0));
  // x = 0 and g = 0 leave the disturbance alone.
  EXPECT_EQ(ComputeControl(P, 0, 0, 2, 3, 2, 0, 0, -0.75), -0.75);
}

// Small sample sets whose sums are exact in binary, h = 0.5.
struct IndexCase {
  const char* name;
  RegulatorMode mode;
  std::vector<SampleRecord> samples;
  double J;
  double t;  // the running time afterwards
  double x1, x2, u;
};

TEST(PerformanceIndex, ThreeModesOverHandMadeSamples) {
  RegulatorProblem p = testing::InitialProblem();
  p.h = 0.5, p.R = 0.5;
  p.Q11 = 1, p.Q12 = 2, p.Q21 = 3, p.Q22 = 4;
  p.F11 = 2, p.F12 = 1, p.F21 = 0, p.F22 = 3;
  p.C1 = 2, p.C2 = 1;
  Z_atb z;  // z(t) = 2t + 1
  z.a = 2, z.b = 1;

  const std::vector<SampleRecord> two{{1, 2, 3}, {-1, 0, 2}};
  const double endT = 7.5, endX1 = 3, endX2 = -1, endU = 9;
  const IndexCase cases[] = {
      // x'Qx + R u^2: 27 + 4.5, 1 + 2; terminal x'Fx at (-1, 0) = 2.
      {"state", RegulatorMode::StateStabilization, two, 2 + 0.5 * 34.5, endT, -1, 0, 2},
      // With no sample the terminal term weighs the final plant state (3, -1): 15 + 3.
      {"state, no sample", RegulatorMode::StateStabilization, {}, 18, endT, endX1, endX2, endU},
      // q = Q11 = 1: y = 4 then -2; terminal f*y^2 = 2*4.
      {"output", RegulatorMode::OutputStabilization, two, 8 + 0.5 * (16 + 4.5 + 4 + 2), 1.0, -1, 0, 2},
      {"output, no sample", RegulatorMode::OutputStabilization, {}, 0, 0, endX1, endX2, endU},
      // e = z(t) - y: 1 - 4 at t = 0, 2 + 2 at t = 0.5; terminal f*e^2 of the last
      // sample = 2*16, not z at the end of the run.
      {"tracking", RegulatorMode::Tracking, two, 32 + 0.5 * (9 + 4.5 + 16 + 2), 1.0, -1, 0, 2},
      {"tracking, no sample", RegulatorMode::Tracking, {}, 0, 0, endX1, endX2, endU},
  };

  for (const IndexCase& c : cases) {
    SCOPED_TRACE(c.name);
    p.mode = c.mode;
    PerformanceWalk s{endX1, endX2, endU, endT};
    std::vector<SampleRecord> samples = c.samples;
    samples.push_back({100, 100, 100});  // beyond the run's samples
    const std::span<const SampleRecord> run(samples.data(), c.samples.size());

    EXPECT_EQ(ComputePerformanceIndex(p, &z, run, s), c.J);
    EXPECT_EQ(s.t, c.t);
    EXPECT_EQ(s.x1, c.x1);
    EXPECT_EQ(s.x2, c.x2);
    EXPECT_EQ(s.u, c.u);
  }
}

// The reference time of each sample grows by repeated addition of h.
TEST(PerformanceIndex, ReferenceTimeIsAccumulatedByAddition) {
  RegulatorProblem p = testing::InitialProblem(RegulatorMode::Tracking);
  p.h = 0.1;
  const std::vector<SampleRecord> samples(10, SampleRecord{0, 0, 0});
  PerformanceWalk s;
  Z_atb z;
  ComputePerformanceIndex(p, &z, samples, s);
  EXPECT_EQ(s.t, 0.9999999999999999);  // ten additions of 0.1, not 10 * 0.1
}

}  // namespace
}  // namespace ostrel

namespace ostrel {
namespace {

// The window always has a reference function; without one the tracking index
// takes z = 0, which is the output mode's index, instead of failing.
TEST(PerformanceIndex, TrackingWithoutReferenceWeighsTheOutput) {
  RegulatorProblem p = testing::InitialProblem(RegulatorMode::Tracking);
  p.h = 0.5;
  auto run = [&](RegulatorMode mode) {
    p.mode = mode;
    const std::vector<SampleRecord> samples{{1, 2, 3}, {-1, 0.5, 2}};
    PerformanceWalk s;
    return ComputePerformanceIndex(p, nullptr, samples, s);
  };
  const double output = run(RegulatorMode::OutputStabilization);
  EXPECT_GT(output, 0);
  EXPECT_EQ(run(RegulatorMode::Tracking), output);
}

}  // namespace
}  // namespace ostrel
