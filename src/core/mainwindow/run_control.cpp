// Start, Pause and Stop: reading and checking the form, handing a run to the
// engine, the ticks, the disturbances and the button states of a run.

#include <chrono>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "form/form_fields.hpp"
#include "io/physical_memory.hpp"
#include "mainwindow/ostrel_dlg.hpp"
#include "text/number.hpp"
#include "text/translate.hpp"

namespace ostrel {
namespace {

// The order in which Start reads and checks the fields.
constexpr int kModelFields[] = {ids::A11, ids::A12, ids::A21, ids::A22, ids::B1, ids::B2,
                                ids::Ar11, ids::Ar12, ids::Ar21, ids::Ar22, ids::Br1, ids::Br2,
                                ids::C11, ids::C12};
constexpr int kStateWeightFields[] = {ids::Q12, ids::Q21, ids::Q22, ids::F12, ids::F21, ids::F22};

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

// A sample buffer larger than this cannot be counted in 32 bits.
constexpr double kCapacityLimit = 4294967296.0;  // 2^32
constexpr double kTickLimit = 2147483648.0;      // 2^31

std::string OutOfRange(int id) {
  return Translate(OSTREL_TR("Wartość pola %1 jest poza zakresem"),
                   {form::FindField(id)->name});
}

}  // namespace

std::optional<std::string> COstrelDlg::ReadProblem(RegulatorProblem& p) const {
  // Reads a field into its place in the problem. A number too large for a double
  // ends Start with a message naming the field, instead of filling the tables with
  // infinities.
  std::optional<std::string> refusal;
  const auto read = [&](int id) {
    const double value = ReadField(id);
    if (std::isinf(value)) {
      refusal = OutOfRange(id);
      return false;
    }
    p.*form::FindField(id)->member = value;
    return true;
  };

  if (!read(ids::ParamA) || !read(ids::ParamB) || !read(ids::ParamC)) return refusal;
  for (int id : kModelFields)
    if (!read(id)) return refusal;

  if (!read(ids::R)) return refusal;
  if (!(p.R > 0)) return Translate(OSTREL_TR("R powinno być dodatnie"));
  p.invR = 1 / p.R;

  if (!read(ids::Q11) || !read(ids::F11)) return refusal;
  if (p.mode == RegulatorMode::StateStabilization) {
    for (int id : kStateWeightFields)
      if (!read(id)) return refusal;
    if (!IsPositiveSemidefinite(p.Q11, p.Q12, p.Q21, p.Q22))
      return Translate(OSTREL_TR("Macierz Q powinna być dodatnio półokreślona !"));
    if (!IsPositiveSemidefinite(p.F11, p.F12, p.F21, p.F22))
      return Translate(OSTREL_TR("Macierz F powinna być dodatnio półokreślona !"));
  } else {
    if (p.Q11 < 0) return Translate(OSTREL_TR("Q nie może być ujemne"));
    if (p.F11 < 0) return Translate(OSTREL_TR("F nie może być ujemne"));
  }

  if (!read(ids::X01) || !read(ids::X02)) return refusal;
  p.Y0 = p.X01 * p.C1 + p.X02 * p.C2;

  if (!read(ids::Tr)) return refusal;
  if (!(p.Tr > 0)) p.Tr = 1;
  if (!read(ids::Tk)) return refusal;
  if (!(p.Tk > 0)) p.Tk = 1;

  p.h = p.Tk / GridIntervals;
  // A grid step that vanishes in the sub-steps would never move the time on.
  if (!(p.h / 100 > 0)) return Translate(OSTREL_TR("Tk jest za małe"));
  const double perTick = 10000 / p.Tk;
  p.intervalsPerTick = perTick < kTickLimit ? static_cast<std::int32_t>(perTick) : 0;
  const double samples = 200000 * p.Tr;
  if (std::isinf(samples))
    return Translate(OSTREL_TR("Tr jest za duże: iloczyn 200000·Tr (Tr=%1) wychodzi poza "
                               "zakres liczb"),
                     {FormatG(p.Tr)});
  const double capacity = samples / p.Tk;
  if (!(capacity < kCapacityLimit))
    return Translate(OSTREL_TR("Tr jest za duże w stosunku do Tk: za dużo próbek"));
  p.sampleCapacity = static_cast<std::uint32_t>(capacity);

  if (p.mode == RegulatorMode::Tracking && !m_reference)
    return Translate(OSTREL_TR("Wybierz funkcję Z"));
  return std::nullopt;
}

StartOutcome COstrelDlg::OnStart() {
  // Every check comes before anything is committed: a refused Start leaves the
  // last run (its samples, its grid step, the reference) as it was.
  RegulatorProblem problem;
  problem.mode = m_mode;
  if (std::optional<std::string> refusal = ReadProblem(problem)) {
    Warn(*refusal);
    return {false, std::move(*refusal)};
  }
  // Half of the machine's memory at most, so that a long run cannot take it all.
  std::uint64_t limit = UINT64_MAX;
  if (m_sampleMemoryLimit) limit = *m_sampleMemoryLimit;
  else if (const std::uint64_t memory = io::PhysicalMemoryBytes()) limit = memory / 2;
  std::unique_ptr<SampleRecord[]> samples = RunEngine::AllocateSamples(problem.sampleCapacity, limit);
  if (!samples) {
    std::string refusal =
        Translate(OSTREL_TR("Brak pamięci na próbki: Tr jest za duże w stosunku do Tk"));
    Warn(refusal);
    return {false, std::move(refusal)};
  }
  BeginRun(problem, std::move(samples));
  return {true, {}};
}

void COstrelDlg::BeginRun(const RegulatorProblem& problem, std::unique_ptr<SampleRecord[]> samples) {
  if (m_reference) {
    m_reference->a = problem.a;
    m_reference->b = problem.b;
    m_reference->c = problem.c;
  }
  m_engine.Begin(problem, std::move(samples), m_reference.get());
  m_backend.SetChecked(ids::Pause, false);

  NewCurves(0);
}

// The plots from PlotIds[first] on move to a new curve, then the run goes on. A
// full plot asks first: the run goes on once it is answered, at once or, where the
// host answers later (a web page), after the click.
void COstrelDlg::NewCurves(int first) {
  if (first < static_cast<int>(PlotIds.size())) {
    Plot(PlotIds[first]).NewCurve([this, first] { NewCurves(first + 1); });
    return;
  }
  OnFeed(State().t, State().x1, State().x2, State().u);

  SetRunButtons(true);
  m_ticksDue = 0;
  StartRunTimers();
}

void COstrelDlg::OnTimer(int timerId) {
  // An expiry that was already queued when the run ended or paused has nothing
  // to advance.
  if (!m_running || State().paused) return;
  if (timerId == ids::RunTimer) {
    // An expiry that comes while the last one's ticks are still being worked adds
    // none: the window is behind, as a window busy with one long tick would be.
    if (!m_engine.InTick() && m_ticksDue == 0) m_ticksDue = TicksPerExpiry(m_speed);
  } else if (timerId != ids::ContinueTimer) {
    return;
  }
  WorkBatch();
}

void COstrelDlg::WorkBatch() {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline = Clock::now() + m_workBudget;
  const bool instant = m_speed == RunSpeed::Instant;
  for (;;) {
    if (!m_engine.InTick()) {
      if (!instant) {
        if (m_ticksDue == 0) break;
        --m_ticksDue;
      }
      BeginNextTick();
    }
    const TickStatus status = m_engine.WorkTick(m_sliceIntervals, *this);
    if (status == TickStatus::RunEnded) {
      EndRun();
      ApplyWaitingDisturbances();
      ShowDueWarnings();
      return;
    }
    if (status == TickStatus::Finished) ApplyWaitingDisturbances();
    if (Clock::now() >= deadline) break;
  }
  UpdateStatusLine();
  if (instant || m_engine.InTick() || m_ticksDue > 0) m_backend.StartTimer(ids::ContinueTimer, 0);
  else m_backend.StopTimer(ids::ContinueTimer);
  // Last, when the batch is done: the run goes on while the message is open.
  ShowDueWarnings();
}

void COstrelDlg::BeginNextTick() {
  TickInputs inputs{m_backend.IsChecked(ids::RandomX), m_backend.IsChecked(ids::RandomU), 0};
  // Out of range, the draws are still made, one set per tick, and scaled to nothing.
  if (inputs.randomX || inputs.randomU) inputs.amplitude = UsableAmplitude().value_or(0);
  m_engine.BeginTick(inputs);
}

void COstrelDlg::StartRunTimers() {
  if (m_speed == RunSpeed::Instant) {
    m_backend.StopTimer(ids::RunTimer);
    m_backend.StartTimer(ids::ContinueTimer, 0);
    return;
  }
  m_backend.StartTimer(ids::RunTimer, TimerPeriodMs(m_speed));
  if (m_engine.InTick() || m_ticksDue > 0) m_backend.StartTimer(ids::ContinueTimer, 0);
  else m_backend.StopTimer(ids::ContinueTimer);
}

void COstrelDlg::StopRunTimers() {
  m_backend.StopTimer(ids::RunTimer);
  m_backend.StopTimer(ids::ContinueTimer);
}

void COstrelDlg::OnFeed(double t, double a, double b, double c) {
  const RegulatorProblem& p = Problem();
  m_plotU.AddPoint(t, c, true);
  if (p.mode == RegulatorMode::StateStabilization) {
    m_plotPhase.AddPoint(a, b, true);
    m_plotX1.AddPoint(t, a, true);
    m_plotX2.AddPoint(t, b, true);
  } else {
    m_plotPhase.AddPoint(t, p.C1 * a + p.C2 * b, true);
    if (p.mode == RegulatorMode::Tracking && m_reference)
      m_plotPhase.AddReferencePoint(t, m_reference->Evaluate(t), true);
  }
  UpdateStatusLine();
}

void COstrelDlg::EndRun() {
  StopRunTimers();
  m_ticksDue = 0;
  SetRunButtons(false);
  m_engine.End(m_reference.get());
  UpdateStatusLine();
  m_backend.InvalidateWindow(true);
}

void COstrelDlg::SetRunButtons(bool running) {
  m_running = running;
  // A control disabled under the focus would pass it on to the next control, where
  // the next keys would overwrite a field or switch on a disturbance: the window
  // itself takes the focus instead, until the user clicks or tabs.
  const int focused = m_backend.FocusedControl();
  if (running ? focused == ids::Start || focused == ids::ModeList
              : focused == ids::Pause || focused == ids::Stop)
    m_backend.SetFocus(ids::WindowItself);
  m_backend.EnableControl(ids::Start, !running);
  m_backend.EnableControl(ids::Pause, running);
  m_backend.EnableControl(ids::Stop, running);
  // The tables of a run belong to the mode it was started in.
  m_backend.EnableControl(ids::ModeList, !running);
}

void COstrelDlg::OnPause() {
  const bool paused = !State().paused;
  m_engine.SetPaused(paused);
  // A pause between two slices of a tick keeps the rest of the tick for the resume.
  if (paused) StopRunTimers();
  else StartRunTimers();
}

void COstrelDlg::OnStop() {
  StopRunTimers();
  // The rest of an unfinished tick is dropped; clicks that waited for it apply now.
  m_engine.AbandonTick();
  m_ticksDue = 0;
  ApplyWaitingDisturbances();
  SetRunButtons(false);
}

void COstrelDlg::OnDestroy() {
  StopRunTimers();
  m_engine.AbandonTick();
  m_waiting.clear();
  m_running = false;
  m_reference.reset();
}

// --- disturbances, each with the amplitude as the form holds it when clicked ---

double COstrelDlg::ReadAmplitude() const { return ReadField(ids::Amplitude); }

void COstrelDlg::OnAmplitudeSpin(int newPosition) {
  m_backend.SetText(ids::Amplitude, FormatFixed(newPosition / 10.0, 1));
}

void COstrelDlg::OnDiracU() { Disturb(ids::DiracU, true); }

void COstrelDlg::OnStepU() { Disturb(ids::StepU, m_backend.IsChecked(ids::StepU)); }

void COstrelDlg::OnRandomU() { Disturb(ids::RandomU, m_backend.IsChecked(ids::RandomU)); }

void COstrelDlg::OnDiracX() { Disturb(ids::DiracX, true); }

void COstrelDlg::OnStepX() { Disturb(ids::StepX, m_backend.IsChecked(ids::StepX)); }

std::optional<double> COstrelDlg::UsableAmplitude() {
  const double amplitude = ReadAmplitude();
  if (!std::isinf(amplitude)) return amplitude;
  if (!m_amplitudeTold) m_amplitudeTold = m_amplitudeMessageDue = true;
  return std::nullopt;
}

void COstrelDlg::ShowDueWarnings() {
  if (!m_amplitudeMessageDue) return;
  m_amplitudeMessageDue = false;
  Warn(OutOfRange(ids::Amplitude));
}

void COstrelDlg::Disturb(int id, bool on) {
  // Switching the random term or the step on u off takes no amplitude.
  double amplitude = 0;
  if (!(id == ids::RandomU || (id == ids::StepU && !on))) {
    const std::optional<double> usable = UsableAmplitude();
    ShowDueWarnings();
    if (!usable) return;
    amplitude = *usable;
  }
  const Disturbance disturbance{id, on, amplitude};
  // A click while a tick is worked in slices waits for the tick's end, as a click
  // waits in the event queue behind a tick worked in one piece.
  if (m_engine.InTick()) m_waiting.push_back(disturbance);
  else Apply(disturbance);
}

void COstrelDlg::Apply(const Disturbance& d) {
  switch (d.id) {
    case ids::DiracU: m_engine.DiracU(d.amplitude); break;
    case ids::StepU: m_engine.StepU(d.on, d.amplitude); break;
    case ids::RandomU: m_engine.RandomU(d.on); break;
    case ids::DiracX: m_engine.DiracX(d.amplitude); break;
    case ids::StepX: m_engine.StepX(d.on, d.amplitude); break;
    default: break;
  }
}

void COstrelDlg::ApplyWaitingDisturbances() {
  // No tick is unfinished here, so applying them queues nothing anew.
  for (const Disturbance& d : m_waiting) Apply(d);
  m_waiting.clear();
}

// --- speed and the cutting of the work ---

void COstrelDlg::SetSpeed(RunSpeed speed) {
  m_speed = speed;
  // Ticks owed at the old speed are dropped; an unfinished tick is finished.
  m_ticksDue = 0;
  if (m_running && !State().paused) StartRunTimers();
}

void COstrelDlg::SetWorkLimits(std::int64_t intervalsPerSlice, std::chrono::nanoseconds budget) {
  m_sliceIntervals = intervalsPerSlice > 0 ? intervalsPerSlice : 1;
  m_workBudget = budget;
}

}  // namespace ostrel
