// The window in English: every text a user can read there, in the window, its
// menus, a plot's menu, the analysis window, the guide's window, the line naming
// an example opened, a message and the about box, must
// differ from the Polish one, unless it is one of the few texts both languages
// write alike. A text that was never marked for translation stays Polish and
// fails here, which no check of the translation files could see.

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTableWidget>
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "form/ids.hpp"
#include "qt/analysis_window.hpp"
#include "qt/guide_window.hpp"
#include "qt/main_window.hpp"
#include "qt/plot_widget.hpp"
#include "qt/run_list_window.hpp"
#include "qt/translations.hpp"
#include "window_support.hpp"

namespace ostrel::qt {
namespace {

using test::ProcessUntil;

void AddText(std::set<QString>& texts, const QString& text) {
  if (!text.trimmed().isEmpty()) texts.insert(text);
}

void AddMenu(std::set<QString>& texts, const QMenu* menu) {
  AddText(texts, menu->title());
  for (const QAction* action : menu->actions()) {
    AddText(texts, action->text());
    AddText(texts, action->toolTip() == action->text() ? QString() : action->toolTip());
    if (action->menu()) AddMenu(texts, action->menu());
  }
}

// What the user reads in a window and everything in it. The edits' contents are
// the user's numbers, not the program's texts.
std::set<QString> ReadableTexts(const QWidget* root) {
  std::set<QString> texts;
  AddText(texts, root->windowTitle());
  AddText(texts, root->toolTip());
  for (const QWidget* w : root->findChildren<QWidget*>()) {
    AddText(texts, w->toolTip());
    if (const auto* menu = qobject_cast<const QMenu*>(w)) AddMenu(texts, menu);
    else if (const auto* label = qobject_cast<const QLabel*>(w)) AddText(texts, label->text());
    else if (const auto* button = qobject_cast<const QAbstractButton*>(w)) AddText(texts, button->text());
    else if (const auto* group = qobject_cast<const QGroupBox*>(w)) AddText(texts, group->title());
    else if (const auto* list = qobject_cast<const QComboBox*>(w)) {
      for (int i = 0; i < list->count(); ++i) AddText(texts, list->itemText(i));
    } else if (const auto* table = qobject_cast<const QTableWidget*>(w)) {
      for (int c = 0; c < table->columnCount(); ++c)
        if (const QTableWidgetItem* header = table->horizontalHeaderItem(c)) AddText(texts, header->text());
    }
  }
  return texts;
}

// Every readable text of the main window in the language given, with a plot's
// context menu, the analysis window, the message of a refused Start and the about
// box.
std::set<QString> WindowTexts(const QString& language) {
  EXPECT_EQ(InstallTranslations(language), language);
  auto window = std::make_unique<MainWindow>();
  window->show();
  std::set<QString> texts = ReadableTexts(window.get());

  std::unique_ptr<QMenu> plotMenu(window->PlotControl(ids::PlotU)->BuildContextMenu(nullptr));
  AddMenu(texts, plotMenu.get());

  window->Face().ShowAnalysisWindow();
  for (const QString& text : ReadableTexts(window->Face().AnalysisWindowIfOpened())) texts.insert(text);
  // The guide's window, with a text it does not hold; an example opened, which
  // names the window and stands under the menu bar.
  window->Commands().Run(cmd::Guide);
  GuideWindow* guide = window->Face().GuideWindowIfOpened();
  guide->FindField()->setText(QStringLiteral("qqq"));
  EXPECT_FALSE(guide->FindNext());
  for (const QString& text : ReadableTexts(guide)) texts.insert(text);
  window->Commands().Run(cmd::FirstExample);
  for (const QString& text : ReadableTexts(window.get())) texts.insert(text);
  // Two short runs: the run list opens by itself, with its words and its rows'.
  window->Dlg().Scheduler().SetSpeed(RunSpeed::Instant);
  window->Dlg().Form().SetText(ids::Tk, "0.05");
  window->Dlg().Form().SetText(ids::Tr, "0.05");
  for (int run = 0; run < 2; ++run) {
    window->Commands().Run(cmd::Start);
    EXPECT_TRUE(ProcessUntil([&] { return !window->Dlg().Scheduler().IsRunning(); }, 30000));
  }
  if (RunListWindow* runs = window->Face().RunListWindowIfOpened()) {
    for (const QString& text : ReadableTexts(runs)) texts.insert(text);
    for (int row = 0; row < runs->Table()->rowCount(); ++row)
      for (int column = 0; column < runs->Table()->columnCount(); ++column)
        if (const QTableWidgetItem* item = runs->Table()->item(row, column)) AddText(texts, item->text());
  } else {
    ADD_FAILURE() << "the run list did not open";
  }

  // A message box and the about box, read and closed as they come up.
  int modals = 0;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!modal) return;
    for (const QString& text : ReadableTexts(modal)) texts.insert(text);
    ++modals;
    modal->reject();
  });
  poll.start(10);
  window->Dlg().Form().SetText(ids::R, "0");
  window->Control(ids::Start)->setFocus();
  QTest::keyClick(window->Control(ids::Start), Qt::Key_Space);
  EXPECT_TRUE(ProcessUntil([&] { return modals == 1; }, 5000));
  window->CommandAction(cmd::About)->trigger();
  EXPECT_TRUE(ProcessUntil([&] { return modals == 2; }, 5000));
  poll.stop();

  window.reset();
  RemoveTranslations();
  return texts;
}

TEST(English, NoTextOfTheWindowIsLeftInPolish) {
  const std::set<QString> polish = WindowTexts(QStringLiteral("pl"));
  const std::set<QString> english = WindowTexts(QStringLiteral("en"));
  // Names, functions and the few words both languages write alike; each language
  // is named in itself in the menu.
  const std::set<QString> alike = {
      QStringLiteral("Ostrel"), QStringLiteral("Halvik"), QStringLiteral("Start"),
      QStringLiteral("Stop"),   QStringLiteral("Dirac"),  QStringLiteral("sin"),
      QStringLiteral("exp"),    QStringLiteral("max"),     QStringLiteral("English"),
      QStringLiteral("Polski"),
  };
  // The window really was read: its Polish texts are there.
  EXPECT_TRUE(polish.count(QStringLiteral("Równania obiektu")));
  EXPECT_TRUE(polish.count(QStringLiteral("R powinno być dodatnie")));
  EXPECT_TRUE(english.count(QStringLiteral("R should be positive")));
  // The about box's caption has no word the check below could see.
  EXPECT_TRUE(english.count(QStringLiteral("About Ostrel")));

  // A text in both languages is Polish left over when it holds a word (three
  // letters or more) that is not one of those alike.
  static const QRegularExpression word(QStringLiteral("\\p{L}{3,}"));
  for (const QString& text : english) {
    if (!polish.count(text)) continue;
    // A menu's mnemonic mark is no letter: "S&top" is the word "Stop".
    for (auto words = word.globalMatch(QString(text).remove(QLatin1Char('&'))); words.hasNext();) {
      if (alike.count(words.next().captured())) continue;
      ADD_FAILURE() << "left in Polish: " << text.toStdString();
      break;
    }
  }
}

}  // namespace
}  // namespace ostrel::qt
