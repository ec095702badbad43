// The main window as a user meets it. Targets:
// - from launch to the window shown: under 0.5 s (BM_QtWindowShown measures the
//   window's part in the process; bench/qt_launch_time.sh measures the whole launch
//   of the program under Xvfb);
// - a default run (Tk = Tr = 5) started in the window ends within 5.5 s of the click
//   on Start, every plot repainted at every tick (BM_QtDefaultRun);
// - peak resident memory with sixteen runs in every plot: under 150 MB
//   (BM_QtSixteenRunsPeakMemory; the peak of the whole benchmark process).

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QWindow>

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <map>
#include <memory>

#include "form/ids.hpp"
#include "mainwindow/ostrel_dlg.hpp"
#include "mainwindow/run_to_end.hpp"
#include "qt/main_window.hpp"
#include "qt/plot_widget.hpp"
#include "qt_benchmark_main.hpp"

namespace {

using ostrel::qt::MainWindow;
namespace ids = ostrel::ids;

constexpr int kPlots[] = {ids::PlotPhaseOrOutput, ids::PlotU, ids::PlotX1, ids::PlotX2};

QElapsedTimer g_sinceMain;

double PeakRssMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024.0;  // kilobytes on Linux
}

template <typename Done>
void ProcessUntil(Done done) {
  // Sleeps until events come, as the program's own event loop does.
  while (!done()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// Shows a window and waits until it is on the screen and painted once.
void ShowAndWait(MainWindow& window) {
  window.show();
  ProcessUntil([&] { return window.windowHandle() && window.windowHandle()->isExposed(); });
  QCoreApplication::processEvents();
}

// Counts the timer's expiries on their way to the logic and each plot's paints.
class Counter : public QObject, public ostrel::ui::EventSink {
 public:
  explicit Counter(MainWindow& window) : m_window(window) {
    for (int id : kPlots) window.PlotControl(id)->installEventFilter(this);
    window.SetEventSink(this);
  }
  ~Counter() override { m_window.SetEventSink(&m_window.Dlg()); }

  void OnClicked(int id) override { m_window.Dlg().OnClicked(id); }
  void OnEditChanged(int id) override { m_window.Dlg().OnEditChanged(id); }
  void OnSelectionChanged(int id) override { m_window.Dlg().OnSelectionChanged(id); }
  void OnSpinStep(int id, int position) override { m_window.Dlg().OnSpinStep(id, position); }
  void OnTimer(int id) override {
    ++ticks;
    // A tick whose paints have not come yet counts as a tick without repaint.
    for (int plot : kPlots)
      if (m_paintedSinceTick[plot]) ++ticksRepainted[plot];
    for (int plot : kPlots) m_paintedSinceTick[plot] = false;
    m_window.Dlg().OnTimer(id);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint)
      for (int plot : kPlots)
        if (watched == m_window.PlotControl(plot)) {
          ++paints[plot];
          m_paintedSinceTick[plot] = true;
        }
    return false;
  }

  int ticks = 0;
  std::map<int, int> paints, ticksRepainted;

 private:
  MainWindow& m_window;
  std::map<int, bool> m_paintedSinceTick;
};

void BM_QtWindowShown(benchmark::State& state) {
  bool first = true;
  for (auto _ : state) {
    const auto begin = std::chrono::steady_clock::now();
    MainWindow window;
    ShowAndWait(window);
    const auto end = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - begin).count());
    if (first) {
      // From main()'s first line (Qt loaded, before QApplication) to the first window shown.
      state.counters["first_from_main_ms"] = g_sinceMain.nsecsElapsed() / 1e6;
      first = false;
    }
  }
}
BENCHMARK(BM_QtWindowShown)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_QtDefaultRun(benchmark::State& state) {
  for (auto _ : state) {
    MainWindow window;
    ShowAndWait(window);
    Counter counter(window);
    auto* start = qobject_cast<QPushButton*>(window.Control(ids::Start));
    const auto begin = std::chrono::steady_clock::now();
    start->click();
    ProcessUntil([&] { return !window.Dlg().Scheduler().IsRunning(); });
    const auto end = std::chrono::steady_clock::now();
    QCoreApplication::processEvents();  // the last tick's paints
    state.SetIterationTime(std::chrono::duration<double>(end - begin).count());

    state.counters["ticks"] = counter.ticks;
    int fewest = counter.ticks;
    for (int id : kPlots) fewest = std::min(fewest, counter.ticksRepainted[id]);
    // Ticks before which every plot had been repainted since the tick before (or
    // since Start, for the first): equal to ticks when no tick went unpainted.
    state.counters["ticks_all_repainted"] = fewest;
    state.counters["paints_per_plot"] = counter.paints[ids::PlotX1];
  }
}
BENCHMARK(BM_QtDefaultRun)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_QtSixteenRunsPeakMemory(benchmark::State& state) {
  for (auto _ : state) {
    MainWindow window;
    ShowAndWait(window);
    auto* start = qobject_cast<QPushButton*>(window.Control(ids::Start));
    for (int run = 0; run < ostrel::Wykres::MaxCurves; ++run) {
      start->click();
      // The ticks come at once instead of every 50 ms; the plots paint between them.
      RunToEnd(window.Dlg(), {}, [] {
        QCoreApplication::processEvents();
        return true;
      });
    }
    state.counters["curves_in_each_plot"] = window.Dlg().Plots().Plot(ids::PlotX1).Curves().CurrentCurve() + 1;
    state.counters["peak_rss_MB"] = PeakRssMegabytes();
  }
}
BENCHMARK(BM_QtSixteenRunsPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  g_sinceMain.start();
  return RunQtBenchmarks(argc, argv);
}
