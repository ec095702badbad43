// The window's commands as the core keeps them: the tables every face renders, and
// each command carried out on the headless window, with files chosen as the desktop
// chooses them (a path) and as a page does (a name and bytes, a download), answered
// at once or later.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "analysis_view/analysis_view.hpp"
#include "headless/headless_face.hpp"
#include "io/setup_link.hpp"
#include "mainwindow/window_commands.hpp"
#include "plot/pictures.hpp"
#include "plot/plot_menu.hpp"
#include "plot/recording_canvas.hpp"
#include "support/dlg_fixture.hpp"
#include "support/files.hpp"
#include "text/guide.hpp"
#include "text/translate.hpp"
#include "ui/settings_store.hpp"

namespace ostrel {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> Texts(const std::vector<CommandItem>& items) {
  std::vector<std::string> texts;
  for (const CommandItem& item : items) texts.push_back(item.text);
  return texts;
}

ChosenFile AtPath(const fs::path& path, std::size_t type = 0) {
  ChosenFile file;
  file.path = path.string();
  file.type = type;
  return file;
}

ChosenFile AsBytes(std::string name, std::string bytes) {
  ChosenFile file;
  file.name = std::move(name);
  file.size = bytes.size();
  file.bytes = std::move(bytes);
  return file;
}

class WindowCommandsTest : public testing::DlgFixture, public ::testing::WithParamInterface<bool> {
 protected:
  // The parameter: answers held back, as a page gives them, instead of at once.
  WindowCommandsTest() {
    backend.deferAnswers = face.deferChoices = Deferred();
  }
  bool Deferred() const { return GetParam(); }

  // Runs a command and answers whatever it asked, as the user would.
  void Run(int command) {
    commands.Run(command);
    AnswerAll();
  }
  void AnswerAll() {
    while (face.AnswerPending() + backend.AnswerPending() > 0) {
    }
  }

  // A window of a program speaking English, with its commands of the face kind
  // given, over the same face and settings.
  struct EnglishWindow {
    EnglishWindow(WindowCommandsTest& test, Face kind)
        : desktopFiles{test.face, test.settings, language},
          pageFiles{test.face, test.settings, language},
          commands{window.dlg, window.presentation, test.face, test.settings,
                   kind == Face::Page ? static_cast<FileStore&>(pageFiles) : desktopFiles, kind} {
      window.backend.deferAnswers = test.Deferred();
    }
    void Run(int command, WindowCommandsTest& test) {
      commands.Run(command);
      while (test.face.AnswerPending() + window.backend.AnswerPending() > 0) {
      }
    }
    std::string LastMessage() const {
      return window.backend.messages.empty() ? std::string() : window.backend.messages.back().text;
    }

    Language language = Language::English();
    headless::HeadlessWindow window{language};
    DesktopFiles desktopFiles;
    PageFiles pageFiles;
    WindowCommands commands;
  };

