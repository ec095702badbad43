// The desktop's pictures of the plots after a default run, for the browser test to
// set against the page's canvases: the run on the headless backend, each plot then
// shown in the desktop's plot widget (offscreen) and rendered as its paint event
// renders it.
//
//   qt_plot_pixels OUT_DIR PLOT:WIDTH:HEIGHT[:FLAGS]...
//
// FLAGS: g grid on, p points instead of lines, n numbers ("Opisy") off, 2 the
// plot's picture at twice its size, drawn at scale 2 as "Zapisz obraz…" draws it.
// Writes OUT_DIR/PLOT.ppm (binary PPM) for each plot, and OUT_DIR/PLOT.pgm (binary
// PGM): 255 where the desktop's letters changed a pixel of the core's drawing, 0
// elsewhere. Prints the dialog font's base units as the desktop measures them.

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "form/dialog_template.hpp"
#include "form/ids.hpp"
#include "headless/headless_window.hpp"
#include "mainwindow/ostrel_dlg.hpp"
#include "mainwindow/run_to_end.hpp"
#include "plot/plot_menu.hpp"
#include "qt/form_widgets.hpp"
#include "qt/plot_picture.hpp"
#include "qt/plot_widget.hpp"
#include "ui/raster_canvas.hpp"

namespace {

bool WritePpm(const QImage& image, const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  std::fprintf(file, "P6\n%d %d\n255\n", image.width(), image.height());
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QRgb pixel = image.pixel(x, y);
      const unsigned char rgb[3] = {static_cast<unsigned char>(qRed(pixel)),
                                    static_cast<unsigned char>(qGreen(pixel)),
                                    static_cast<unsigned char>(qBlue(pixel))};
      std::fwrite(rgb, 1, 3, file);
    }
  }
  return std::fclose(file) == 0;
}

// 255 where the two pictures differ, 0 where they agree.
bool WriteTextMask(const QImage& lettered, const QImage& bare, const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  std::fprintf(file, "P5\n%d %d\n255\n", lettered.width(), lettered.height());
  for (int y = 0; y < lettered.height(); ++y) {
    for (int x = 0; x < lettered.width(); ++x) {
      const unsigned char v = (lettered.pixel(x, y) & 0xffffffu) != (bare.pixel(x, y) & 0xffffffu) ? 255 : 0;
      std::fwrite(&v, 1, 1, file);
    }
  }
  return std::fclose(file) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (argc < 3) {
    std::fprintf(stderr, "usage: qt_plot_pixels OUT_DIR PLOT:WIDTH:HEIGHT[:FLAGS]...\n");
    return 2;
  }

  using namespace ostrel;
  headless::HeadlessWindow window;
  COstrelDlg& dlg = window.dlg;
  dlg.OnStart();
  RunToEnd(dlg);

  const form::DialogTemplate& form = form::MainForm();
  const qt::DialogUnits units = qt::DialogUnitsOf(qt::DialogFont(form.fontFace, form.fontPoints));
  std::printf("base units %d %d\n", units.baseX, units.baseY);

  const std::string outDir = argv[1];
  for (int i = 2; i < argc; ++i) {
    int id = 0, width = 0, height = 0;
    char flags[8] = "";
    if (std::sscanf(argv[i], "%d:%d:%d:%7s", &id, &width, &height, flags) < 3 || width <= 0 ||
        height <= 0) {
      std::fprintf(stderr, "qt_plot_pixels: bad plot %s\n", argv[i]);
      return 2;
    }
    Wykres& plot = dlg.Plots().Plot(id);
    const std::string wanted = flags;
    if (plot.m_showGrid != (wanted.find('g') != std::string::npos)) plot.OnCommand(plotcmd::Grid);
    if (plot.m_showLabels != (wanted.find('n') == std::string::npos)) plot.OnCommand(plotcmd::Labels);
    plot.OnCommand(wanted.find('p') != std::string::npos ? plotcmd::Points : plotcmd::Line);

    qt::PlotWidget widget;
    widget.resize(width, height);
    widget.Bind(plot);
    widget.show();
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::black);
    if (wanted.find('2') != std::string::npos) {
      image = qt::PlotImage(plot, QSize(2 * width, 2 * height), 2.0);
    } else {
      QPainter painter(&image);
      widget.Render(painter);
    }
    // The core's drawing alone, without a letter.
    const bool twice = wanted.find('2') != std::string::npos;
    QImage bare(image.size(), QImage::Format_RGB32);
    bare.fill(Qt::white);
    {
      ui::PixelCanvas canvas(reinterpret_cast<std::uint32_t*>(bare.bits()), bare.width(), bare.height(),
                             bare.bytesPerLine() / 4, ui::PixelLayout::Xrgb32);
      if (twice)
        plot.PaintPicture(canvas, bare.width(), bare.height(), 2.0);
      else
        plot.Paint(canvas, {0, 0, width, height});
    }
    const std::string path = outDir + "/" + std::to_string(id) + ".ppm";
    if (!WritePpm(image, path) || !WriteTextMask(image, bare, outDir + "/" + std::to_string(id) + ".pgm")) {
      std::fprintf(stderr, "qt_plot_pixels: cannot write %s\n", path.c_str());
      return 3;
    }
    widget.hide();
  }
  return 0;
}
