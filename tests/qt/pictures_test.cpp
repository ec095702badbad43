// Pictures of the plots, as a user makes them in the window: a plot copied or
// saved from its context menu, and every visible plot exported from the menu bar.

#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QMenu>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <QPainter>
#include <QProcess>
#include <QStandardPaths>

#include <cmath>
#include <memory>
#include <string>

#include "form/ids.hpp"
#include "plot/plot_menu.hpp"
#include "qt/main_window.hpp"
#include "qt/plot_picture.hpp"
#include "qt/plot_widget.hpp"
#include "support/run_program.hpp"
#include "window_support.hpp"

namespace ostrel::qt {
namespace {

using test::BoxAnswerer;
using test::DialogStandIn;
using test::ProcessUntil;

constexpr QRgb kBlue = 0x0000ff;

QImage Rgb(const QImage& image) { return image.convertToFormat(QImage::Format_RGB32); }

// The widths of the runs of the colour along one row.
std::vector<int> Runs(const QImage& image, int row, QRgb color) {
  std::vector<int> runs;
  int run = 0;
  for (int x = 0; x <= image.width(); ++x) {
    if (x < image.width() && (image.pixel(x, row) & 0xffffffu) == color) {
      ++run;
    } else if (run > 0) {
      runs.push_back(run);
      run = 0;
    }
  }
  return runs;
}

// The height of the dark ink (text) in the middle third of the top rows of an image:
// from its first inked row to its last.
int InkHeight(const QImage& image, int rows) {
  int first = -1, last = -1;
  for (int y = 0; y < rows && y < image.height(); ++y) {
    for (int x = image.width() / 3; x < 2 * image.width() / 3; ++x) {
      const QRgb p = image.pixel(x, y);
      if (qRed(p) < 100 && qGreen(p) < 100 && qBlue(p) < 100) {
        if (first < 0) first = y;
        last = y;
        break;
      }
    }
  }
  return first < 0 ? 0 : last - first + 1;
}

class PicturesTest : public ::testing::Test {
 protected:
  PicturesTest() {
    window = std::make_unique<MainWindow>();
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    for (int id : PlotPanel::PlotIds) {
      Wykres& plot = window->Dlg().Plots().Plot(id);
      plot.NewCurve();
      for (int i = 0; i <= 200; ++i) plot.AddPoint(i * 0.05 - 2, std::sin(i * 0.05 + id), true);
    }
    QTest::qWait(20);
  }

  PlotWidget* Widget(int id) { return window->PlotControl(id); }
  QImage Screen(int id) { return Rgb(Widget(id)->grab().toImage()); }
  QString Path(const QString& name) const { return dir.filePath(name); }

  QTemporaryDir dir;
  std::unique_ptr<MainWindow> window;
};

TEST_F(PicturesTest, CopyFromThePlotsMenuPutsItsOwnDrawingOnTheClipboard) {
  PlotWidget* plot = Widget(ids::PlotX1);
  QGuiApplication::clipboard()->clear();
  // The item is chosen in the menu as a user chooses it.
  QTimer chooser;
  QObject::connect(&chooser, &QTimer::timeout, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) return;
    for (QAction* action : menu->actions())
      if (action->text() == "Kopiuj obraz") menu->setActiveAction(action);
    QTest::keyClick(menu, Qt::Key_Return);
  });
  chooser.start(10);
  plot->ShowContextMenu(plot->mapToGlobal(plot->rect().center()));
  chooser.stop();

  const QImage copied = QGuiApplication::clipboard()->image();
  ASSERT_FALSE(copied.isNull());
  EXPECT_EQ(copied.size(), plot->size());
  EXPECT_TRUE(Rgb(copied) == Screen(ids::PlotX1)) << "not the plot's drawing";
}

