// The window "Analiza regulatora" after a Start of the form's initial problem, on
// the offscreen platform at its opening size: six small plots of about 2000 points
// each with their reference lines, the pole plane with its two paths and signs, the
// table. Target: at most 10 ms to draw it.
//
//   BM_AnalysisWindowRepaint     one repaint of the whole window (every plot and the table)
//   BM_AnalysisWindowNewStart/<mode>  what a new Start costs the window: the curves and
//                                the table replaced, then the repaint (the Start's own
//                                sweeps and analysis are not timed)

#include <QApplication>

#include <benchmark/benchmark.h>

#include <memory>

#include "initial_problem.hpp"
#include "qt/analysis_window.hpp"
#include "qt_benchmark_main.hpp"
#include "regulator/problem.hpp"
#include "regulator/zfun.hpp"
#include "run/run_engine.hpp"

namespace {

using namespace ostrel;
using bench::InitialProblem;

struct Fixture {
  explicit Fixture(RegulatorMode mode) : problem(InitialProblem(mode)) {
    reference->a = 5, reference->b = 2, reference->c = 0;
    Start();
    window.show();
    QCoreApplication::processEvents();
    window.Follow();
    window.repaint();
  }
  void Start() { engine.Begin(problem, RunEngine::AllocateSamples(problem.sampleCapacity), reference.get()); }

  RegulatorProblem problem;
  std::unique_ptr<ZFun> reference = MakeReferenceFunction(1);
  RunEngine engine;
  RunList runs{[](int, int) { return false; }};
  ostrel::qt::AnalysisWindow window{engine, runs, ui::DefaultPresentation, nullptr};
};

void BM_AnalysisWindowRepaint(benchmark::State& state) {
  Fixture f(RegulatorMode::StateStabilization);
  for (auto _ : state) f.window.repaint();
}
BENCHMARK(BM_AnalysisWindowRepaint)->Unit(benchmark::kMillisecond);

void BM_AnalysisWindowNewStart(benchmark::State& state) {
  Fixture f(static_cast<RegulatorMode>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    f.Start();
    state.ResumeTiming();
    f.window.Follow();
    f.window.repaint();
  }
}
BENCHMARK(BM_AnalysisWindowNewStart)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
  return RunQtBenchmarks(argc, argv);
}
