// The window "Przebiegi" on the desktop: it opens by itself as a second run
// begins, shows the runs as the core lists them, and its check boxes, rows and
// buttons reach the plots and the form.

#include <QApplication>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

#include "form/ids.hpp"
#include "mainwindow/window_commands.hpp"
#include "plot/run_colors.hpp"
#include "qt/main_window.hpp"
#include "qt/plot_widget.hpp"
#include "qt/run_list_window.hpp"
#include "qt/ui_text.hpp"
#include "text/number.hpp"
#include "window_support.hpp"

namespace ostrel::qt {
namespace {

// Each test gets a fresh main window, shown and set to instant speed with a short horizon before
// its first run. Runs start through a real click on Start, and results are read back from the list
// window's table, so Table and Cell may be called only once a second Run has opened that window.
class RunListWindowTest : public ::testing::Test {
 protected:
  RunListWindowTest() {
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    window->Dlg().Scheduler().SetSpeed(RunSpeed::Instant);
    window->Dlg().Form().SetText(ids::Tk, "0.5");
    window->Dlg().Form().SetText(ids::Tr, "0.5");
  }

  // A run that outlasts 60 s fails the test, but ASSERT_TRUE leaves only this helper, so the
  // caller carries on with its next line.
  void Run() {
    QTest::mouseClick(window->Control(ids::Start), Qt::LeftButton);
    ASSERT_TRUE(test::ProcessUntil([&] { return !window->Dlg().Scheduler().IsRunning(); }, 60000));
  }
  QTableWidget* Table() const { return window->Face().RunListWindowIfOpened()->Table(); }
  QString Cell(int row, RunColumn column) const {
    return Table()->item(row, static_cast<int>(column))->text();
  }

  std::unique_ptr<MainWindow> window = std::make_unique<MainWindow>();
};

TEST_F(RunListWindowTest, OpensByItselfAtTheSecondRunAndShowsEveryRun) {
  Run();
  EXPECT_EQ(window->Face().RunListWindowIfOpened(), nullptr);
  window->Dlg().Form().SetText(ids::R, "0.05");
  Run();
  RunListWindow* list = window->Face().RunListWindowIfOpened();
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(list));
  EXPECT_EQ(list->windowTitle(), "Przebiegi");
  ASSERT_EQ(Table()->rowCount(), 2);
  EXPECT_EQ(Cell(0, RunColumn::Number), "1");
  EXPECT_EQ(Cell(0, RunColumn::Changes), "—");
  EXPECT_EQ(Cell(1, RunColumn::Changes), "R=0.05");
  const auto& runs = window->Dlg().Runs().Records();
  EXPECT_EQ(Cell(1, RunColumn::J), ToQString(FormatG(runs[1].J)));
  EXPECT_EQ(Table()->item(1, static_cast<int>(RunColumn::J))->toolTip(), ToQString(FormatShortest(runs[1].J)));
  EXPECT_EQ(Table()->item(0, 0)->checkState(), Qt::Checked);
  // Samples the middle of the 12 by 12 icon, clear of its edges. RunColor takes the run's number,
  // so row 1 is compared with RunColor(2).
  const QColor swatch = Table()->item(1, 0)->icon().pixmap(12, 12).toImage().pixelColor(6, 6);
  EXPECT_EQ(swatch, QColor(RunColor(2).r, RunColor(2).g, RunColor(2).b));
  // Opened by itself, it asks the window manager not to give it the keyboard (the
  // offscreen platform gives every window shown the keyboard); asked for, it takes it.
  EXPECT_FALSE(list->isModal());
  EXPECT_TRUE(list->testAttribute(Qt::WA_ShowWithoutActivating));
  // Makes the main window active first; otherwise the list could still hold the keyboard from its
  // own opening, and the last check would pass without the command.
  window->activateWindow();
  window->Commands().Run(cmd::RunList);
  EXPECT_FALSE(list->testAttribute(Qt::WA_ShowWithoutActivating));
  EXPECT_TRUE(test::ProcessUntil([&] { return QApplication::activeWindow() == list; }, 2000));
}

TEST_F(RunListWindowTest, ItsBoxesRowsAndButtonsReachThePlotsAndTheForm) {
  // Typed with a comma so that the restore further down must bring back the text as entered, not a
  // reformatted 1.5.
  window->Dlg().Form().SetText(ids::R, "1,5");
  Run();
  window->Dlg().Form().SetText(ids::R, "0.05");
  Run();
  const Wykres& plot = window->Dlg().Plots().Plot(ids::PlotU);
  const auto& runs = window->Dlg().Runs().Records();

  Table()->item(0, 0)->setCheckState(Qt::Unchecked);
  EXPECT_FALSE(plot.Curves().CurveShown(runs[0].curveSlots[1]));
  // Unchecking a box selects no row, so there is no run to restore yet.
  EXPECT_FALSE(window->Face().RunListWindowIfOpened()->RestoreButton()->isEnabled());

  Table()->selectRow(1);
  EXPECT_EQ(plot.Curves().Highlighted(), runs[1].curveSlots[1]);
  EXPECT_TRUE(Table()->item(1, 0)->isSelected()) << "the choice outlives the table's refill";

  Table()->selectRow(0);
  window->Face().RunListWindowIfOpened()->RestoreButton()->click();
  EXPECT_EQ(window->Dlg().Form().Text(ids::R), "1,5");
  EXPECT_TRUE(window->windowTitle().endsWith("przebieg 1"));

  // Row 0 is still selected from the restore, so Delete removes run 1. The remaining row moves up
  // to index 0 but keeps its number 2: runs are not renumbered.
  Table()->setFocus();
  QTest::keyClick(Table(), Qt::Key_Delete);
  ASSERT_EQ(Table()->rowCount(), 1);
  EXPECT_EQ(Cell(0, RunColumn::Number), "2");
}

}  // namespace
}  // namespace ostrel::qt
