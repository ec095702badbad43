// The main window's menu bar as a user works it: from the keyboard, with parameter
// files that go back and forth between the window and the driver, the examples,
// the recent files, closing, the language and what the next session finds.

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "form/ids.hpp"
#include "io/setup_link.hpp"
#include "qt/main_window.hpp"
#include "qt/settings.hpp"
#include "support/run_program.hpp"
#include "window_support.hpp"

namespace ostrel::qt {
namespace {

using test::BoxAnswerer;
using test::DialogStandIn;
using test::ProcessUntil;

QStringList Texts(const QMenu* menu) {
  QStringList texts;
  for (const QAction* action : menu->actions()) texts << (action->isSeparator() ? QString() : action->text());
  return texts;
}

// The texts the desktop shows of a table's items: its own items, a separator as an
// empty text.
QStringList TextsOf(const std::vector<CommandItem>& items) {
  QStringList texts;
  for (const CommandItem& item : items)
    if (item.ExistsIn(Face::Desktop)) texts << QString::fromStdString(item.text);
  return texts;
}

// Each action of a menu shows its row of the core's table, in order: text,
// shortcut, tool tip, check mark, enabled state, the command it runs; a submenu
// shows its own rows.
void ExpectShows(const QMenu* menu, const std::vector<CommandItem>& items) {
  std::vector<const CommandItem*> own;
  for (const CommandItem& item : items)
    if (item.ExistsIn(Face::Desktop)) own.push_back(&item);
  const QList<QAction*> actions = menu->actions();
  ASSERT_EQ(static_cast<std::size_t>(actions.size()), own.size()) << menu->title().toStdString();
  for (std::size_t i = 0; i < own.size(); ++i) {
    const CommandItem& item = *own[i];
    const QAction* action = actions[static_cast<qsizetype>(i)];
    SCOPED_TRACE(item.text);
    ASSERT_EQ(action->isSeparator(), item.IsSeparator());
    if (item.IsSeparator()) continue;
    EXPECT_EQ(action->text().toStdString(), item.text);
    if (item.IsSubmenu()) {
      const QMenu* submenu = QMenu::menuInAction(action);
      ASSERT_NE(submenu, nullptr);
      ExpectShows(submenu, item.items);
      continue;
    }
    EXPECT_EQ(action->shortcut(), QKeySequence(QString::fromStdString(item.shortcut), QKeySequence::PortableText));
    if (!item.toolTip.empty()) {
      EXPECT_EQ(action->toolTip().toStdString(), item.toolTip);
    }
    EXPECT_EQ(action->isCheckable(), item.checkable);
    EXPECT_EQ(action->isChecked(), item.checked);
    EXPECT_EQ(action->isEnabled(), item.enabled);
    EXPECT_EQ(action->data().toInt(), item.command);
  }
}

// The driver's summary for the given options.
nlohmann::json RunDriver(const std::string& args) {
  const std::string out =
      ostrel::test::RunProgram(std::string(OSTREL_SIM_PATH) + " --json " + args).out;
  return nlohmann::json::parse(out, nullptr, false);
}

// The speed as the settings place keeps it.
QString StoredSpeed() {
  return QSettings(QStringLiteral("Halvik"), QStringLiteral("Ostrel")).value(QStringLiteral("speed")).toString();
}

class MenuBarTest : public ::testing::Test {
 protected:
  MenuBarTest() { Open(); }
  ~MenuBarTest() override {
    window.reset();
    // What one test leaves in the settings is not the next one's business.
    QSettings(QStringLiteral("Halvik"), QStringLiteral("Ostrel")).clear();
    settings::SetLanguage(QStringLiteral("pl"));
  }

  void Open() {
    window.reset();
    window = std::make_unique<MainWindow>();
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  }

  // The offscreen platform gives the window back its activation after a message
  // box only when asked.
  void Activate() {
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  }

  QLineEdit* Edit(int id) { return qobject_cast<QLineEdit*>(window->Control(id)); }
  QComboBox* List(int id) { return qobject_cast<QComboBox*>(window->Control(id)); }

