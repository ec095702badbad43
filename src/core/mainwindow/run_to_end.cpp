/*
 * Plays the part of the event loop by asking the scheduler for its next expiry and handing it
 * straight back, so no real timer needs to fire.
 */
#include "mainwindow/run_to_end.hpp"

#include <optional>

namespace ostrel {

std::int64_t RunToEnd(COstrelDlg& dlg, std::span<const TimedAction> actions,
                      const std::function<bool()>& between) {
  RunScheduler& scheduler = dlg.Scheduler();
  // Moves only forward, so each action is applied at most once.
  auto next = actions.begin();
  std::int64_t expiries = 0;
  while (scheduler.IsRunning()) {
    // The times are those of the run, which has none while its sweeps are worked.
    if (!scheduler.IsPreparing())
      for (; next != actions.end() && next->time <= dlg.Engine().State().t; ++next) next->apply();
    const std::optional<int> timer = scheduler.NextExpiry();
    // A paused run still counts as running but has no expiry; without this exit the loop would
    // spin forever.
    if (!timer) break;
    scheduler.OnTimer(*timer);
    ++expiries;
    if (between && !between()) break;
  }
  return expiries;
}

bool FinishSweeps(COstrelDlg& dlg) {
  RunScheduler& scheduler = dlg.Scheduler();
  if (!scheduler.IsPreparing()) return false;
  while (scheduler.IsPreparing()) scheduler.OnTimer(*scheduler.NextExpiry());
  return true;
}

}  // namespace ostrel
