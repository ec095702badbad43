#pragma once
// Pictures of the plots: each plot's own drawing, made afresh for the picture's
// size, as a PNG image or as an SVG or PDF drawing through the same Canvas
// interface, and the window's visible plots laid out as on screen with the
// status line's text under them. Everything is made in memory; the caller
// writes it whole or not at all.

#include <QByteArray>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>

#include <memory>
#include <string_view>
#include <vector>

#include "ui/canvas.hpp"
#include "ui/plot_host.hpp"

class QPainter;

namespace ostrel::qt {

// A Canvas on any QPainter, for vector drawings: lines are lines, pixels are
// one-pixel squares, text is text in the plot font.
class PainterCanvas : public ui::Canvas {
 public:
  explicit PainterCanvas(QPainter& painter);

  void FillRect(const ui::Rect& rect, ui::Color color) override;
  void SetPen(ui::PenStyle style, ui::Color color) override;
  void MoveTo(int x, int y) override;
  void LineTo(int x, int y) override;
  void SetPixel(int x, int y, ui::Color color) override;
  void TextOut(int x, int y, std::string_view text) override;
  void DrawText(const ui::Rect& box, std::string_view text,
                ui::TextAlign align) override;
  int TextWidth(std::string_view text) override;

 private:
  QPainter& m_painter;
  QFont m_font;
  int m_x = 0, m_y = 0;
};

enum class PictureFormat { Png, Svg, Pdf };

// The plot drawn afresh at the given size.
QImage PlotImage(ui::PlotClient& plot, QSize size);
// The picture's bytes: PNG pixels at the size, or an SVG drawing of that size.
QByteArray PlotPicture(ui::PlotClient& plot, QSize size, PictureFormat format);

// The format a file name asks for by its extension, else the one of the filter.
PictureFormat FormatFor(const QString& path, const QString& filter);

// One plot of the window as it stands on screen.
struct PlacedPlot {
  ui::PlotClient* plot;
  QRect place;  // in the window's client coordinates
};
// The plots, each in its place relative to the smallest rectangle around them all,
// and under them a strip with the status text (tabs expanded) in the given font.
QByteArray LayoutPicture(const std::vector<PlacedPlot>& plots, const QString& status,
                         const QFont& statusFont, PictureFormat format);

}  // namespace ostrel::qt
