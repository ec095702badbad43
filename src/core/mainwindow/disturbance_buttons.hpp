#pragma once
// DisturbanceButtons: the form's disturbance buttons and the amplitude they give.
// Impulses and steps go to the run through the scheduler, which gives them at the
// next tick; the random terms are read by each tick as it begins. An amplitude out
// of range gives nothing and is said once, until its text changes.

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "form/form_model.hpp"
#include "mainwindow/run_recorder.hpp"
#include "mainwindow/run_scheduler.hpp"
#include "run/disturbance.hpp"
#include "run/run_engine.hpp"

namespace ostrel {

class DisturbanceButtons {
 public:
  // warn shows a message in a box of its own.
  DisturbanceButtons(form::FormModel& form, const RunEngine& engine, RunScheduler& scheduler,
                     RunRecorder& recorder, std::function<void(std::string_view)> warn,
                     const Language& language)
      : m_form(form), m_engine(engine), m_scheduler(scheduler), m_recorder(recorder), m_warn(std::move(warn)),
        m_language(language) {}

  // A button pressed, with the amplitude as the form holds it: a toggle's check
  // mark flips first, as a click flips it. A disabled button does nothing.
  void Press(DisturbanceButton button);
  // A click of a control whose check mark has flipped: false for one that is no
  // disturbance button.
  bool OnClicked(int id);
  // The amplitude's text changed: its message may be due again.
  void AmplitudeEdited() { m_amplitudeTold = false; }
  // What a Start's run begins with: the boxes already on, and a step on u still
  // given from the run before.
  std::vector<AppliedDisturbance> AtStart() const;
  // The random terms of the tick about to begin, as the boxes hold them now.
  TickInputs NextTickInputs();
  // The amplitude's message, where one is due.
  void ShowDueWarnings();

 private:
  // The amplitude, or nothing when it is out of range: then its message is due,
  // once until the amplitude's text changes.
  std::optional<double> UsableAmplitude();

  form::FormModel& m_form;
  const RunEngine& m_engine;
  RunScheduler& m_scheduler;
  RunRecorder& m_recorder;
  std::function<void(std::string_view)> m_warn;
  Language m_language;
  bool m_amplitudeTold = false;  // the out-of-range message was shown for this text
  bool m_amplitudeMessageDue = false;
};

}  // namespace ostrel
