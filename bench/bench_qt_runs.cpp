// A Start in the window with earlier runs in the plots, from the click until the
// run has ended by itself, the window drawing its plots as it goes: with fifteen
// runs shown (one chosen, so highlighted, the legends on) it should take no longer
// than with one. Arguments: the runs in the plots before the Start, and the speed
// (RunSpeed: 2 is ×1, the default, where a run keeps the clock's time while the
// drawing keeps up with it; 6 is "Natychmiast", where the drawing takes its share
// of the time from the run's own arithmetic). The runs are short: Tk = Tr = 0.5.

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QWindow>

#include <benchmark/benchmark.h>

#include "form/ids.hpp"
#include "mainwindow/ostrel_dlg.hpp"
#include "qt/main_window.hpp"
#include "qt_benchmark_main.hpp"

namespace {

using ostrel::qt::MainWindow;
namespace ids = ostrel::ids;

void RunOnce(MainWindow& window) {
  qobject_cast<QPushButton*>(window.Control(ids::Start))->click();
  while (window.Dlg().Scheduler().IsRunning()) QCoreApplication::processEvents();
  QCoreApplication::processEvents();
}

void BM_QtStartWithRunsShown(benchmark::State& state) {
  const int before = static_cast<int>(state.range(0));
  const auto speed = static_cast<ostrel::RunSpeed>(state.range(1));
  for (auto _ : state) {
    // A window of its own each time, its plots as the argument says, made outside
    // the time taken: the sixteenth curve then needs no question.
    MainWindow window;
    window.resize(1280, 900);
    window.show();
    while (!window.windowHandle() || !window.windowHandle()->isExposed())
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    window.Dlg().Scheduler().SetSpeed(ostrel::RunSpeed::Instant);
    window.Dlg().Form().SetText(ids::Tk, "0.5");
    window.Dlg().Form().SetText(ids::Tr, "0.5");
    for (int run = 0; run < before; ++run) RunOnce(window);
    window.Dlg().Runs().Choose(1);
    window.Dlg().Scheduler().SetSpeed(speed);
    QElapsedTimer clock;
    clock.start();
    RunOnce(window);
    state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) * 1e-9);
    if (window.Dlg().Runs().Records().size() != static_cast<std::size_t>(before + 1))
      state.SkipWithError("the runs were not all kept");
  }
}
BENCHMARK(BM_QtStartWithRunsShown)->ArgsProduct({{1, 15}, {2, 6}})->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) { return RunQtBenchmarks(argc, argv); }