  ui::MemorySettingsStore store;
  UserSettings settings{store};
  headless::HeadlessFace face;
  DesktopFiles desktopFiles{face, settings, presentation.language};
  PageFiles pageFiles{face, settings, presentation.language};
  WindowCommands commands{dlg, presentation, face, settings, desktopFiles, Face::Desktop};
  test::TempFolder folder{"ostrel-commands"};
};

INSTANTIATE_TEST_SUITE_P(Answers, WindowCommandsTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Later" : "AtOnce"; });

// Each face's rows are its own: its menus hold only the commands it exists in, and
// a command of the other face does nothing here.
TEST_P(WindowCommandsTest, AFaceOffersAndRunsOnlyItsOwnRows) {
  WindowCommands page(dlg, presentation, face, settings, pageFiles, Face::Page);
  const struct {
    int command;
    unsigned faces;
  } own[] = {{cmd::Quit, Desktop},  {cmd::OpenLink, Desktop}, {cmd::Print, Page},
             {cmd::CopyLink, Page}, {cmd::Open, AllFaces},     {cmd::Export, AllFaces}};
  for (const auto& [command, faces] : own) {
    EXPECT_EQ(commands.Find(command)->faces, faces) << command;
    EXPECT_EQ(page.Find(command)->faces, faces) << command;
  }
  // Run here, each other face's command leaves every trace untouched.
  const std::size_t prints = face.prints.size(), asked = face.textRequests.size();
  const int closes = face.closes;
  commands.Run(cmd::Print);
  commands.Run(cmd::CopyLink);
  page.Run(cmd::Quit);
  page.Run(cmd::OpenLink);
  AnswerAll();
  EXPECT_EQ(face.prints.size(), prints);
  EXPECT_EQ(face.textRequests.size(), asked);
  EXPECT_EQ(face.closes, closes);
  EXPECT_TRUE(face.clipboardText.empty());
  EXPECT_TRUE(backend.messages.empty());
}

// What a face's user presses is unambiguous: a shortcut names one command in all
// its menus, in every language, and within a menu no two of the face's items share
// a mnemonic in the program's own language. (The English catalogue's letters are
// the translation's: there "&Speed" and "Plot &size" share theirs.)
TEST_P(WindowCommandsTest, ShortcutsAndEachMenusMnemonicsAreUniqueInEachFace) {
  settings.AddRecentFile("/a.ostrel");
  commands.SetExamples(ExamplesIn(OSTREL_EXAMPLES_DIR));
  WindowCommands page(dlg, presentation, face, settings, pageFiles, Face::Page);
  const auto mnemonic = [](const std::string& text) {
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
      if (text[i] != '&') continue;
      if (text[i + 1] != '&') return std::string(1, static_cast<char>(std::tolower(text[i + 1])));
      ++i;
    }
    return std::string();
  };
  bool polish = true;  // the menus checked are in Polish
  std::function<void(const std::vector<CommandItem>&, Face, std::map<std::string, int>&)> check =
      [&](const std::vector<CommandItem>& items, Face kind, std::map<std::string, int>& shortcuts) {
        std::set<std::string> letters;
        for (const CommandItem& item : items) {
          if (item.IsSeparator() || !item.ExistsIn(kind)) continue;
          const std::string letter = mnemonic(item.text);
          if (!letter.empty() && polish) {
            EXPECT_TRUE(letters.insert(letter).second) << item.text;
          }
          if (!item.shortcut.empty()) {
            EXPECT_EQ(shortcuts.emplace(item.shortcut, item.command).first->second, item.command) << item.shortcut;
          }
          check(item.items, kind, shortcuts);
        }
      };
  EnglishWindow englishDesktop(*this, Desktop), englishPage(*this, Page);
  englishDesktop.commands.SetExamples(ExamplesIn(OSTREL_EXAMPLES_DIR));
  for (auto [commandsOf, kind, inPolish] :
       {std::tuple<WindowCommands*, Face, bool>{&commands, Desktop, true}, {&page, Page, true},
        {&englishDesktop.commands, Desktop, false}, {&englishPage.commands, Page, false}}) {
    SCOPED_TRACE(inPolish ? "pl" : "en");
    polish = inPolish;
    std::map<std::string, int> shortcuts;
    check(commandsOf->MenuBar(), kind, shortcuts);
    check(commandsOf->BackgroundMenu(false), kind, shortcuts);
    EXPECT_FALSE(shortcuts.empty());
  }
}

// The tables are the rows as they stand: built in the language in use, each list
// filled from what the program knows, the choices in use checked.
TEST_P(WindowCommandsTest, TheTablesFollowTheLanguageTheListsAndTheChoicesInUse) {
  const std::vector<CommandItem> polish = commands.MenuBar();
  EnglishWindow inEnglish(*this, Desktop);
  const std::vector<CommandItem> english = inEnglish.commands.MenuBar();
  std::function<void(const std::vector<CommandItem>&, const std::vector<CommandItem>&)> compare =
      [&](const std::vector<CommandItem>& pl, const std::vector<CommandItem>& en) {
        ASSERT_EQ(pl.size(), en.size());
        for (std::size_t i = 0; i < pl.size(); ++i) {
          EXPECT_EQ(en[i].command, pl[i].command);
          EXPECT_EQ(en[i].text, Language::English().Translate(pl[i].text)) << pl[i].text;
          EXPECT_EQ(en[i].shortcut, pl[i].shortcut);
          compare(pl[i].items, en[i].items);
        }
      };
  compare(polish, english);
  for (std::size_t i = 0; i < polish.size(); ++i) EXPECT_NE(english[i].text, polish[i].text);

  // An empty list holds one disabled placeholder, which does nothing.
  for (int list : {cmd::RecentMenu, cmd::ExamplesMenu}) {
    const std::vector<CommandItem> items = commands.Find(list)->items;
    ASSERT_EQ(items.size(), 1u);
    EXPECT_FALSE(items[0].enabled);
  }
  // Filled, it holds the files, newest first, and the examples by their titles.
  settings.AddRecentFile("/a.ostrel");
  settings.AddRecentFile("/b.ostrel");
  commands.SetExamples(ExamplesIn(OSTREL_EXAMPLES_DIR));
  EXPECT_EQ(Texts(commands.Find(cmd::RecentMenu)->items), (std::vector<std::string>{"&1 /b.ostrel", "&2 /a.ostrel"}));
  EXPECT_EQ(commands.Find(cmd::ExamplesMenu)->items.size(), commands.Examples().size());
  EXPECT_EQ(commands.Find(cmd::FirstExample)->text, ExampleTitle(commands.Examples()[0], Language()));

  // Exactly one of each list of choices is checked: the normal speed, the plots'
  // own size, the language in use.
  for (const auto& [list, checked] : {std::pair{cmd::SpeedMenu, cmd::FirstSpeed + 2},
                                      {cmd::PlotSizeMenu, cmd::FirstPlotSize}, {cmd::LanguageMenu, cmd::FirstLanguage}}) {
    const std::vector<CommandItem> items = commands.Find(list)->items;
    for (const CommandItem& item : items) {
      EXPECT_TRUE(item.checkable);
      EXPECT_EQ(item.checked, item.command == checked) << item.command;
    }
  }
  EXPECT_FALSE(commands.Find(cmd::Open)->checkable);

  // The background menu offers the analysis as the menu bar does, with its key, and
  // the about box unless it lives elsewhere.
  const std::vector<CommandItem> background = commands.BackgroundMenu(false);
  ASSERT_FALSE(background.empty());
  EXPECT_EQ(background.front().command, cmd::Analysis);
  EXPECT_EQ(background.front().shortcut, commands.Find(cmd::Analysis)->shortcut);
  EXPECT_EQ(background.back().command, cmd::About);
  for (const CommandItem& item : commands.BackgroundMenu(true)) EXPECT_NE(item.command, cmd::About);
}

TEST_P(WindowCommandsTest, CommandIdsAreUniqueAndClearOfTheIdsInUse) {
  commands.SetExamples(ExamplesIn(OSTREL_EXAMPLES_DIR));
  settings.AddRecentFile("/a.ostrel");
  settings.AddRecentFile("/R&D/b.ostrel");
  const std::vector<int> all = commands.AllCommands();
  EXPECT_EQ(std::set<int>(all.begin(), all.end()).size(), all.size());
  for (int id : all) {
    const bool clear = id > 31 && id != 100 && id != 101 && (id < 1000 || id > 1070) &&
                       (id < 32772 || id > 32787);
    EXPECT_TRUE(clear) << id;
  }
  // A '&' of a path is shown as it is, not taken for the item's letter.
  EXPECT_EQ(commands.Find(cmd::FirstRecentFile)->text, "&1 /R&&D/b.ostrel");
  EXPECT_EQ(commands.Find(cmd::FirstRecentFile + 1)->text, "&2 /a.ostrel");
  EXPECT_EQ(commands.Find(cmd::FirstExample + 1)->text, "Wahadło odwrócone (zlinearyzowane)");
  EXPECT_TRUE(commands.Find(cmd::FirstExample + 1)->toolTip.starts_with("Niestabilny obiekt"));
}

// Every command of the tables, carried out with every question answered by its
// default and every file dialog cancelled: each does its own thing and nothing else.
TEST_P(WindowCommandsTest, EveryCommandRunsOnTheHeadlessWindow) {
  commands.SetExamples(ExamplesIn(OSTREL_EXAMPLES_DIR));
  ASSERT_EQ(commands.Examples().size(), 7u);
  for (int command : commands.AllCommands()) {
    const std::size_t requests = face.requests.size();
    const int closes = face.closes, analysis = face.analysisWindows, about = backend.aboutBoxes;
    const std::string a21 = form.Text(ids::A21);
    Run(command);
    const std::optional<CommandItem> item = commands.Find(command);
    ASSERT_TRUE(item);
    const bool asksForAFile = command == cmd::Open || command == cmd::Save || command == cmd::Export;
    EXPECT_EQ(face.requests.size() - requests, asksForAFile ? 1u : 0u) << command;
    EXPECT_EQ(face.closes - closes, command == cmd::Quit ? 1 : 0) << command;
    EXPECT_EQ(face.analysisWindows - analysis, command == cmd::Analysis ? 1 : 0) << command;
    EXPECT_EQ(backend.aboutBoxes - about, command == cmd::About ? 1 : 0) << command;
    if (command >= cmd::FirstSpeed && command < cmd::FirstSpeed + 7) {
      EXPECT_TRUE(commands.Find(command)->checked) << command;
      EXPECT_EQ(dlg.Scheduler().Speed(), static_cast<RunSpeed>(command - cmd::FirstSpeed));
      EXPECT_EQ(settings.Speed(), dlg.Scheduler().Speed());
    }
    if (command == cmd::FirstExample + 1) {
      EXPECT_EQ(form.Text(ids::A21), "10");
    } else if (command < cmd::FirstExample) {
      EXPECT_EQ(form.Text(ids::A21), a21) << command;
    }
  }
  // Choosing English is remembered and said to take effect at the next start.
  EXPECT_EQ(settings.Language(), "en");
  EXPECT_EQ(LastMessage(), "Język zmieni się po ponownym uruchomieniu programu.");
  EXPECT_TRUE(commands.Find(cmd::FirstLanguage + 1)->checked);
  // Examples join no list of recent files.
  EXPECT_TRUE(settings.RecentFiles().empty());
  // An id that is no command, and a disabled placeholder, do nothing.
  const std::size_t messages = backend.messages.size();
  for (int command : {0, 16, 1014, 32774, 2999, cmd::NoRecentFile, cmd::FileMenu}) Run(command);
  EXPECT_EQ(backend.messages.size(), messages);
}

// Symulacja clicks the form's run buttons and its "X", each item enabled exactly
// when its control is, and the face is told as they change.
TEST_P(WindowCommandsTest, SimulationItemsClickTheRunButtonsAndFollowTheirState) {
  const auto enabled = [&] {
    std::vector<bool> states;
    for (int command : {cmd::Start, cmd::Pause, cmd::Stop, cmd::ClearPlots}) {
      states.push_back(commands.Find(command)->enabled);
      const int control = command == cmd::Start   ? ids::Start
                          : command == cmd::Pause ? ids::Pause
                          : command == cmd::Stop  ? ids::Stop
                                                  : ids::ClearAll;
      EXPECT_EQ(states.back(), form.Enabled(control)) << command;
    }
    return states;
  };
  EXPECT_EQ(enabled(), (std::vector<bool>{true, false, false, true}));
  int changes = face.changes;
  Run(cmd::Start);
  EXPECT_TRUE(dlg.Scheduler().IsRunning());
  EXPECT_GT(face.changes, changes);
  ASSERT_TRUE(FinishSweeps(dlg));
  for (int tick = 0; tick < 3; ++tick) backend.FireTimer(ids::RunTimer);
  EXPECT_EQ(enabled(), (std::vector<bool>{false, true, true, true}));
  Run(cmd::Start);  // disabled: nothing happens
  Run(cmd::Pause);
  EXPECT_TRUE(State().paused);
  Run(cmd::Pause);
  EXPECT_FALSE(State().paused);
  changes = face.changes;
  Run(cmd::Stop);
  EXPECT_FALSE(dlg.Scheduler().IsRunning());
  EXPECT_GT(face.changes, changes);
  EXPECT_EQ(enabled(), (std::vector<bool>{true, false, false, true}));
  ASSERT_GT(Points(ids::PlotU), 0u);
  Run(cmd::ClearPlots);
  EXPECT_FALSE(dlg.Plots().HoldCurves());
}

// Przewodnik shows the guide in the language in use; its example links open the
// example as Przykłady does, and no other link does anything.
TEST_P(WindowCommandsTest, TheGuideShowsInTheLanguageInUseAndItsExampleLinksOpenExamples) {
  Run(cmd::Guide);
  ASSERT_EQ(face.guides.size(), 1u);
  EXPECT_EQ(face.guides[0].first, "Przewodnik");
  EXPECT_EQ(face.guides[0].second, guide::Html("pl"));
  EnglishWindow(*this, Desktop).Run(cmd::Guide, *this);
  EXPECT_EQ(face.guides.back(), (std::pair<std::string, std::string>{"Guide", std::string(guide::Html("en"))}));

  commands.SetExamples(ExamplesIn(OSTREL_EXAMPLES_DIR));
  for (const char* other : {"example:no-such-example", "https://example.org/", "#plant", "example:"})
    commands.FollowGuideLink(other);
  EXPECT_EQ(form.Text(ids::A21), "0");
  EXPECT_TRUE(face.setups.empty());
  commands.FollowGuideLink("example:2-wahadlo-odwrocone");
  EXPECT_EQ(form.Text(ids::A21), "10");
  EXPECT_EQ(face.setups.back().caption, "Ostrel Halvik 2006 — Wahadło odwrócone (zlinearyzowane)");
}

// The page copies a link to the form's setup and shows it; the desktop opens one
// pasted, as opening its file would, and names the window after it.
TEST_P(WindowCommandsTest, ALinkCarriesTheSetupFromThePageToAnyFace) {
  WindowCommands page(dlg, presentation, face, settings, pageFiles, Face::Page);
  face.pageAddress = "https://example.org/ostrel/?lang=pl#p=stale";
  Type({{ids::R, "0.05"}, {ids::Tk, "2"}});
  form.Choose(ids::ModeList, 1);
  const io::ParameterSet set = dlg.CurrentParameters();
  page.Run(cmd::CopyLink);
  AnswerAll();
  EXPECT_EQ(face.clipboardText, io::SetupLink(face.pageAddress, set));
  EXPECT_TRUE(face.clipboardText.starts_with("https://example.org/ostrel/?lang=pl#p="));
  EXPECT_EQ(LastMessage(), "Link do ustawień skopiowano do schowka:\n" + face.clipboardText);
  face.clipboardRefuses = true;
  page.Run(cmd::CopyLink);
  AnswerAll();
  EXPECT_EQ(LastMessage(), "Nie można skopiować linku do schowka. Oto on:\n" + face.clipboardText);

  // The desktop: a damaged link changes nothing, a good one fills the form.
  Type({{ids::R, "7"}, {ids::Tk, "3"}});
  form.Choose(ids::ModeList, 0);
  face.texts = {face.clipboardText.substr(0, face.clipboardText.size() - 5) + "!", face.clipboardText, std::nullopt};
  Run(cmd::OpenLink);
  EXPECT_EQ(face.textRequests.back().label, "Link do ustawień:");
  EXPECT_EQ(LastMessage(), "Nie można otworzyć pliku parametrów 'link':\n"
                           "link jest uszkodzony: jego zapis nie daje się odczytać");
  EXPECT_EQ(form.Text(ids::R), "7");
  Run(cmd::OpenLink);
  EXPECT_EQ(dlg.CurrentParameters(), set);
  EXPECT_EQ(face.setups.back().caption, "Ostrel Halvik 2006 — link");
  // Cancelled: nothing.
  Type({{ids::R, "8"}});
  Run(cmd::OpenLink);
  EXPECT_EQ(form.Text(ids::R), "8");
  // A link joins no list of recent files.
  EXPECT_TRUE(settings.RecentFiles().empty());
}

TEST_P(WindowCommandsTest, QuitAsksWhilePlotsHoldCurvesAndClosesOnYes) {
  dlg.Plots().Plot(ids::PlotU).NewCurve();
  dlg.Plots().Plot(ids::PlotU).AddPoint(0, 1, false);
  Run(cmd::Quit);  // the default answer is No
  EXPECT_EQ(LastMessage(), "Zakończyć program? Wykresy nie zostały zapisane.");
  EXPECT_EQ(face.closes, 0);
  backend.answers.push_back(ui::MessageResult::Yes);
  Run(cmd::Quit);
  EXPECT_EQ(face.closes, 1);
}

TEST_P(WindowCommandsTest, TheDesktopSavesAndOpensParameterFilesByPath) {
  Type({{ids::A11, "3"}, {ids::Q11, "4,5"}});
  const fs::path saved = folder.Path("first.ostrel");
  face.choices.push_back(AtPath(saved));
  Run(cmd::Save);
  ASSERT_TRUE(face.requests.back().save);
  EXPECT_EQ(face.requests.back().suggestedName, "Ostrel.ostrel");
  EXPECT_EQ(face.requests.back().types[0].name, "Parametry Ostrel (*.ostrel)");
  EXPECT_EQ(test::ReadFile(saved), io::FormatParameters(dlg.CurrentParameters()));

  Type({{ids::A11, "0"}, {ids::Q11, "1"}});
  face.choices.push_back(AtPath(saved));
  Run(cmd::Open);
  EXPECT_FALSE(face.requests.back().save);
  EXPECT_EQ(face.requests.back().folder, folder.Path().string());
  EXPECT_EQ(form.Text(ids::A11), "3");
  EXPECT_EQ(form.Text(ids::Q11), "4,5");
  EXPECT_EQ(settings.RecentFiles(), std::vector<std::string>{saved.string()});

  // The next save proposes the last file's name; the recent file opens again, and
  // once it is gone it drops from the list with the reader's message.
  Run(cmd::Save);  // cancelled
  EXPECT_EQ(face.requests.back().suggestedName, "first.ostrel");
  Type({{ids::A11, "7"}});
  Run(cmd::FirstRecentFile);
  EXPECT_EQ(form.Text(ids::A11), "3");
  fs::remove(saved);
  Run(cmd::FirstRecentFile);
  EXPECT_TRUE(LastMessage().starts_with("Nie można otworzyć pliku parametrów '" + saved.string() + "'"));
  EXPECT_TRUE(settings.RecentFiles().empty());
  EXPECT_EQ(commands.Find(cmd::NoRecentFile)->text, "(brak)");

  // A folder cannot be written as a file: the writer's message, nothing remembered.
  face.choices.push_back(AtPath(folder.Path()));
  Run(cmd::Save);
  EXPECT_TRUE(LastMessage().starts_with("Nie można zapisać pliku parametrów"));
  EXPECT_TRUE(settings.RecentFiles().empty());
}

// The title names the setup opened or saved last, " *" once the form is edited;
// the line under the menu bar holds its description's first line.
TEST_P(WindowCommandsTest, TheTitleNamesTheSetupOpenedAndMarksAnEdit) {
  const auto shown = [&] {
    const SetupShown& s = face.setups.back();
    return std::vector<std::string>{s.caption, s.line, s.toolTip.substr(0, s.toolTip.find('\n'))};
  };
  EXPECT_EQ(commands.Setup().caption, "Ostrel Halvik 2006");
  // Before anything is opened an edit names nothing.
  Type({{ids::A11, "1"}});
  EXPECT_TRUE(face.setups.empty());

  commands.SetExamples(ExamplesIn(OSTREL_EXAMPLES_DIR));
  Run(cmd::FirstExample + 1);
  const std::string pendulum = "Wahadło odwrócone (zlinearyzowane)";
  EXPECT_EQ(shown(), (std::vector<std::string>{"Ostrel Halvik 2006 — " + pendulum, pendulum, pendulum}));
  EXPECT_NE(face.setups.back().toolTip.find("Niestabilny obiekt"), std::string::npos);
  // An edit marks it once; the mode chosen is an edit too.
  Type({{ids::R, "0.25"}});
  EXPECT_EQ(shown()[0], "Ostrel Halvik 2006 — " + pendulum + " *");
  const std::size_t count = face.setups.size();
  Type({{ids::R, "0.3"}});
  EXPECT_EQ(face.setups.size(), count);

  // Saved: named by its file, not edited, still described.
  const fs::path saved = folder.Path("moje.ostrel");
  face.choices.push_back(AtPath(saved));
  Run(cmd::Save);
  EXPECT_EQ(shown(), (std::vector<std::string>{"Ostrel Halvik 2006 — moje.ostrel", pendulum, pendulum}));
  form.Choose(ids::ModeList, 1);
  EXPECT_EQ(shown()[0], "Ostrel Halvik 2006 — moje.ostrel *");
  // A file opened, which has no description: no line.
  face.choices.push_back(AtPath(saved));
  Run(cmd::Open);
  EXPECT_EQ(shown(), (std::vector<std::string>{"Ostrel Halvik 2006 — moje.ostrel", "", ""}));
  // A file that does not open leaves the name as it was.
  face.choices.push_back(AtPath(folder.Path("brak.ostrel")));
  Run(cmd::Open);
  EXPECT_EQ(shown()[0], "Ostrel Halvik 2006 — moje.ostrel");

  // In English, an example is named by its English title.
  EnglishWindow english(*this, Desktop);
  english.commands.SetExamples(ExamplesIn(OSTREL_EXAMPLES_DIR));
  english.Run(cmd::FirstExample, *this);
  EXPECT_EQ(shown()[0], "Ostrel Halvik 2006 — Double integrator (the initial setup)");
}

TEST_P(WindowCommandsTest, APageOpensBytesAndDownloadsWhatItSaves) {
  WindowCommands page(dlg, presentation, face, settings, pageFiles, Face::Page);
  Type({{ids::A11, "2,5"}});
  ChosenFile target;
  target.name = "mine.ostrel";
  face.choices.push_back(target);
  page.Run(cmd::Save);
  while (face.AnswerPending() > 0) {
  }
  ASSERT_EQ(face.downloads.size(), 1u);
  EXPECT_EQ(face.downloads[0].first, "mine.ostrel");
  EXPECT_EQ(face.downloads[0].second, io::FormatParameters(dlg.CurrentParameters()));

  Type({{ids::A11, "0"}});
  face.choices.push_back(AsBytes("mine.ostrel", face.downloads[0].second));
  page.Run(cmd::Open);
  while (face.AnswerPending() > 0) {
  }
  EXPECT_EQ(face.requests.back().maxBytes, io::ParameterFileMaxBytes);
  EXPECT_EQ(form.Text(ids::A11), "2,5");
  EXPECT_TRUE(settings.RecentFiles().empty());  // the page keeps no paths

  // Too large a file is not read: the size is enough to refuse it.
  ChosenFile large = AsBytes("big.ostrel", "");
  large.bytes.reset();
  large.size = io::ParameterFileMaxBytes + 1;
  face.choices.push_back(large);
  page.Run(cmd::Open);
  while (face.AnswerPending() + backend.AnswerPending() > 0) {
  }
  EXPECT_EQ(LastMessage(), "Nie można otworzyć pliku parametrów 'big.ostrel':\nplik jest większy niż 1 MB");
  // A file the browser could not read says why.
  ChosenFile unreadable = AsBytes("gone.ostrel", "");
  unreadable.bytes.reset();
  unreadable.readError = "NotFoundError";
  face.choices.push_back(unreadable);
  page.Run(cmd::Open);
  while (face.AnswerPending() + backend.AnswerPending() > 0) {
  }
  EXPECT_EQ(LastMessage(), "Nie można otworzyć pliku parametrów 'gone.ostrel':\nnie można go odczytać "
                           "(nie ma takiego pliku ani folderu)");
  EXPECT_EQ(form.Text(ids::A11), "2,5");

  // The page keeps the files it opened and saved, with their contents, as its
  // recent files; one opens again from there.
  EXPECT_EQ(page.Find(cmd::FirstRecentFile)->text, "&1 mine.ostrel");
  EXPECT_TRUE(page.Find(cmd::FirstRecentFile)->ExistsIn(Face::Page));
  Type({{ids::A11, "9"}});
  page.Run(cmd::FirstRecentFile);
  EXPECT_EQ(form.Text(ids::A11), "2,5");
  // A store too full to keep the list says so, and the file stays open.
  store.listCapacity = 10;
  face.choices.push_back(AsBytes("other.ostrel", face.downloads[0].second));
  page.Run(cmd::Open);
  while (face.AnswerPending() + backend.AnswerPending() > 0) {
  }
  EXPECT_EQ(LastMessage(),
            "Nie można zapamiętać pliku 'other.ostrel' wśród ostatnich: pamięć przeglądarki jest pełna.");
  EXPECT_EQ(page.Find(cmd::FirstRecentFile)->text, "&1 mine.ostrel");
  store.listCapacity = SIZE_MAX;

  // A file dropped on the page opens as one chosen; while a run goes it is refused.
  Type({{ids::A11, "0"}});
  page.OpenGivenFile(AsBytes("mine.ostrel", face.downloads[0].second));
  EXPECT_EQ(form.Text(ids::A11), "2,5");
  ASSERT_TRUE(window.StartRun());
  Type({{ids::A11, "0"}});
  page.OpenGivenFile(AsBytes("mine.ostrel", face.downloads[0].second));
  while (backend.AnswerPending() > 0) {
  }
  EXPECT_EQ(LastMessage(), "Symulacja trwa. Zatrzymaj ją (Stop), zanim otworzysz plik parametrów.");
  EXPECT_EQ(form.Text(ids::A11), "0");
  dlg.OnStop();

  // The page offers no PDF and no Quit.
  page.Run(cmd::Export);
  while (face.AnswerPending() > 0) {
  }
  EXPECT_EQ(face.requests.back().types.size(), 2u);
  const int closes = face.closes;
  page.Run(cmd::Quit);
  EXPECT_EQ(face.closes, closes);
}

TEST_P(WindowCommandsTest, AnEmptyParameterFileIsRefusedOnTheDesktopAndOnAPage) {
  WindowCommands page(dlg, presentation, face, settings, pageFiles, Face::Page);
  const fs::path empty = folder.Path("empty.ostrel"), blank = folder.Path("blank.ostrel");
  std::ofstream(empty, std::ios::binary).flush();
  std::ofstream(blank, std::ios::binary) << " \r\n\t\n";
  Type({{ids::A11, "9"}});
  for (const fs::path& path : {empty, blank}) {
    SCOPED_TRACE(path);
    face.choices.push_back(AtPath(path));
    Run(cmd::Open);
    EXPECT_EQ(LastMessage(), "Nie można otworzyć pliku parametrów '" + path.string() + "':\nplik jest pusty");
    face.choices.push_back(AsBytes(path.filename().string(), test::ReadFile(path)));
    page.Run(cmd::Open);
    AnswerAll();
    EXPECT_EQ(LastMessage(),
              "Nie można otworzyć pliku parametrów '" + path.filename().string() + "':\nplik jest pusty");
  }
  EXPECT_EQ(form.Text(ids::A11), "9");
  EXPECT_TRUE(settings.RecentFiles().empty());

  EnglishWindow english(*this, Page);
  face.choices.push_back(AsBytes("empty.ostrel", ""));
  english.Run(cmd::Open, *this);
  EXPECT_EQ(english.LastMessage(), "Cannot open the parameter file 'empty.ostrel':\nthe file is empty");
}

TEST_P(WindowCommandsTest, UnknownKeysOfAParameterFileAreNamedOnceTheFormIsFilled) {
  const std::string extra = R"({"format": "ostrel-parameters", "version": 1, "colour": "red",
                                "fields": {"A11": "4", "A13": "5"}})";
  const fs::path unknown = folder.Path("extra.ostrel");
  std::ofstream(unknown, std::ios::binary) << extra;
  WindowCommands page(dlg, presentation, face, settings, pageFiles, Face::Page);
  // What the form held when a box came up (a box shown at once, not held back).
  std::string a11WhenShown;
  backend.whileMessageShown = [&] { a11WhenShown = form.Text(ids::A11); };

  // The desktop opens it by path, the page as bytes; both say the same.
  for (bool onPage : {false, true}) {
    SCOPED_TRACE(onPage ? "page" : "desktop");
    Type({{ids::A11, "9"}});
    const std::size_t shown = backend.messages.size();
    face.choices.push_back(onPage ? AsBytes("extra.ostrel", extra) : AtPath(unknown));
    (onPage ? page : commands).Run(cmd::Open);
    AnswerAll();
    EXPECT_EQ(form.Text(ids::A11), "4");
    ASSERT_EQ(backend.messages.size(), shown + 1);
    EXPECT_EQ(LastMessage(), "W pliku parametrów '" + (onPage ? "extra.ostrel" : unknown.string()) +
                                 "' pominięto nieznane klucze:\ncolour, fields.A13");
    EXPECT_EQ(backend.messages.back().icon, ui::MessageIcon::Warning);
    if (!Deferred()) {
      EXPECT_EQ(a11WhenShown, "4");
    }
  }
  // The file opened, so it is a recent one.
  EXPECT_EQ(settings.RecentFiles(), std::vector<std::string>{unknown.string()});

  EnglishWindow english(*this, Page);
  face.choices.push_back(AsBytes("extra.ostrel", extra));
  english.Run(cmd::Open, *this);
  EXPECT_EQ(english.LastMessage(),
            "Unknown keys of the parameter file 'extra.ostrel' were left out:\ncolour, fields.A13");
}

