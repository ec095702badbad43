// The measures of a run on small sets of samples worked by hand: h = 0.5, so the
// records lie at t = 0, 0.5, 1, 1.5, 2 exactly.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "regulator/zfun.hpp"
#include "run/run_measures.hpp"

namespace ostrel {
namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

struct MeasureCase {
  const char* name;
  RegulatorMode mode;
  double X01, X02, C1, C2;
  int shape;  // index of the reference function; -1: none
  double a, b, c;
  std::vector<SampleRecord> samples;
  RunMeasures expected;
};

bool Same(double a, double b) { return (std::isnan(a) && std::isnan(b)) || a == b; }

std::string Show(const RunMeasures& m) {
  return "peakU " + std::to_string(m.peakU) + ", tPeakU " + std::to_string(m.tPeakU) +
         ", settlingTime " + std::to_string(m.settlingTime) + ", overshoot " +
         std::to_string(m.overshoot);
}

constexpr auto State = RegulatorMode::StateStabilization;
constexpr auto Output = RegulatorMode::OutputStabilization;
constexpr auto Tracking = RegulatorMode::Tracking;

const MeasureCase kCases[] = {
    // |x1| 1, .5, .25, .01, .02 against the band 0.02 * 1: the last two are in it,
    // the edge included. x2 stays out of the state mode's signal. |u| = 3 twice.
    {"StateFromAbove", State, 1, 0, 0, 0, -1, 0, 0, 0,
     {{0.5, 100, -1}, {-0.25, 100, 3}, {0.01, 100, -3}, {-0.02, 100, 0.5}},
     {3, 1.0, 1.5, 25}},
    // From below: the excursion past zero is upward, 0.75 of |s(0)| = 2.
    {"StateFromBelow", State, -2, 0, 0, 0, -1, 0, 0, 0,
     {{-1, 0, 0}, {0.75, 0, 0}, {0.1, 0, 0}, {0.03, 0, 0}},
     {0, 0.5, 2.0, 37.5}},
    // The last sample is out of the band; x1 never passes zero; u only negative.
    {"StateLastSampleOutside", State, 1, 0, 0, 0, -1, 0, 0, 0,
     {{0.01, 0, -1}, {0.01, 0, -4}, {0.5, 0, -2}},
     {4, 1.0, NaN, 0}},
    // s(0) = 0: no overshoot; the band of 0.01 is left at 0.5 and entered at 1.
    {"StateFromZero", State, 0, 7, 0, 0, -1, 0, 0, 0,
     {{0.5, 0, 1}, {0, 0, 1}, {0, 0, 1}},
     {1, 0.5, 1.0, NaN}},
    // y = x1 + 2*x2: 2, 0.5, -1, 0.02, 0.02 against the band 0.04.
    {"OutputFromAbove", Output, 1, 0.5, 1, 2, -1, 0, 0, 0,
     {{1, -0.25, 0.5}, {0, -0.5, 0.25}, {0.02, 0, 0}, {0, 0.01, 0}},
     {0.5, 0.5, 1.5, 50}},
    // y(0) = 1 - 1 = 0 although x1(0) is not.
    {"OutputFromZero", Output, 1, 1, 1, -1, -1, 0, 0, 0,
     {{1, 0, 0.25}, {0, 0, 0}},
     {0.25, 0.5, 1.0, NaN}},
    // z = t + 1 with the problem's a and b (the reference holds others): e = x1 - z is
    // 2, 0, 0.5, 0, 0 at t = 0 ... 2, so the band 0.04 holds from t = 1.5.
    {"TrackingLinear", Tracking, 3, 0, 1, 0, 0, 1, 1, 0,
     {{1.5, 0, 0.5}, {2.5, 0, -0.5}, {2.5, 0, 0.25}, {3, 0, 0}},
     {0.5, 0.5, 1.5, NaN}},
    // Without a reference z = 0 and e is y.
    {"TrackingWithoutReference", Tracking, 1, 0, 1, 0, -1, 0, 0, 0,
     {{0.5, 0, 2}, {0.01, 0, 1}},
     {2, 0.5, 1.0, NaN}},
    // A NaN is the peak of |u| at its first sample and leaves no signal in the band.
    {"NaNSample", State, 1, 0, 0, 0, -1, 0, 0, 0,
     {{0.5, 0, 9}, {NaN, 0, NaN}, {-0.5, 0, NaN}, {0, 0, 1}},
     {NaN, 1.0, NaN, NaN}},
    // An infinite sample: every |s| lies in an infinite band.
    {"InfiniteSample", State, 1, 0, 0, 0, -1, 0, 0, 0,
     {{0.5, 0, 1}, {-INFINITY, 0, 2}},
     {2, 1.0, 0, INFINITY}},
    {"NoSamples", Output, 1, 0, 1, 0, -1, 0, 0, 0, {}, {NaN, NaN, NaN, NaN}},
};

void PrintTo(const MeasureCase& c, std::ostream* os) { *os << c.name; }

class MeasureRunTest : public ::testing::TestWithParam<MeasureCase> {};

TEST_P(MeasureRunTest, GivesTheMeasuresWorkedByHand) {
  const MeasureCase& c = GetParam();
  RegulatorProblem problem;
  problem.mode = c.mode;
  problem.h = 0.5;
  problem.X01 = c.X01;
  problem.X02 = c.X02;
  problem.C1 = c.C1;
  problem.C2 = c.C2;
  problem.a = c.a;
  problem.b = c.b;
  problem.c = c.c;
  std::unique_ptr<ZFun> reference = MakeReferenceFunction(c.shape);
  if (reference) {
    // Parameters the form may hold by now: the run's own are the problem's.
    reference->a = 5;
    reference->b = -3;
    reference->c = 2;
  }
  const RunMeasures m = MeasureRun(problem, c.samples, reference.get());
  const RunMeasures& e = c.expected;
  EXPECT_TRUE(Same(m.peakU, e.peakU) && Same(m.tPeakU, e.tPeakU) &&
              Same(m.settlingTime, e.settlingTime) && Same(m.overshoot, e.overshoot))
      << "got " << Show(m) << "\nwant " << Show(e);
}

INSTANTIATE_TEST_SUITE_P(Cases, MeasureRunTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The times are sums of h, one addition per sample, as the samples file writes
// them; with h = 0.1 the hundredth is not 100 * h.
TEST(MeasureRun, TimesAreAccumulatedAsTheSamplesFileWritesThem) {
  RegulatorProblem problem;
  problem.h = 0.1;
  problem.X01 = 1;
  std::vector<SampleRecord> samples(150, {0, 0, 0});
  samples[99] = {1, 0, 1};  // the peak of |u|, and the last record outside the band
  samples[100] = {0.5, 0, 0};
  double t100 = 0;
  for (int k = 0; k < 100; ++k) t100 = t100 + problem.h;
  const double t101 = t100 + problem.h;
  ASSERT_NE(t100, 100 * problem.h);

  const RunMeasures m = MeasureRun(problem, samples, nullptr);
  EXPECT_EQ(m.tPeakU, t100);
  EXPECT_EQ(m.settlingTime, t101 + problem.h);
}

}  // namespace
}  // namespace ostrel
