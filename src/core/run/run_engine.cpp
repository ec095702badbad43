#include "run/run_engine.hpp"

#include <algorithm>
#include <cmath>
#include <new>

namespace ostrel {
namespace {

// Random jumps are centred on 16383 and scaled to a hundredth of the amplitude.
constexpr int kRandomCentre = 16383;

// The scale of one unit of a draw, worked left to right as written: a x 0.01 / 16383.
inline double RandomStep(double amplitude) { return amplitude * 0.01 / kRandomCentre; }

// Keeps the value of greatest magnitude; on equal magnitudes the earlier one stays.
inline void KeepPeak(double value, double& peak) {
  if (std::abs(value) > std::abs(peak)) peak = value;
}

}  // namespace

std::unique_ptr<SampleRecord[]> RunEngine::AllocateSamples(std::uint32_t capacity,
                                                           std::uint64_t maxBytes) {
  // A 32-bit count of 24-byte records cannot overflow 64 bits.
  if (std::uint64_t{capacity} * sizeof(SampleRecord) > maxBytes) return nullptr;
  return std::unique_ptr<SampleRecord[]>(new (std::nothrow) SampleRecord[capacity]);
}

void RunEngine::Begin(const RegulatorProblem& problem, std::unique_ptr<SampleRecord[]> samples,
                      const ZFun* reference) {
  m_preparation.reset();
  m_riccati.resize(GridIntervals);
  // The scalar of the optimal cost, integrated beside g by the tracking sweep.
  double c0 = 0;
  if (problem.mode != RegulatorMode::Tracking) {
    SolveRiccati(problem, m_riccati);
  } else if (reference) {
    m_tracking.resize(GridIntervals);
    SolveRiccatiAndTracking(problem, *reference, m_riccati, m_tracking, &c0);
  } else {
    // Nothing to follow: the feed-forward is zero.
    SolveRiccati(problem, m_riccati);
    m_tracking.resize(GridIntervals);
    std::fill(m_tracking.begin(), m_tracking.end(), TrackingEntry{0, 0});
  }
  BeginRun(problem, std::move(samples), c0);
}

void RunEngine::Prepare(const RegulatorProblem& problem, std::unique_ptr<SampleRecord[]> samples,
                        const ZFun* reference, SweepThreads threads, int sliceIntervals) {
  // An earlier preparation's threads stop before the new ones start.
  m_preparation.reset();
  m_preparation.reset(new Preparation{
      problem, std::move(samples),
      SweepJob(problem, reference, threads, sliceIntervals, std::move(m_spareRiccati),
               std::move(m_spareTracking))});
}

bool RunEngine::WorkPreparation(std::chrono::nanoseconds budget) {
  if (!m_preparation) return false;
  SweepJob& sweeps = m_preparation->sweeps;
  if (!sweeps.Work(budget)) return false;
  const std::unique_ptr<Preparation> done = std::move(m_preparation);
  m_riccati.swap(sweeps.Riccati());
  m_spareRiccati.swap(sweeps.Riccati());
  // The feed-forward table is the tracking mode's; the others leave the last one be,
  // and the spare one handed to the sweeps comes back unused.
  if (done->problem.mode == RegulatorMode::Tracking) m_tracking.swap(sweeps.Tracking());
  m_spareTracking.swap(sweeps.Tracking());
  BeginRun(done->problem, std::move(done->samples), sweeps.Cost());
  return true;
}

double RunEngine::PreparedFraction() const {
  return m_preparation ? m_preparation->sweeps.Fraction() : 1.0;
}

void RunEngine::BeginRun(const RegulatorProblem& problem, std::unique_ptr<SampleRecord[]> samples,
                         double c0) {
  m_problem = problem;
  // Reads the tables only: the run's figures are the same with or without it.
  m_analysis = ComputeAnalysis(m_problem, m_riccati, &m_tracking, c0, m_problem.X01, m_problem.X02);
  ++m_starts;
  m_ended = false;

  RunState& s = m_state;
  s.samples = std::move(samples);
  s.sampleCount = 0;
  s.x1 = m_problem.X01;
  s.x2 = m_problem.X02;
  s.tableIndex = 0;
  s.u = 0;
  s.t = 0;
  // A new run starts exactly at X0, with a fresh plot-feed window and not paused.
  s.xImpulse = 0;
  s.feedPeakX1 = s.feedPeakX2 = s.feedPeakU = 0;
  s.feedCounter = 0;
  s.paused = false;
  m_intervalsLeft = 0;
}

TickStatus RunEngine::Tick(const TickInputs& inputs, RunSink& sink) {
  BeginTick(inputs);
  return WorkTick(m_intervalsLeft, sink);
}

void RunEngine::BeginTick(const TickInputs& inputs) {
  RunState& s = m_state;
  if (inputs.randomX) {
    const double step = RandomStep(inputs.amplitude);
    const int r1 = m_random.Next();
    const int r2 = m_random.Next();
    s.x1 = s.x1 + (r1 - kRandomCentre) * step;
    s.x2 = s.x2 + (r2 - kRandomCentre) * step;
  }
  if (inputs.randomU) {
    const double step = RandomStep(inputs.amplitude);
    s.uDisturbance = (m_random.Next() - kRandomCentre) * step;
    s.uImpulse = false;
  }
  m_intervalsLeft = m_problem.intervalsPerTick > 0 ? m_problem.intervalsPerTick : 0;
}

TickStatus RunEngine::WorkTick(std::int64_t maxIntervals, RunSink& sink) {
  RunState& s = m_state;
  const RegulatorProblem& p = m_problem;
  const double h = p.h;
  const double m = h / 100;
  const bool tracking = p.mode == RegulatorMode::Tracking;
  const std::uint32_t feedWindow = p.sampleCapacity / FeedDivisor;

  // The closed loop runs on locals; RunState is brought up to date after every
  // interval, before anything else can look at it.
  double t = s.t, x1 = s.x1, x2 = s.x2, u = s.u;
  for (std::int64_t done = 0; done < maxIntervals && m_intervalsLeft > 0; ++done) {
    --m_intervalsLeft;
    const RiccatiEntry P = m_riccati[s.tableIndex];
    const double g1 = tracking ? m_tracking[s.tableIndex].g1 : 0.0;
    const double g2 = tracking ? m_tracking[s.tableIndex].g2 : 0.0;
    const double du = s.uDisturbance;
    const double e = t + h;
    while (e > t) {
      u = ComputeControl(P, g1, g2, p.Br1, p.Br2, p.invR, x1, x2, du);
      const double d1 = p.A11 * x1 + p.A12 * x2 + p.B1 * u;
      const double d2 = p.A21 * x1 + p.A22 * x2 + p.B2 * u;
      x1 = x1 + m * d1;
      x2 = x2 + m * d2;
      t = t + m;
    }
    t = e;
    s.t = t, s.x1 = x1, s.x2 = x2, s.u = u;

    if (t >= p.Tr || s.sampleCount >= p.sampleCapacity) {
      m_intervalsLeft = 0;
      return TickStatus::RunEnded;
    }
    s.samples[s.sampleCount] = {x1, x2, u};
    ++s.sampleCount;
    if (s.tableIndex < GridIntervals - 1) ++s.tableIndex;

    if (s.feedCounter > feedWindow) {
      sink.OnFeed(s.t, s.feedPeakX1, s.feedPeakX2, s.feedPeakU);
      s.feedCounter = 0;
      s.feedPeakX1 = s.feedPeakX2 = s.feedPeakU = 0;
    } else {
      KeepPeak(x1, s.feedPeakX1);
      KeepPeak(x2, s.feedPeakX2);
      KeepPeak(u, s.feedPeakU);
      ++s.feedCounter;
    }

    // Impulses last one grid interval.
    if (s.uImpulse) {
      s.uDisturbance = 0;
      s.uImpulse = false;
    }
    x1 = s.x1 = x1 - s.xImpulse;
    x2 = s.x2 = x2 - s.xImpulse;
    s.xImpulse = 0;
  }
  return m_intervalsLeft > 0 ? TickStatus::Unfinished : TickStatus::Finished;
}

void RunEngine::End(const ZFun* reference) {
  m_intervalsLeft = 0;
  m_ended = true;
  RunState& s = m_state;
  PerformanceWalk walk{s.x1, s.x2, s.u, s.t};
  const std::span<const SampleRecord> samples(s.samples.get(), s.samples ? s.sampleCount : 0);
  s.performanceIndex = ComputePerformanceIndex(m_problem, reference, samples, walk);
  s.x1 = walk.x1, s.x2 = walk.x2, s.u = walk.u, s.t = walk.t;
}

void RunEngine::DiracU(double amplitude) {
  m_state.uDisturbance = amplitude / m_problem.h;
  m_state.uImpulse = true;
}

void RunEngine::StepU(bool on, double amplitude) {
  m_state.uDisturbance = on ? amplitude : 0.0;
  m_state.uImpulse = false;
}

void RunEngine::RandomU(bool on) {
  if (on) return;
  m_state.uDisturbance = 0;
  m_state.uImpulse = false;
}

void RunEngine::DiracX(double amplitude) {
  const double d = amplitude / m_problem.h;
  m_state.xImpulse += d;
  m_state.x1 += d;
  m_state.x2 += d;
}

void RunEngine::StepX(bool on, double amplitude) {
  if (on) {
    m_state.x1 += amplitude;
    m_state.x2 += amplitude;
  } else {
    m_state.x1 -= amplitude;
    m_state.x2 -= amplitude;
  }
}

}  // namespace ostrel
