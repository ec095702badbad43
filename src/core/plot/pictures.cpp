/*
 * Builds SVG documents from plots, either one alone or several at their places above a strip of
 * text. LayoutSvg gets the geometry from LayOut, paints each plot in its own area of one canvas
 * and ends with DrawTextStrip. PlotSvg needs no layout.
 */
#include "plot/pictures.hpp"

#include <algorithm>

#include "ui/plot_font_metrics.hpp"
#include "ui/svg_canvas.hpp"

namespace ostrel::pictures {
namespace {

constexpr int kTextMargin = 3;

}  // namespace

Layout LayOut(const std::vector<PlacedPlot>& plots) {
  Layout layout;
  bool any = false;
  ui::Rect bounds{};
  for (const PlacedPlot& p : plots) {
    // An empty place must not stretch the bounds.
    if (p.place.Width() <= 0 || p.place.Height() <= 0) continue;
    if (!any) {
      bounds = p.place;
      any = true;
    } else {
      bounds = {std::min(bounds.left, p.place.left), std::min(bounds.top, p.place.top),
                std::max(bounds.right, p.place.right), std::max(bounds.bottom, p.place.bottom)};
    }
  }
  const int plotsHeight = any ? bounds.Height() : 0;
  const int strip = ui::PlotTextHeight(1.0) + 2 * kTextMargin;
  // At least 1, so that a layout without plots still has a width.
  layout.width = std::max(any ? bounds.Width() : 0, 1);
  layout.height = plotsHeight + strip;
  for (const PlacedPlot& p : plots) {
    // Skipped plots get an entry too, since LayoutSvg pairs places[i] with plots[i]. With bounds
    // starting at 10, a plot from 120 to 220 lands at 110 to 210.
    layout.places.push_back({p.place.left - bounds.left, p.place.top - bounds.top,
                             p.place.right - bounds.left, p.place.bottom - bounds.top});
  }
  layout.textBox = {0, plotsHeight, layout.width, layout.height};
  return layout;
}

void DrawTextStrip(ui::Canvas& canvas, const Layout& layout, std::string_view text) {
  canvas.SetFontScale(1.0);
  canvas.SetTextColor(ui::Color{0, 0, 0});
  const ui::Rect box = layout.textBox;
  // Centres the line by the canvas's text height, so the font scale has to be set first.
  const int top = box.top + (box.Height() - canvas.TextHeight()) / 2;
  canvas.DrawText({box.left + kTextMargin, top, box.right - kTextMargin, box.bottom}, text,
                  ui::TextAlign::Left);
}

std::string PlotSvg(ui::PlotClient& plot, int width, int height, double scale) {
  // The picture is filled white by the plot itself.
  ui::SvgCanvas canvas(std::max(width, 1), std::max(height, 1));
  plot.PaintPicture(canvas, width, height, scale);
  return canvas.Document();
}

std::string LayoutSvg(const std::vector<PlacedPlot>& plots, std::string_view text) {
  const Layout layout = LayOut(plots);
  ui::SvgCanvas canvas(layout.width, layout.height);
  canvas.FillRect({0, 0, layout.width, layout.height}, {255, 255, 255});
  for (std::size_t i = 0; i < plots.size(); ++i) {
    const ui::Rect& place = layout.places[i];
    if (place.Width() <= 0 || place.Height() <= 0 || !plots[i].plot) continue;
    // PaintPicture draws from (0, 0), so the area moves that origin to the plot's place.
    canvas.SetArea(place);
    plots[i].plot->PaintPicture(canvas, place.Width(), place.Height(), 1.0);
  }
  // The text box is in whole-picture coordinates, so the last plot's area must be replaced first.
  canvas.SetArea({0, 0, layout.width, layout.height});
  DrawTextStrip(canvas, layout, text);
  return canvas.Document();
}

}  // namespace ostrel::pictures
