// The plot's own cost of drawing a full plot, and of adding points.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <string_view>

#include "headless/headless_backend.hpp"
#include "plot/wykres.hpp"
#include "ui/canvas.hpp"

namespace {

using namespace ostrel;

// A canvas that does as little as a canvas can: it only folds the coordinates it
// gets into a checksum, so the measurement is the plot's arithmetic and calls.
class NullCanvas : public ui::Canvas {
 public:
  void FillRect(const ui::Rect& r, ui::Color) override { sum += r.right; }
  void SetPen(ui::PenStyle, ui::Color c) override { sum += c.g; }
  void MoveTo(int x, int y) override { sum += x ^ y; }
  void LineTo(int x, int y) override { sum += x + y; }
  void SetPixel(int x, int y, ui::Color) override { sum += x - y; }
  void TextOut(int x, int, std::string_view text) override { sum += x + text.size(); }
  void DrawText(const ui::Rect& r, std::string_view text, ui::TextAlign) override {
    sum += r.top + text.size();
  }
  int TextWidth(std::string_view text) override { return static_cast<int>(text.size()) * 6; }
  std::uint64_t sum = 0;
};

// A plot of 256 x 110 dialog units (about 384 x 179 pixels) holding sixteen runs of
// 1961 points over five seconds and a reference curve.
constexpr int kPoints = 1961;
constexpr ui::Rect kClient{0, 0, 384, 179};

void FillPlot(Wykres& plot) {
  for (int c = 0; c < Wykres::MaxCurves; ++c) {
    plot.NewCurve();
    for (int i = 0; i < kPoints; ++i) {
      const double t = 5.0 * i / (kPoints - 1);
      plot.AddPoint(t, (1 + 0.1 * c) * std::exp(-t) * std::sin(4 * t), false);
    }
  }
  for (int i = 0; i < kPoints; ++i) {
    const double t = 5.0 * i / (kPoints - 1);
    plot.AddReferencePoint(t, 0.5 * std::sin(2 * t), false);
  }
}

void BM_PaintFullPlot(benchmark::State& state) {
  headless::HeadlessPlotHost host{kClient};
  Wykres plot;
  plot.Attach(&host);
  FillPlot(plot);
  plot.m_style = state.range(0) ? PlotStyle::Points : PlotStyle::Line;
  plot.m_showGrid = plot.m_showAxes = plot.m_showLabels = true;
  NullCanvas canvas;
  for (auto _ : state) {
    plot.Paint(canvas);
    benchmark::DoNotOptimize(canvas.sum);
  }
  state.SetItemsProcessed(state.iterations() * (Wykres::MaxCurves + 1) * kPoints);
}
BENCHMARK(BM_PaintFullPlot)->Arg(0)->Arg(1)->ArgName("points_style")->Unit(benchmark::kMicrosecond);

// Adding N points to one curve, each with a repaint request: the time per point
// stays flat as N grows when appending is amortised O(1).
void BM_AddPoint(benchmark::State& state) {
  const auto count = static_cast<int>(state.range(0));
  headless::HeadlessPlotHost host{kClient};
  for (auto _ : state) {
    Wykres plot;
    plot.Attach(&host);
    plot.NewCurve();
    for (int i = 0; i < count; ++i) plot.AddPoint(i * 0.001, std::sin(i * 0.01), true);
    benchmark::DoNotOptimize(plot.Curve(0).data());
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_AddPoint)->Arg(1961)->Arg(1 << 16)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