TEST_P(WindowCommandsTest, ExportWritesTheLayoutInTheFormatAsked) {
  // The core's SVG of the visible plots; the face's PNG and PDF.
  std::vector<pictures::PlacedPlot> plots;
  for (int id : PlotPanel::PlotIds)
    if (form.Visible(id)) plots.push_back({&dlg.Plots().Plot(id), *backend.ChildRect(id)});
  const struct {
    const char* name;
    std::size_t type;
    std::string expected;
  } cases[] = {
      {"plots.svg", 0, pictures::LayoutSvg(plots, dlg.Status().PictureText())},
      {"plots", 1, pictures::LayoutSvg(plots, dlg.Status().PictureText())},  // by the type chosen
      {"plots.png", 1, face.LayoutPicture(plots, {}, pictures::Format::Png)},
      {"plots.PDF", 0, face.LayoutPicture(plots, {}, pictures::Format::Pdf)},
  };
  for (const auto& c : cases) {
    face.choices.push_back(AtPath(folder.Path(c.name), c.type));
    Run(cmd::Export);
    EXPECT_EQ(test::ReadFile(folder.Path(c.name)), c.expected) << c.name;
  }
  EXPECT_EQ(face.requests.back().suggestedName, "Ostrel.png");
  EXPECT_EQ(face.requests.back().folder, folder.Path().string());
  EXPECT_TRUE(backend.messages.empty());

  // A picture that cannot be drawn writes nothing and says so.
  face.failPictures = true;
  face.choices.push_back(AtPath(folder.Path("failed.png")));
  Run(cmd::Export);
  EXPECT_FALSE(fs::exists(folder.Path("failed.png")));
  EXPECT_EQ(LastMessage(), "Nie można zapisać wykresów '" + folder.Path("failed.png").string() +
                               "':\nnie udało się narysować obrazu");
  EXPECT_EQ(backend.messages.back().icon, ui::MessageIcon::Error);
}

