#include "mainwindow/run_scheduler.hpp"

#include <algorithm>

#include "form/ids.hpp"

namespace ostrel {
namespace {

// The run timer's period and the ticks each of its expiries works, by speed
// (not used at Instant, where the continuation timer alone drives the run).
int TimerPeriodMs(RunSpeed speed) {
  switch (speed) {
    case RunSpeed::Quarter: return 4 * ids::RunTimerPeriodMs;
    case RunSpeed::Half: return 2 * ids::RunTimerPeriodMs;
    default: return ids::RunTimerPeriodMs;
  }
}

int TicksPerExpiry(RunSpeed speed) {
  switch (speed) {
    case RunSpeed::Double: return 2;
    case RunSpeed::Five: return 5;
    case RunSpeed::Ten: return 10;
    default: return 1;
  }
}

}  // namespace

RunScheduler::RunScheduler(RunEngine& engine, ui::Backend& timers, RunSink& sink, Client& client)
    : m_engine(engine), m_timers(timers), m_sink(sink), m_client(client) {}

void RunScheduler::SetSpeed(RunSpeed speed) {
  m_speed = speed;
  // Ticks owed at the old speed are dropped; an unfinished tick is finished.
  m_ticksDue = 0;
  if (m_running && !m_engine.State().paused) StartTimers();
}

void RunScheduler::SetWorkLimits(std::int64_t intervalsPerSlice, std::chrono::nanoseconds budget) {
  m_sliceIntervals = intervalsPerSlice > 0 ? intervalsPerSlice : 1;
  m_workBudget = budget;
}

void RunScheduler::Prepare(const RegulatorProblem& problem,
                           std::unique_ptr<SampleRecord[]> samples, const ZFun* reference) {
  m_engine.Prepare(problem, std::move(samples), reference, m_sweepThreads,
                   static_cast<int>(std::min<std::int64_t>(m_sliceIntervals, GridIntervals)));
  m_ticksDue = 0;
  SetTimer(ids::ContinueTimer, true);
}

void RunScheduler::Go() {
  m_running = true;
  m_ticksDue = 0;
  StartTimers();
}

void RunScheduler::SetPaused(bool paused) {
  // Nothing to pause before the run has begun.
  if (IsPreparing()) return;
  m_engine.SetPaused(paused);
  // A pause between two slices of a tick keeps the rest of the tick for the resume.
  if (paused) StopTimers();
  else StartTimers();
}

void RunScheduler::Stop() {
  StopTimers();
  m_engine.AbandonPreparation();
  m_engine.AbandonTick();
  m_ticksDue = 0;
  ApplyWaiting();
  m_running = false;
}

void RunScheduler::Destroy() {
  StopTimers();
  m_engine.AbandonPreparation();
  m_engine.AbandonTick();
  m_waiting.clear();
  m_running = false;
}

void RunScheduler::OnTimer(int timerId) {
  if (IsPreparing()) {
    if (timerId == ids::ContinueTimer) WorkPreparation();
    return;
  }
  // An expiry that was already queued when the run ended or paused has nothing
  // to advance.
  if (!m_running || m_engine.State().paused) return;
  if (timerId == ids::RunTimer) {
    // An expiry that comes while the last one's ticks are still being worked adds
    // none: the window is behind, as a window busy with one long tick would be.
    if (!m_engine.InTick() && m_ticksDue == 0) m_ticksDue = TicksPerExpiry(m_speed);
  } else if (timerId != ids::ContinueTimer) {
    return;
  }
  WorkBatch();
}

std::optional<int> RunScheduler::NextExpiry() const {
  if (IsPreparing()) return ids::ContinueTimer;
  if (!m_running || m_engine.State().paused) return std::nullopt;
  if (m_continueTimerOn) return ids::ContinueTimer;
  if (m_runTimerOn) return ids::RunTimer;
  return std::nullopt;
}

void RunScheduler::WorkBatch() {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline = Clock::now() + m_workBudget;
  const bool instant = m_speed == RunSpeed::Instant;
  for (;;) {
    if (!m_engine.InTick()) {
      if (!instant) {
        if (m_ticksDue == 0) break;
        --m_ticksDue;
      }
      m_engine.BeginTick(m_client.NextTickInputs());
    }
    const TickStatus status = m_engine.WorkTick(m_sliceIntervals, m_sink);
    if (status == TickStatus::RunEnded) {
      EndRun();
      ApplyWaiting();
      m_client.OnBatchDone(true);
      return;
    }
    if (status == TickStatus::Finished) ApplyWaiting();
    if (Clock::now() >= deadline) break;
  }
  SetTimer(ids::ContinueTimer, instant || m_engine.InTick() || m_ticksDue > 0);
  // Last, when the batch is done: the run goes on while a message is open.
  m_client.OnBatchDone(false);
}

void RunScheduler::WorkPreparation() {
  if (!m_engine.WorkPreparation(m_workBudget)) {
    m_client.OnBatchDone(false);
    return;
  }
  SetTimer(ids::ContinueTimer, false);
  // The run starts at X0 with what was clicked meanwhile: at its first tick.
  ApplyWaiting();
  m_client.OnRunPrepared();
}

void RunScheduler::EndRun() {
  StopTimers();
  m_ticksDue = 0;
  m_running = false;
  m_client.OnRunEnded();
}

void RunScheduler::StartTimers() {
  // The sweeps go on the continuation timer alone.
  if (IsPreparing()) return;
  if (m_speed == RunSpeed::Instant) {
    SetTimer(ids::RunTimer, false);
    SetTimer(ids::ContinueTimer, true);
    return;
  }
  SetTimer(ids::RunTimer, true, TimerPeriodMs(m_speed));
  SetTimer(ids::ContinueTimer, m_engine.InTick() || m_ticksDue > 0);
}

void RunScheduler::StopTimers() {
  SetTimer(ids::RunTimer, false);
  SetTimer(ids::ContinueTimer, false);
}

void RunScheduler::SetTimer(int timerId, bool on, int periodMs) {
  (timerId == ids::RunTimer ? m_runTimerOn : m_continueTimerOn) = on;
  if (on) m_timers.StartTimer(timerId, periodMs);
  else m_timers.StopTimer(timerId);
}

void RunScheduler::Disturb(const Disturbance& disturbance) {
  if (IsPreparing() || m_engine.InTick()) m_waiting.push_back(disturbance);
  else Apply(disturbance);
}

void RunScheduler::Apply(const Disturbance& d) {
  switch (d.button) {
    case DisturbanceButton::DiracU: m_engine.DiracU(d.amplitude); break;
    case DisturbanceButton::StepU: m_engine.StepU(d.on, d.amplitude); break;
    case DisturbanceButton::RandomU: m_engine.RandomU(d.on); break;
    case DisturbanceButton::DiracX: m_engine.DiracX(d.amplitude); break;
    case DisturbanceButton::StepX: m_engine.StepX(d.on, d.amplitude); break;
    case DisturbanceButton::RandomX: break;
  }
  m_client.OnDisturbanceApplied(d);
}

void RunScheduler::ApplyWaiting() {
  // No tick is unfinished here, so applying them queues nothing anew.
  for (const Disturbance& d : m_waiting) Apply(d);
  m_waiting.clear();
}

}  // namespace ostrel
