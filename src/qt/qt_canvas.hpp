#pragma once
// The plot's drawing surface on Qt: CMemDC, an off-screen image that is copied to
// the window in one step, and QtCanvas, the Canvas that draws on it.
//
// Lines and single pixels are written straight into the image, so that every pixel
// is known in advance: one-pixel pens, no antialiasing, the final pixel of a line
// left out, dotted pens lit on every third pixel (one on, two off, as Qt::DotLine
// draws a cosmetic pen). Text goes through a QPainter in the plot font.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRect>

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/canvas.hpp"

namespace ostrel::qt {

// The plot font: 8-point Verdana (where Verdana is missing, the font system picks
// its stand-in).
QFont PlotFont();

// An off-screen image over a rectangle of a target painter, filled with the
// background colour. Drawing coordinates are those of the target: the image's
// top-left pixel is the rectangle's top-left corner. When the CMemDC ends, the
// image is copied to the target in one drawImage.
class CMemDC {
 public:
  CMemDC(QPainter& target, const QRect& rect, QColor background = Qt::white);
  ~CMemDC();
  CMemDC(const CMemDC&) = delete;
  CMemDC& operator=(const CMemDC&) = delete;

  QImage& Image() { return m_image; }
  const QRect& Rect() const { return m_rect; }
  QColor Background() const { return m_background; }

 private:
  QPainter& m_target;
  QRect m_rect;
  QColor m_background;
  QImage m_image;
};

class QtCanvas : public platform::Canvas {
 public:
  // Draws on the image of memDC, in the target's coordinates.
  explicit QtCanvas(CMemDC& memDC);
  // Draws on image; the image's top-left pixel has the coordinates origin. An image
  // that is not 32-bit RGB is converted in place first.
  explicit QtCanvas(QImage& image, QPoint origin = {});
  ~QtCanvas() override;
  QtCanvas(const QtCanvas&) = delete;
  QtCanvas& operator=(const QtCanvas&) = delete;

  void FillRect(const platform::Rect& rect, platform::Color color) override;
  void SetPen(platform::PenStyle style, platform::Color color) override;
  void MoveTo(int x, int y) override;
  void LineTo(int x, int y) override;
  void SetPixel(int x, int y, platform::Color color) override;
  void TextOut(int x, int y, std::string_view text) override;
  void DrawText(const platform::Rect& box, std::string_view text,
                platform::TextAlign align) override;

 private:
  QPainter& Painter();

  QImage& m_image;
  QPoint m_origin;
  std::uint32_t* m_bits = nullptr;
  std::int64_t m_stride = 0;  // in pixels
  int m_width = 0;
  int m_height = 0;

  platform::PenStyle m_penStyle = platform::PenStyle::Solid;
  std::uint32_t m_penColor = 0xff000000u;
  int m_penX = 0;
  int m_penY = 0;

  std::unique_ptr<QPainter> m_painter;  // opened at the first text
  QFont m_font;
  int m_ascent = 0;
};

}  // namespace ostrel::qt
