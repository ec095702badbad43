// Drawing one plot as the main window shows it during a run: a 256 x 110
// dialog-unit plot (384 x 179 pixels) holding sixteen curves of 1961 points and a
// reference curve, lines style, grid, axes and numbers on. Target: at most 4 ms per
// drawing, so that four plots fit in a fifth of a 50 ms tick.

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cmath>

#include "plot/wykres.hpp"
#include "qt/plot_widget.hpp"
#include "qt_benchmark_main.hpp"

namespace {

constexpr int kWidth = 384, kHeight = 179;
constexpr int kPoints = 1961;

void FillPlot(ostrel::Wykres& plot) {
  plot.m_title = "x1(t)";
  plot.m_style = ostrel::PlotStyle::Line;
  plot.m_showGrid = true;
  plot.m_showAxes = true;
  plot.m_showLabels = true;
  for (int c = 0; c < ostrel::Wykres::MaxCurves; ++c) {
    plot.NewCurve();
    const double damping = 0.2 + 0.1 * c;
    for (int i = 0; i < kPoints; ++i) {
      const double t = i * 0.005;
      plot.AddPoint(t, -2.0 * std::exp(-damping * t) * std::cos(2.5 * t), false);
    }
  }
  for (int i = 0; i < kPoints; ++i) {
    const double t = i * 0.005;
    plot.AddReferencePoint(t, 0.5 * std::sin(t), false);
  }
}

struct Fixture {
  Fixture() {
    FillPlot(plot);
    widget.resize(kWidth, kHeight);
    widget.Bind(plot);
    widget.show();
    QCoreApplication::processEvents();
  }
  ostrel::Wykres plot;
  ostrel::qt::PlotWidget widget;
};

// The paint routine's work: off-screen image, the whole picture, one copy.
void BM_QtPlotDraw(benchmark::State& state) {
  Fixture f;
  QImage target(kWidth, kHeight, QImage::Format_RGB32);
  for (auto _ : state) {
    QPainter painter(&target);
    f.widget.Render(painter);
    painter.end();
    benchmark::DoNotOptimize(target.constBits());
  }
  state.counters["points"] = 17.0 * kPoints;
}
BENCHMARK(BM_QtPlotDraw)->Unit(benchmark::kMillisecond);

// The same through a real paint event onto the window's backing store.
void BM_QtPlotRepaint(benchmark::State& state) {
  Fixture f;
  for (auto _ : state) f.widget.repaint();
}
BENCHMARK(BM_QtPlotRepaint)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return RunQtBenchmarks(argc, argv);
}
