#pragma once
// StatusLineText: what the status line under the plots says. Between runs and
// while one goes: the pointer's readout (a plot's point under the pointer, or the
// values of a run at the cursor's time), then t and J(u); during a Start's sweeps
// their progress instead of t and J(u).

#include <cstdint>
#include <string>
#include <string_view>

#include "form/form_model.hpp"
#include "mainwindow/plot_panel.hpp"
#include "mainwindow/run_scheduler.hpp"
#include "run/run_engine.hpp"
#include "runlist/run_list.hpp"

namespace ostrel {

class StatusLineText {
 public:
  StatusLineText(form::FormModel& form, const RunEngine& engine, const RunScheduler& scheduler,
                 const RunList& runs, const PlotPanel& plots, const Language& language)
      : m_form(form), m_engine(engine), m_scheduler(scheduler), m_runs(runs), m_plots(plots),
        m_language(language) {}

  // Writes the status line afresh.
  void Update();
  // The readout before t and J(u); a readout that goes where none was shown leaves
  // the line as it is.
  void SetCursorReadout(std::string_view text);
  // The values at the cursor's time of the chosen run, or of the last run when none
  // is chosen: "t=… x1=… x2=… u=…", with y and z in the modes that have them;
  // empty without a cursor or a run with samples.
  std::string CursorValues() const;
  // A run the cursor reads: over time, the status line shows its values rather than
  // the point under the pointer.
  bool ReadsARun() const { return CursorRun() != nullptr; }
  // What a picture of the plots carries of the status line: the run's t and J(u),
  // without the pointer readout.
  std::string PictureText() const;

 private:
  // The run the cursor reads, the chosen or else the last, where it has samples;
  // and how many it has now.
  const RunRecord* CursorRun() const;
  std::uint32_t CursorSamples(const RunRecord& run) const;

  form::FormModel& m_form;
  const RunEngine& m_engine;
  const RunScheduler& m_scheduler;
  const RunList& m_runs;
  const PlotPanel& m_plots;
  Language m_language;
  std::string m_cursorReadout;
};

}  // namespace ostrel
