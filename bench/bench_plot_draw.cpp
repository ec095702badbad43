// The plot's own cost of drawing a full plot, of the window's four plots of
// runs told apart, and of adding points.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>
#include <string_view>

#include "headless/headless_backend.hpp"
#include "plot/pictures.hpp"
#include "plot/run_colors.hpp"
#include "plot/wykres.hpp"
#include "ui/canvas.hpp"
#include "ui/raster_canvas.hpp"

namespace {

using namespace ostrel;

// A canvas that does as little as a canvas can: it only folds the coordinates it
// gets into a checksum, so the measurement is the plot's arithmetic and calls.
class NullCanvas : public ui::Canvas {
 public:
  void FillRect(const ui::Rect& r, ui::Color) override { sum += r.right; }
  void SetPen(ui::PenStyle, ui::Color c, int width) override { sum += c.g + width; }
  void MoveTo(int x, int y) override { sum += x ^ y; }
  void LineTo(int x, int y) override { sum += x + y; }
  void Polyline(std::span<const ui::PointF> points) override {
    for (const ui::PointF& p : points) sum += static_cast<std::uint64_t>(p.x + p.y);
  }
  void SetPixel(int x, int y, ui::Color) override { sum += x - y; }
  void SetFontScale(double) override {}
  void SetTextColor(ui::Color c) override { sum += c.r; }
  void TextOut(int x, int, std::string_view text) override { sum += x + text.size(); }
  void DrawText(const ui::Rect& r, std::string_view text, ui::TextAlign) override {
    sum += r.top + text.size();
  }
  int TextWidth(std::string_view text) override { return static_cast<int>(text.size()) * 6; }
  int TextHeight() override { return 13; }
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

// One plot with sixteen runs drawn into pixels at scale s (the argument in
// hundredths), at s times the window's size: what a picture twice the size costs.
void BM_PaintPixelsAtScale(benchmark::State& state) {
  const double scale = static_cast<double>(state.range(0)) / 100;
  headless::HeadlessPlotHost host{kClient};
  Wykres plot;
  plot.Attach(&host);
  FillPlot(plot);
  plot.m_showGrid = plot.m_showAxes = plot.m_showLabels = true;
  const int width = static_cast<int>(kClient.Width() * scale);
  const int height = static_cast<int>(kClient.Height() * scale);
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
  for (auto _ : state) {
    ui::PixelCanvas canvas(pixels.data(), width, height, width, ui::PixelLayout::Xrgb32);
    plot.PaintPicture(canvas, width, height, scale);
    benchmark::DoNotOptimize(pixels.data());
  }
}
BENCHMARK(BM_PaintPixelsAtScale)->Arg(100)->Arg(200)->ArgName("scale_percent")->Unit(benchmark::kMicrosecond);

// The four plots of the window, each with sixteen runs, laid out as one SVG.
void BM_LayoutSvg(benchmark::State& state) {
  headless::HeadlessPlotHost hosts[4] = {headless::HeadlessPlotHost{kClient}, headless::HeadlessPlotHost{kClient},
                                         headless::HeadlessPlotHost{kClient}, headless::HeadlessPlotHost{kClient}};
  Wykres plots[4];
  std::vector<pictures::PlacedPlot> placed;
  for (int i = 0; i < 4; ++i) {
    plots[i].Attach(&hosts[i]);
    FillPlot(plots[i]);
    placed.push_back({&plots[i], {(i % 2) * 390, (i / 2) * 185, (i % 2) * 390 + kClient.Width(),
                                  (i / 2) * 185 + kClient.Height()}});
  }
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string svg = pictures::LayoutSvg(placed, "t=5.0000    J(u)=0.413059");
    bytes = svg.size();
    benchmark::DoNotOptimize(svg.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_LayoutSvg)->Unit(benchmark::kMillisecond);

// The window's four plots redrawn, each of about 500 x 300 pixels at scale 1
// holding sixteen runs of 2000 points in their runs' colours and names, one run
// highlighted, the legend on and the cursor set: what a move of the cursor or a
// choice in the run list costs. Into the core's pixels; the faces' letters (the
// numbers, the title, the legend's names) are not part of it. The target is under
// 5 ms for the four.
void BM_RedrawFourPlotsOfRuns(benchmark::State& state) {
  constexpr int kRunPoints = 2000;
  constexpr ui::Rect kPlot{0, 0, 500, 300};
  headless::HeadlessPlotHost hosts[4] = {headless::HeadlessPlotHost{kPlot}, headless::HeadlessPlotHost{kPlot},
                                         headless::HeadlessPlotHost{kPlot}, headless::HeadlessPlotHost{kPlot}};
  Wykres plots[4];
  const char* titles[4] = {"u(t)", "x1(t)", "x2(t)", "y(t)"};
  for (int p = 0; p < 4; ++p) {
    Wykres& plot = plots[p];
    plot.Attach(&hosts[p]);
    plot.m_title = titles[p];
    for (int c = 0; c < Wykres::MaxCurves; ++c) {
      const int slot = plot.NewCurve();
      plot.Curves().SetCurveLook(slot, {RunColor(c + 1), PlotMarker::Plain});
      plot.Curves().SetCurveLabel(slot, std::to_string(c + 1));
      for (int i = 0; i < kRunPoints; ++i) {
        const double t = 5.0 * i / (kRunPoints - 1);
        plot.AddPoint(t, (1 + 0.1 * c) * std::exp(-t) * std::sin((4 + p) * t), false);
      }
    }
    plot.Curves().SetHighlighted(5);
  }
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kPlot.Width()) * kPlot.Height());
  ui::PixelCanvas canvas(pixels.data(), kPlot.Width(), kPlot.Height(), kPlot.Width(), ui::PixelLayout::Xrgb32);
  for (Wykres& plot : plots) {
    plot.Paint(canvas);  // the window's mapping, for the cursor's time
    plot.SetCursorTime(plot.View().ToDataX(kPlot.Width() / 3));
  }
  for (auto _ : state) {
    for (Wykres& plot : plots) plot.Paint(canvas);
    benchmark::DoNotOptimize(pixels.data());
  }
  state.SetItemsProcessed(state.iterations() * 4 * Wykres::MaxCurves * kRunPoints);
}
BENCHMARK(BM_RedrawFourPlotsOfRuns)->Unit(benchmark::kMillisecond);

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
    benchmark::DoNotOptimize(plot.Curves().Curve(0).data());
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_AddPoint)->Arg(1961)->Arg(1 << 16)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
