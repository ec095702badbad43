#pragma once
// A main window on the fake backend, opened as the program opens it.

#include <gtest/gtest.h>

#include <chrono>
#include <initializer_list>
#include <string>
#include <utility>

#include "form/ids.hpp"
#include "headless/headless_backend.hpp"
#include "mainwindow/ostrel_dlg.hpp"

namespace ostrel::testing {

class DlgFixture : public ::testing::Test {
 protected:
  DlgFixture() {
    backend.SetSink(&dlg);
    dlg.OnInitDialog();
    dlg.SeedRandom(12345);
    // Each expiry of the run timer works its whole tick, however loaded the
    // machine is; the tests of cut work set their own limits.
    dlg.SetWorkLimits(COstrelDlg::DefaultSliceIntervals, std::chrono::hours(1));
  }

  void Type(std::initializer_list<std::pair<int, const char*>> fields) {
    for (const auto& [id, text] : fields) backend.Type(id, text);
  }

  // Ticks until the run ends by itself; the number of ticks, or -1 past the limit.
  int RunToEnd(int maxTicks = 100000) {
    for (int ticks = 0; ticks < maxTicks; ++ticks) {
      if (!dlg.IsRunning()) return ticks;
      backend.FireTimer(ids::RunTimer);
    }
    return -1;
  }

  std::string Status() const { return backend.GetText(ids::StatusLine); }
  const RunState& State() const { return dlg.State(); }
  std::size_t Points(int plotId) {
    const Wykres& plot = dlg.Plot(plotId);
    return plot.CurrentCurve() < 0 ? 0 : plot.Curve(plot.CurrentCurve()).size();
  }
  std::string LastMessage() const {
    return backend.messages.empty() ? std::string() : backend.messages.back().text;
  }

  headless::HeadlessBackend backend;
  COstrelDlg dlg{backend};
};

}  // namespace ostrel::testing
