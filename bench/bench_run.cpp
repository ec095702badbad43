// One timer tick of a default run, and a whole default run as the headless driver
// makes it.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "mainwindow/ostrel_dlg.hpp"
#include "platform/headless_backend.hpp"
#include "platform/ids.hpp"

namespace {

using namespace ostrel;

struct Window {
  Window() {
    backend.SetSink(&dlg);
    dlg.OnInitDialog();
  }
  platform::HeadlessBackend backend;
  COstrelDlg dlg{backend};
};

// A tick at the defaults: 2000 grid intervals, about 200,000 control-law
// evaluations and plant sub-steps, ~20 plot feeds.
void BM_Tick(benchmark::State& state) {
  Window w;
  w.backend.Click(ids::Start);
  for (auto _ : state) {
    if (!w.dlg.IsRunning() || w.dlg.State().t > 4.9) {
      state.PauseTiming();
      w.backend.Click(ids::Stop);
      w.backend.Click(ids::Start);
      state.ResumeTiming();
    }
    w.backend.FireTimer(ids::RunTimer);
  }
}
BENCHMARK(BM_Tick)->Unit(benchmark::kMillisecond);

// A whole default run: Start with its Riccati sweep, 101 ticks, J(u).
void BM_DefaultRun(benchmark::State& state) {
  for (auto _ : state) {
    Window w;
    w.backend.Click(ids::Start);
    while (w.dlg.IsRunning()) w.backend.FireTimer(ids::RunTimer);
    benchmark::DoNotOptimize(w.dlg.State().performanceIndex);
  }
}
BENCHMARK(BM_DefaultRun)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
