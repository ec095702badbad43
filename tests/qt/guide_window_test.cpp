// The guide's window: Shift+F1 from a field opens it beside the main window with
// the guide in the language in use; an anchor link scrolls, an example link fills
// the form, the find field finds and says when it does not.

#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextBrowser>
#include <QUrl>
#include <gtest/gtest.h>

#include <memory>

#include "form/ids.hpp"
#include "qt/guide_window.hpp"
#include "qt/main_window.hpp"
#include "qt/window_support.hpp"

namespace ostrel::qt {
namespace {

using test::ProcessUntil;

class GuideWindowTest : public ::testing::Test {
 protected:
  GuideWindowTest() {
    window = std::make_unique<MainWindow>();
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  }
  QLineEdit* Edit(int id) const { return qobject_cast<QLineEdit*>(window->Control(id)); }

  std::unique_ptr<MainWindow> window;
};

TEST_F(GuideWindowTest, OpensFromAFieldAndItsLinksScrollOrOpenExamples) {
  Edit(ids::R)->setFocus();
  QTest::keyClick(Edit(ids::R), Qt::Key_F1, Qt::ShiftModifier);
  GuideWindow* guide = window->Face().GuideWindowIfOpened();
  ASSERT_NE(guide, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(guide));
  EXPECT_EQ(guide->windowTitle(), "Przewodnik");
  QTextBrowser* browser = guide->Browser();
  EXPECT_TRUE(browser->toPlainText().contains("Riccati"));
  EXPECT_EQ(Edit(ids::R)->text(), "0.5");  // the key typed nothing

  // An anchor of the guide scrolls to it; the form is left alone.
  QScrollBar* scroll = browser->verticalScrollBar();
  ASSERT_GT(scroll->maximum(), 0);
  scroll->setValue(0);
  emit browser->anchorClicked(QUrl(QStringLiteral("#examples")));
  EXPECT_GT(scroll->value(), 0);
  EXPECT_EQ(Edit(ids::A21)->text(), "0");
  // An example's link opens it in the form, and names the window.
  emit browser->anchorClicked(QUrl(QStringLiteral("example:2-wahadlo-odwrocone")));
  EXPECT_EQ(Edit(ids::A21)->text(), "10");
  EXPECT_EQ(window->windowTitle(), "Ostrel Halvik 2006 — Wahadło odwrócone (zlinearyzowane)");

  // The same window comes back to the front.
  window->Commands().Run(cmd::Guide);
  EXPECT_EQ(window->Face().GuideWindowIfOpened(), guide);
}

TEST_F(GuideWindowTest, TheFindFieldFindsGoingRoundAndSaysWhenTheGuideDoesNotHoldIt) {
  window->Commands().Run(cmd::Guide);
  GuideWindow* guide = window->Face().GuideWindowIfOpened();
  ASSERT_NE(guide, nullptr);
  QLineEdit* find = guide->FindField();
  find->setFocus();
  QTest::keyClicks(find, "riccati");
  QTextCursor first = guide->Browser()->textCursor();
  EXPECT_EQ(first.selectedText().toLower(), "riccati");
  QTest::keyClick(find, Qt::Key_Return);
  const int second = guide->Browser()->textCursor().selectionStart();
  EXPECT_GT(second, first.selectionStart());
  QTest::keyClick(find, Qt::Key_Return, Qt::ShiftModifier);
  EXPECT_EQ(guide->Browser()->textCursor().selectionStart(), first.selectionStart());
  QTest::keyClicks(find, "qqq");
  EXPECT_FALSE(guide->FindNext());
  EXPECT_FALSE(guide->findChildren<QLabel*>().isEmpty());
  bool said = false;
  for (const QLabel* label : guide->findChildren<QLabel*>()) said = said || label->text() == "Nie znaleziono";
  EXPECT_TRUE(said);
}

}  // namespace
}  // namespace ostrel::qt
