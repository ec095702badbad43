// One timer tick of a default run, and a whole default run as the headless driver
// makes it.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "form/ids.hpp"
#include "headless/headless_window.hpp"
#include "mainwindow/ostrel_dlg.hpp"
#include "mainwindow/run_to_end.hpp"

namespace {

using namespace ostrel;

using Window = headless::HeadlessWindow;

// A tick at the defaults: 2000 grid intervals, about 200,000 control-law
// evaluations and plant sub-steps, ~20 plot feeds.
void BM_Tick(benchmark::State& state) {
  Window w;
  w.StartRun();
  for (auto _ : state) {
    if (!w.dlg.Scheduler().IsRunning() || w.dlg.Engine().State().t > 4.9) {
      state.PauseTiming();
      w.form.Click(ids::Stop);
      w.StartRun();
      state.ResumeTiming();
    }
    w.dlg.OnTimer(ids::RunTimer);
  }
}
BENCHMARK(BM_Tick)->Unit(benchmark::kMillisecond);

// A whole default run: Start with its Riccati sweep, 101 ticks, J(u).
void BM_DefaultRun(benchmark::State& state) {
  for (auto _ : state) {
    Window w;
    w.form.Click(ids::Start);
    RunToEnd(w.dlg);
    benchmark::DoNotOptimize(w.dlg.Engine().State().performanceIndex);
  }
}
BENCHMARK(BM_DefaultRun)->Unit(benchmark::kMillisecond);

// A default run at "as fast as the machine can", from Start to J(u), with the
// default cutting of the work: expiries of the continuation timer back to back,
// each a batch of about 30 ms, as the window's event loop delivers them when no
// other event waits. The target is 0.6 s.
void BM_DefaultRunInstant(benchmark::State& state) {
  int expiries = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto w = std::make_unique<Window>();
    w->dlg.Scheduler().SetSpeed(RunSpeed::Instant);
    state.ResumeTiming();
    w->form.Click(ids::Start);
    expiries = static_cast<int>(RunToEnd(w->dlg));
    benchmark::DoNotOptimize(w->dlg.Engine().State().performanceIndex);
    state.PauseTiming();
    w.reset();
    state.ResumeTiming();
  }
  state.counters["expiries"] = expiries;
}
BENCHMARK(BM_DefaultRunInstant)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