  void Type(int id, const QString& text) {
    QLineEdit* edit = Edit(id);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, text);
  }
  void Choose(int id, int index) {
    QComboBox* list = List(id);
    list->setFocus();
    while (list->currentIndex() < index) QTest::keyClick(list, Qt::Key_Down);
    while (list->currentIndex() > index) QTest::keyClick(list, Qt::Key_Up);
  }
  void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(window.get(), static_cast<Qt::Key>(key), modifiers);
  }
  // The menu that a key opened (Alt+letter on the bar, a letter in a menu).
  QMenu* Popup() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }
  void CloseMenus() {
    while (QMenu* menu = Popup()) menu->close();
  }

  // Presses Start and waits for the run's end; J(u) of the run.
  double RunInWindow() {
    QTest::mouseClick(window->Control(ids::Start), Qt::LeftButton);
    EXPECT_TRUE(window->Dlg().Scheduler().IsRunning());
    EXPECT_TRUE(ProcessUntil([&] { return !window->Dlg().Scheduler().IsRunning(); }, 30000));
    return window->Dlg().Engine().State().performanceIndex;
  }

  QString Path(const QString& name) const { return dir.filePath(name); }
  // The list of recent files as it stands when the menu opens.
  void FillRecent() { emit window->RecentMenu()->aboutToShow(); }

  QTemporaryDir dir;
  std::unique_ptr<MainWindow> window;
};

// The menu bar shows the core's table: each menu under its title, each action its
// row, also once the states and the lists have changed.
TEST_F(MenuBarTest, EveryActionShowsItsRowOfTheCoresTable) {
  DialogStandIn dialogs;
  const auto expectBarShowsTable = [&] {
    const std::vector<CommandItem> bar = window->Commands().MenuBar();
    const QList<QAction*> titles = window->MenuBar()->actions();
    ASSERT_EQ(static_cast<std::size_t>(titles.size()), bar.size());
    for (std::size_t i = 0; i < bar.size(); ++i) {
      const QMenu* menu = QMenu::menuInAction(titles[static_cast<qsizetype>(i)]);
      ASSERT_NE(menu, nullptr);
      EXPECT_EQ(menu->title().toStdString(), bar[i].text);
      EXPECT_EQ(menu, window->Submenu(bar[i].command));
      ExpectShows(menu, bar[i].items);
    }
  };
  expectBarShowsTable();
  // A run going (Symulacja's states), a speed and a size chosen (check marks), a
  // file saved (the recent files, filled as their menu opens).
  Type(ids::Tk, "0.5");
  Type(ids::Tr, "0.5");
  QTest::mouseClick(window->Control(ids::Start), Qt::LeftButton);
  ASSERT_TRUE(window->Dlg().Scheduler().IsRunning());
  window->CommandAction(cmd::FirstSpeed + 6)->trigger();
  window->CommandAction(cmd::FirstPlotSize + 1)->trigger();
  expectBarShowsTable();
  ASSERT_TRUE(ProcessUntil([&] { return !window->Dlg().Scheduler().IsRunning(); }, 30000));
  dialogs.choices.push_back(FileChoice{Path("shown.ostrel"), {}});
  window->CommandAction(cmd::Save)->trigger();
  FillRecent();
  expectBarShowsTable();
  EXPECT_EQ(Texts(window->RecentMenu()), QStringList{"&1 " + Path("shown.ostrel")});
  window->CommandAction(cmd::FirstPlotSize)->trigger();
}

