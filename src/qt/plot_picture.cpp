#include "qt/plot_picture.hpp"

#include <QBuffer>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QScreen>
#include <QSvgGenerator>

#include <algorithm>
#include <cmath>

#include "qt/qt_canvas.hpp"
#include "qt/ui_text.hpp"

namespace ostrel::qt {
namespace {

QColor ToQColor(ui::Color c) { return QColor(c.r, c.g, c.b); }

// The screen's logical resolution, so that the plot font has the size it has on
// screen in every kind of picture.
int ScreenDpi() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? static_cast<int>(std::lround(screen->logicalDotsPerInch())) : 96;
}

// Draws into a vector device: the plot at its place, clipped to it.
void PaintPlot(QPainter& painter, ui::PlotClient& plot, const QRect& place) {
  painter.save();
  painter.translate(place.topLeft());
  painter.setClipRect(QRect(QPoint(0, 0), place.size()));
  PainterCanvas canvas(painter);
  plot.PaintPicture(canvas, place.width(), place.height());
  painter.restore();
}

QByteArray PngBytes(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG")) return {};
  return bytes;
}

// A vector drawing of the given size, made by paint.
template <typename Paint>
QByteArray VectorBytes(QSize size, PictureFormat format, Paint paint) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  const int dpi = ScreenDpi();
  if (format == PictureFormat::Svg) {
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(size);
    svg.setViewBox(QRect(QPoint(0, 0), size));
    svg.setResolution(dpi);
    svg.setTitle(QStringLiteral("Ostrel"));
    QPainter painter;
    if (!painter.begin(&svg)) return {};
    paint(painter);
    painter.end();
  } else {
    QPdfWriter pdf(&buffer);
    pdf.setResolution(dpi);
    pdf.setCreator(QStringLiteral("Ostrel"));
    const QSizeF inches(static_cast<double>(size.width()) / dpi,
                        static_cast<double>(size.height()) / dpi);
    pdf.setPageLayout(QPageLayout(QPageSize(inches, QPageSize::Inch), QPageLayout::Portrait,
                                  QMarginsF(0, 0, 0, 0)));
    QPainter painter;
    if (!painter.begin(&pdf)) return {};
    paint(painter);
    painter.end();
  }
  return bytes;
}

}  // namespace

// --- PainterCanvas ---

PainterCanvas::PainterCanvas(QPainter& painter) : m_painter(painter), m_font(PlotFont()) {}

void PainterCanvas::FillRect(const ui::Rect& rect, ui::Color color) {
  m_painter.fillRect(ToQRect(rect), ToQColor(color));
}

void PainterCanvas::SetPen(ui::PenStyle style, ui::Color color) {
  QPen pen(ToQColor(color));
  pen.setWidth(1);
  pen.setCapStyle(Qt::FlatCap);
  if (style == ui::PenStyle::Dot) pen.setDashPattern({1, 1});
  m_painter.setPen(pen);
}

void PainterCanvas::MoveTo(int x, int y) {
  m_x = x;
  m_y = y;
}

void PainterCanvas::LineTo(int x, int y) {
  // A one-pixel line runs through the middles of its pixels.
  m_painter.drawLine(QPointF(m_x + 0.5, m_y + 0.5), QPointF(x + 0.5, y + 0.5));
  m_x = x;
  m_y = y;
}

void PainterCanvas::SetPixel(int x, int y, ui::Color color) {
  m_painter.fillRect(QRect(x, y, 1, 1), ToQColor(color));
}

void PainterCanvas::TextOut(int x, int y, std::string_view text) {
  if (text.empty()) return;
  m_painter.save();
  m_painter.setFont(m_font);
  m_painter.setPen(Qt::black);
  m_painter.drawText(QPoint(x, y + QFontMetrics(m_font, m_painter.device()).ascent()),
                     ToQString(text));
  m_painter.restore();
}

void PainterCanvas::DrawText(const ui::Rect& box, std::string_view text,
                             ui::TextAlign align) {
  if (text.empty() || box.Width() <= 0 || box.Height() <= 0) return;
  m_painter.save();
  m_painter.setFont(m_font);
  m_painter.setPen(Qt::black);
  m_painter.setClipRect(ToQRect(box), Qt::IntersectClip);
  m_painter.drawText(ToQRect(box), TextFlags(align), ToQString(text));
  m_painter.restore();
}

int PainterCanvas::TextWidth(std::string_view text) {
  return QFontMetrics(m_font, m_painter.device()).horizontalAdvance(ToQString(text));
}

// --- pictures ---

QImage PlotImage(ui::PlotClient& plot, QSize size) {
  QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
  const int dpm = static_cast<int>(std::lround(ScreenDpi() / 0.0254));
  image.setDotsPerMeterX(dpm);
  image.setDotsPerMeterY(dpm);
  image.fill(Qt::white);
  {
    QtCanvas canvas(image);
    plot.PaintPicture(canvas, size.width(), size.height());
  }
  return image;
}

QByteArray PlotPicture(ui::PlotClient& plot, QSize size, PictureFormat format) {
  if (format == PictureFormat::Png) return PngBytes(PlotImage(plot, size));
  return VectorBytes(size, format, [&](QPainter& painter) {
    PaintPlot(painter, plot, QRect(QPoint(0, 0), size));
  });
}

PictureFormat FormatFor(const QString& path, const QString& filter) {
  for (const QString& kind : {QFileInfo(path).suffix().toLower(), filter.toLower()}) {
    if (kind == QLatin1String("svg") || kind.contains(QLatin1String("*.svg"))) return PictureFormat::Svg;
    if (kind == QLatin1String("pdf") || kind.contains(QLatin1String("*.pdf"))) return PictureFormat::Pdf;
    if (kind == QLatin1String("png") || kind.contains(QLatin1String("*.png"))) return PictureFormat::Png;
  }
  return PictureFormat::Png;
}

QByteArray LayoutPicture(const std::vector<PlacedPlot>& plots, const QString& status,
                         const QFont& statusFont, PictureFormat format) {
  QRect bounds;
  for (const PlacedPlot& p : plots) bounds |= p.place;
  if (bounds.isEmpty()) bounds = QRect(0, 0, 1, 1);
  const int strip = QFontMetrics(statusFont).height() + 6;
  const QSize size(bounds.width(), bounds.height() + strip);

  const auto paint = [&](QPainter& painter, bool vector) {
    painter.fillRect(QRect(QPoint(0, 0), size), Qt::white);
    for (const PlacedPlot& p : plots) {
      const QRect place = p.place.translated(-bounds.topLeft());
      if (vector) {
        PaintPlot(painter, *p.plot, place);
      } else {
        painter.drawImage(place.topLeft(), PlotImage(*p.plot, place.size()));
      }
    }
    painter.setFont(statusFont);
    painter.setPen(Qt::black);
    painter.drawText(QRect(3, bounds.height(), size.width() - 6, strip),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextExpandTabs | Qt::TextSingleLine,
                     status);
  };

  if (format == PictureFormat::Png) {
    QImage image(size, QImage::Format_RGB32);
    const int dpm = static_cast<int>(std::lround(ScreenDpi() / 0.0254));
    image.setDotsPerMeterX(dpm);
    image.setDotsPerMeterY(dpm);
    {
      QPainter painter(&image);
      paint(painter, false);
    }
    return PngBytes(image);
  }
  return VectorBytes(size, format, [&](QPainter& painter) { paint(painter, true); });
}

}  // namespace ostrel::qt
