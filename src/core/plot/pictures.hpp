#pragma once
// Pictures of the plots, drawn by the plots themselves: one plot as an SVG drawing,
// and the window's visible plots laid out as they stand, with a strip of text (the
// run's t and J(u)) under them. The layout is the same for every kind of picture; a
// raster picture is made by the face (the core's pixels, the face's text) on it.

#include <string>
#include <string_view>
#include <vector>

#include "ui/backend.hpp"
#include "ui/canvas.hpp"
#include "ui/plot_host.hpp"

namespace ostrel::pictures {

// The kinds of picture file: a raster, a drawing, a document.
enum class Format { Png, Svg, Pdf };

// One plot of the window where it stands, in the window's client coordinates.
struct PlacedPlot {
  ui::PlotClient* plot = nullptr;
  ui::Rect place{};
};

// Where everything goes in a picture of the plots.
struct Layout {
  int width = 1;
  int height = 1;
  std::vector<ui::Rect> places;  // each plot's, in order, relative to the smallest
                                 // rectangle around them all
  ui::Rect textBox{};            // the strip under the plots
};

// The plots in their places and under them a strip one line of the plot font high
// and 3 pixels more above and below it. Plots of no size are left out of the bounds.
Layout LayOut(const std::vector<PlacedPlot>& plots);

// The strip's text, 3 pixels in from the left and centred in the strip's height.
void DrawTextStrip(ui::Canvas& canvas, const Layout& layout, std::string_view text);

// One plot drawn afresh at width x height and scale s, as an SVG document.
std::string PlotSvg(ui::PlotClient& plot, int width, int height, double scale);

// The plots laid out with the text under them, as an SVG document.
std::string LayoutSvg(const std::vector<PlacedPlot>& plots, std::string_view text);

}  // namespace ostrel::pictures