TEST_F(MenuBarTest, EveryMenuOpensFromTheKeyboardAndItsCommandsRun) {
  DialogStandIn dialogs;
  BoxAnswerer answerer;

  Key(Qt::Key_P, Qt::AltModifier);
  QMenu* file = Popup();
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(Texts(file), TextsOf(window->Commands().Find(cmd::FileMenu)->items));
  // The first item is the active one: Enter opens a parameter file.
  QTest::keyClick(file, Qt::Key_Return);
  ASSERT_EQ(dialogs.requests.size(), 1u);
  EXPECT_FALSE(dialogs.requests[0].save);
  EXPECT_TRUE(dialogs.requests[0].filters.startsWith("Parametry Ostrel (*.ostrel)"));
  EXPECT_EQ(Popup(), nullptr);

  // Down to the next item, Enter: saving.
  Key(Qt::Key_P, Qt::AltModifier);
  QTest::keyClick(Popup(), Qt::Key_Down);
  QTest::keyClick(Popup(), Qt::Key_Return);
  ASSERT_EQ(dialogs.requests.size(), 2u);
  EXPECT_TRUE(dialogs.requests[1].save);

  // The arrows move along the bar: from "Plik" right to "Symulacja", and on to "Widok".
  Key(Qt::Key_P, Qt::AltModifier);
  QTest::keyClick(Popup(), Qt::Key_Right);
  ASSERT_NE(Popup(), nullptr);
  EXPECT_EQ(Texts(Popup()), TextsOf(window->Commands().Find(cmd::SimulationMenu)->items));
  QTest::keyClick(Popup(), Qt::Key_Right);
  ASSERT_NE(Popup(), nullptr);
  EXPECT_EQ(Texts(Popup()), TextsOf(window->Commands().Find(cmd::ViewMenu)->items));
  QTest::keyClick(Popup(), Qt::Key_Escape);
  CloseMenus();
  // "Pomoc" holds the guide and the about box.
  Key(Qt::Key_C, Qt::AltModifier);
  ASSERT_NE(Popup(), nullptr);
  EXPECT_EQ(Texts(Popup()), TextsOf(window->Commands().Find(cmd::HelpMenu)->items));
  QTest::keyClick(Popup(), Qt::Key_Up);
  QTest::keyClick(Popup(), Qt::Key_Return);
  ASSERT_TRUE(ProcessUntil([&] { return answerer.dialogs.size() == 1; }, 2000));
  EXPECT_EQ(answerer.dialogs[0], "O Ostrel");

  // The shortcuts, from wherever the focus is.
  Activate();
  Edit(ids::A11)->setFocus();
  QTest::keyClick(Edit(ids::A11), Qt::Key_O, Qt::ControlModifier);
  QTest::keyClick(Edit(ids::A11), Qt::Key_S, Qt::ControlModifier);
  ASSERT_EQ(dialogs.requests.size(), 4u);
  EXPECT_FALSE(dialogs.requests[2].save);
  EXPECT_TRUE(dialogs.requests[3].save);
  QTest::keyClick(Edit(ids::A11), Qt::Key_F1);
  ASSERT_TRUE(ProcessUntil([&] { return answerer.dialogs.size() == 2; }, 2000));
  EXPECT_TRUE(answerer.boxes.empty());
  CloseMenus();
}

// Symulacja's shortcuts work from a focused field, and its items are enabled as
// the buttons they click are.
TEST_F(MenuBarTest, TheSimulationKeysWorkFromAFieldAndItsItemsFollowTheButtons) {
  Type(ids::Tk, "0.5");
  Type(ids::Tr, "0.5");
  Activate();
  QLineEdit* field = Edit(ids::R);
  const auto enabled = [&] {
    QList<bool> states;
    for (int command : {cmd::Start, cmd::Pause, cmd::Stop, cmd::ClearPlots})
      states << window->CommandAction(command)->isEnabled();
    return states;
  };
  EXPECT_EQ(enabled(), (QList<bool>{true, false, false, true}));
  field->setFocus();
  QTest::keyClick(field, Qt::Key_F5);
  ASSERT_TRUE(window->Dlg().Scheduler().IsRunning());
  ASSERT_TRUE(ProcessUntil([&] { return !window->Dlg().Scheduler().IsPreparing(); }, 10000));
  EXPECT_EQ(enabled(), (QList<bool>{false, true, true, true}));
  field->setFocus();
  QTest::keyClick(field, Qt::Key_F6);
  EXPECT_TRUE(window->Dlg().Engine().State().paused);
  QTest::keyClick(field, Qt::Key_F6);
  EXPECT_FALSE(window->Dlg().Engine().State().paused);
  QTest::keyClick(field, Qt::Key_F5, Qt::ShiftModifier);
  EXPECT_FALSE(window->Dlg().Scheduler().IsRunning());
  EXPECT_EQ(enabled(), (QList<bool>{true, false, false, true}));
  EXPECT_EQ(field->text(), "0.5");  // no key typed into the field
  ASSERT_TRUE(window->Dlg().Plots().HoldCurves());
  QTest::keyClick(field, Qt::Key_L, Qt::ControlModifier);
  EXPECT_FALSE(window->Dlg().Plots().HoldCurves());
}

