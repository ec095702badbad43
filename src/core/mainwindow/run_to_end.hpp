#pragma once
// Running a started simulation to its end without an event loop, as the window's
// event loop would run it: the driver, the page's module, the tests and the
// benchmarks all run it this way.

#include <cstdint>
#include <functional>
#include <span>

#include "mainwindow/ostrel_dlg.hpp"

namespace ostrel {

// Something done to the form once the run's time reaches time: applied before the
// first expiry at which t >= time, so a disturbance acts from the first tick that
// starts there.
struct TimedAction {
  double time;
  std::function<void()> apply;
};

// Delivers the run's timer expiries back to back, those of its Start's sweeps
// first, until the run ends by itself or stops, or no timer is left to deliver (a
// pause): the continuation timer before the run timer, as an event loop serves a
// timer of period 0 first. Before each expiry after the sweeps, the actions whose
// time has come are applied, in order; after each one,
// between (when given) is asked whether to go on. Gives the expiries delivered.
std::int64_t RunToEnd(COstrelDlg& dlg, std::span<const TimedAction> actions = {},
                      const std::function<bool()>& between = {});

// Delivers the expiries of a Start's sweeps until they are finished, as an event
// loop delivers them: true when the run has then begun (a full plot may still be
// asking), false when no sweeps were being worked.
bool FinishSweeps(COstrelDlg& dlg);

}  // namespace ostrel
