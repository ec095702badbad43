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

#include <cmath>
#include <memory>

#include "form/ids.hpp"
#include "plot/plot_menu.hpp"
#include "qt/main_window.hpp"
#include "qt/plot_widget.hpp"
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
  const QStringList filters = PlotWidget::PictureFilters().split(";;");
  ASSERT_EQ(filters.size(), 3);
  DialogStandIn dialogs;
  dialogs.choices = {FileChoice{Path("one.png"), filters[0]}, FileChoice{Path("two.png"), filters[1]},
                     FileChoice{Path("plot.svg"), filters[2]}};
  Wykres& plot = window->Dlg().Plots().Plot(ids::PlotU);
  for (int i = 0; i < 3; ++i) plot.OnCommand(plotcmd::SavePicture);
  ASSERT_EQ(dialogs.requests.size(), 3u);
  EXPECT_TRUE(dialogs.requests[0].save);

  const QSize size = Widget(ids::PlotU)->size();
  const QImage one(Path("one.png"), "PNG");
  ASSERT_FALSE(one.isNull());
  EXPECT_EQ(one.size(), size);
  EXPECT_TRUE(Rgb(one) == Screen(ids::PlotU));

  // Twice the size, drawn again: the axes stay one pixel wide, where an enlarged
  // image would have them two.
  const QImage two(Path("two.png"), "PNG");
  ASSERT_FALSE(two.isNull());
  EXPECT_EQ(two.size(), size * 2);
  const std::vector<int> axisOne = Runs(Rgb(one), size.height() / 4, kBlue);
  const std::vector<int> axisTwo = Runs(Rgb(two), size.height() / 2, kBlue);
  EXPECT_EQ(axisOne, std::vector<int>{1});
  EXPECT_EQ(axisTwo, std::vector<int>{1});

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
  window->SetText(ids::StatusLine, "\t\tt=5.0000\t\tJ(u)=0.413059");
  DialogStandIn dialogs;
  dialogs.choices = {FileChoice{Path("all.png"), {}}, FileChoice{Path("all.svg"), {}},
                     FileChoice{Path("all.pdf"), {}}};
  for (int i = 0; i < 3; ++i) window->ExportPlotsDialog();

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
  window->ExportPlotsDialog();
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

}  // namespace
}  // namespace ostrel::qt
