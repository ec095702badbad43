#pragma once
// The run engine: one simulation run of the closed loop, from the sweeps of a
// Start through the ticks to J(u). It takes its inputs as values and feeds the
// plots through a RunSink; it knows no window, so the main window, the headless
// driver, the tests and the benchmarks drive the same arithmetic.

#include <chrono>
#include <cstdint>
#include <memory>

#include "regulator/analysis.hpp"
#include "regulator/control.hpp"
#include "regulator/problem.hpp"
#include "regulator/sweep_job.hpp"
#include "regulator/sweeps.hpp"
#include "regulator/zfun.hpp"
#include "run/run_state.hpp"

namespace ostrel {

// Receives the run's thinned feed: about 2000 points per run, each the time and
// the values of greatest magnitude over the feed window.
class RunSink {
 public:
  virtual ~RunSink() = default;
  virtual void OnFeed(double t, double x1, double x2, double u) = 0;
};

// What a tick reads of the form: the random disturbance boxes and the amplitude.
struct TickInputs {
  bool randomX = false;
  bool randomU = false;
  double amplitude = 0;
};

enum class TickStatus {
  Unfinished,  // the tick has grid intervals left to work
  Finished,    // the tick is done and the run goes on
  RunEnded,    // the run time is reached or the sample buffer is full
};

class RunEngine {
 public:
  // About 2000 plotted points per run.
  static constexpr std::uint32_t FeedDivisor = 2000;

  explicit RunEngine(std::uint32_t seed = 1) : m_random(seed) {}

  // A buffer for the samples of a run, or nothing when it would take more than
  // maxBytes or the memory cannot be had.
  static std::unique_ptr<SampleRecord[]> AllocateSamples(std::uint32_t capacity,
                                                         std::uint64_t maxBytes = UINT64_MAX);

  // Sets a run up: the problem with its derived values (h, intervals per tick,
  // sample capacity), a sample buffer of that capacity, and in the tracking mode
  // the reference of the tracking sweep. Runs the sweeps, analyses the regulator
  // they give and puts the plant at X0.
  void Begin(const RegulatorProblem& problem, std::unique_ptr<SampleRecord[]> samples,
             const ZFun* reference);

  // The same set-up with the sweeps worked a little at a time, by WorkPreparation,
  // into tables of their own (see SweepJob): until they are finished the last run,
  // its tables, analysis, samples and state, stays as it was. The run then begins
  // exactly as Begin begins it.
  void Prepare(const RegulatorProblem& problem, std::unique_ptr<SampleRecord[]> samples,
               const ZFun* reference, SweepThreads threads, int sliceIntervals);
  // Works the sweeps for about budget; true once they are finished and the run has
  // begun.
  bool WorkPreparation(std::chrono::nanoseconds budget);
  // A run is being prepared: its sweeps are not finished.
  bool Preparing() const { return m_preparation != nullptr; }
  // The share of the sweeps done, from 0 to 1.
  double PreparedFraction() const;
  // Drops the run being prepared; the last run stays.
  void AbandonPreparation() { m_preparation.reset(); }

  // One whole tick: the random disturbances, then the tick's grid intervals.
  TickStatus Tick(const TickInputs& inputs, RunSink& sink);
  // The same tick in slices, with the same arithmetic: BeginTick draws the random
  // disturbances, each WorkTick then works at most maxIntervals further intervals.
  void BeginTick(const TickInputs& inputs);
  TickStatus WorkTick(std::int64_t maxIntervals, RunSink& sink);
  // A tick has been begun and has intervals left.
  bool InTick() const { return m_intervalsLeft > 0; }
  // Forgets the rest of a tick begun (a run stopped between slices).
  void AbandonTick() { m_intervalsLeft = 0; }

  // Computes J(u) over the samples; the reference is the one current now (it may
  // be null outside the tracking mode).
  void End(const ZFun* reference);
  double PerformanceIndex() const { return m_state.performanceIndex; }
  // The current run has been ended by End, so J(u) is its whole cost.
  bool Ended() const { return m_ended; }

  // --- disturbances, each with the amplitude read when it is given ---
  // An area of a, held for one grid interval.
  void DiracU(double amplitude);
  void StepU(bool on, double amplitude);
  // Once on, each tick draws a new term; off, the term ends.
  void RandomU(bool on);
  // Offsets given before the next interval ends add up, and all are taken back then.
  void DiracX(double amplitude);
  void StepX(bool on, double amplitude);

  void SetPaused(bool paused) { m_state.paused = paused; }
  void SeedRandom(std::uint32_t seed) { m_random.Seed(seed); }

  // The problem of the current (or last) run, with its derived values.
  const RegulatorProblem& Problem() const { return m_problem; }
  const RunState& State() const { return m_state; }
  const RiccatiTable& Riccati() const { return m_riccati; }
  const TrackingTable& Tracking() const { return m_tracking; }
  // The regulator of the current (or last) run: P(t), K(t), the steady state, the
  // poles and the predicted cost, computed once by Begin from the tables above.
  const RegulatorAnalysis& Analysis() const { return m_analysis; }
  // The number of runs begun: a new value means a new Start and a new analysis.
  std::uint64_t Starts() const { return m_starts; }

 private:
  // A run whose sweeps are being worked.
  struct Preparation {
    RegulatorProblem problem;
    std::unique_ptr<SampleRecord[]> samples;
    SweepJob sweeps;
  };

  // What Begin and a finished preparation share, once the tables are in place.
  void BeginRun(const RegulatorProblem& problem, std::unique_ptr<SampleRecord[]> samples,
                double c0);

  std::unique_ptr<Preparation> m_preparation;
  // The tables of the run before the last, kept for the next Start to fill.
  RiccatiTable m_spareRiccati;
  TrackingTable m_spareTracking;
  RegulatorProblem m_problem;
  RunState m_state;
  RiccatiTable m_riccati;
  TrackingTable m_tracking;
  RegulatorAnalysis m_analysis;
  RandomSource m_random;
  std::int64_t m_intervalsLeft = 0;
  std::uint64_t m_starts = 0;
  bool m_ended = false;
};

}  // namespace ostrel
