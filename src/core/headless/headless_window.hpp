#pragma once
// The main window on the headless backend, opened as the program opens it: the
// driver, the page's run without a page, the tests and the benchmarks start here.

#include "headless/headless_backend.hpp"
#include "mainwindow/ostrel_dlg.hpp"

namespace ostrel::headless {

struct HeadlessWindow {
  HeadlessWindow() {
    backend.SetSink(&dlg);
    dlg.OnInitDialog();
  }
  HeadlessWindow(const HeadlessWindow&) = delete;
  HeadlessWindow& operator=(const HeadlessWindow&) = delete;

  HeadlessBackend backend;
  COstrelDlg dlg{backend};
};

}  // namespace ostrel::headless
