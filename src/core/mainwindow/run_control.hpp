#pragma once
// RunControl: Start, Pause and Stop as the form gives them. Start reads and checks
// the problem, hands the run to the scheduler and keeps its record due; the run's
// buttons follow the run (Start between runs, Stop during the sweeps, Pause and
// Stop while it goes); the scheduler tells it of the run's course.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "mainwindow/run_scheduler.hpp"
#include "regulator/zfun.hpp"
#include "run/run_engine.hpp"

namespace ostrel {

class COstrelDlg;

// What a press of Start did: the run began, or the message that refused it.
struct StartOutcome {
  bool started = false;
  std::string refusal;
};

class RunControl final : public RunScheduler::Client {
 public:
  // The window's logic, its engine and its reference function, which Start gives
  // the parameters the form holds; its messages in the language given.
  RunControl(COstrelDlg& dlg, RunEngine& engine, std::unique_ptr<ZFun>& reference,
             const Language& language)
      : m_dlg(dlg), m_engine(engine), m_reference(reference), m_language(language) {}

  StartOutcome Start();
  void Pause();
  void Stop();
  // Start refuses a sample buffer of more than this many bytes; by default half
  // of the machine's physical memory (none when it cannot be told).
  void SetSampleMemoryLimit(std::uint64_t bytes) { m_sampleMemoryLimit = bytes; }
  // Told whenever Start, Pauza and Stop may have changed their enabled state: the
  // window's commands that click them follow them.
  void SetButtonsListener(std::function<void()> changed) { m_buttonsChanged = std::move(changed); }

  // --- RunScheduler::Client ---
  void OnRunPrepared() override;
  TickInputs NextTickInputs() override;
  void OnRunEnded() override;
  void OnBatchDone(bool ended) override;
  void OnDisturbanceApplied(const Disturbance& disturbance) override;

 private:
  enum class Buttons { Idle, Preparing, Running };
  void SetButtons(Buttons state);
  // A Start refused: the refusal shown and announced.
  void Refuse(const std::string& refusal);

  COstrelDlg& m_dlg;
  RunEngine& m_engine;
  std::unique_ptr<ZFun>& m_reference;
  Language m_language;
  std::optional<std::uint64_t> m_sampleMemoryLimit;
  std::function<void()> m_buttonsChanged;
};

}  // namespace ostrel
