// Draws the program icon (a small plot: axes, a damped response settling on the
// axis and the reference level) at 16, 32 and 48 pixels for the window, and at 192
// and 512 for the page's manifest, and writes the PNGs next to this file. A one-off
// tool, not part of the build:
//   g++ -std=c++20 -fPIC make_icons.cpp $(pkg-config --cflags --libs Qt6Widgets) -o make_icons
//   QT_QPA_PLATFORM=offscreen ./make_icons <folder>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <cstdio>

static QImage DrawIcon(int size) {
  QImage image(size, size, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const double s = size;
  const double frame = size <= 16 ? 1.0 : size / 24.0;

  // The plot window: a light panel with a dark frame.
  const QRectF panel(frame / 2, frame / 2, s - frame, s - frame);
  p.setPen(QPen(QColor(40, 56, 84), frame));
  p.setBrush(QColor(250, 250, 244));
  p.drawRoundedRect(panel, s / 8, s / 8);

  // Axes.
  const double left = s * 0.16, right = s * 0.88, top = s * 0.14, bottom = s * 0.84;
  const double zero = s * 0.62;  // the level the response settles on
  p.setPen(QPen(QColor(150, 150, 150), size <= 16 ? 1.0 : frame * 0.75));
  p.drawLine(QPointF(left, top), QPointF(left, bottom));
  p.drawLine(QPointF(left, zero), QPointF(right, zero));

  // A damped response from below, overshooting once and settling on the axis.
  QPainterPath curve;
  const int steps = 64;
  for (int i = 0; i <= steps; ++i) {
    const double t = double(i) / steps;
    const double y = -std::exp(-3.2 * t) * std::cos(8.0 * t);  // from -1 towards 0
    const QPointF point(left + t * (right - left), zero - y * (bottom - zero) * 0.95);
    if (i == 0) curve.moveTo(point); else curve.lineTo(point);
  }
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(24, 92, 200), size <= 16 ? 1.6 : s / 14.0, Qt::SolidLine, Qt::RoundCap,
                Qt::RoundJoin));
  p.drawPath(curve);

  // The control: a red trace that jumps and dies away.
  if (size > 16) {
    QPainterPath control;
    for (int i = 0; i <= steps; ++i) {
      const double t = double(i) / steps;
      const double u = std::exp(-5.0 * t) * (1.0 - 0.8 * t);
      const QPointF point(left + t * (right - left), zero - u * (zero - top) * 0.9);
      if (i == 0) control.moveTo(point); else control.lineTo(point);
    }
    p.setPen(QPen(QColor(204, 40, 40), s / 24.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(control);
  }
  return image;
}

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
  for (int size : {16, 32, 48, 192, 512}) {
    const QString path = QStringLiteral("%1/ostrel_%2.png").arg(folder).arg(size);
    if (!DrawIcon(size).save(path)) {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
      return 1;
    }
  }
  return 0;
}
