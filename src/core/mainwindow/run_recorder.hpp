#pragma once
// RunRecorder: the run list as the runs go. A Start accepted leaves a record due,
// with the form as it stood at the click, the seed of the run's random draws and
// the disturbances already given; the record is made as the run begins, after its
// sweeps, and takes what is done to the run while it goes and, at its end, its
// figures. A Start stopped during its sweeps makes no record.

#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <vector>

#include "io/parameter_file.hpp"
#include "mainwindow/plot_panel.hpp"
#include "regulator/zfun.hpp"
#include "run/disturbance.hpp"
#include "run/run_engine.hpp"
#include "runlist/run_list.hpp"

namespace ostrel {

class RunRecorder {
 public:
  // The runs are the engine's; their curves are the plots'.
  RunRecorder(const RunEngine& engine, PlotPanel& plots);
  RunRecorder(const RunRecorder&) = delete;
  RunRecorder& operator=(const RunRecorder&) = delete;

  RunList& List() { return m_list; }
  const RunList& List() const { return m_list; }
  // Told after every change of the run list, once the plots show it.
  void SetChangedListener(std::function<void()> changed) { m_changed = std::move(changed); }

  // The seed of the next run's random draws; each Start after it takes a seed drawn
  // from it, so a session given one seed repeats. Without one the seeds come from
  // the clock.
  void SetSeed(std::uint32_t seed);
  // A Start was accepted with the form's parameters and the disturbances already
  // on; the seed its run takes.
  std::uint32_t Accept(io::ParameterSet parameters, std::vector<AppliedDisturbance> atStart);
  // The Start accepted last was stopped during its sweeps: no run took place.
  void Cancel() { m_due.reset(); }
  // A record is due: a Start was accepted and its run has not begun.
  bool Due() const { return m_due.has_value(); }
  // The engine's run has begun: its record, in the plots' slots as they stand.
  void Begin();
  // A disturbance given at the run's time t: to the run going, or, while the
  // record is due, to what its run begins with.
  void Given(double t, const Disturbance& disturbance);
  // The run going ended by itself, or was stopped: its figures, measured from its
  // samples against the reference it followed.
  void Ended(const ZFun* reference);
  void Stopped(const ZFun* reference);
  // Removes a run's row, a run going excepted; its curves are hidden for good.
  void Remove(int number);

 private:
  struct DueRecord {
    io::ParameterSet parameters;
    std::uint32_t seed = 0;
    std::vector<AppliedDisturbance> given;
  };
  RunMeasures Measure(const ZFun* reference) const;

  const RunEngine& m_engine;
  PlotPanel& m_plots;
  RunList m_list;
  std::mt19937 m_seeds;
  std::optional<std::uint32_t> m_nextSeed;
  std::optional<DueRecord> m_due;
  std::function<void()> m_changed;
};

}  // namespace ostrel
