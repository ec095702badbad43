// The browser module. For now it shows that the core runs in the page: the
// program's version and a whole run of the form's initial data.

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <string>

#include "mainwindow/ostrel_dlg.hpp"
#include "platform/headless_backend.hpp"
#include "platform/ids.hpp"
#include "version.hpp"

namespace {

using namespace ostrel;

std::string VersionText() { return std::string(ostrel::Version); }

// Start pressed on the initial form and the timer fired until the run ends:
// { J: J(u), status: the status line, samples: the samples recorded }.
emscripten::val DefaultRun() {
  platform::HeadlessBackend backend;
  COstrelDlg dlg(backend);
  backend.SetSink(&dlg);
  dlg.OnInitDialog();
  backend.Click(ids::Start);
  while (dlg.IsRunning()) backend.FireTimer(ids::RunTimer);
  emscripten::val result = emscripten::val::object();
  result.set("J", dlg.State().performanceIndex);
  result.set("status", backend.GetText(ids::StatusLine));
  result.set("samples", dlg.State().sampleCount);
  return result;
}

}  // namespace

EMSCRIPTEN_BINDINGS(ostrel) {
  emscripten::function("version", &VersionText);
  emscripten::function("defaultRun", &DefaultRun);
}