TEST_P(WindowCommandsTest, APlotsPictureIsCopiedOrSavedInTheFormatAsked) {
  Wykres& plot = dlg.Plots().Plot(ids::PlotU);
  plot.NewCurve();
  for (int i = 0; i < 50; ++i) plot.AddPoint(i * 0.1, i % 7, false);
  const ui::Rect place = *backend.ChildRect(ids::PlotU);
  const int w = place.Width(), h = place.Height();
  ASSERT_GT(w, 0);

  // Kopiuj obraz: the face's PNG of the plot at its size.
  plot.OnCommand(plotcmd::CopyPicture);
  AnswerAll();
  EXPECT_EQ(face.clipboard, face.PlotPng(plot, w, h, 1.0));
  EXPECT_TRUE(backend.messages.empty());

  // Zapisz obraz…: the type chosen, unless the name's extension says otherwise;
  // twice the size drawn at scale 2.
  const struct {
    const char* name;
    std::size_t type;
    std::string expected;
  } cases[] = {
      {"one.png", 0, face.PlotPng(plot, w, h, 1.0)},
      {"two.png", 1, face.PlotPng(plot, 2 * w, 2 * h, 2.0)},
      {"plot.svg", 2, pictures::PlotSvg(plot, w, h, 1.0)},
      {"plot", 2, pictures::PlotSvg(plot, w, h, 1.0)},
      {"named.png", 2, face.PlotPng(plot, w, h, 1.0)},
      {"drawing.SVG", 1, pictures::PlotSvg(plot, w, h, 1.0)},
  };
  for (const auto& c : cases) {
    face.choices.push_back(AtPath(folder.Path(c.name), c.type));
    plot.OnCommand(plotcmd::SavePicture);
    AnswerAll();
    EXPECT_EQ(test::ReadFile(folder.Path(c.name)), c.expected) << c.name;
  }
  ASSERT_EQ(face.requests.back().types.size(), 3u);
  EXPECT_EQ(face.requests.back().types[1].name, "Obraz PNG dwa razy większy (*.png)");
  EXPECT_EQ(face.requests.back().suggestedName, "Ostrel.png");
  EXPECT_EQ(face.requests.back().folder, folder.Path().string());
  EXPECT_TRUE(backend.messages.empty());

  // A file that cannot be written, a clipboard that refuses, a picture that cannot
  // be drawn: each is said, and nothing is written.
  face.choices.push_back(AtPath(folder.Path("missing/plot.png")));
  plot.OnCommand(plotcmd::SavePicture);
  AnswerAll();
  EXPECT_TRUE(LastMessage().starts_with("Nie można zapisać obrazu '" +
                                        folder.Path("missing/plot.png").string() + "':\n"))
      << LastMessage();
  EXPECT_FALSE(fs::exists(folder.Path("missing")));
  face.clipboard.clear();
  face.clipboardRefuses = true;
  plot.OnCommand(plotcmd::CopyPicture);
  AnswerAll();
  EXPECT_EQ(LastMessage(), "Nie można skopiować obrazu do schowka:\nbrak pozwolenia na zapis do schowka");
  face.clipboardRefuses = false;
  face.failPictures = true;
  plot.OnCommand(plotcmd::CopyPicture);
  AnswerAll();
  EXPECT_EQ(LastMessage(), "Nie można skopiować obrazu do schowka:\nnie udało się narysować obrazu");
  EXPECT_TRUE(face.clipboard.empty());
  face.failPictures = false;

  // A page downloads the picture, and prints the plots as their export draws them.
  WindowCommands page(dlg, presentation, face, settings, pageFiles, Face::Page);
  ChosenFile target;
  target.name = "plot.svg";
  face.choices.push_back(target);
  plot.OnCommand(plotcmd::SavePicture);
  AnswerAll();
  ASSERT_EQ(face.downloads.size(), 1u);
  EXPECT_EQ(face.downloads[0], std::make_pair(std::string("plot.svg"), pictures::PlotSvg(plot, w, h, 1.0)));
  std::vector<pictures::PlacedPlot> plots;
  for (int id : PlotPanel::PlotIds)
    if (form.Visible(id)) plots.push_back({&dlg.Plots().Plot(id), *backend.ChildRect(id)});
  page.Run(cmd::Print);
  ASSERT_EQ(face.prints.size(), 1u);
  EXPECT_EQ(face.prints[0], pictures::LayoutSvg(plots, dlg.Status().PictureText()));
  commands.Run(cmd::Print);  // not a command of the desktop
  EXPECT_EQ(face.prints.size(), 1u);
}

