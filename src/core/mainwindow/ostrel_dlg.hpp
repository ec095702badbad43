#pragma once
// COstrelDlg: the main window's logic. The parameter form, the run controller,
// the plant stepping, the disturbances, the status line, the mode switching and
// the layout arithmetic, all working through platform::Backend only.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "mainwindow/singleton.hpp"
#include "platform/backend.hpp"
#include "plot/wykres.hpp"
#include "regulator/problem.hpp"
#include "regulator/sweeps.hpp"
#include "regulator/zfun.hpp"
#include "run/run_state.hpp"

namespace ostrel {

// The application's name: the caption of the main window's message boxes.
inline constexpr std::string_view AppName = "Ostrel";

enum class SizeKind { Restored = 0, Minimized = 1, Maximized = 2, Other = 3 };

class COstrelDlg : public platform::EventSink, public Singleton<COstrelDlg> {
 public:
  // The smallest size of the whole window, frame and caption included.
  static constexpr int MinTrackWidth = 790;
  static constexpr int MinTrackHeight = 400;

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
  void OnStart();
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
  const RegulatorProblem& Problem() const { return m_problem; }
  const RunState& State() const { return m_state; }
  const RiccatiTable& Riccati() const { return m_riccati; }
  const TrackingTable& Tracking() const { return m_tracking; }
  const ZFun* Reference() const { return m_reference.get(); }
  RegulatorMode Mode() const { return m_problem.mode; }
  bool IsRunning() const { return m_running; }
  // Seeds the generator of the random disturbances (seeded from the clock otherwise).
  void SeedRandom(std::uint32_t seed) { m_random.Seed(seed); }

 private:
  // What Start derives from Tk and Tr; committed once the run is sure to begin.
  struct RunSetup {
    double h = 0;
    std::int32_t intervalsPerTick = 0;
    std::uint32_t sampleCapacity = 0;
  };

  // Reads and checks the form; false (after the message) when Start must end.
  bool ReadProblem(RunSetup& setup);
  bool ReadInto(int id, const char* name, double& member);
  bool BeginRun(const RunSetup& setup);
  void RunTick();
  void FeedPlots(double a, double b, double c);
  void EndRun();
  void SetRunButtons(bool running);
  double ReadField(int id) const;
  double ReadAmplitude() const;
  void Warn(std::string_view message);
  void MoveEdge(int id, int dLeft, int dTop, int dRight, int dBottom);

  platform::Backend& m_backend;

  RegulatorProblem m_problem;
  RunState m_state;
  std::unique_ptr<ZFun> m_reference;
  RiccatiTable m_riccati;
  TrackingTable m_tracking;
  RandomSource m_random;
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
