/*
 * Builds the menus as rows that bind a command id to an action, and carries a command out by
 * building them again and running the row with that id. What a face shows and what Run does thus
 * come from one definition, and recent files, examples and enabled states are those of the moment.
 * The constructor also hooks the plots, recorder, form and run buttons, whose notices reach this
 * object through a weak pointer.
 */
#include "mainwindow/window_commands.hpp"

#include <algorithm>
#include <utility>

#include "form/ids.hpp"
#include "mainwindow/plot_panel.hpp"
#include "plot/plot_menu.hpp"
#include "text/guide.hpp"
#include "text/translate.hpp"

namespace ostrel {
namespace {

// The guide's menu item, and its window's title without the '&'.
constexpr std::string_view kGuideTitle = OSTREL_TR("&Przewodnik");

// Goes depth first, so a submenu's own id comes before those inside it. The search covers what ids
// already holds, so a second table can be added to the same list: Analysis and About stand in both
// menus and are listed once.
void Collect(const std::vector<CommandItem>& items, std::vector<int>& ids) {
  for (const CommandItem& item : items) {
    if (item.IsSeparator()) continue;
    if (std::find(ids.begin(), ids.end(), item.command) == ids.end()) ids.push_back(item.command);
    Collect(item.items, ids);
  }
}

}  // namespace

WindowCommands::WindowCommands(COstrelDlg& dlg, ui::Presentation& presentation, WindowFace& face,
                               UserSettings& settings, FileStore& files, Face faceKind)
    : m_dlg(dlg),
      m_language(presentation.language),
      m_face(face),
      m_files(files),
      m_faceKind(faceKind),
      m_preferences(dlg, presentation, face, settings) {
  // The plots' picture commands come here while these commands live; the newest
  // commands of a window take them over.
  for (int id : PlotPanel::PlotIds) {
    // The handler holds a weak pointer to m_self instead of this, since the plot may keep it
    // longer than these commands live. m_self is the last member declared and so the first
    // destroyed: from then on lock() gives null and the command is dropped, before m_pictures
    // goes.
    m_dlg.Plots().Plot(id).SetPictureHandler(
        [self = std::weak_ptr<WindowCommands*>(m_self), id](int command) {
          const std::shared_ptr<WindowCommands*> commands = self.lock();
          if (!commands) return;
          // Whatever is not CopyPicture is treated as saving, so a new picture command needs a
          // branch of its own here.
          if (command == plotcmd::CopyPicture)
            (*commands)->m_pictures.CopyPlot(id);
          else
            (*commands)->m_pictures.SavePlot(id);
        });
  }
  m_dlg.Recorder().SetChangedListener([self = std::weak_ptr<WindowCommands*>(m_self)] {
    if (const std::shared_ptr<WindowCommands*> commands = self.lock()) (*commands)->m_runList.OnRunsChanged();
  });
  // A field edited marks the setup opened as changed.
  m_dlg.SetFormEditedListener([self = std::weak_ptr<WindowCommands*>(m_self)] {
    if (const std::shared_ptr<WindowCommands*> commands = self.lock()) (*commands)->m_document.Edited();
  });
  // The items of Symulacja are enabled as the run's buttons are.
  m_dlg.Run().SetButtonsListener([self = std::weak_ptr<WindowCommands*>(m_self)] {
    if (const std::shared_ptr<WindowCommands*> commands = self.lock()) (*commands)->m_face.CommandsChanged();
  });
}

SaveBoxTexts SaveBoxWords(const Language& language) {
  // The order is that of the SaveBoxTexts fields: title, name, type, save, cancel. All are
  // strings, so a swapped pair would still compile.
  return {language.Translate(OSTREL_TR("Zapisz jako")), language.Translate(OSTREL_TR("Nazwa pliku:")),
          language.Translate(OSTREL_TR("Typ pliku:")), language.Translate(OSTREL_TR("Zapisz")),
          language.Translate(OSTREL_TR("Anuluj"))};
}

// --- the rows ---

std::vector<CommandRow> WindowCommands::BarRows() {
  return {FileMenu(), SimulationMenu(), ViewMenu(), HelpMenu()};
}

// The actions capture this, so the rows must not outlive these commands.
CommandRow WindowCommands::FileMenu() {
  return Menu(
      m_language, cmd::FileMenu, OSTREL_TR("&Plik"),
      {Row(m_language, cmd::Open, OSTREL_TR("&Otwórz parametry…"), "Ctrl+O", [this] { m_document.Open(); }),
       Row(m_language, cmd::Save, OSTREL_TR("&Zapisz parametry…"), "Ctrl+S", [this] { m_document.Save(); }),
       // A link names where the page is hosted, which only the page knows; the
       // desktop opens one pasted.
       Only(Page, Row(m_language, cmd::CopyLink, OSTREL_TR("Kopiuj &link do ustawień"), {}, [this] { m_document.CopyLink(); })),
       Only(Desktop, Row(m_language, cmd::OpenLink, OSTREL_TR("Otwórz &link…"), {}, [this] { m_document.AskForLink(); })),
       Menu(m_language, cmd::RecentMenu, OSTREL_TR("Os&tatnie"), RecentRows()),
       Menu(m_language, cmd::ExamplesMenu, OSTREL_TR("&Przykłady"), ExampleRows()),
       Separator(),
       Row(m_language, cmd::Export, OSTREL_TR("&Eksportuj wykresy…"), {}, [this] { m_pictures.ExportPlots(); }),
       // The page prints its plots, which is how a page gives PDF; the desktop
       // writes a PDF itself.
       Only(Page, Row(m_language, cmd::Print, OSTREL_TR("&Drukuj…"), "Ctrl+P", [this] { m_pictures.PrintPlots(); })),
       Separator(),
       // As Escape: asked first while the plots hold curves. A page is closed by its
       // browser.
       Only(Desktop, Row(m_language, cmd::Quit, OSTREL_TR("Za&kończ"), "Ctrl+Q",
                         [this] { m_dlg.OnEscape([this] { m_face.CloseWindow(); }); }))});
}

CommandRow WindowCommands::SimulationMenu() {
  // Each item clicks a control of the form, and is enabled as the control is.
  struct SimulationItem {
    int command;
    int control;
    std::string_view text;
    std::string_view shortcut;
  };
  static constexpr SimulationItem kItems[] = {
      {cmd::Start, ids::Start, OSTREL_TR("&Start"), "F5"},
      {cmd::Pause, ids::Pause, OSTREL_TR("&Pauza"), "F6"},
      {cmd::Stop, ids::Stop, OSTREL_TR("S&top"), "Shift+F5"},
      {cmd::ClearPlots, ids::ClearAll, OSTREL_TR("&Wyczyść wykresy"), "Ctrl+L"},
  };
  std::vector<CommandRow> rows;
  for (const SimulationItem& item : kItems) {
    const int control = item.control;
    CommandRow row = Row(m_language, item.command, item.text, std::string(item.shortcut),
                         [this, control] { m_dlg.OnClicked(control); });
    // Answered when the predicate is called, not when the row is built. Run asks too, so an item
    // drawn enabled does nothing once its button has been disabled.
    row.enabled = [this, control] { return ControlEnabled(control); };
    rows.push_back(std::move(row));
  }
  return Menu(m_language, cmd::SimulationMenu, OSTREL_TR("&Symulacja"), std::move(rows));
}

bool WindowCommands::ControlEnabled(int control) const { return m_dlg.Form().Enabled(control); }

CommandRow WindowCommands::ViewMenu() {
  return Menu(m_language, cmd::ViewMenu, OSTREL_TR("&Widok"),
              {Row(m_language, cmd::Analysis, OSTREL_TR("&Analiza regulatora"), "F2", [this] { m_face.ShowAnalysisWindow(); }),
               Row(m_language, cmd::RunList, OSTREL_TR("&Przebiegi"), "F3", [this] { m_face.ShowRunList(true); }),
               Separator(),
               Menu(m_language, cmd::SpeedMenu, OSTREL_TR("&Szybkość"), m_preferences.SpeedRows()),
               Menu(m_language, cmd::PlotSizeMenu, OSTREL_TR("&Rozmiar wykresów"), m_preferences.PlotSizeRows()),
               Menu(m_language, cmd::LanguageMenu, OSTREL_TR("&Język"), m_preferences.LanguageRows())});
}

CommandRow WindowCommands::HelpMenu() {
  return Menu(m_language, cmd::HelpMenu, OSTREL_TR("Pomo&c"),
              {Row(m_language, cmd::Guide, kGuideTitle, "Shift+F1",
                   [this] {
                     // Looked up when the guide is opened; the '&' that marks the menu's mnemonic
                     // is taken off for the window's title.
                     m_face.ShowGuide(WithoutMnemonic(m_language.Translate(kGuideTitle)), guide::Html(m_language.Code()));
                   }),
               Separator(),
               Row(m_language, cmd::About, OSTREL_TR("&O Ostrel…"), "F1", [this] { m_dlg.OnSysCommand(ids::AboutCommand); })});
}

// Both commands also stand in the menu bar, whose rows Run and Find look through first; a
// different action given to them here would not be reached.
std::vector<CommandRow> WindowCommands::BackgroundRows(bool aboutElsewhere) {
  std::vector<CommandRow> rows{
      Row(m_language, cmd::Analysis, OSTREL_TR("&Analiza regulatora"), "F2", [this] { m_face.ShowAnalysisWindow(); })};
  if (!aboutElsewhere) {
    rows.push_back(Separator());
    // The window menu's own wording, as the system menu of Windows has it.
    rows.push_back(Row(m_language, cmd::About, OSTREL_TR("&O Ostrel..."), {}, [this] { m_dlg.OnSysCommand(ids::AboutCommand); }));
  }
  return rows;
}

std::vector<CommandRow> WindowCommands::RecentRows() {
  // The recent files are the face's own: the desktop's paths, a page's names.
  std::vector<CommandRow> rows;
  const std::vector<std::string> names = m_files.RecentNames();
  for (std::size_t i = 0; i < names.size(); ++i) {
    // Id and action both go by position: the first name gets cmd::FirstRecentFile, a text starting
    // "&1" and OpenRecent(0), so the rows must keep the order of RecentNames.
    rows.push_back(Only(m_faceKind, ListRow(cmd::FirstRecentFile + static_cast<int>(i),
                                            FillTemplate("&%1 %2", {std::to_string(i + 1), LiteralAmpersands(names[i])}),
                                            [this, i] { m_document.OpenRecent(i); })));
  }
  if (rows.empty()) rows.push_back(Placeholder(m_language, cmd::NoRecentFile, OSTREL_TR("(brak)")));
  return rows;
}

std::vector<CommandRow> WindowCommands::ExampleRows() {
  std::vector<CommandRow> rows;
  for (std::size_t i = 0; i < m_examples.size(); ++i) {
    // The action keeps the index, so it reads m_examples as it stands when run; a reference to the
    // example would dangle once SetExamples replaced the list.
    CommandRow row = ListRow(cmd::FirstExample + static_cast<int>(i), LiteralAmpersands(ExampleTitle(m_examples[i], m_language)),
                             [this, i] { m_document.OpenExample(m_examples[i]); });
    row.toolTip = ExampleTip(m_examples[i], m_language);
    rows.push_back(std::move(row));
  }
  if (rows.empty()) rows.push_back(Placeholder(m_language, cmd::NoExample, OSTREL_TR("(brak przykładów)")));
  return rows;
}

// --- the tables ---

std::vector<CommandItem> WindowCommands::MenuBar() { return ItemsOf(BarRows()); }

std::vector<CommandItem> WindowCommands::BackgroundMenu(bool aboutElsewhere) {
  return ItemsOf(BackgroundRows(aboutElsewhere));
}

std::optional<CommandItem> WindowCommands::Find(int command) {
  // The tables are temporaries of this loop and row points into one, so the item is made before
  // the loop is left.
  for (const std::vector<CommandRow>& rows : {BarRows(), BackgroundRows(false)})
    if (const CommandRow* row = FindRow(rows, command)) return ItemOf(*row);
  return std::nullopt;
}

std::vector<int> WindowCommands::AllCommands() {
  std::vector<int> ids;
  Collect(MenuBar(), ids);
  Collect(BackgroundMenu(false), ids);
  return ids;
}

// The tables are built for this call, so list positions and enabled states are current, and the
// row whose action is running stays alive even if that action changes the examples or the recent
// files.
void WindowCommands::Run(int command) {
  for (const std::vector<CommandRow>& rows : {BarRows(), BackgroundRows(false)}) {
    const CommandRow* row = FindRow(rows, command);
    if (!row) continue;
    // A row without a predicate counts as enabled; one without an action does nothing.
    if (row->action && (row->faces & m_faceKind) != 0 && (!row->enabled || row->enabled())) row->action();
    // The first row found settles it, even when refused: the second table is not tried.
    return;
  }
}

void WindowCommands::SetExamples(std::vector<Example> examples) {
  // Example ids run up from cmd::FirstExample by position, so the list is cut to MaxExamples, from
  // its end, before it is stored.
  if (examples.size() > static_cast<std::size_t>(cmd::MaxExamples))
    examples.resize(static_cast<std::size_t>(cmd::MaxExamples));
  m_examples = std::move(examples);
  // Told last, so a face that asks for the tables at once gets the new list.
  m_face.CommandsChanged();
}

void WindowCommands::FollowGuideLink(std::string_view href) {
  const std::optional<std::string_view> name = guide::ExampleOfLink(href);
  if (!name) return;
  // Only the examples held here are looked through, so the name of one cut off by SetExamples
  // opens nothing.
  for (const Example& example : m_examples)
    if (ExampleStem(example) == *name) m_document.OpenExample(example);
}

}  // namespace ostrel
