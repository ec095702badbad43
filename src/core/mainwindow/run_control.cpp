#include "mainwindow/run_control.hpp"

#include <string>
#include <utility>

#include "form/ids.hpp"
#include "io/physical_memory.hpp"
#include "mainwindow/ostrel_dlg.hpp"
#include "mainwindow/problem_reader.hpp"
#include "text/number.hpp"
#include "text/translate.hpp"

namespace ostrel {

StartOutcome RunControl::Start() {
  // Every check comes before anything is committed: a refused Start leaves the
  // last run (its samples, its grid step, the reference) as it was.
  RegulatorProblem problem;
  problem.mode = m_dlg.Mode();
  if (std::optional<std::string> refusal = ReadProblem(m_dlg.Form(), m_reference != nullptr, problem, m_language)) {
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
        m_language.Translate(OSTREL_TR("Brak pamięci na próbki: Tr jest za duże w stosunku do Tk"));
    Refuse(refusal);
    return {false, std::move(refusal)};
  }

  if (m_reference) m_reference->SetParameters(problem.a, problem.b, problem.c);
  // The record's setup is the form's now: it may be edited while the sweeps go.
  m_engine.SeedRandom(m_dlg.Recorder().Accept(m_dlg.CurrentParameters(), m_dlg.Disturbances().AtStart()));

  m_dlg.Form().SetChecked(ids::Pause, false);
  m_dlg.Scheduler().Prepare(problem, std::move(samples), m_reference.get());
  SetButtons(Buttons::Preparing);
  m_dlg.Status().Update();
  return {true, {}};
}

void RunControl::OnRunPrepared() {
  m_dlg.Status().Update();
  // The run goes on once every plot has its new curve. A full plot asks first, and
  // the buttons are meanwhile those between runs.
  SetButtons(Buttons::Idle);
  m_dlg.Plots().NewCurves([this] {
    m_dlg.Recorder().Begin();
    const RunState& state = m_engine.State();
    m_dlg.Plots().OnFeed(state.t, state.x1, state.x2, state.u);
    SetButtons(Buttons::Running);
    m_dlg.Scheduler().Go();
  });
}

void RunControl::Pause() { m_dlg.Scheduler().SetPaused(!m_engine.State().paused); }

void RunControl::Stop() {
  RunScheduler& scheduler = m_dlg.Scheduler();
  const bool preparing = scheduler.IsPreparing();
  const bool going = scheduler.IsRunning() && !preparing;
  scheduler.Stop();
  if (preparing) m_dlg.Recorder().Cancel();
  if (going) m_dlg.Recorder().Stopped(m_reference.get());
  SetButtons(Buttons::Idle);
  // The status line leaves the sweeps' progress for the last run's figures.
  if (preparing) m_dlg.Status().Update();
}

void RunControl::SetButtons(Buttons state) {
  const bool idle = state == Buttons::Idle;
  const bool pause = state == Buttons::Running;
  form::FormModel& form = m_dlg.Form();
  // A control disabled under the focus would pass it on to the next control, where
  // the next keys would overwrite a field or switch on a disturbance: the window
  // itself takes the focus instead, until the user clicks or tabs.
  const int focused = m_dlg.Backend().FocusedControl();
  if ((!idle && (focused == ids::Start || focused == ids::ModeList)) ||
      (!pause && focused == ids::Pause) || (idle && focused == ids::Stop))
    form.RequestFocus(ids::WindowItself);
  form.SetEnabled(ids::Start, idle);
  form.SetEnabled(ids::Pause, pause);
  form.SetEnabled(ids::Stop, !idle);
  // The tables of a run belong to the mode it was started in.
  form.SetEnabled(ids::ModeList, idle);
  if (m_buttonsChanged) m_buttonsChanged();
}

TickInputs RunControl::NextTickInputs() { return m_dlg.Disturbances().NextTickInputs(); }

void RunControl::OnRunEnded() {
  SetButtons(Buttons::Idle);
  m_engine.End(m_reference.get());
  m_dlg.Recorder().Ended(m_reference.get());
  m_dlg.Status().Update();
  m_dlg.Backend().InvalidateWindow(true);
  m_dlg.Backend().Announce(m_language.Translate(OSTREL_TR("Przebieg zakończony: J(u)=%1"),
                                     {FormatG(m_engine.State().performanceIndex)}));
}

void RunControl::Refuse(const std::string& refusal) {
  // Shown in a box, and said to a screen reader.
  m_dlg.Backend().Announce(refusal);
  m_dlg.Warn(refusal);
}

void RunControl::OnBatchDone(bool ended) {
  if (!ended) m_dlg.Status().Update();
  // Last: the run goes on while the message is open.
  m_dlg.Disturbances().ShowDueWarnings();
}

void RunControl::OnDisturbanceApplied(const Disturbance& disturbance) {
  // Clicks made during the sweeps are given as the run begins, at 0.
  m_dlg.Recorder().Given(m_engine.State().t, disturbance);
}

}  // namespace ostrel
