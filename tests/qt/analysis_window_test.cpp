// The window "Analiza regulatora" on the offscreen platform: opened by F2 and from
// the main window's background menu, non-modal, what it shows before and after a
// Start, and a run whose figures are the same to the last bit with the window open.

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "analysis_view/analysis_view.hpp"
#include "form/ids.hpp"
#include "qt/analysis_window.hpp"
#include "qt/main_window.hpp"
#include "qt/plot_widget.hpp"
#include "text/number.hpp"

namespace ostrel::qt {
namespace {

bool WaitFor(const std::function<bool()>& done, int timeoutMs) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    QTest::qWait(5);
  }
  return true;
}

class AnalysisWindowTest : public ::testing::Test {
 protected:
  AnalysisWindowTest() {
    window = std::make_unique<MainWindow>();
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  }

  void Type(int id, const QString& text) {
    auto* edit = qobject_cast<QLineEdit*>(window->Control(id));
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, text);
  }
  void Click(int id) { QTest::mouseClick(window->Control(id), Qt::LeftButton); }
  bool RunToEnd() {
    return WaitFor([this] { return !window->Dlg().Scheduler().IsRunning(); }, 60000);
  }

  AnalysisWindow* Analysis() const { return window->Face().AnalysisWindowIfOpened(); }

  // Opens the window, then starts a run of Tk = Tr = 0.5 with it open.
  void StartAShortRunWithTheWindowOpen() {
    window->Face().ShowAnalysisWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Analysis()));
    Type(ids::Tk, "0.5");
    Type(ids::Tr, "0.5");
    Click(ids::Start);
  }

  // Counts the pixels of a colour in the widget's picture.
  static int CountColour(QWidget* widget, QColor colour) {
    const QImage image = widget->grab().toImage();
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) count += image.pixelColor(x, y) == colour;
    return count;
  }

  std::unique_ptr<MainWindow> window;
};

TEST_F(AnalysisWindowTest, F2OpensANonModalWindowThatSaysWhatItWillShow) {
  EXPECT_EQ(Analysis(), nullptr);
  QTest::keyClick(window->Control(ids::A11), Qt::Key_F2);
  AnalysisWindow* analysis = Analysis();
  ASSERT_NE(analysis, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(analysis));
  EXPECT_EQ(analysis->windowTitle(), "Analiza regulatora");
  EXPECT_FALSE(analysis->isModal());
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_TRUE(analysis->isWindow());
  EXPECT_EQ(analysis->Table()->rowCount(), 0);
  EXPECT_TRUE(analysis->Note()->text().startsWith("Po naciśnięciu Start")) << analysis->Note()->text().toStdString();

  // The main window goes on taking input; a second F2 brings back the same window.
  Type(ids::Tk, "0.5");
  EXPECT_EQ(window->Dlg().Form().Text(ids::Tk), "0.5");
  analysis->hide();
  // The user comes back to the main window (the offscreen platform has no window
  // manager to activate it).
  QApplication::setActiveWindow(window.get());
  QTest::keyClick(window->Control(ids::A11), Qt::Key_F2);
  EXPECT_EQ(Analysis(), analysis);
  EXPECT_TRUE(analysis->isVisible());
}

TEST_F(AnalysisWindowTest, TheBackgroundMenuOpensIt) {
  // The menu is open while its exec() runs: the item is chosen from a timer.
  QTimer chooser;
  QObject::connect(&chooser, &QTimer::timeout, [] {
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
      for (QAction* action : menu->actions())
        if (action->text() == "&Analiza regulatora") {
          EXPECT_EQ(action->shortcut(), QKeySequence(Qt::Key_F2));
          menu->setActiveAction(action);
          QTest::keyClick(menu, Qt::Key_Return);
        }
    }
  });
  chooser.start(10);
  const DialogUnits& u = window->Units();
  // The form's background, below the menu bar.
  const QPoint background = window->ClientArea()->mapTo(window.get(), QPoint(u.X(185), u.Y(55)));
  ASSERT_EQ(window->childAt(background), window->ClientArea());
  QContextMenuEvent event(QContextMenuEvent::Mouse, background, window->mapToGlobal(background));
  QApplication::sendEvent(window.get(), &event);
  ASSERT_NE(Analysis(), nullptr);
  EXPECT_TRUE(Analysis()->isVisible());
}

