#include "run/run_measures.hpp"

#include <cmath>
#include <limits>
#include <memory>

namespace ostrel {

namespace {

constexpr double None = std::numeric_limits<double>::quiet_NaN();

// v takes the place of the maximum m so far: it is greater, or it is the first NaN.
bool Exceeds(double v, double m) { return !std::isnan(m) && (std::isnan(v) || v > m); }

// The regulated signal s of one record.
class Signal {
 public:
  Signal(const RegulatorProblem& problem, const ZFun* reference)
      : m_mode(problem.mode), m_C1(problem.C1), m_C2(problem.C2) {
    // The shape the run followed, with the parameters it was started with.
    if (m_mode == RegulatorMode::Tracking && reference) {
      m_reference = reference->Clone();
      m_reference->SetParameters(problem.a, problem.b, problem.c);
    }
  }

  double operator()(double t, double x1, double x2) const {
    if (m_mode == RegulatorMode::StateStabilization) return x1;
    const double y = m_C1 * x1 + m_C2 * x2;
    if (m_mode == RegulatorMode::OutputStabilization) return y;
    return y - (m_reference ? m_reference->Evaluate(t) : 0.0);
  }

 private:
  RegulatorMode m_mode;
  double m_C1, m_C2;
  std::unique_ptr<ZFun> m_reference;
};

}  // namespace

RunMeasures MeasureRun(const RegulatorProblem& problem, std::span<const SampleRecord> samples,
                       const ZFun* reference) {
  RunMeasures measures{None, None, None, None};
  if (samples.empty()) return measures;
  const double h = problem.h;
  const Signal signal(problem, reference);

  // The peaks: of |u| over the samples, of |s| and of the signal's excursion past
  // zero, away from its start, over every record.
  const double s0 = signal(0.0, problem.X01, problem.X02);
  const bool fromAbove = s0 > 0;
  double peakU = std::abs(samples[0].u), tPeakU = h;
  double peakS = std::abs(s0);
  double beyond = fromAbove ? -s0 : s0;
  double t = 0;
  for (const SampleRecord& sample : samples) {
    t = t + h;
    const double u = std::abs(sample.u);
    if (Exceeds(u, peakU)) {
      peakU = u;
      tPeakU = t;
    }
    const double s = signal(t, sample.x1, sample.x2);
    if (Exceeds(std::abs(s), peakS)) peakS = std::abs(s);
    const double past = fromAbove ? -s : s;
    if (Exceeds(past, beyond)) beyond = past;
  }
  measures.peakU = peakU;
  measures.tPeakU = tPeakU;

  // The settling time: the record after the last one outside the band.
  const double band = 0.02 * peakS;
  bool inside = std::abs(s0) <= band;
  double settled = 0;
  t = 0;
  for (const SampleRecord& sample : samples) {
    t = t + h;
    const bool within = std::abs(signal(t, sample.x1, sample.x2)) <= band;
    if (within && !inside) settled = t;
    inside = within;
  }
  if (inside) measures.settlingTime = settled;

  if (problem.mode != RegulatorMode::Tracking && s0 != 0) {
    // max(0, beyond), NaN staying NaN.
    const double excursion = Exceeds(beyond, 0.0) ? beyond : 0.0;
    measures.overshoot = 100 * excursion / std::abs(s0);
  }
  return measures;
}

}  // namespace ostrel