// Otwórz link… asks for a link in a box of its own and fills the form from it.
TEST_F(MenuBarTest, ALinkPastedIntoOtworzLinkFillsTheForm) {
  const std::string link = "https://example.org/ostrel/#p=" +
                           io::Base64UrlEncode(R"({"format": "ostrel-parameters", "version": 1,
                                                  "fields": {"R": "0.05", "Tk": "2"}})");
  QTimer paste;
  int asked = 0;
  QObject::connect(&paste, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
    if (!box) return;
    ++asked;
    EXPECT_EQ(box->labelText(), "Link do ustawień:");
    box->setTextValue(QString::fromStdString(link));
    box->accept();
  });
  paste.start(10);
  window->CommandAction(cmd::OpenLink)->trigger();
  paste.stop();
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(Edit(ids::R)->text(), "0.05");
  EXPECT_EQ(Edit(ids::Tk)->text(), "2");
  EXPECT_EQ(Edit(ids::A11)->text(), "0");  // what the link leaves out takes its initial text
  EXPECT_EQ(window->windowTitle(), "Ostrel Halvik 2006 — link");
}

TEST_F(MenuBarTest, AnExampleIsChosenFromTheKeyboardAndFillsTheFormWithoutStartingIt) {
  // The shipped examples, each under its title with the rest of its description as
  // its tip.
  ExpectShows(window->ExamplesMenu(), window->Commands().Find(cmd::ExamplesMenu)->items);
  EXPECT_EQ(window->ExamplesMenu()->actions().size(), 7);
  EXPECT_TRUE(window->ExamplesMenu()->actions()[1]->toolTip().startsWith("Niestabilny obiekt"));

  Key(Qt::Key_P, Qt::AltModifier);
  ASSERT_NE(Popup(), nullptr);
  QTest::keyClick(Popup(), Qt::Key_P);  // "&Przykłady"
  ASSERT_TRUE(ProcessUntil([&] { return Popup() == window->ExamplesMenu(); }, 2000));
  QTest::keyClick(Popup(), Qt::Key_Down);
  QTest::keyClick(Popup(), Qt::Key_Return);
  EXPECT_EQ(Popup(), nullptr);
  EXPECT_EQ(Edit(ids::A21)->text(), "10");
  EXPECT_EQ(Edit(ids::B2)->text(), "1");
  EXPECT_EQ(Edit(ids::X01)->text(), "0.2");
  EXPECT_EQ(Edit(ids::Q21)->text(), "0");  // the mirror of Q12
  EXPECT_EQ(Edit(ids::Y01)->text(), "2");  // 0.2 * 10 + 0 * 1
  EXPECT_FALSE(window->Dlg().Scheduler().IsRunning());
  // An example is not a file of one's own: it joins no list of recent files.
  EXPECT_TRUE(settings::RecentFiles().isEmpty());
  // It names the window, and its description's first line stands under the menu
  // bar, the client area below it; an edit marks the title.
  EXPECT_EQ(window->windowTitle(), "Ostrel Halvik 2006 — Wahadło odwrócone (zlinearyzowane)");
  ASSERT_TRUE(window->SetupLine()->isVisibleTo(window.get()));
  EXPECT_EQ(window->SetupLine()->text(), "Wahadło odwrócone (zlinearyzowane)");
  EXPECT_TRUE(window->SetupLine()->toolTip().contains("Niestabilny obiekt"));
  ASSERT_TRUE(ProcessUntil([&] { return window->ClientArea()->y() >= window->SetupLine()->geometry().bottom(); }, 2000));
  Type(ids::R, "1");
  EXPECT_EQ(window->windowTitle(), "Ostrel Halvik 2006 — Wahadło odwrócone (zlinearyzowane) *");
}

