#pragma once
// PlotPainter: one drawing of a plot onto a Canvas at a scale s, as its view maps
// it. Background, tick numbers, grid, axes, tick marks, the curves, the
// highlighted curve, the reference curve, the window's cursor line, the title and
// the legend, each layer over the last. At scale s every length of the drawing
// (margins, marks, offsets, signs) is s times its length at 1, rounded; pens are
// max(1, round(s)) pixels wide and the font s times its size.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "plot/axis_ticks.hpp"
#include "plot/curves.hpp"
#include "plot/view.hpp"
#include "ui/canvas.hpp"

namespace ostrel {

enum class PlotStyle : std::int32_t { Line = 0, Points = 1 };

// What a plot shows besides its curves, as its context menu sets it, and its
// title; named as the rest of the program knows them.
struct PlotOptions {
  PlotStyle m_style = PlotStyle::Line;
  bool m_showGrid = false;
  bool m_showAxes = true;
  bool m_showLabels = true;
  bool m_showLegend = true;
  std::string m_title;
};

class PlotPainter {
 public:
  // A drawing at scale s of curves as view maps them (after its Frame).
  PlotPainter(ui::Canvas& canvas, const PlotCurves& curves, const PlotView& view,
              const PlotOptions& options, double scale);

  // The whole drawing with the given ticks, and the cursor line at cursorColumn
  // where it lies within the drawing (none: no cursor line).
  void Paint(const ViewTicks& ticks, std::optional<int> cursorColumn);

 private:
  // The ticks' numbers, in the plot font, where they fit within the drawing.
  void DrawNumbers(const ViewTicks& ticks) const;
  void DrawGrid(const ViewTicks& ticks) const;
  void DrawAxes() const;
  void DrawTickMarks(const ViewTicks& ticks) const;
  // The curves in their layers, the highlighted one and the reference over them.
  void DrawCurves();
  // One curve in its look, its pens pen pixels wide.
  void DrawCurve(const std::vector<PlotCurves::Punkt>& curve, const CurveLook& look, int pen);
  void DrawCursor(int column) const;
  void DrawTitle() const;
  // The legend's box in the top right corner, below the title where the two would
  // meet, and its rows; nothing while fewer than two shown curves have a name.
  void DrawLegend() const;
  // Where the title stands on its white box, at the top in the middle.
  ui::Rect TitleBox() const;
  // A length of the drawing at scale 1, in pixels at the drawing's scale.
  int Px(int pixels) const;

  ui::Canvas& m_canvas;
  const PlotCurves& m_curves;
  const PlotView& m_view;
  const PlotOptions& m_options;
  const double m_scale;
  // The pens' width.
  const int m_pen;
  // The finite stretch of a line curve under way, kept from curve to curve.
  std::vector<ui::PointF> m_stretch;
};

}  // namespace ostrel