// Rozmiar wykresów: the plots drawn at the size chosen, in the window and in
// pictures, each plot drawn again, the size kept for the next session.
TEST_P(WindowCommandsTest, APlotSizeIsAppliedAtOnceToEveryPlotAndKept) {
  Wykres& plot = dlg.Plots().Plot(ids::PlotU);
  const auto drawnAt = [&] {
    test::RecordingCanvas canvas;
    plot.Paint(canvas);
    return canvas;
  };
  EXPECT_EQ(drawnAt().fontScale, 1.0);
  EXPECT_TRUE(commands.Find(cmd::FirstPlotSize)->checked);
  const int repaints = face.repaints;
  Run(cmd::FirstPlotSize + 3);
  EXPECT_EQ(face.repaints, repaints + 1);
  EXPECT_TRUE(commands.Find(cmd::FirstPlotSize + 3)->checked);
  EXPECT_FALSE(commands.Find(cmd::FirstPlotSize)->checked);
  EXPECT_EQ(settings.PlotSize(), 200);
  // Text, pens and margins twice as large, in the same place on the form.
  const test::RecordingCanvas twice = drawnAt();
  EXPECT_EQ(twice.fontScale, 2.0);
  for (const test::Op& line : twice.LinesIn(test::kBlue)) EXPECT_EQ(line.width, 2);
  test::RecordingCanvas picture;
  plot.PaintPicture(picture, 100, 50, 1.0);
  EXPECT_EQ(picture.fontScale, 2.0);
  // The analysis window's plots are the program's too.
  AnalysisView analysis(presentation);
  test::RecordingCanvas poles;
  analysis.PolePlot().PaintPicture(poles, 100, 50, 1.0);
  EXPECT_EQ(poles.fontScale, 2.0);

  // The next session's window takes the size up; a size not offered leaves it.
  for (const auto& [kept, restored] : {std::pair{"200", 200}, std::pair{"300", 100}}) {
    store.SetText("plotSize", kept);
    headless::HeadlessWindow nextSession;
    WindowCommands next(nextSession.dlg, nextSession.presentation, face, settings, desktopFiles, Face::Desktop);
    next.RestorePlotSize();
    EXPECT_EQ(nextSession.presentation.plotSize.Percent(), restored) << kept;
  }
}

TEST_P(WindowCommandsTest, TheSpeedOfTheLastSessionIsTakenUp) {
  Run(cmd::FirstSpeed + 4);
  WindowCommands next(dlg, presentation, face, settings, desktopFiles, Face::Desktop);
  dlg.Scheduler().SetSpeed(RunSpeed::Normal);
  next.RestoreSpeed();
  EXPECT_EQ(dlg.Scheduler().Speed(), RunSpeed::Five);
  EXPECT_TRUE(next.Find(cmd::FirstSpeed + 4)->checked);
  EXPECT_FALSE(next.Find(cmd::FirstSpeed + 2)->checked);
}

}  // namespace
}  // namespace ostrel
