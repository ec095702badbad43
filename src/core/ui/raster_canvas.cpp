#include "ui/raster_canvas.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace ostrel::ui {

std::uint32_t PackPixel(Color c, PixelLayout layout) {
  if (layout == PixelLayout::Xrgb32)
    return 0xff000000u | (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b;
  const unsigned char bytes[4] = {c.r, c.g, c.b, 0xff};
  std::uint32_t word;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

RasterCanvas::RasterCanvas(std::uint32_t* pixels, int width, int height, std::ptrdiff_t stride,
                           PixelLayout layout, int originX, int originY)
    : m_bits(pixels),
      m_width(pixels ? std::max(width, 0) : 0),
      m_height(pixels ? std::max(height, 0) : 0),
      m_stride(stride),
      m_layout(layout),
      m_originX(originX),
      m_originY(originY),
      m_penPixel(PackPixel({0, 0, 0}, layout)) {}

void RasterCanvas::FillRect(const Rect& rect, Color color) {
  const int left = std::max(rect.left - m_originX, 0);
  const int right = std::min(rect.right - m_originX, m_width);
  const int top = std::max(rect.top - m_originY, 0);
  const int bottom = std::min(rect.bottom - m_originY, m_height);
  if (left >= right || top >= bottom) return;
  const std::uint32_t pixel = PackPixel(color, m_layout);
  for (int y = top; y < bottom; ++y) {
    std::uint32_t* row = m_bits + y * m_stride;
    std::fill(row + left, row + right, pixel);
  }
}

void RasterCanvas::SetPen(PenStyle style, Color color, int width) {
  m_penStyle = style;
  m_penPixel = PackPixel(color, m_layout);
  m_penWidth = std::max(width, 1);
}

void RasterCanvas::MoveTo(int x, int y) {
  m_penX = x;
  m_penY = y;
}

// The pixels of a line from (x0, y0) to (x1, y1), the last one left out: along the
// longer axis one pixel per step, along the shorter one the nearest pixel to the
// exact line (halves rounded away from the start). A wide pen puts its square around
// each of them. Only the steps whose pixels can touch the buffer are walked, so a line
// of any length costs at most one buffer width or height.
void RasterCanvas::LineTo(int x, int y) {
  const std::int64_t x0 = std::int64_t{m_penX} - m_originX;
  const std::int64_t y0 = std::int64_t{m_penY} - m_originY;
  const std::int64_t x1 = std::int64_t{x} - m_originX;
  const std::int64_t y1 = std::int64_t{y} - m_originY;
  m_penX = x;
  m_penY = y;

  const std::int64_t dx = x1 - x0, dy = y1 - y0;
  const bool xMajor = std::abs(dx) >= std::abs(dy);
  // Major axis: a; minor axis: b.
  const std::int64_t a0 = xMajor ? x0 : y0, b0 = xMajor ? y0 : x0;
  const std::int64_t da = xMajor ? dx : dy, db = xMajor ? dy : dx;
  const std::uint64_t n = static_cast<std::uint64_t>(std::abs(da));
  const std::uint64_t m = static_cast<std::uint64_t>(std::abs(db));
  if (n == 0) return;
  const std::int64_t sa = da > 0 ? 1 : -1, sb = db > 0 ? 1 : -1;

  // The pixels whose pen square reaches into the buffer: [low, high] on each axis.
  const int w = m_penWidth;
  const std::int64_t low = -(w / 2);
  const std::int64_t aHigh = (xMajor ? m_width : m_height) - 1 + (w - 1) / 2;
  const std::int64_t bHigh = (xMajor ? m_height : m_width) - 1 + (w - 1) / 2;

  // Steps i in [0, n - 1] whose major coordinate a0 + sa * i lies in [low, aHigh].
  std::int64_t first = 0, last = static_cast<std::int64_t>(n) - 1;
  if (sa > 0) {
    first = std::max(first, low - a0);
    last = std::min(last, aHigh - a0);
  } else {
    first = std::max(first, a0 - aHigh);
    last = std::min(last, a0 - low);
  }
  if (first > last) return;

  // Minor offset at step i: floor((i * m + n / 2) / n), carried as quotient and
  // remainder. i * m < n * n < 2^64, so the product fits.
  const std::uint64_t start = static_cast<std::uint64_t>(first) * m + n / 2;
  std::uint64_t q = start / n, r = start % n;
  const bool dotted = m_penStyle == PenStyle::Dot;
  const std::uint32_t pixel = m_penPixel;
  for (std::int64_t i = first; i <= last; ++i) {
    const std::int64_t a = a0 + sa * i;
    const std::int64_t b = b0 + sb * static_cast<std::int64_t>(q);
    if (b >= low && b <= bHigh && (!dotted || i % (3 * w) == 0)) {
      const std::int64_t px = xMajor ? a : b, py = xMajor ? b : a;
      if (w == 1) {
        m_bits[py * m_stride + px] = pixel;
      } else {
        PenSquare(px, py);
      }
    }
    r += m;
    if (r >= n) {
      r -= n;
      ++q;
    }
  }
}

void RasterCanvas::PenSquare(std::int64_t x, std::int64_t y) {
  const std::int64_t left = std::max<std::int64_t>(x - (m_penWidth - 1) / 2, 0);
  const std::int64_t top = std::max<std::int64_t>(y - (m_penWidth - 1) / 2, 0);
  const std::int64_t right = std::min<std::int64_t>(x - (m_penWidth - 1) / 2 + m_penWidth, m_width);
  const std::int64_t bottom = std::min<std::int64_t>(y - (m_penWidth - 1) / 2 + m_penWidth, m_height);
  for (std::int64_t row = top; row < bottom; ++row) {
    std::uint32_t* line = m_bits + row * m_stride;
    std::fill(line + left, line + std::max(left, right), m_penPixel);
  }
}

int WholePixel(double v) {
  return static_cast<int>(std::clamp(std::trunc(v), -2147483648.0, 2147483647.0));
}

void RasterCanvas::Polyline(std::span<const PointF> points) {
  if (points.empty()) return;
  MoveTo(WholePixel(points.front().x), WholePixel(points.front().y));
  for (const PointF& p : points) LineTo(WholePixel(p.x), WholePixel(p.y));
}

void RasterCanvas::SetPixel(int x, int y, Color color) {
  const std::int64_t px = std::int64_t{x} - m_originX;
  const std::int64_t py = std::int64_t{y} - m_originY;
  if (px < 0 || py < 0 || px >= m_width || py >= m_height) return;
  m_bits[py * m_stride + px] = PackPixel(color, m_layout);
}

}  // namespace ostrel::ui
