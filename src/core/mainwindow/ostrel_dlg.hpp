#pragma once
// COstrelDlg: the main window's logic. It reads and checks the form, routes the
// window's events, owns the run engine and the four plots, writes the status
// line, switches modes and lays the window out, all through ui::Backend.

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "form/ids.hpp"
#include "io/parameter_file.hpp"
#include "mainwindow/singleton.hpp"
#include "plot/wykres.hpp"
#include "regulator/problem.hpp"
#include "regulator/zfun.hpp"
#include "run/run_engine.hpp"
#include "ui/backend.hpp"

namespace ostrel {

// The application's name: the caption of the main window's message boxes.
inline constexpr std::string_view AppName = "Ostrel";

enum class SizeKind { Restored = 0, Minimized = 1, Maximized = 2, Other = 3 };

// How fast a run goes: x0.25, x0.5, x1 (the default), x2, x5, x10, and as fast as
// the machine can. A speed changes only how many ticks one expiry of the run timer
// works, or the timer's period, never a tick's arithmetic.
enum class RunSpeed { Quarter, Half, Normal, Double, Five, Ten, Instant };

// What a press of Start did: the run began, or the message that refused it.
struct StartOutcome {
  bool started = false;
  std::string refusal;
};

// What opening or saving a parameter file did: done, or the message shown.
struct FileOutcome {
  bool ok = false;
  std::string message;
  explicit operator bool() const { return ok; }
};

class COstrelDlg : public ui::EventSink,
                   private RunSink,
                   public Singleton<COstrelDlg> {
 public:
  using RunSpeed = ostrel::RunSpeed;

  // Grid intervals worked between two looks at the clock.
  static constexpr std::int64_t DefaultSliceIntervals = 1024;
  // Work done in one go before the window serves its events again.
  static constexpr std::chrono::milliseconds DefaultWorkBudget{30};

  // The four plots' controls, top right, bottom right, top left, bottom left.
  static constexpr std::array<int, 4> PlotIds = {ids::PlotPhaseOrOutput, ids::PlotU,
                                                 ids::PlotX1, ids::PlotX2};

  explicit COstrelDlg(ui::Backend& backend);
  ~COstrelDlg() override;

  // Called once the backend has created every control: binds the plots, fills the
  // form with its initial texts and puts the run controls into the idle state.
  void OnInitDialog();

  // --- events from the backend ---
  void OnClicked(int id) override;
  void OnEditChanged(int id) override;
  void OnSelectionChanged(int id) override;
  void OnSpinStep(int id, int newPosition) override;
  void OnTimer(int timerId) override;

  // --- run controller ---
  StartOutcome OnStart();
  void OnPause();
  void OnStop();
  void OnDestroy();

  // --- run speed ---
  void SetSpeed(RunSpeed speed);
  RunSpeed Speed() const { return m_speed; }

  // How the run's work is cut: slices of at most intervalsPerSlice grid intervals,
  // for about budget at a time, after which the window serves its events and the
  // work goes on at the next expiry of the continuation timer. A budget of zero
  // works one slice per expiry.
  void SetWorkLimits(std::int64_t intervalsPerSlice, std::chrono::nanoseconds budget);
  // Start refuses a sample buffer of more than this many bytes; by default half
  // of the machine's physical memory (none when it cannot be told).
  void SetSampleMemoryLimit(std::uint64_t bytes) { m_sampleMemoryLimit = bytes; }

  // --- disturbances ---
  void OnAmplitudeSpin(int newPosition);
  void OnDiracU();
  void OnStepU();
  void OnRandomU();
  void OnDiracX();
  void OnStepX();

  // --- status line ---
  void UpdateStatusLine();
  void SetCursorReadout(std::string_view text);

  // --- form ---
  void OnQ12Change();
  void OnQ21Change();
  void OnX0Change();
  void OnClearAll();
  void OnFunctionChange();
  void OnModeChange();
  void OnSize(SizeKind kind, int cx, int cy);
  void OnSysCommand(int commandId);
  // Escape pressed in the main window: true when the window is to close. While a
  // plot holds a curve the user is asked first, with No as the default.
  bool OnEscape();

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
  // that cannot be read leaves the form as it was. Shows its message on failure.
  FileOutcome OpenParameterFile(const std::string& path);
  // Saves the form, whole or not at all. Shows its message on failure.
  FileOutcome SaveParameterFile(const std::string& path);

  // --- read access for the backends, the driver and the tests ---
  Wykres& Plot(int id);
  const Wykres& Plot(int id) const { return const_cast<COstrelDlg*>(this)->Plot(id); }
  const RunEngine& Engine() const { return m_engine; }
  // The problem of the last run begun (with its derived values).
  const RegulatorProblem& Problem() const { return m_engine.Problem(); }
  const RunState& State() const { return m_engine.State(); }
  const ZFun* Reference() const { return m_reference.get(); }
  RegulatorMode Mode() const { return m_mode; }
  bool IsRunning() const { return m_running; }
  // Seeds the generator of the random disturbances (seeded from the clock otherwise).
  void SeedRandom(std::uint32_t seed) { m_engine.SeedRandom(seed); }

 private:
  // Reads and checks the form into a problem with its derived values; the message
  // of the first failing check otherwise. Nothing is committed here.
  std::optional<std::string> ReadProblem(RegulatorProblem& problem) const;
  void BeginRun(const RegulatorProblem& problem, std::unique_ptr<SampleRecord[]> samples);
  // One expiry's work: slices of ticks until the expiry's ticks are done or the
  // budget is spent; the continuation timer then carries on what is left.
  void WorkBatch();
  void BeginNextTick();
  void StartRunTimers();
  void StopRunTimers();
  void OnFeed(double t, double x1, double x2, double u) override;
  void EndRun();
  void SetRunButtons(bool running);
  double ReadField(int id) const;
  double ReadAmplitude() const;

  // A disturbance as its button was clicked: the button, its check mark then and
  // the amplitude then.
  struct Disturbance {
    int id;
    bool on;
    double amplitude;
  };
  // The amplitude, or nothing when it is out of range: then its message is due,
  // once until the amplitude's text changes.
  std::optional<double> UsableAmplitude();
  void ShowDueWarnings();
  void Disturb(int id, bool on);
  void Apply(const Disturbance& disturbance);
  void ApplyWaitingDisturbances();
  void Warn(std::string_view message);
  void MoveEdge(int id, int dLeft, int dTop, int dRight, int dBottom);
  // The plots from PlotIds[first] on move to a new curve, then the run goes on.
  void NewCurves(int first);

  ui::Backend& m_backend;

  RegulatorMode m_mode = RegulatorMode::StateStabilization;
  std::unique_ptr<ZFun> m_reference;
  RunEngine m_engine;
  bool m_running = false;  // a run is Running or Paused

  RunSpeed m_speed = RunSpeed::Normal;
  std::int64_t m_sliceIntervals = DefaultSliceIntervals;
  std::chrono::nanoseconds m_workBudget = DefaultWorkBudget;
  std::optional<std::uint64_t> m_sampleMemoryLimit;
  // Ticks of the last run-timer expiry not yet begun.
  int m_ticksDue = 0;
  // Disturbances clicked while a tick was unfinished, in order: they apply once
  // it is done.
  std::vector<Disturbance> m_waiting;
  bool m_amplitudeTold = false;     // the out-of-range message was shown for this text
  bool m_amplitudeMessageDue = false;

  Wykres m_plotPhase;  // 1012
  Wykres m_plotU;      // 1013
  Wykres m_plotX1;     // 1020
  Wykres m_plotX2;     // 1021

  std::string m_cursorReadout;

  bool m_firstSize = true;
  int m_prevWidth = 0;
  int m_prevHeight = 0;
};

}  // namespace ostrel
