#pragma once
// COstrelDlg: the main window's form. It routes the window's events, keeps the
// form's small automatic behaviours, reads and checks the problem at Start, opens
// and saves the form as a parameter file and writes the status line. The form's
// state is its model (form::FormModel), which the faces show; the run's
// scheduling, the four plots and the layout are classes of their own, reached
// through accessors; what only a platform can do goes through ui::Backend.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <vector>
#include <string>
#include <string_view>

#include "form/form_model.hpp"
#include "io/parameter_file.hpp"
#include "mainwindow/form_layout.hpp"
#include "mainwindow/plot_panel.hpp"
#include "mainwindow/run_scheduler.hpp"
#include "mainwindow/singleton.hpp"
#include "regulator/problem.hpp"
#include "regulator/zfun.hpp"
#include "run/run_engine.hpp"
#include "runlist/run_list.hpp"
#include "ui/backend.hpp"

namespace ostrel {

// The application's name: the caption of the main window's message boxes.
inline constexpr std::string_view AppName = "Ostrel";

// What a press of Start did: the run began, or the message that refused it.
struct StartOutcome {
  bool started = false;
  std::string refusal;
};

// What opening or saving a parameter file did: done or not, and the message shown
// (why it failed, or the keys an opened file left out; empty when none was).
struct FileOutcome {
  bool ok = false;
  std::string message;
  explicit operator bool() const { return ok; }
};

class COstrelDlg : public ui::EventSink,
                   private RunScheduler::Client,
                   public Singleton<COstrelDlg> {
 public:
  explicit COstrelDlg(ui::Backend& backend);
  ~COstrelDlg() override;

  // Called once the face has bound its controls to the form: binds the plots, fills
  // the form with its initial texts and puts the run controls into the idle state.
  void OnInitDialog();
  void OnDestroy();

  // --- events from the backend ---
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
  StartOutcome OnStart();
  void OnPause();
  void OnStop();
  // A disturbance button pressed, with the amplitude as the form holds it: a
  // toggle's check mark flips first, as a click flips it.
  void PressDisturbance(DisturbanceButton button);
  // Start refuses a sample buffer of more than this many bytes; by default half
  // of the machine's physical memory (none when it cannot be told).
  void SetSampleMemoryLimit(std::uint64_t bytes) { m_sampleMemoryLimit = bytes; }
  // The seed of the random disturbances of the next run; each Start after it takes
  // a seed drawn from it, so a session given one seed repeats. Without one the
  // seeds come from the clock.
  void SetSeed(std::uint32_t seed);

  // --- the runs the plots hold ---
  RunList& Runs() { return m_runs; }
  const RunList& Runs() const { return m_runs; }
  // Removes a run's row; its curves are hidden for good.
  void RemoveRun(int number);
  // Told after every change of the run list.
  void SetRunsChangedListener(std::function<void()> changed) { m_runsChanged = std::move(changed); }
  // The values at the cursor's time of the chosen run, or of the last run when none
  // is chosen: "t=… x1=… x2=… u=…", with y and z in the modes that have them;
  // empty without a cursor or a run with samples.
  std::string CursorValues() const;

  // --- parameter files ---
  // The form as it stands: the stored fields' texts, the mode, the function, the
  // amplitude.
  io::ParameterSet CurrentParameters() const;
  // Fills the form as typing and choosing would: the Q12/Q21 mirror and the Y0
  // readout follow, the mode's layout is switched. Starts nothing.
  void ApplyParameters(const io::ParameterSet& parameters);
  // False, after a message saying to stop the run first, while a run is going or
  // paused: a file may be opened only between runs.
  bool MayOpenParameterFile();
  // Opens a file into the form. Refused while a run is going or paused; a file
  // that cannot be read leaves the form as it was. Shows its message on failure,
  // and after filling the form the keys of the file it left out, if any.
  FileOutcome OpenParameterFile(const std::string& path);
  // The same for a file read or refused elsewhere (a page's file, see
  // io::ParseParameterFile).
  FileOutcome OpenParameterLoad(io::ParameterLoad load);
  // Saves the form, whole or not at all. Shows its message on failure.
  FileOutcome SaveParameterFile(const std::string& path);

  // --- status line ---
  void UpdateStatusLine();
  void SetCursorReadout(std::string_view text);
  // What a picture of the plots carries of the status line: the run's t and J(u),
  // without the pointer readout.
  std::string PictureText() const;

  // --- the form's state and the parts it is built of ---
  RegulatorMode Mode() const { return m_mode; }
  const ZFun* Reference() const { return m_reference.get(); }
  const RunEngine& Engine() const { return m_engine; }
  RunScheduler& Scheduler() { return m_scheduler; }
  const RunScheduler& Scheduler() const { return m_scheduler; }
  ui::Backend& Backend() const { return m_backend; }
  // The form's controls: what the logic set and the user typed, clicked and chose.
  form::FormModel& Form() { return m_form; }
  const form::FormModel& Form() const { return m_form; }
  // Told whenever Start, Pauza and Stop may have changed their enabled state: the
  // window's commands that click them follow them.
  void SetRunButtonsListener(std::function<void()> changed) { m_runButtonsChanged = std::move(changed); }
  // Told whenever a field the user types, or the mode or the reference chosen,
  // changes: the setup the form holds is no longer the one opened.
  void SetFormEditedListener(std::function<void()> edited) { m_formEdited = std::move(edited); }
  PlotPanel& Plots() { return m_plots; }
  const PlotPanel& Plots() const { return m_plots; }

 private:
  // --- the form's automatic behaviours ---
  // Marks a field the user types whose text does not read as typed, or takes the
  // mark off.
  void MarkIfMisread(int id);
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
  // The run's buttons: Start between runs; Stop while the sweeps of a Start are
  // worked; Pause and Stop while a run goes.
  enum class RunButtons { Idle, Preparing, Running };
  void SetRunButtons(RunButtons state);
  void Warn(std::string_view message);
  // A Start refused: the refusal shown and announced.
  void Refuse(const std::string& refusal);

  // --- disturbances: the amplitude as the form holds it, and its warning ---
  // A click of a disturbance button, whose check mark has flipped; other controls
  // are no concern of it.
  void OnDisturbanceClicked(int id);
  // The amplitude, or nothing when it is out of range: then its message is due,
  // once until the amplitude's text changes.
  std::optional<double> UsableAmplitude();
  void ShowDueWarnings();

  // --- RunScheduler::Client ---
  void OnRunPrepared() override;
  TickInputs NextTickInputs() override;
  void OnRunEnded() override;
  void OnBatchDone(bool ended) override;
  void OnDisturbanceApplied(const Disturbance& disturbance) override;

  // --- the run list ---
  // The next run's record as its Start was accepted: the form then, the seed, and
  // what the disturbance boxes and clicks gave it before it began.
  struct PendingRun {
    io::ParameterSet parameters;
    std::uint32_t seed = 0;
    std::vector<AppliedDisturbance> given;
  };
  std::uint32_t NextSeed();
  void BeginRecord();
  RunMeasures MeasureLastRun() const;
  // The run the cursor reads, the chosen or else the last, where it has samples;
  // and how many it has now.
  const RunRecord* CursorRun() const;
  std::uint32_t CursorSamples(const RunRecord& run) const;

  ui::Backend& m_backend;
  form::FormModel m_form;

  RegulatorMode m_mode = RegulatorMode::StateStabilization;
  std::unique_ptr<ZFun> m_reference;
  std::optional<std::uint64_t> m_sampleMemoryLimit;
  bool m_amplitudeTold = false;  // the out-of-range message was shown for this text
  bool m_amplitudeMessageDue = false;
  std::string m_cursorReadout;
  std::function<void()> m_runButtonsChanged;
  std::function<void()> m_formEdited;
  std::function<void()> m_runsChanged;
  std::mt19937 m_seeds;
  std::optional<std::uint32_t> m_nextSeed;
  std::optional<PendingRun> m_pending;

  RunEngine m_engine;
  PlotPanel m_plots{m_engine};
  RunList m_runs{[this](int plot, int slot) { return m_plots.HoldsPoints(plot, slot); }};
  RunScheduler m_scheduler{m_engine, m_backend, m_plots, *this};
  FormLayout m_layout{m_backend, m_form};
};

}  // namespace ostrel
