#pragma once
// COstrelDlg: the main window's logic. It reads and checks the form, routes the
// window's events, owns the run engine and the four plots, writes the status
// line, switches modes and lays the window out, all through platform::Backend.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "mainwindow/singleton.hpp"
#include "platform/backend.hpp"
#include "platform/ids.hpp"
#include "plot/wykres.hpp"
#include "regulator/problem.hpp"
#include "regulator/zfun.hpp"
#include "run/run_engine.hpp"

namespace ostrel {

// The application's name: the caption of the main window's message boxes.
inline constexpr std::string_view AppName = "Ostrel";

enum class SizeKind { Restored = 0, Minimized = 1, Maximized = 2, Other = 3 };

// What a press of Start did: the run began, or the message that refused it.
struct StartOutcome {
  bool started = false;
  std::string refusal;
};

class COstrelDlg : public platform::EventSink,
                   private RunSink,
                   public Singleton<COstrelDlg> {
 public:
  // The smallest size of the whole window, frame and caption included.
  static constexpr int MinTrackWidth = 790;
  static constexpr int MinTrackHeight = 400;

  // The four plots' controls, top right, bottom right, top left, bottom left.
  static constexpr std::array<int, 4> PlotIds = {ids::PlotPhaseOrOutput, ids::PlotU,
                                                 ids::PlotX1, ids::PlotX2};

  explicit COstrelDlg(platform::Backend& backend);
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
  void RunTick();
  void OnFeed(double t, double x1, double x2, double u) override;
  void EndRun();
  void SetRunButtons(bool running);
  double ReadField(int id) const;
  double ReadAmplitude() const;
  void Warn(std::string_view message);
  void MoveEdge(int id, int dLeft, int dTop, int dRight, int dBottom);
  // The plots from PlotIds[first] on move to a new curve, then the run goes on.
  void NewCurves(int first);

  platform::Backend& m_backend;

  RegulatorMode m_mode = RegulatorMode::StateStabilization;
  std::unique_ptr<ZFun> m_reference;
  RunEngine m_engine;
  bool m_running = false;  // a run is Running or Paused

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