TEST_F(PicturesTest, SaveGivesAPngAtTheSizeOrDrawnAfreshAtTwiceItAndAnSvg) {
  const QStringList filters = {"Obraz PNG (*.png)", "Obraz PNG dwa razy większy (*.png)",
                               "Rysunek SVG (*.svg)"};
  DialogStandIn dialogs;
  dialogs.choices = {FileChoice{Path("one.png"), filters[0]}, FileChoice{Path("two.png"), filters[1]},
                     FileChoice{Path("plot.svg"), filters[2]}};
  Wykres& plot = window->Dlg().Plots().Plot(ids::PlotU);
  for (int i = 0; i < 3; ++i) plot.OnCommand(plotcmd::SavePicture);
  ASSERT_EQ(dialogs.requests.size(), 3u);
  EXPECT_TRUE(dialogs.requests[0].save);
  EXPECT_EQ(dialogs.requests[0].filters, filters.join(";;"));

  const QSize size = Widget(ids::PlotU)->size();
  const QImage one(Path("one.png"), "PNG");
  ASSERT_FALSE(one.isNull());
  EXPECT_EQ(one.size(), size);
  EXPECT_TRUE(Rgb(one) == Screen(ids::PlotU));

  // Twice the size, drawn at scale 2: the axes two pixels wide and the title's
  // letters twice as tall.
  const QImage two(Path("two.png"), "PNG");
  ASSERT_FALSE(two.isNull());
  EXPECT_EQ(two.size(), size * 2);
  // The vertical axis alone on a row between the y ticks (a tick mark is blue too).
  const auto axisRuns = [](const QImage& image, int from) {
    std::vector<int> runs;
    for (int y = from; y < from + 40 && (runs.size() != 1 || runs[0] > 4); ++y) runs = Runs(image, y, kBlue);
    return runs;
  };
  EXPECT_EQ(axisRuns(Rgb(one), size.height() / 4), std::vector<int>{1});
  EXPECT_EQ(axisRuns(Rgb(two), size.height() / 2), std::vector<int>{2});
  const int titleOne = InkHeight(Rgb(one), 30), titleTwo = InkHeight(Rgb(two), 60);
  EXPECT_GE(titleOne, 8);
  EXPECT_NEAR(titleTwo, 2 * titleOne, 2);

  QSvgRenderer svg(Path("plot.svg"));
  ASSERT_TRUE(svg.isValid());
  EXPECT_EQ(svg.viewBox(), QRect(QPoint(0, 0), size));
  QFile file(Path("plot.svg"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray text = file.readAll();
  EXPECT_TRUE(text.contains("<svg")) << text.left(200).constData();
  EXPECT_TRUE(text.contains("u(t)"));  // the title is text, not pixels
}

TEST_F(PicturesTest, ExportLaysTheVisiblePlotsOutAsOnScreenWithTheStatusLinesText) {
  // The pointer readout stays out of pictures.
  window->Dlg().Status().SetCursorReadout("(1.25, -0.5)");
  DialogStandIn dialogs;
  dialogs.choices = {FileChoice{Path("all.png"), {}}, FileChoice{Path("all.svg"), {}},
                     FileChoice{Path("all.pdf"), {}}};
  for (int i = 0; i < 3; ++i) window->CommandAction(cmd::Export)->trigger();

  QRect plots;
  for (int id : PlotPanel::PlotIds) plots |= Widget(id)->geometry();
  const QImage all(Path("all.png"), "PNG");
  ASSERT_FALSE(all.isNull());
  EXPECT_EQ(all.width(), plots.width());
  EXPECT_GT(all.height(), plots.height() + 8);
  // Each plot where it stands on screen, as it is drawn there.
  for (int id : PlotPanel::PlotIds) {
    const QRect place = Widget(id)->geometry().translated(-plots.topLeft());
    EXPECT_TRUE(Rgb(all.copy(place)) == Screen(id)) << "plot " << id;
  }
  // The status text in the strip below.
  const QImage strip = Rgb(all.copy(0, plots.height(), all.width(), all.height() - plots.height()));
  bool inked = false;
  for (int y = 0; y < strip.height() && !inked; ++y)
    for (int x = 0; x < strip.width() && !inked; ++x) inked = qGray(strip.pixel(x, y)) < 128;
  EXPECT_TRUE(inked);

  QSvgRenderer svg(Path("all.svg"));
  ASSERT_TRUE(svg.isValid());
  EXPECT_EQ(svg.viewBox(), all.rect());
  QFile svgFile(Path("all.svg"));
  ASSERT_TRUE(svgFile.open(QIODevice::ReadOnly));
  const QByteArray svgText = svgFile.readAll();
  EXPECT_TRUE(svgText.contains(">t=0.0000    J(u)=0<")) << svgText.right(300).constData();
  EXPECT_FALSE(svgText.contains("(1.25"));
  QFile pdf(Path("all.pdf"));
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  const QByteArray bytes = pdf.readAll();
  EXPECT_TRUE(bytes.startsWith("%PDF-"));
  EXPECT_TRUE(bytes.trimmed().endsWith("%%EOF"));

  // In the wide layout only the two visible plots are exported.
  dialogs.choices = {FileChoice{Path("wide.png"), {}}};
  QComboBox* modes = qobject_cast<QComboBox*>(window->Control(ids::ModeList));
  modes->setFocus();
  QTest::keyClick(modes, Qt::Key_Down);
  window->CommandAction(cmd::Export)->trigger();
  const QImage wide(Path("wide.png"), "PNG");
  ASSERT_FALSE(wide.isNull());
  const QRect shown = Widget(ids::PlotPhaseOrOutput)->geometry() | Widget(ids::PlotU)->geometry();
  EXPECT_EQ(wide.width(), shown.width());
}

TEST_F(PicturesTest, APictureThatCannotBeWrittenIsReportedAndLeavesNoFile) {
  DialogStandIn dialogs;
  BoxAnswerer answerer;
  const QString path = Path("missing/plot.png");
  dialogs.choices = {FileChoice{path, {}}};
  window->Dlg().Plots().Plot(ids::PlotX2).OnCommand(plotcmd::SavePicture);
  ASSERT_EQ(answerer.boxes.size(), 1u);
  EXPECT_TRUE(answerer.boxes[0].text.startsWith("Nie można zapisać obrazu '" + path + "':\n"))
      << answerer.boxes[0].text.toStdString();
  EXPECT_EQ(answerer.boxes[0].icon, QMessageBox::Critical);
  EXPECT_FALSE(QFile::exists(path));
}

// Whether a pixel is mostly of the hue of a pure colour (green, blue or red) rather
// than white, black or grey: antialiasing mixes a line's colour with the white.
bool OfHue(QRgb p, QRgb hue) {
  const int c[3] = {qRed(p), qGreen(p), qBlue(p)};
  const int h[3] = {qRed(hue), qGreen(hue), qBlue(hue)};
  int strong = 0;
  for (int i = 0; i < 3; ++i) strong = h[i] > h[strong] ? i : strong;
  int other = 0;
  for (int i = 0; i < 3; ++i)
    if (i != strong) other = std::max(other, c[i]);
  return c[strong] - other >= 40;
}

// The share of the pixels of the hue in from that have a pixel of that hue within
// one pixel in to, the pixels of the outermost rows and columns left out.
double Matched(const QImage& from, const QImage& to, QRgb hue) {
  int total = 0, matched = 0;
  for (int y = 1; y + 1 < from.height(); ++y) {
    for (int x = 1; x + 1 < from.width(); ++x) {
      if (!OfHue(from.pixel(x, y), hue)) continue;
      ++total;
      bool near = false;
      for (int dy = -1; dy <= 1 && !near; ++dy)
        for (int dx = -1; dx <= 1 && !near; ++dx)
          near = to.rect().contains(x + dx, y + dy) && OfHue(to.pixel(x + dx, y + dy), hue);
      matched += near;
    }
  }
  return total == 0 ? 0.0 : static_cast<double>(matched) / total;
}

TEST_F(PicturesTest, TheSvgRenderedByQtCoversTheRastersLinesAndNothingElse) {
  Wykres& plot = window->Dlg().Plots().Plot(ids::PlotU);
  plot.m_showGrid = plot.m_showLabels = true;
  plot.AddReferencePoint(-2, 0.5, false);
  plot.AddReferencePoint(8, -0.5, false);
  const QSize size = Widget(ids::PlotU)->size();
  const QImage raster = Rgb(PlotImage(plot, size));
  QSvgRenderer renderer(PlotPicture(plot, size, 1.0, pictures::Format::Svg));
  ASSERT_TRUE(renderer.isValid());
  QImage rendered(size, QImage::Format_RGB32);
  rendered.fill(Qt::white);
  {
    QPainter painter(&rendered);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
  }
  // A vector line keeps the fractions the raster cuts off, so it may stand up to a
  // pixel away from the raster's, antialiased over two pixels. The picture's edge is
  // left out: the raster cuts toward zero, so a curve reaching up to a pixel past the
  // edge shows in its first row, where the vector is cut at the edge. What is left
  // over are the ends of lines (the raster leaves out a line's final pixel) and the
  // pixels where a curve crosses a text, drawn by two different font engines.
  for (QRgb hue : {qRgb(0, 128, 0), qRgb(0, 0, 255), qRgb(255, 0, 0)}) {
    EXPECT_GE(Matched(raster, rendered, hue), 0.98) << std::hex << hue;
    EXPECT_GE(Matched(rendered, raster, hue), 0.98) << std::hex << hue;
  }
}

TEST_F(PicturesTest, ThePdfExportOpensInAnotherReaderAndShowsThePlots) {
  DialogStandIn dialogs;
  dialogs.choices = {FileChoice{Path("all.pdf"), {}}};
  window->CommandAction(cmd::Export)->trigger();
  ASSERT_TRUE(QFile::exists(Path("all.pdf")));
  if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
    GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
  QProcess pdftoppm;
  pdftoppm.start(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"),
                                              QStringLiteral("96"), QStringLiteral("-singlefile"),
                                              Path("all.pdf"), Path("page")});
  ASSERT_TRUE(pdftoppm.waitForFinished(30000));
  ASSERT_EQ(pdftoppm.exitCode(), 0) << pdftoppm.readAllStandardError().constData();
  const QImage page(Path("page.png"), "PNG");
  ASSERT_FALSE(page.isNull());
  QRect plots;
  for (int id : PlotPanel::PlotIds) plots |= Widget(id)->geometry();
  EXPECT_NEAR(page.width(), plots.width(), 2);
  // The plots' green curves came through: four curves of 200 points span hundreds
  // of pixels.
  int green = 0;
  const QImage pixels = Rgb(page);
  for (int y = 0; y < pixels.height(); ++y)
    for (int x = 0; x < pixels.width(); ++x) green += OfHue(pixels.pixel(x, y), qRgb(0, 128, 0));
  EXPECT_GT(green, 400);
}

TEST_F(PicturesTest, ThePlotsSvgIsTheDriversForTheSameRun) {
  // A window of its own: the fixture's plots hold curves of their own.
  MainWindow fresh;
  fresh.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&fresh));
  fresh.Dlg().Form().SetText(ids::Tk, "0.5");
  fresh.Dlg().Form().SetText(ids::Tr, "0.5");
  fresh.Dlg().OnStart();
  ASSERT_TRUE(ProcessUntil([&] { return !fresh.Dlg().Scheduler().IsRunning(); }, 30000));
  const QByteArray desktop =
      PlotPicture(fresh.Dlg().Plots().Plot(ids::PlotU), QSize(500, 250), 1.0, pictures::Format::Svg);

  const std::string path = Path("driver.svg").toStdString();
  const auto result = ostrel::test::RunProgram(std::string(OSTREL_SIM_PATH) +
                                               " --quiet --Tk=0.5 --Tr=0.5 --plot-picture=" +
                                               std::to_string(ids::PlotU) + ":500x250:" + path);
  ASSERT_EQ(result.status, 0) << result.err;
  QFile driver(Path("driver.svg"));
  ASSERT_TRUE(driver.open(QIODevice::ReadOnly));
  EXPECT_EQ(driver.readAll(), desktop);
}

}  // namespace
}  // namespace ostrel::qt
