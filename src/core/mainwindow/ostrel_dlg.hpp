#pragma once
// COstrelDlg: the main window's form. It routes the window's events, keeps the
// form's small automatic behaviours and opens and saves the form as a parameter
// file. The form's state is its model (form::FormModel), which the faces show;
// Start, Pause and Stop (RunControl), the run's scheduling, the run list as runs go
// (RunRecorder), the disturbance buttons, the status line, the four plots and the
// layout are classes of their own, reached through accessors; what only a
// platform can do goes through ui::Backend.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>
#include <string>
#include <string_view>

#include "form/form_model.hpp"
#include "io/parameter_file.hpp"
#include "mainwindow/disturbance_buttons.hpp"
#include "mainwindow/form_layout.hpp"
#include "mainwindow/parameter_files.hpp"
#include "mainwindow/plot_panel.hpp"
#include "mainwindow/run_control.hpp"
#include "mainwindow/run_recorder.hpp"
#include "mainwindow/run_scheduler.hpp"
#include "mainwindow/singleton.hpp"
#include "mainwindow/status_line_text.hpp"
#include "regulator/problem.hpp"
#include "regulator/zfun.hpp"
#include "run/run_engine.hpp"
#include "runlist/run_list.hpp"
#include "ui/backend.hpp"
#include "ui/presentation.hpp"

namespace ostrel {

// The application's name: the caption of the main window's message boxes.
inline constexpr std::string_view AppName = "Ostrel";

class COstrelDlg : public ui::EventSink, public Singleton<COstrelDlg> {
 public:
  // The window of a face, shown as the program's presentation says; both must
  // outlive it.
  COstrelDlg(ui::Backend& backend, const ui::Presentation& presentation);
  ~COstrelDlg() override;

  // Called once the face has bound its controls to the form: binds the plots, fills
  // the form with its initial texts and puts the run controls into the idle state.
  void OnInitDialog();
  void OnDestroy();

  // --- events from the form and the face ---
  void OnClicked(int id) override;
  void OnEditChanged(int id) override;
  void OnSelectionChanged(int id) override;
  void OnSpinStep(int id, int newPosition) override;
  void OnTimer(int timerId) override;
  void OnSize(SizeKind kind, int cx, int cy);
  void OnSysCommand(int commandId);
  // Escape pressed in the main window: close is called when the window is to close.
  // While a plot holds a curve the user is asked first, with No as the default, and
  // close follows a Yes.
  void OnEscape(std::function<void()> close);

  // --- the run's buttons, which the form's clicks come to; the driver presses them here ---
  StartOutcome OnStart() { return m_run.Start(); }
  void OnPause() { m_run.Pause(); }
  void OnStop() { m_run.Stop(); }

  // --- parameter files ---
  // The form as it stands: the stored fields' texts, the mode, the function, the
  // amplitude.
  io::ParameterSet CurrentParameters() const;
  // Fills the form as typing and choosing would: the Q12/Q21 mirror and the Y0
  // readout follow, the mode's layout is switched. Starts nothing.
  void ApplyParameters(const io::ParameterSet& parameters);
  // The form as a file: saved, and opened between runs.
  ParameterFiles& Files() { return m_files; }

  // Shows a message in a box of its own.
  void Warn(std::string_view message);
  // Told whenever a field the user types, or the mode or the reference chosen,
  // changes: the setup the form holds is no longer the one opened.
  void SetFormEditedListener(std::function<void()> edited) { m_formEdited = std::move(edited); }

  // --- the form's state and the parts it is built of ---
  RegulatorMode Mode() const { return m_mode; }
  const ZFun* Reference() const { return m_reference.get(); }
  ui::Backend& Backend() const { return m_backend; }
  // The form's controls: what the logic set and the user typed, clicked and chose.
  form::FormModel& Form() { return m_form; }
  const form::FormModel& Form() const { return m_form; }
  const RunEngine& Engine() const { return m_engine; }
  RunScheduler& Scheduler() { return m_scheduler; }
  const RunScheduler& Scheduler() const { return m_scheduler; }
  RunControl& Run() { return m_run; }
  PlotPanel& Plots() { return m_plots; }
  const PlotPanel& Plots() const { return m_plots; }
  // The runs the plots hold, and how they are recorded as they go.
  RunRecorder& Recorder() { return m_recorder; }
  RunList& Runs() { return m_recorder.List(); }
  const RunList& Runs() const { return m_recorder.List(); }
  DisturbanceButtons& Disturbances() { return m_disturbances; }
  StatusLineText& Status() { return m_status; }
  const StatusLineText& Status() const { return m_status; }

 private:
  // --- the form's automatic behaviours ---
  // The marks of every field and the Y0 readout worked out from the texts as they
  // stand: after the form was filled, where a text set to what it held told
  // nobody.
  void FieldsFollowTexts();
  void OnQ12Change();
  void OnQ21Change();
  void OnX0Change();
  void OnFunctionChange();
  void OnModeChange();
  void OnAmplitudeSpin(int newPosition);

  ui::Backend& m_backend;
  const ui::Presentation& m_presentation;
  form::FormModel m_form{m_presentation.language};

  RegulatorMode m_mode = RegulatorMode::StateStabilization;
  std::unique_ptr<ZFun> m_reference;
  std::function<void()> m_formEdited;

  RunEngine m_engine;
  PlotPanel m_plots{m_engine, m_presentation};
  RunRecorder m_recorder{m_engine, m_plots};
  RunControl m_run{*this, m_engine, m_reference, m_presentation.language};
  RunScheduler m_scheduler{m_engine, m_backend, m_plots, m_run};
  FormLayout m_layout{m_backend, m_form};
  StatusLineText m_status{m_form, m_engine, m_scheduler, m_recorder.List(), m_plots, m_presentation.language};
  ParameterFiles m_files{*this, m_presentation.language};
  DisturbanceButtons m_disturbances{m_form, m_engine, m_scheduler, m_recorder,
                                    [this](std::string_view message) { Warn(message); },
                                    m_presentation.language};
};

}  // namespace ostrel
