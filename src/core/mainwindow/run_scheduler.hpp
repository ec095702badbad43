#pragma once
// RunScheduler: when a run's work is done. It works the sweeps of a Start and then
// turns the expiries of the run timer into ticks at the chosen speed, cuts all of
// the work into slices within a budget so that the window serves its events
// between them, and keeps the disturbances clicked during the sweeps or an
// unfinished tick until the run has begun or the tick is done.

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "run/disturbance.hpp"
#include "run/run_engine.hpp"
#include "ui/backend.hpp"

namespace ostrel {

// How fast a run goes: x0.25, x0.5, x1 (the default), x2, x5, x10, and as fast as
// the machine can. A speed changes only how many ticks one expiry of the run timer
// works, or the timer's period, never a tick's arithmetic.
enum class RunSpeed { Quarter, Half, Normal, Double, Five, Ten, Instant };

class RunScheduler {
 public:
  // What the scheduler asks of the window it works for.
  class Client {
   public:
    virtual ~Client() = default;
    // The sweeps of a Start are finished and the engine has begun its run; Go
    // sets it going.
    virtual void OnRunPrepared() = 0;
    // The inputs of the tick about to begin, as the form holds them now.
    virtual TickInputs NextTickInputs() = 0;
    // The run has ended by itself; its timers are stopped.
    virtual void OnRunEnded() = 0;
    // A batch of work is done; ended when the run ended within it.
    virtual void OnBatchDone(bool ended) = 0;
    // A disturbance was given to the engine, now.
    virtual void OnDisturbanceApplied(const Disturbance& /*disturbance*/) {}
  };

  // Grid intervals worked between two looks at the clock.
  static constexpr std::int64_t DefaultSliceIntervals = 1024;
  // Work done in one go before the window serves its events again.
  static constexpr std::chrono::milliseconds DefaultWorkBudget{30};

  // The timers are the backend's; the samples go to sink.
  RunScheduler(RunEngine& engine, ui::Backend& timers, RunSink& sink, Client& client);

  void SetSpeed(RunSpeed speed);
  RunSpeed Speed() const { return m_speed; }
  // How the run's work is cut: slices of at most intervalsPerSlice grid intervals,
  // for about budget at a time, after which the window serves its events and the
  // work goes on at the next expiry of the continuation timer. A budget of zero
  // works one slice per expiry.
  void SetWorkLimits(std::int64_t intervalsPerSlice, std::chrono::nanoseconds budget);
  // Where the sweeps of a Start are worked: by default on threads of their own
  // where the build has them.
  void SetSweepThreads(SweepThreads threads) { m_sweepThreads = threads; }

  // Sets a run up in the engine and works its sweeps at the expiries of the
  // continuation timer; the client hears when the run has begun.
  void Prepare(const RegulatorProblem& problem, std::unique_ptr<SampleRecord[]> samples,
               const ZFun* reference);
  // The sweeps of a Start are being worked.
  bool IsPreparing() const { return m_engine.Preparing(); }
  // A run begun by the engine goes: its timers start.
  void Go();
  void SetPaused(bool paused);
  // The sweeps being worked, or the rest of an unfinished tick, are dropped; the
  // clicks that waited for them apply.
  void Stop();
  // The window goes: nothing more is worked or applied.
  void Destroy();
  // A run is being prepared, going or paused.
  bool IsRunning() const { return m_running || IsPreparing(); }

  void OnTimer(int timerId);
  // The timer the window would deliver next: the continuation timer (period 0)
  // before the run timer; nothing while no run goes or it is paused.
  std::optional<int> NextExpiry() const;

  // Applies a disturbance now, or once the run being prepared has begun or the
  // unfinished tick is done, as a click waits in the event queue behind work done
  // in one piece.
  void Disturb(const Disturbance& disturbance);

 private:
  // One expiry's work: slices of ticks until the expiry's ticks are done or the
  // budget is spent; the continuation timer then carries on what is left.
  void WorkBatch();
  // One expiry's work on the sweeps of a Start.
  void WorkPreparation();
  void EndRun();
  void StartTimers();
  void StopTimers();
  void SetTimer(int timerId, bool on, int periodMs = 0);
  void Apply(const Disturbance& disturbance);
  void ApplyWaiting();

  RunEngine& m_engine;
  ui::Backend& m_timers;
  RunSink& m_sink;
  Client& m_client;

  bool m_running = false;
  RunSpeed m_speed = RunSpeed::Normal;
  std::int64_t m_sliceIntervals = DefaultSliceIntervals;
  std::chrono::nanoseconds m_workBudget = DefaultWorkBudget;
  SweepThreads m_sweepThreads = DefaultSweepThreads;
  // Ticks of the last run-timer expiry not yet begun.
  int m_ticksDue = 0;
  bool m_runTimerOn = false;
  bool m_continueTimerOn = false;
  // Disturbances pressed during the sweeps or an unfinished tick, in order.
  std::vector<Disturbance> m_waiting;
};

}  // namespace ostrel
