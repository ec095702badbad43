// The off-screen surface of a plot and the canvas that draws on it.

#include "qt/qt_canvas.hpp"

#include <QFontMetrics>
#include <QPaintDevice>

#include <algorithm>
#include <cmath>

#include "qt/ui_text.hpp"

namespace ostrel::qt {
namespace {

std::uint32_t ToPixel(platform::Color c) { return qRgb(c.r, c.g, c.b); }

// Dots per metre for a resolution in dots per inch.
int DotsPerMetre(int dpi) { return static_cast<int>(std::lround(dpi / 0.0254)); }

}  // namespace

QFont PlotFont() {
  QFont font(QStringLiteral("Verdana"));
  font.setPointSize(8);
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

QtCanvas::QtCanvas(QImage& image, QPoint origin) : m_image(image), m_origin(origin) {
  if (m_image.format() != QImage::Format_RGB32 &&
      m_image.format() != QImage::Format_ARGB32 &&
      m_image.format() != QImage::Format_ARGB32_Premultiplied) {
    m_image = m_image.convertToFormat(QImage::Format_RGB32);
  }
  // Taken once, before any painter is opened on the image: the pixels are written
  // in place and never detached from the painter's view of them.
  m_bits = reinterpret_cast<std::uint32_t*>(m_image.bits());
  m_stride = m_image.bytesPerLine() / 4;
  m_width = m_image.width();
  m_height = m_image.height();
  m_font = PlotFont();
}

QtCanvas::~QtCanvas() {
  if (m_painter) m_painter->end();
}

QPainter& QtCanvas::Painter() {
  if (!m_painter) {
    m_painter = std::make_unique<QPainter>(&m_image);
    m_painter->translate(-m_origin);
    m_painter->setFont(m_font);
    m_painter->setPen(QColor(0, 0, 0));
    m_painter->setBackgroundMode(Qt::TransparentMode);
    m_ascent = QFontMetrics(m_font, &m_image).ascent();
  }
  return *m_painter;
}

void QtCanvas::FillRect(const platform::Rect& rect, platform::Color color) {
  const int left = std::max(rect.left - m_origin.x(), 0);
  const int right = std::min(rect.right - m_origin.x(), m_width);
  const int top = std::max(rect.top - m_origin.y(), 0);
  const int bottom = std::min(rect.bottom - m_origin.y(), m_height);
  if (left >= right || top >= bottom) return;
  const std::uint32_t pixel = ToPixel(color);
  for (int y = top; y < bottom; ++y) {
    std::uint32_t* row = m_bits + y * m_stride;
    std::fill(row + left, row + right, pixel);
  }
}

void QtCanvas::SetPen(platform::PenStyle style, platform::Color color) {
  m_penStyle = style;
  m_penColor = ToPixel(color);
}

void QtCanvas::MoveTo(int x, int y) {
  m_penX = x;
  m_penY = y;
}

// The pixels of a line from (x0, y0) to (x1, y1), the last one left out: along the
// longer axis one pixel per step, along the shorter one the nearest pixel to the
// exact line (halves rounded away from the start). Only the steps that fall inside
// the image are walked, so a line of any length costs at most one image width or
// height.
void QtCanvas::LineTo(int x, int y) {
  const std::int64_t x0 = std::int64_t{m_penX} - m_origin.x();
  const std::int64_t y0 = std::int64_t{m_penY} - m_origin.y();
  const std::int64_t x1 = std::int64_t{x} - m_origin.x();
  const std::int64_t y1 = std::int64_t{y} - m_origin.y();
  m_penX = x;
  m_penY = y;

  const std::int64_t dx = x1 - x0, dy = y1 - y0;
  const bool xMajor = std::abs(dx) >= std::abs(dy);
  // Major axis: a; minor axis: b.
  const std::int64_t a0 = xMajor ? x0 : y0, b0 = xMajor ? y0 : x0;
  const std::int64_t da = xMajor ? dx : dy, db = xMajor ? dy : dx;
  const std::int64_t aLimit = xMajor ? m_width : m_height;
  const std::int64_t bLimit = xMajor ? m_height : m_width;
  const std::uint64_t n = static_cast<std::uint64_t>(std::abs(da));
  const std::uint64_t m = static_cast<std::uint64_t>(std::abs(db));
  if (n == 0) return;
  const std::int64_t sa = da > 0 ? 1 : -1, sb = db > 0 ? 1 : -1;

  // Steps i in [0, n - 1] whose major coordinate a0 + sa * i lies in [0, aLimit - 1].
  std::int64_t first = 0, last = static_cast<std::int64_t>(n) - 1;
  if (sa > 0) {
    first = std::max(first, -a0);
    last = std::min(last, aLimit - 1 - a0);
  } else {
    first = std::max(first, a0 - (aLimit - 1));
    last = std::min(last, a0);
  }
  if (first > last) return;

  // Minor offset at step i: floor((i * m + n / 2) / n), carried as quotient and
  // remainder. i * m < n * n < 2^64, so the product fits.
  const std::uint64_t start = static_cast<std::uint64_t>(first) * m + n / 2;
  std::uint64_t q = start / n, r = start % n;
  const bool dotted = m_penStyle == platform::PenStyle::Dot;
  const std::uint32_t pixel = m_penColor;
  for (std::int64_t i = first; i <= last; ++i) {
    const std::int64_t a = a0 + sa * i;
    const std::int64_t b = b0 + sb * static_cast<std::int64_t>(q);
    if (b >= 0 && b < bLimit && (!dotted || i % 3 == 0)) {
      const std::int64_t px = xMajor ? a : b, py = xMajor ? b : a;
      m_bits[py * m_stride + px] = pixel;
    }
    r += m;
    if (r >= n) {
      r -= n;
      ++q;
    }
  }
}

void QtCanvas::SetPixel(int x, int y, platform::Color color) {
  const std::int64_t px = std::int64_t{x} - m_origin.x();
  const std::int64_t py = std::int64_t{y} - m_origin.y();
  if (px < 0 || py < 0 || px >= m_width || py >= m_height) return;
  m_bits[py * m_stride + px] = ToPixel(color);
}

void QtCanvas::TextOut(int x, int y, std::string_view text) {
  if (text.empty()) return;
  QPainter& painter = Painter();
  painter.drawText(QPoint(x, y + m_ascent), ToQString(text));
}

void QtCanvas::DrawText(const platform::Rect& box, std::string_view text,
                        platform::TextAlign align) {
  if (text.empty() || box.Width() <= 0 || box.Height() <= 0) return;
  int flags = Qt::AlignTop;
  switch (align) {
    case platform::TextAlign::Left: flags |= Qt::AlignLeft; break;
    case platform::TextAlign::Center: flags |= Qt::AlignHCenter; break;
    case platform::TextAlign::Right: flags |= Qt::AlignRight; break;
  }
  // Without Qt::TextDontClip the text is clipped to the box; without
  // Qt::TextWordWrap only line breaks start new lines.
  Painter().drawText(ToQRect(box), flags, ToQString(text));
}

}  // namespace ostrel::qt
