// The off-screen surface of a plot and the canvas that draws on it.

#include "qt/qt_canvas.hpp"

#include <QFontMetrics>
#include <QPaintDevice>

#include <algorithm>
#include <cmath>

#include "qt/ui_text.hpp"
#include "ui/plot_font.hpp"

namespace ostrel::qt {
namespace {

// An image the rasterizer can write into: 32 bits per pixel, 0xffRRGGBB. Any
// other format is converted in place first.
QImage& Prepared(QImage& image) {
  if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32 &&
      image.format() != QImage::Format_ARGB32_Premultiplied) {
    image = image.convertToFormat(QImage::Format_RGB32);
  }
  return image;
}

// Dots per metre for a resolution in dots per inch.
int DotsPerMetre(int dpi) { return static_cast<int>(std::lround(dpi / 0.0254)); }

}  // namespace

QFont PlotFont(double scale) {
  QFont font(ToQString(ui::PlotFontFace));
  if (scale == 1.0) {
    font.setPointSize(ui::PlotFontPoints);
  } else {
    font.setPointSizeF(ui::PlotFontPoints * scale);
  }
  return font;
}

// --- CMemDC ---

CMemDC::CMemDC(QPainter& target, const QRect& rect, QColor background)
    : m_target(target),
      m_rect(rect.normalized()),
      m_background(background),
      m_image(std::max(m_rect.width(), 1), std::max(m_rect.height(), 1), QImage::Format_RGB32) {
  // Point sizes on the image come out as they would on the target.
  if (const QPaintDevice* device = target.device()) {
    m_image.setDotsPerMeterX(DotsPerMetre(device->logicalDpiX()));
    m_image.setDotsPerMeterY(DotsPerMetre(device->logicalDpiY()));
  }
  m_image.fill(m_background);
}

CMemDC::~CMemDC() {
  if (m_rect.isEmpty()) return;
  m_target.drawImage(m_rect.topLeft(), m_image);
}

// --- QtCanvas ---

QtCanvas::QtCanvas(CMemDC& memDC) : QtCanvas(memDC.Image(), memDC.Rect().topLeft()) {}

QtCanvas::QtCanvas(QImage& image, QPoint origin) : QtCanvas(Prepared(image), origin, 0) {}

// The pixels are taken once, before any painter is opened on the image: they are
// written in place and never detached from the painter's view of them.
QtCanvas::QtCanvas(QImage& prepared, QPoint origin, int)
    : RasterCanvas(reinterpret_cast<std::uint32_t*>(prepared.bits()), prepared.width(),
                   prepared.height(), prepared.bytesPerLine() / 4, ui::PixelLayout::Xrgb32,
                   origin.x(), origin.y()),
      m_image(prepared),
      m_origin(origin),
      m_font(PlotFont()) {}

QtCanvas::~QtCanvas() {
  if (m_painter) m_painter->end();
}

QPainter& QtCanvas::Painter() {
  if (!m_painter) {
    m_painter = std::make_unique<QPainter>(&m_image);
    m_painter->translate(-m_origin);
    m_painter->setBackgroundMode(Qt::TransparentMode);
  }
  if (m_textStateNew) {
    m_painter->setFont(m_font);
    m_painter->setPen(m_textColor);
    m_ascent = QFontMetrics(m_font, &m_image).ascent();
    m_textStateNew = false;
  }
  return *m_painter;
}

void QtCanvas::SetFontScale(double scale) {
  const QFont font = PlotFont(scale);
  if (font == m_font) return;
  m_font = font;
  m_textStateNew = true;
}

void QtCanvas::SetTextColor(ui::Color color) {
  const QColor textColor(color.r, color.g, color.b);
  if (textColor == m_textColor) return;
  m_textColor = textColor;
  m_textStateNew = true;
}

void QtCanvas::TextOut(int x, int y, std::string_view text) {
  if (text.empty()) return;
  QPainter& painter = Painter();
  painter.drawText(QPoint(x, y + m_ascent), ToQString(text));
}

void QtCanvas::DrawText(const ui::Rect& box, std::string_view text,
                        ui::TextAlign align) {
  if (text.empty() || box.Width() <= 0 || box.Height() <= 0) return;
  // Without Qt::TextDontClip the text is clipped to the box; without
  // Qt::TextWordWrap only line breaks start new lines.
  Painter().drawText(ToQRect(box), TextFlags(align), ToQString(text));
}

int QtCanvas::TextWidth(std::string_view text) {
  return QFontMetrics(m_font, &m_image).horizontalAdvance(ToQString(text));
}

int QtCanvas::TextHeight() { return QFontMetrics(m_font, &m_image).height(); }

}  // namespace ostrel::qt
