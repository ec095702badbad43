// Saves a picture of the whole X screen (the root window) as PNG, for the smoke
// run of the program under Xvfb: grab_screen <file.png>. Fails on a blank screen.

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QSet>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: grab_screen <file.png>\n");
    return 2;
  }
  QGuiApplication app(argc, argv);
  QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) {
    std::fprintf(stderr, "grab_screen: no screen\n");
    return 1;
  }
  const QImage image = screen->grabWindow(0).toImage();
  QSet<QRgb> colours;
  for (int y = 0; y < image.height() && colours.size() < 64; y += 3)
    for (int x = 0; x < image.width() && colours.size() < 64; x += 3) colours.insert(image.pixel(x, y));
  if (!image.save(QString::fromLocal8Bit(argv[1]))) {
    std::fprintf(stderr, "grab_screen: cannot write %s\n", argv[1]);
    return 1;
  }
  if (colours.size() < 8) {
    std::fprintf(stderr, "grab_screen: the screen is nearly blank (%d colours)\n",
                 int(colours.size()));
    return 1;
  }
  return 0;
}