// After a Start the plots show P(t), K(t) with their red steady-state lines and the
// pole plane with its signs; the table has the numbers, and J(u) once the run has
// ended by itself. P is symmetric here, so P21 has no plot.
TEST_F(AnalysisWindowTest, AfterAStartItShowsItsPlotsAndTable) {
  ASSERT_NO_FATAL_FAILURE(StartAShortRunWithTheWindowOpen());
  AnalysisWindow* analysis = Analysis();
  ASSERT_TRUE(WaitFor([&] { return analysis->Table()->rowCount() > 0; }, 5000));
  EXPECT_EQ(analysis->Table()->item(0, 0)->text(), "P∞ (regulator ustalony)");
  ASSERT_TRUE(RunToEnd());
  ASSERT_TRUE(WaitFor([&] { return analysis->Table()->rowCount() == 11; }, 5000));
  EXPECT_EQ(analysis->Table()->item(9, 0)->text(), "J(u) (koszt zmierzony)");
  EXPECT_EQ(analysis->Table()->item(9, 1)->text().toStdString(),
            FormatG(window->Dlg().Engine().State().performanceIndex));
  EXPECT_TRUE(analysis->Note()->text().contains("nie dowodzą stabilności"));

  const QColor green(0, 128, 0), red(255, 0, 0), black(0, 0, 0), purple(160, 0, 160);
  for (int q = 0; q < AnalysisView::QuantityCount; ++q) {
    SCOPED_TRACE(q);
    PlotWidget* plot = analysis->QuantityPlot(q);
    if (q == AnalysisView::P21) {
      EXPECT_FALSE(plot->isVisible());
      continue;
    }
    ASSERT_TRUE(plot->isVisible());
    EXPECT_GT(CountColour(plot, green), 20);
    EXPECT_GT(CountColour(plot, red), 20);
  }
  PlotWidget* poles = analysis->PolePlot();
  EXPECT_GT(CountColour(poles, green), 20);  // the path
  EXPECT_GE(CountColour(poles, red), 13);    // the steady-state poles' crosses
  EXPECT_GE(CountColour(poles, black), 28);  // the plant's circles
  EXPECT_GE(CountColour(poles, purple), 24); // the model's squares
  EXPECT_TRUE(analysis->Legend()->text().contains("eig(Ar − Br·K∞)"));

  // A new Start replaces the curves and drops J(u) until that run ends.
  const std::size_t points = analysis->View().QuantityPlot(AnalysisView::K1).Curves().Curve(0).size();
  Click(ids::Start);
  ASSERT_TRUE(WaitFor([&] { return analysis->Table()->rowCount() == 9; }, 5000));
  EXPECT_EQ(analysis->View().QuantityPlot(AnalysisView::K1).Curves().CurrentCurve(), 0);
  EXPECT_EQ(analysis->View().QuantityPlot(AnalysisView::K1).Curves().Curve(0).size(), points);
  Click(ids::Stop);
}

// The table's numbers wrap within its width, down to the narrowest window.
TEST_F(AnalysisWindowTest, ItsTableWrapsWithinItsWidth) {
  ASSERT_NO_FATAL_FAILURE(StartAShortRunWithTheWindowOpen());
  AnalysisWindow* analysis = Analysis();
  ASSERT_TRUE(RunToEnd());
  ASSERT_TRUE(WaitFor([&] { return analysis->Table()->rowCount() == 11; }, 5000));
  const QTableWidget* table = analysis->Table();
  for (const QSize size : {QSize(1200, 800), QSize(900, 690), analysis->minimumSizeHint()}) {
    SCOPED_TRACE(size.width());
    analysis->resize(size);
    ASSERT_TRUE(WaitFor([&] { return analysis->size() == size; }, 5000));
    QTest::qWait(20);
    EXPECT_EQ(table->horizontalScrollBar()->maximum(), 0);
    EXPECT_LE(table->columnWidth(0) + table->columnWidth(1), table->viewport()->width());
    EXPECT_LE(table->columnWidth(0), table->viewport()->width() / 2);
  }
  // At the narrowest, P∞'s two rows of numbers take more than one line.
  EXPECT_GT(table->rowHeight(0), table->fontMetrics().height() * 3 / 2);
}

struct Figures {
  std::vector<SampleRecord> samples;
  double J;
};

// The run's figures are the same to the last bit whether the analysis window
// follows the run or not.
TEST(AnalysisWindowRun, FiguresAreBitIdenticalWithTheWindowOpen) {
  for (int mode : {0, 2}) {
    SCOPED_TRACE(mode);
    Figures figures[2];
    for (const bool open : {false, true}) {
      auto window = std::make_unique<MainWindow>();
      window->show();
      ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
      window->Dlg().Recorder().SetSeed(7);
      auto* list = qobject_cast<QComboBox*>(window->Control(ids::ModeList));
      ASSERT_NE(list, nullptr);
      list->setCurrentIndex(mode);
      window->Dlg().OnSelectionChanged(ids::ModeList);
      for (auto [id, text] : {std::pair{ids::Tk, "0.5"}, {ids::Tr, "0.5"}}) window->Dlg().Form().SetText(id, text);
      window->Dlg().Form().SetChecked(ids::RandomX, true);  // seeded: the same draws in both runs
      if (open) {
        window->Face().ShowAnalysisWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window->Face().AnalysisWindowIfOpened()));
      }
      QTest::mouseClick(window->Control(ids::Start), Qt::LeftButton);
      ASSERT_TRUE(WaitFor([&] { return !window->Dlg().Scheduler().IsRunning(); }, 60000));
      if (open) {
        ASSERT_TRUE(WaitFor([&] { return window->Face().AnalysisWindowIfOpened()->Table()->rowCount() == 11; }, 5000));
      }
      const RunState& s = window->Dlg().Engine().State();
      ASSERT_GT(s.sampleCount, 0u);
      figures[open].samples.assign(s.samples.get(), s.samples.get() + s.sampleCount);
      figures[open].J = s.performanceIndex;
    }
    ASSERT_EQ(figures[0].samples.size(), figures[1].samples.size());
    EXPECT_EQ(std::memcmp(figures[0].samples.data(), figures[1].samples.data(),
                          figures[0].samples.size() * sizeof(SampleRecord)),
              0);
    EXPECT_EQ(std::memcmp(&figures[0].J, &figures[1].J, sizeof(double)), 0);
  }
}

}  // namespace
}  // namespace ostrel::qt
