/*
 * Turns one plot, or a layout of plots with a text strip, into the bytes of a picture held in
 * memory. Raster pictures start from a white image that the plots and the text are painted on;
 * vector ones start from SVG text, which is returned as it is or rendered onto a PDF page. Both
 * the raster images and the PDF take their resolution from ScreenDpi. A failed PNG or PDF comes
 * back as an empty byte array.
 */
#include "qt/plot_picture.hpp"

#include <QBuffer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QScreen>
#include <QSvgRenderer>

#include <cmath>
#include <string>

#include "qt/qt_canvas.hpp"
#include "qt/ui_text.hpp"

namespace ostrel::qt {
namespace {

// The screen's logical resolution, so that the plot font has the size it has on
// screen in a picture.
int ScreenDpi() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? static_cast<int>(std::lround(screen->logicalDotsPerInch())) : 96;
}

// A white image of the size, at the screen's resolution.
QImage BlankImage(QSize size) {
  // A side below 1 is raised to 1, so 0 by 40 becomes 1 by 40: an empty size would give a null
  // image, which no painter can open.
  QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
  // QImage keeps dots per metre and an inch is 0.0254 m: 96 dpi gives 3779.5, rounded to 3780.
  const int dpm = static_cast<int>(std::lround(ScreenDpi() / 0.0254));
  image.setDotsPerMeterX(dpm);
  image.setDotsPerMeterY(dpm);
  image.fill(Qt::white);
  return image;
}

QByteArray PngBytes(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG")) return {};
  return bytes;
}

QByteArray Bytes(const std::string& text) {
  return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

// An SVG drawing rendered on one page of its size, at the screen's resolution.
QByteArray PdfBytes(const QByteArray& svg, QSize size) {
  QSvgRenderer renderer(svg);
  if (!renderer.isValid()) return {};
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  const int dpi = ScreenDpi();
  QPdfWriter pdf(&buffer);
  pdf.setResolution(dpi);
  pdf.setCreator(QStringLiteral("Ostrel"));
  // Pixels divided by dpi give the page in inches, so at the writer's resolution one SVG pixel is
  // one device unit: 960 pixels at 96 dpi make 10 inches, and the render below fills the page
  // exactly.
  const QSizeF inches(static_cast<double>(size.width()) / dpi,
                      static_cast<double>(size.height()) / dpi);
  pdf.setPageLayout(QPageLayout(QPageSize(inches, QPageSize::Inch), QPageLayout::Portrait,
                                QMarginsF(0, 0, 0, 0)));
  QPainter painter;
  if (!painter.begin(&pdf)) return {};
  renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
  // The end of the PDF is written only when the painter ends, so this must come before bytes is
  // returned.
  painter.end();
  return bytes;
}

}  // namespace

QImage PlotImage(ui::PlotClient& plot, QSize size, double scale) {
  QImage image = BlankImage(size);
  {
    // The canvas lives in its own block because its destructor ends the text painter it may have
    // opened on image; only then is the image handed on.
    QtCanvas canvas(image);
    plot.PaintPicture(canvas, size.width(), size.height(), scale);
  }
  return image;
}

QByteArray PlotPicture(ui::PlotClient& plot, QSize size, double scale, pictures::Format format) {
  if (format == pictures::Format::Png) return PngBytes(PlotImage(plot, size, scale));
  return Bytes(pictures::PlotSvg(plot, size.width(), size.height(), scale));
}

pictures::Format FormatFor(const QString& path, const QString& filter) {
  // The extension is tried before the filter: "a.PDF" gives Pdf under any filter, while "plot.v2"
  // matches nothing and leaves the choice to a filter such as "Drawing (*.svg)".
  for (const QString& kind : {QFileInfo(path).suffix().toLower(), filter.toLower()}) {
    if (kind == QLatin1String("svg") || kind.contains(QLatin1String("*.svg"))) return pictures::Format::Svg;
    if (kind == QLatin1String("pdf") || kind.contains(QLatin1String("*.pdf"))) return pictures::Format::Pdf;
    if (kind == QLatin1String("png") || kind.contains(QLatin1String("*.png"))) return pictures::Format::Png;
  }
  return pictures::Format::Png;
}

QByteArray LayoutPicture(const std::vector<pictures::PlacedPlot>& plots, std::string_view text,
                         pictures::Format format) {
  if (format != pictures::Format::Png) {
    const QByteArray svg = Bytes(pictures::LayoutSvg(plots, text));
    if (format == pictures::Format::Svg) return svg;
    const pictures::Layout layout = pictures::LayOut(plots);
    return PdfBytes(svg, QSize(layout.width, layout.height));
  }
  const pictures::Layout layout = pictures::LayOut(plots);
  QImage image = BlankImage(QSize(layout.width, layout.height));
  {
    // This painter ends with the block, before the canvas below writes pixels and opens its own
    // painter: an image takes one painter at a time.
    QPainter painter(&image);
    for (std::size_t i = 0; i < plots.size(); ++i) {
      const ui::Rect& place = layout.places[i];
      // A skipped plot leaves its place white. Without the size test BlankImage would turn an
      // empty place into a stray pixel.
      if (place.Width() <= 0 || place.Height() <= 0 || !plots[i].plot) continue;
      painter.drawImage(QPoint(place.left, place.top),
                        PlotImage(*plots[i].plot, QSize(place.Width(), place.Height())));
    }
  }
  {
    QtCanvas canvas(image);
    pictures::DrawTextStrip(canvas, layout, text);
  }
  return PngBytes(image);
}

}  // namespace ostrel::qt
