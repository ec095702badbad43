// A Start in the window, from the click until its run has begun: the sweeps go on
// threads of their own while the window serves its events. Targets:
// - the longest time the window goes without serving an event during a Start: at
//   most 50 ms (longest_gap_ms; a timer of period 0 notes each time it is served);
// - the whole Start within 5% of the same sweeps worked in one piece by the engine
//   (BM_QtStart's time against BM_EngineBegin's, ratio in start_over_begin).
// Argument: the mode, 0 state stabilisation, 2 tracking.

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>

#include "form/ids.hpp"
#include "mainwindow/ostrel_dlg.hpp"
#include "qt/main_window.hpp"
#include "qt_benchmark_main.hpp"
#include "run/run_engine.hpp"

namespace {

using ostrel::qt::MainWindow;
namespace ids = ostrel::ids;

// The engine's unsliced Start per mode, for the ratio.
std::map<int, double> g_beginSeconds;

// The mode chosen as a user chooses it.
void Choose(MainWindow& window, int mode) {
  auto* list = qobject_cast<QComboBox*>(window.Control(ids::ModeList));
  list->setCurrentIndex(mode);
  emit list->activated(mode);
}

void BM_EngineBegin(benchmark::State& state) {
  const int mode = static_cast<int>(state.range(0));
  // The problem exactly as the window's Start reads it.
  MainWindow window;
  Choose(window, mode);
  window.Dlg().OnStart();
  while (window.Dlg().Scheduler().IsPreparing()) QCoreApplication::processEvents();
  window.Dlg().OnStop();
  const ostrel::RegulatorProblem problem = window.Dlg().Engine().Problem();
  if (static_cast<int>(problem.mode) != mode) state.SkipWithError("the mode was not chosen");
  ostrel::RunEngine engine;
  double total = 0;
  for (auto _ : state) {
    const auto begun = std::chrono::steady_clock::now();
    engine.Begin(problem, ostrel::RunEngine::AllocateSamples(problem.sampleCapacity),
                 window.Dlg().Reference());
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - begun;
    state.SetIterationTime(took.count());
    total += took.count();
  }
  g_beginSeconds[mode] = total / static_cast<double>(state.iterations());
}
BENCHMARK(BM_EngineBegin)->Arg(0)->Arg(2)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_QtStart(benchmark::State& state) {
  const int mode = static_cast<int>(state.range(0));
  MainWindow window;
  window.show();
  // The window's first paint is no part of a Start.
  while (!window.windowHandle() || !window.windowHandle()->isExposed())
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  QCoreApplication::processEvents();
  Choose(window, mode);
  QCoreApplication::processEvents();
  auto* start = qobject_cast<QPushButton*>(window.Control(ids::Start));
  auto* stop = qobject_cast<QPushButton*>(window.Control(ids::Stop));
  QElapsedTimer clock;
  clock.start();
  qint64 last = 0, longest = 0;
  QTimer probe;
  probe.setInterval(0);
  QObject::connect(&probe, &QTimer::timeout, [&] {
    const qint64 now = clock.nsecsElapsed();
    longest = std::max(longest, now - last);
    last = now;
  });
  double total = 0;
  for (auto _ : state) {
    probe.start();
    const qint64 begun = clock.nsecsElapsed();
    last = begun;
    start->click();
    while (window.Dlg().Scheduler().IsPreparing())
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const double took = static_cast<double>(clock.nsecsElapsed() - begun) / 1e9;
    probe.stop();
    stop->click();
    QCoreApplication::processEvents();
    state.SetIterationTime(took);
    total += took;
  }
  state.counters["longest_gap_ms"] = static_cast<double>(longest) / 1e6;
  if (g_beginSeconds.count(mode))
    state.counters["start_over_begin"] =
        total / static_cast<double>(state.iterations()) / g_beginSeconds[mode];
}
BENCHMARK(BM_QtStart)->Arg(0)->Arg(2)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv) { return RunQtBenchmarks(argc, argv); }