TEST_F(MenuBarTest, AFileSavedByTheWindowRunsInTheDriverAsInTheWindowAndBack) {
  DialogStandIn dialogs;
  Choose(ids::ModeList, 2);
  Choose(ids::FunctionList, 2);
  Type(ids::A21, "-1,5");
  Type(ids::Q11, "4");
  Type(ids::ParamA, "1");
  Type(ids::Tk, "0.5");
  Type(ids::Tr, "0.5");
  const QString saved = Path("window.ostrel");
  dialogs.choices.push_back(FileChoice{saved, "Parametry Ostrel (*.ostrel)"});
  Key(Qt::Key_S, Qt::ControlModifier);
  const double windowJ = RunInWindow();
  const nlohmann::json loaded = RunDriver("--load=" + saved.toStdString());
  ASSERT_TRUE(loaded.is_object());
  EXPECT_EQ(loaded["J"].get<double>(), windowJ);

  // The other way: a file the driver saves, opened in the window.
  const QString fromDriver = Path("driver.ostrel");
  const nlohmann::json driven = RunDriver(
      "--mode=output --A11=0.5 --R=2 --X01=1,5 --Tk=0.4 --Tr=0.4 --save-params=" + fromDriver.toStdString());
  ASSERT_TRUE(driven.is_object());
  dialogs.choices.push_back(FileChoice{fromDriver, "Parametry Ostrel (*.ostrel)"});
  Key(Qt::Key_O, Qt::ControlModifier);
  EXPECT_EQ(List(ids::ModeList)->currentIndex(), 1);
  EXPECT_EQ(Edit(ids::A21)->text(), "0");
  EXPECT_EQ(Edit(ids::X01)->text(), "1,5");
  EXPECT_EQ(RunInWindow(), driven["J"].get<double>());

  // Both files are the recent ones, the newest first; the next dialog opens in
  // their folder.
  FillRecent();
  EXPECT_EQ(Texts(window->RecentMenu()),
            (QStringList{"&1 " + fromDriver, "&2 " + saved}));
  EXPECT_EQ(dialogs.requests.back().directory, dir.path());
}

TEST_F(MenuBarTest, AFileThatCannotBeUsedOrARunningSimulationChangesNothing) {
  DialogStandIn dialogs;
  BoxAnswerer answerer;
  const QString newer = Path("newer.ostrel");
  std::ofstream(newer.toStdString()) << R"({"format": "ostrel-parameters", "version": 9,
                                            "fields": {"A11": "5"}})";
  Type(ids::A11, "3");
  dialogs.choices.push_back(FileChoice{newer, {}});
  Key(Qt::Key_O, Qt::ControlModifier);
  ASSERT_EQ(answerer.boxes.size(), 1u);
  EXPECT_EQ(answerer.boxes[0].text,
            "Nie można otworzyć pliku parametrów '" + newer +
                "':\nplik zapisała nowsza wersja programu (format w wersji 9, ta wersja czyta 1)");
  EXPECT_EQ(Edit(ids::A11)->text(), "3");
  EXPECT_TRUE(settings::RecentFiles().isEmpty());

  // While a run goes, the window refuses before a file is even chosen.
  Activate();
  QTest::mouseClick(window->Control(ids::Start), Qt::LeftButton);
  ASSERT_TRUE(window->Dlg().Scheduler().IsRunning());
  Key(Qt::Key_O, Qt::ControlModifier);
  ASSERT_EQ(answerer.boxes.size(), 2u);
  EXPECT_EQ(answerer.boxes[1].text,
            "Symulacja trwa. Zatrzymaj ją (Stop), zanim otworzysz plik parametrów.");
  EXPECT_EQ(dialogs.requests.size(), 1u);
  QTest::mouseClick(window->Control(ids::Stop), Qt::LeftButton);
}

