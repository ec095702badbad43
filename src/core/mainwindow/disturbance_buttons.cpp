/*
 * Turns clicks on the disturbance controls into disturbances of the run and notes for its record.
 * Press flips a toggle and then follows the path of a real click through OnClicked, which sends
 * its disturbances to the scheduler. AtStart and NextTickInputs read the check marks instead, when
 * a run or a tick begins. Finding an amplitude out of range and showing its message are separate
 * steps, joined by two flags.
 */
#include "mainwindow/disturbance_buttons.hpp"

#include <cmath>
#include <utility>

#include "form/ids.hpp"
#include "mainwindow/problem_reader.hpp"
#include "text/number.hpp"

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

void DisturbanceButtons::Press(DisturbanceButton button) {
  const ButtonInfo* info = FindButton([button](const ButtonInfo& b) { return b.button == button; });
  if (!info || !m_form.Enabled(info->id)) return;
  if (info->toggle) m_form.SetChecked(info->id, !m_form.Checked(info->id));
  OnClicked(info->id);
}

bool DisturbanceButtons::OnClicked(int id) {
  const ButtonInfo* info = FindButton([id](const ButtonInfo& b) { return b.id == id; });
  if (!info) return false;
  // "Los. X" is read by each tick as it begins: the run's record notes the switch.
  if (info->button == DisturbanceButton::RandomX) {
    // The record takes the amplitude as read, without the range check. The switch is noted at time
    // 0 while a run is being prepared, if the recorder is due, and at the engine's current time
    // while one runs; otherwise nothing is noted.
    const Disturbance d{info->button, m_form.Checked(id), ReadNumber(m_form.Text(ids::Amplitude))};
    if (m_scheduler.IsPreparing() && m_recorder.Due()) m_recorder.Given(0, d);
    else if (m_scheduler.IsRunning()) m_recorder.Given(m_engine.State().t, d);
    return true;
  }
  const DisturbanceButton button = info->button;
  // A button that does not toggle has no check mark to ask, so a click on it always counts as on.
  const bool on = !info->toggle || m_form.Checked(id);
  // Switching the random term or the step on u off takes no amplitude.
  double amplitude = 0;
  // RandomU takes no amplitude here even when switched on, since NextTickInputs reads it for each
  // tick. StepX needs one in both directions, StepU only when switched on.
  if (!(button == DisturbanceButton::RandomU || (button == DisturbanceButton::StepU && !on))) {
    const std::optional<double> usable = UsableAmplitude();
    ShowDueWarnings();
    // Still true: the click belonged to a disturbance button, though nothing is sent to the
    // scheduler.
    if (!usable) return true;
    amplitude = *usable;
  }
  m_scheduler.Disturb({button, on, amplitude});
  return true;
}

std::vector<AppliedDisturbance> DisturbanceButtons::AtStart() const {
  std::vector<AppliedDisturbance> given;
  const RunState& state = m_engine.State();
  const double amplitude = ReadNumber(m_form.Text(ids::Amplitude));
  // The step is recorded with the value the engine holds, not the one in the form: given at 2 with
  // the text since edited to 5, it is listed as 2. An impulse on u is no step and is left out.
  if (m_form.Checked(ids::StepU) && state.uDisturbance != 0 && !state.uImpulse)
    given.push_back({0, {DisturbanceButton::StepU, true, state.uDisturbance}});
  for (const auto& [button, id] : {std::pair{DisturbanceButton::RandomX, ids::RandomX},
                                   std::pair{DisturbanceButton::RandomU, ids::RandomU}})
    if (m_form.Checked(id)) given.push_back({0, {button, true, amplitude}});
  return given;
}

TickInputs DisturbanceButtons::NextTickInputs() {
  TickInputs inputs{m_form.Checked(ids::RandomX), m_form.Checked(ids::RandomU), 0};
  // Out of range, the draws are still made, one set per tick, and scaled to nothing.
  if (inputs.randomX || inputs.randomU) inputs.amplitude = UsableAmplitude().value_or(0);
  return inputs;
}

std::optional<double> DisturbanceButtons::UsableAmplitude() {
  const double amplitude = ReadNumber(m_form.Text(ids::Amplitude));
  if (!std::isinf(amplitude)) return amplitude;
  // The first failure sets both flags. Later ones find the amplitude already told and raise
  // nothing, until AmplitudeEdited clears that flag.
  if (!m_amplitudeTold) m_amplitudeTold = m_amplitudeMessageDue = true;
  return std::nullopt;
}

void DisturbanceButtons::ShowDueWarnings() {
  if (!m_amplitudeMessageDue) return;
  // Cleared before the box opens, so that a call made while it is showing does not open a second
  // one.
  m_amplitudeMessageDue = false;
  m_warn(OutOfRange(ids::Amplitude, m_language));
}

}  // namespace ostrel
