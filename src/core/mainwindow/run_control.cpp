// Start, Pause, Stop and the disturbances as the form gives them: the problem
// read and checked, the run handed to the engine and its scheduler, the button
// states of a run, the amplitude and its warning.

#include <cmath>
#include <cstdint>
#include <string>

#include "form/ids.hpp"
#include "io/physical_memory.hpp"
#include "mainwindow/ostrel_dlg.hpp"
#include "mainwindow/problem_reader.hpp"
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
  if (std::optional<std::string> refusal = ReadProblem(m_backend, m_reference != nullptr, problem)) {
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

  if (m_reference) {
    m_reference->a = problem.a;
    m_reference->b = problem.b;
    m_reference->c = problem.c;
  }
  m_backend.SetChecked(ids::Pause, false);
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
    const RunState& state = m_engine.State();
    m_plots.OnFeed(state.t, state.x1, state.x2, state.u);
    SetRunButtons(RunButtons::Running);
    m_scheduler.Go();
  });
}

void COstrelDlg::OnPause() { m_scheduler.SetPaused(!m_engine.State().paused); }

void COstrelDlg::OnStop() {
  const bool preparing = m_scheduler.IsPreparing();
  m_scheduler.Stop();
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
    m_backend.SetFocus(ids::WindowItself);
  m_backend.EnableControl(ids::Start, idle);
  m_backend.EnableControl(ids::Pause, pause);
  m_backend.EnableControl(ids::Stop, !idle);
  // The tables of a run belong to the mode it was started in.
  m_backend.EnableControl(ids::ModeList, idle);
  if (m_runButtonsChanged) m_runButtonsChanged();
}

// --- the scheduler's questions ---

TickInputs COstrelDlg::NextTickInputs() {
  TickInputs inputs{m_backend.IsChecked(ids::RandomX), m_backend.IsChecked(ids::RandomU), 0};
  // Out of range, the draws are still made, one set per tick, and scaled to nothing.
  if (inputs.randomX || inputs.randomU) inputs.amplitude = UsableAmplitude().value_or(0);
  return inputs;
}

void COstrelDlg::OnRunEnded() {
  SetRunButtons(RunButtons::Idle);
  m_engine.End(m_reference.get());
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
  if (!info || !m_backend.IsControlEnabled(info->id)) return;
  if (info->toggle) m_backend.SetChecked(info->id, !m_backend.IsChecked(info->id));
  OnDisturbanceClicked(info->id);
}

void COstrelDlg::OnDisturbanceClicked(int id) {
  const ButtonInfo* info = FindButton([id](const ButtonInfo& b) { return b.id == id; });
  // "Los. X" is read by each tick as it begins.
  if (!info || info->button == DisturbanceButton::RandomX) return;
  const DisturbanceButton button = info->button;
  const bool on = !info->toggle || m_backend.IsChecked(id);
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
  const double amplitude = ReadNumber(m_backend.GetText(ids::Amplitude));
  if (!std::isinf(amplitude)) return amplitude;
  if (!m_amplitudeTold) m_amplitudeTold = m_amplitudeMessageDue = true;
  return std::nullopt;
}

void COstrelDlg::ShowDueWarnings() {
  if (!m_amplitudeMessageDue) return;
  m_amplitudeMessageDue = false;
  Warn(OutOfRange(ids::Amplitude));
}

}  // namespace ostrel
