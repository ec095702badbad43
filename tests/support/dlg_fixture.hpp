#pragma once
// A main window on the face without windows, opened as the program opens it.

#include <gtest/gtest.h>

#include <chrono>
#include <initializer_list>
#include <string>
#include <utility>

#include "form/ids.hpp"
#include "headless/headless_window.hpp"
#include "mainwindow/ostrel_dlg.hpp"
#include "mainwindow/run_to_end.hpp"

namespace ostrel::testing {

class DlgFixture : public ::testing::Test {
 protected:
  DlgFixture() {
    dlg.Recorder().SetSeed(12345);
    // Each expiry of the run timer works its whole tick, however loaded the
    // machine is; the tests of cut work set their own limits.
    dlg.Scheduler().SetWorkLimits(RunScheduler::DefaultSliceIntervals, std::chrono::hours(1));
  }

  void Type(std::initializer_list<std::pair<int, const char*>> fields) {
    for (const auto& [id, text] : fields) form.Type(id, text);
  }

  // Timer expiries until the run ends by itself (one tick each, with the work
  // limits above); -1 when it is still going after maxExpiries.
  int RunToEnd(int maxExpiries = 100000) {
    int expiries = 0;
    ostrel::RunToEnd(dlg, {}, [&] { return ++expiries < maxExpiries; });
    return dlg.Scheduler().IsRunning() ? -1 : expiries;
  }

  std::string Status() const { return form.Text(ids::StatusLine); }
  const RunState& State() const { return dlg.Engine().State(); }
  std::size_t Points(int plotId) {
    const Wykres& plot = dlg.Plots().Plot(plotId);
    return plot.Curves().CurrentCurve() < 0 ? 0 : plot.Curves().Curve(plot.Curves().CurrentCurve()).size();
  }
  std::string LastMessage() const {
    return backend.messages.empty() ? std::string() : backend.messages.back().text;
  }

  headless::HeadlessWindow window;
  headless::HeadlessBackend& backend = window.backend;
  COstrelDlg& dlg = window.dlg;
  ui::Presentation& presentation = window.presentation;
  form::FormModel& form = window.form;
};

}  // namespace ostrel::testing
