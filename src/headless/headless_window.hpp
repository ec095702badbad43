#pragma once
// The main window on the headless backend, opened as the program opens it: the
// driver, the page's run without a page, the tests and the benchmarks start here.

#include "form/ids.hpp"
#include "headless/headless_backend.hpp"
#include "mainwindow/ostrel_dlg.hpp"
#include "mainwindow/run_to_end.hpp"

namespace ostrel::headless {

struct HeadlessWindow {
  HeadlessWindow() {
    backend.SetSink(&dlg);
    dlg.OnInitDialog();
  }
  HeadlessWindow(const HeadlessWindow&) = delete;
  HeadlessWindow& operator=(const HeadlessWindow&) = delete;

  // Start clicked and its sweeps worked to the end before anything else happens;
  // true when the run has begun.
  bool StartRun() {
    backend.Click(ids::Start);
    return FinishSweeps(dlg);
  }

  HeadlessBackend backend;
  COstrelDlg dlg{backend};
};

}  // namespace ostrel::headless
