#pragma once
// The main window on the headless backend, opened as the program opens it: the
// driver, the page's run without a page, the tests and the benchmarks start here.

#include "form/ids.hpp"
#include "text/translate.hpp"
#include "headless/headless_backend.hpp"
#include "mainwindow/ostrel_dlg.hpp"
#include "mainwindow/run_to_end.hpp"

namespace ostrel::headless {

struct HeadlessWindow {
  // The window of a program speaking the language given.
  explicit HeadlessWindow(const Language& language = {}) : presentation{language, {}} {
    backend.SetSink(&dlg);
    backend.Bind(form);
    dlg.OnInitDialog();
  }
  ~HeadlessWindow() { backend.Unbind(); }
  HeadlessWindow(const HeadlessWindow&) = delete;
  HeadlessWindow& operator=(const HeadlessWindow&) = delete;

  // Start clicked and its sweeps worked to the end before anything else happens;
  // true when the run has begun.
  bool StartRun() {
    form.Click(ids::Start);
    return FinishSweeps(dlg);
  }

  ui::Presentation presentation;
  HeadlessBackend backend;
  COstrelDlg dlg{backend, presentation};
  // The form as the user sees it: its texts, marks and states, and where the user
  // types, clicks and chooses.
  form::FormModel& form = dlg.Form();
};

}  // namespace ostrel::headless
