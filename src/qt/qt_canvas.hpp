#pragma once
// The plot's drawing surface on Qt: CMemDC, an off-screen image that is copied to
// the window in one step, and QtCanvas, the Canvas that draws on it.
//
// Lines, single pixels and fills are written straight into the image by the
// program's rasterizer, so that every pixel is known in advance and the same on
// every front-end. Text goes through a QPainter in the plot font.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRect>

#include <cstdint>
#include <memory>
#include <string_view>

#include "ui/raster_canvas.hpp"

namespace ostrel::qt {

// The plot font, ui::PlotFontFace at ui::PlotFontPoints times scale (where the face
// is missing, the font system picks its stand-in).
QFont PlotFont(double scale = 1.0);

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

class QtCanvas : public ui::RasterCanvas {
 public:
  // Draws on the image of memDC, in the target's coordinates.
  explicit QtCanvas(CMemDC& memDC);
  // Draws on image; the image's top-left pixel has the coordinates origin. An image
  // that is not 32-bit RGB is converted in place first.
  explicit QtCanvas(QImage& image, QPoint origin = {});
  ~QtCanvas() override;
  QtCanvas(const QtCanvas&) = delete;
  QtCanvas& operator=(const QtCanvas&) = delete;

  void SetFontScale(double scale) override;
  void SetTextColor(ui::Color color) override;
  void TextOut(int x, int y, std::string_view text) override;
  void DrawText(const ui::Rect& box, std::string_view text,
                ui::TextAlign align) override;
  int TextWidth(std::string_view text) override;
  int TextHeight() override;

 private:
  // Draws on an image that is already in a format the rasterizer writes.
  QtCanvas(QImage& prepared, QPoint origin, int);
  QPainter& Painter();

  QImage& m_image;
  QPoint m_origin;
  std::unique_ptr<QPainter> m_painter;  // opened at the first text
  QFont m_font;
  QColor m_textColor{0, 0, 0};
  int m_ascent = 0;
  bool m_textStateNew = true;  // the font or the colour changed since the painter took them
};

}  // namespace ostrel::qt
