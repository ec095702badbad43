// Start, Pause, Stop and the disturbances as the form gives them: the problem
// read and checked, the run handed to the engine and its scheduler, the button
// states of a run, the amplitude and its warning.

#include <cmath>
#include <cstdint>
#include <span>
#include <string>
#include <utility>

#include "form/ids.hpp"
#include "io/physical_memory.hpp"
#include "mainwindow/ostrel_dlg.hpp"
#include "mainwindow/problem_reader.hpp"
#include "run/run_measures.hpp"
#include "text/number.hpp"
#include "text/translate.hpp"

namespace ostrel {
namespace {

// The disturbance buttons: their controls and whether they toggle.
struct ButtonInfo {
  DisturbanceButton button;
  int id;
  bool toggle;
};

constexpr ButtonInfo kDisturbanceButtons[] = {
    {DisturbanceButton::DiracU, ids::DiracU, false}, {DisturbanceButton::StepU, ids::StepU, true},
    {DisturbanceButton::RandomU, ids::RandomU, true}, {DisturbanceButton::DiracX, ids::DiracX, false},
    {DisturbanceButton::StepX, ids::StepX, true},     {DisturbanceButton::RandomX, ids::RandomX, true},
};

template <class Match>
const ButtonInfo* FindButton(Match match) {
  for (const ButtonInfo& info : kDisturbanceButtons)
    if (match(info)) return &info;
  return nullptr;
}

}  // namespace

StartOutcome COstrelDlg::OnStart() {
  // Every check comes before anything is committed: a refused Start leaves the
  // last run (its samples, its grid step, the reference) as it was.
  RegulatorProblem problem;
  problem.mode = m_mode;
  if (std::optional<std::string> refusal = ReadProblem(m_form, m_reference != nullptr, problem)) {
    Refuse(*refusal);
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
    Refuse(refusal);
    return {false, std::move(refusal)};
  }

  if (m_reference) m_reference->SetParameters(problem.a, problem.b, problem.c);
  // The record's setup is the form's now: it may be edited while the sweeps go.
  PendingRun pending{CurrentParameters(), NextSeed(), {}};
  const double amplitude = ReadNumber(m_form.Text(ids::Amplitude));
  if (m_form.Checked(ids::StepU) && m_engine.State().uDisturbance != 0 && !m_engine.State().uImpulse)
    pending.given.push_back({0, {DisturbanceButton::StepU, true, m_engine.State().uDisturbance}});
  for (const auto& [button, id] : {std::pair{DisturbanceButton::RandomX, ids::RandomX},
                                   std::pair{DisturbanceButton::RandomU, ids::RandomU}})
    if (m_form.Checked(id)) pending.given.push_back({0, {button, true, amplitude}});
  m_engine.SeedRandom(pending.seed);
  m_pending = std::move(pending);

  m_form.SetChecked(ids::Pause, false);
  m_scheduler.Prepare(problem, std::move(samples), m_reference.get());
  SetRunButtons(RunButtons::Preparing);
  UpdateStatusLine();
  return {true, {}};
}

void COstrelDlg::OnRunPrepared() {
  UpdateStatusLine();
  // The run goes on once every plot has its new curve. A full plot asks first, and
  // the buttons are meanwhile those between runs.
  SetRunButtons(RunButtons::Idle);
  m_plots.NewCurves([this] {
    BeginRecord();
    const RunState& state = m_engine.State();
    m_plots.OnFeed(state.t, state.x1, state.x2, state.u);
    SetRunButtons(RunButtons::Running);
    m_scheduler.Go();
  });
}

void COstrelDlg::OnPause() { m_scheduler.SetPaused(!m_engine.State().paused); }

void COstrelDlg::OnStop() {
  const bool preparing = m_scheduler.IsPreparing();
  const bool going = m_scheduler.IsRunning() && !preparing;
  m_scheduler.Stop();
  if (preparing) m_pending.reset();
  if (going) m_runs.Stopped(m_engine.State().t, m_engine.State().sampleCount, MeasureLastRun());
  SetRunButtons(RunButtons::Idle);
  // The status line leaves the sweeps' progress for the last run's figures.
  if (preparing) UpdateStatusLine();
}

void COstrelDlg::SetRunButtons(RunButtons state) {
  const bool idle = state == RunButtons::Idle;
  const bool pause = state == RunButtons::Running;
  // A control disabled under the focus would pass it on to the next control, where
  // the next keys would overwrite a field or switch on a disturbance: the window
  // itself takes the focus instead, until the user clicks or tabs.
  const int focused = m_backend.FocusedControl();
  if ((!idle && (focused == ids::Start || focused == ids::ModeList)) ||
      (!pause && focused == ids::Pause) || (idle && focused == ids::Stop))
    m_form.RequestFocus(ids::WindowItself);
  m_form.SetEnabled(ids::Start, idle);
  m_form.SetEnabled(ids::Pause, pause);
  m_form.SetEnabled(ids::Stop, !idle);
  // The tables of a run belong to the mode it was started in.
  m_form.SetEnabled(ids::ModeList, idle);
  if (m_runButtonsChanged) m_runButtonsChanged();
}

// --- the scheduler's questions ---

TickInputs COstrelDlg::NextTickInputs() {
  TickInputs inputs{m_form.Checked(ids::RandomX), m_form.Checked(ids::RandomU), 0};
  // Out of range, the draws are still made, one set per tick, and scaled to nothing.
  if (inputs.randomX || inputs.randomU) inputs.amplitude = UsableAmplitude().value_or(0);
  return inputs;
}

void COstrelDlg::OnRunEnded() {
  SetRunButtons(RunButtons::Idle);
  m_engine.End(m_reference.get());
  m_runs.Ended(m_engine.PerformanceIndex(), m_engine.State().sampleCount, MeasureLastRun());
  UpdateStatusLine();
  m_backend.InvalidateWindow(true);
  m_backend.Announce(Translate(OSTREL_TR("Przebieg zakończony: J(u)=%1"),
                               {FormatG(m_engine.State().performanceIndex)}));
}

void COstrelDlg::Refuse(const std::string& refusal) {
  // Shown in a box, and said to a screen reader.
  m_backend.Announce(refusal);
  Warn(refusal);
}

void COstrelDlg::OnBatchDone(bool ended) {
  if (!ended) UpdateStatusLine();
  // Last: the run goes on while the message is open.
  ShowDueWarnings();
}

// --- disturbances, each with the amplitude as the form holds it when pressed ---

void COstrelDlg::PressDisturbance(DisturbanceButton button) {
  const ButtonInfo* info = FindButton([button](const ButtonInfo& b) { return b.button == button; });
  if (!info || !m_form.Enabled(info->id)) return;
  if (info->toggle) m_form.SetChecked(info->id, !m_form.Checked(info->id));
  OnDisturbanceClicked(info->id);
}

void COstrelDlg::OnDisturbanceClicked(int id) {
  const ButtonInfo* info = FindButton([id](const ButtonInfo& b) { return b.id == id; });
  if (!info) return;
  // "Los. X" is read by each tick as it begins: the run's record notes the switch.
  if (info->button == DisturbanceButton::RandomX) {
    const Disturbance d{info->button, m_form.Checked(id),
                        ReadNumber(m_form.Text(ids::Amplitude))};
    if (m_scheduler.IsPreparing() && m_pending) m_pending->given.push_back({0, d});
    else if (m_scheduler.IsRunning()) m_runs.Disturbed(m_engine.State().t, d);
    return;
  }
  const DisturbanceButton button = info->button;
  const bool on = !info->toggle || m_form.Checked(id);
  // Switching the random term or the step on u off takes no amplitude.
  double amplitude = 0;
  if (!(button == DisturbanceButton::RandomU || (button == DisturbanceButton::StepU && !on))) {
    const std::optional<double> usable = UsableAmplitude();
    ShowDueWarnings();
    if (!usable) return;
    amplitude = *usable;
  }
  m_scheduler.Disturb({button, on, amplitude});
}

std::optional<double> COstrelDlg::UsableAmplitude() {
  const double amplitude = ReadNumber(m_form.Text(ids::Amplitude));
  if (!std::isinf(amplitude)) return amplitude;
  if (!m_amplitudeTold) m_amplitudeTold = m_amplitudeMessageDue = true;
  return std::nullopt;
}

void COstrelDlg::ShowDueWarnings() {
  if (!m_amplitudeMessageDue) return;
  m_amplitudeMessageDue = false;
  Warn(OutOfRange(ids::Amplitude));
}

// --- the run list ---

void COstrelDlg::SetSeed(std::uint32_t seed) {
  m_seeds.seed(seed);
  m_nextSeed = seed;
}

std::uint32_t COstrelDlg::NextSeed() {
  if (std::optional<std::uint32_t> seed = std::exchange(m_nextSeed, std::nullopt)) return *seed;
  return static_cast<std::uint32_t>(m_seeds());
}

void COstrelDlg::OnDisturbanceApplied(const Disturbance& disturbance) {
  // Clicks made during the sweeps are given as the run begins, at 0.
  if (m_pending) m_pending->given.push_back({m_engine.State().t, disturbance});
  else m_runs.Disturbed(m_engine.State().t, disturbance);
}

void COstrelDlg::BeginRecord() {
  if (!m_pending) return;
  PendingRun pending = std::move(*m_pending);
  m_pending.reset();
  m_runs.Begin(std::move(pending.parameters), m_engine.Problem(), pending.seed, m_engine.Analysis(),
               m_engine.State().samples, m_plots.CurrentSlots(), std::move(pending.given));
}

RunMeasures COstrelDlg::MeasureLastRun() const {
  const RunState& state = m_engine.State();
  const std::span<const SampleRecord> samples(state.samples.get(), state.samples ? state.sampleCount : 0);
  return MeasureRun(m_engine.Problem(), samples, m_reference.get());
}

void COstrelDlg::RemoveRun(int number) {
  const RunRecord* run = m_runs.Find(number);
  if (!run || run->end == RunEnd::Going) return;
  m_plots.HideCurves(run->curveSlots);
  m_runs.Remove(number);
}

}  // namespace ostrel
