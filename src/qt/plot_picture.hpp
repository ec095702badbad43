#pragma once
// Pictures of the plots on the desktop. Each plot draws itself: a raster picture is
// the core's pixels with the text drawn over them by Qt, in the plot's order; an SVG
// is the core's drawing; a PDF is that SVG rendered by Qt. Everything is made in
// memory; the caller writes it whole or not at all.

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <string_view>
#include <vector>

#include "plot/pictures.hpp"
#include "ui/plot_host.hpp"

namespace ostrel::qt {

// The plot drawn afresh at the given size and scale.
QImage PlotImage(ui::PlotClient& plot, QSize size, double scale = 1.0);
// The picture's bytes: PNG pixels at the size and scale, or an SVG drawing of that
// size (a PDF is made from a layout only).
QByteArray PlotPicture(ui::PlotClient& plot, QSize size, double scale, pictures::Format format);

// The format a file name asks for by its extension, else the one of the filter.
pictures::Format FormatFor(const QString& path, const QString& filter);

// The plots laid out as they stand on screen, with the text under them.
QByteArray LayoutPicture(const std::vector<pictures::PlacedPlot>& plots, std::string_view text,
                         pictures::Format format);

}  // namespace ostrel::qt