TEST_F(MenuBarTest, RecentFilesKeepTheLastFiveAndDropOneThatIsGone) {
  DialogStandIn dialogs;
  BoxAnswerer answerer;
  for (int i = 1; i <= 6; ++i) {
    dialogs.choices.push_back(FileChoice{Path(QStringLiteral("p%1.ostrel").arg(i)), {}});
    window->CommandAction(cmd::Save)->trigger();
  }
  FillRecent();
  QStringList expected;
  for (int i = 6, n = 1; i >= 2; --i, ++n) expected << QStringLiteral("&%1 %2").arg(n).arg(Path(QStringLiteral("p%1.ostrel").arg(i)));
  EXPECT_EQ(Texts(window->RecentMenu()), expected);
  // The save dialog proposes the name of the last file.
  EXPECT_EQ(dialogs.requests.back().fileName, "p5.ostrel");

  QFile::remove(Path("p6.ostrel"));
  window->RecentMenu()->actions().front()->trigger();
  ASSERT_EQ(answerer.boxes.size(), 1u);
  EXPECT_TRUE(answerer.boxes[0].text.startsWith("Nie można otworzyć pliku parametrów"));
  FillRecent();
  EXPECT_EQ(Texts(window->RecentMenu()).size(), 4);
  EXPECT_FALSE(Texts(window->RecentMenu()).join(' ').contains("p6"));
}

TEST_F(MenuBarTest, QuitAsksAsEscapeDoesWhilePlotsHoldCurves) {
  {
    BoxAnswerer no(QMessageBox::No);
    window->Dlg().Plots().Plot(ids::PlotU).NewCurve();
    window->Dlg().Plots().Plot(ids::PlotU).AddPoint(0, 1, false);
    Key(Qt::Key_Q, Qt::ControlModifier);
    ASSERT_EQ(no.boxes.size(), 1u);
    EXPECT_EQ(no.boxes[0].text, "Zakończyć program? Wykresy nie zostały zapisane.");
    EXPECT_TRUE(window->isVisible());
  }
  Open();
  BoxAnswerer answerer;
  Key(Qt::Key_Q, Qt::ControlModifier);
  EXPECT_FALSE(window->isVisible());
  EXPECT_TRUE(answerer.boxes.empty());
}

TEST_F(MenuBarTest, TheSpeedIsChosenFromTheKeyboardAndTheNextSessionRunsAtIt) {
  ExpectShows(window->SpeedMenu(), window->Commands().Find(cmd::SpeedMenu)->items);
  EXPECT_EQ(window->Dlg().Scheduler().Speed(), RunSpeed::Normal);
  EXPECT_TRUE(window->SpeedMenu()->actions()[2]->isChecked());

  // "Widok", down past "Analiza regulatora" and "Przebiegi", right into "Szybkość",
  // four down from "×0.25": "×5".
  Key(Qt::Key_W, Qt::AltModifier);
  ASSERT_NE(Popup(), nullptr);
  QTest::keyClick(Popup(), Qt::Key_Down);
  QTest::keyClick(Popup(), Qt::Key_Down);
  QTest::keyClick(Popup(), Qt::Key_Right);
  ASSERT_TRUE(ProcessUntil([&] { return Popup() == window->SpeedMenu(); }, 2000));
  for (int i = 0; i < 4; ++i) QTest::keyClick(Popup(), Qt::Key_Down);
  QTest::keyClick(Popup(), Qt::Key_Return);
  EXPECT_EQ(Popup(), nullptr);
  EXPECT_EQ(window->Dlg().Scheduler().Speed(), RunSpeed::Five);
  EXPECT_TRUE(window->SpeedMenu()->actions()[4]->isChecked());
  EXPECT_EQ(StoredSpeed(), "5");

  // A new window runs at the normal speed until the session is taken up.
  Open();
  EXPECT_EQ(window->Dlg().Scheduler().Speed(), RunSpeed::Normal);
  window->RestoreSession();
  EXPECT_EQ(window->Dlg().Scheduler().Speed(), RunSpeed::Five);
  EXPECT_TRUE(window->SpeedMenu()->actions()[4]->isChecked());
  window->SpeedMenu()->actions()[6]->trigger();
  EXPECT_EQ(window->Dlg().Scheduler().Speed(), RunSpeed::Instant);
  EXPECT_EQ(StoredSpeed(), "instant");
}

TEST_F(MenuBarTest, TheLanguageIsRememberedForTheNextLaunch) {
  BoxAnswerer answerer;
  QAction* polish = window->LanguageMenu()->actions()[0];
  QAction* english = window->LanguageMenu()->actions()[1];
  EXPECT_EQ(polish->text(), "&Polski");
  EXPECT_TRUE(polish->isChecked());
  english->trigger();
  EXPECT_EQ(settings::Language(), "en");
  ASSERT_EQ(answerer.boxes.size(), 1u);
  EXPECT_EQ(answerer.boxes[0].text, "Język zmieni się po ponownym uruchomieniu programu.");
  Open();
  EXPECT_TRUE(window->LanguageMenu()->actions()[1]->isChecked());
  // Choosing the language shown now needs no restart.
  window->LanguageMenu()->actions()[0]->trigger();
  EXPECT_EQ(settings::Language(), "pl");
  EXPECT_EQ(answerer.boxes.size(), 1u);
}

TEST_F(MenuBarTest, TheNextSessionFindsTheWindowWhereItWasIfItFitsTheScreens) {
  window->move(40, 30);
  ASSERT_TRUE(ProcessUntil([&] { return window->pos() == QPoint(40, 30); }, 2000));
  const QRect left = window->geometry();
  window->close();  // closing remembers the place
  ASSERT_TRUE(settings::LoadWindowPlace());
  EXPECT_EQ(settings::LoadWindowPlace()->geometry, left);
  EXPECT_FALSE(settings::LoadWindowPlace()->maximized);

  // A place on this screen is taken up; one beyond it is not. (The window keeps
  // its minimum size, which this screen is too narrow for.)
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  for (const QPoint corner : {screen.topLeft() + QPoint(7, 9), screen.topRight() + QPoint(100, 9)}) {
    settings::SaveWindowPlace({QRect(corner, QSize(300, 200)), false});
    window = std::make_unique<MainWindow>();
    const QPoint initial = window->pos();
    window->RestoreSession();
    EXPECT_EQ(window->pos(), screen.contains(corner) ? corner : initial);
  }
}

TEST(Examples, AreFoundWhereTheProgramIsInstalledElseInTheSourceTree) {
  QTemporaryDir prefix;
  ASSERT_TRUE(QDir(prefix.path()).mkpath("bin"));
  const QString bin = prefix.filePath("bin");
  // Nothing installed: the source tree's examples.
  EXPECT_EQ(MainWindow::ExamplesDirectoryFor(bin), QString::fromUtf8(OSTREL_SOURCE_EXAMPLES_DIR));
  ASSERT_TRUE(QDir(prefix.path()).mkpath("share/ostrel/examples"));
  EXPECT_EQ(MainWindow::ExamplesDirectoryFor(bin), QString::fromUtf8(OSTREL_SOURCE_EXAMPLES_DIR));
  QFile example(prefix.filePath("share/ostrel/examples/1-x.ostrel"));
  ASSERT_TRUE(example.open(QIODevice::WriteOnly));
  example.close();
  EXPECT_EQ(MainWindow::ExamplesDirectoryFor(bin), prefix.filePath("share/ostrel/examples"));
}

TEST(WindowPlace, FitsWhenItLiesWhollyOnTheScreens) {
  const QList<QRect> two{QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)};
  struct Case {
    QRect place;
    QList<QRect> screens;
    bool fits;
  };
  const Case cases[] = {
      {QRect(100, 100, 915, 560), two, true},
      {QRect(1500, 100, 915, 560), two, true},     // across both screens
      {QRect(2800, 100, 915, 560), two, false},    // off the right edge
      {QRect(1500, 900, 915, 560), two, false},    // below the first screen's bottom
      {QRect(-50, 100, 915, 560), two, false},
      {QRect(2000, 100, 915, 560), {two[0]}, false},  // that screen is gone
      {QRect(), two, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MainWindow::FitsOnScreens(c.place, c.screens), c.fits)
        << c.place.x() << "," << c.place.y();
}

}  // namespace
}  // namespace ostrel::qt
