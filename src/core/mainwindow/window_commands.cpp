#include "mainwindow/window_commands.hpp"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <utility>

#include "form/dialog_template.hpp"
#include "form/ids.hpp"
#include "io/file_writer.hpp"
#include "io/setup_link.hpp"
#include "io/system_reason.hpp"
#include "mainwindow/plot_panel.hpp"
#include "plot/plot_menu.hpp"
#include "text/catalogue.hpp"
#include "text/escape.hpp"
#include "text/guide.hpp"
#include "text/translate.hpp"
#include "ui/plot_size.hpp"

namespace ostrel {
namespace {

// The speeds of "Szybkość", in RunSpeed's order, with the items' texts; the last
// one's is translated.
struct SpeedItem {
  RunSpeed speed;
  std::string_view text;
};
constexpr SpeedItem kSpeeds[] = {
    {RunSpeed::Quarter, "×0.25"}, {RunSpeed::Half, "×0.5"}, {RunSpeed::Normal, "×1"},
    {RunSpeed::Double, "×2"},     {RunSpeed::Five, "×5"},   {RunSpeed::Ten, "×10"},
    {RunSpeed::Instant, OSTREL_TR("&Natychmiast")},
};
// The items of "Symulacja": each clicks a control of the form.
struct SimulationItem {
  int command;
  int control;
  std::string_view text;
  std::string_view shortcut;
};
constexpr SimulationItem kSimulationItems[] = {
    {cmd::Start, ids::Start, OSTREL_TR("&Start"), "F5"},
    {cmd::Pause, ids::Pause, OSTREL_TR("&Pauza"), "F6"},
    {cmd::Stop, ids::Stop, OSTREL_TR("S&top"), "Shift+F5"},
    {cmd::ClearPlots, ids::ClearAll, OSTREL_TR("&Wyczyść wykresy"), "Ctrl+L"},
};

// The guide's menu item, and its window's title without the '&'.
constexpr std::string_view kGuideTitle = OSTREL_TR("&Przewodnik");

// Each language is named in itself, in KnownLanguages' order.
constexpr std::string_view kLanguageNames[] = {"&Polski", "&English"};
static_assert(std::size(kLanguageNames) == std::size(KnownLanguages));

std::filesystem::path FsPath(std::string_view utf8) {
  return std::filesystem::path(
      std::u8string(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
}

std::string Utf8(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(reinterpret_cast<const char*>(text.data()), text.size());
}

// A path as the system writes it: with backslashes on Windows.
std::string NativePath(std::string path) {
#ifdef _WIN32
  std::replace(path.begin(), path.end(), '/', '\\');
#endif
  return path;
}

CommandItem Command(int command, std::string_view text, std::string shortcut = {}) {
  CommandItem item;
  item.command = command;
  item.text = Translate(text);
  item.shortcut = std::move(shortcut);
  return item;
}

CommandItem Submenu(int command, std::string_view text, std::vector<CommandItem> items) {
  CommandItem item = Command(command, text);
  item.items = std::move(items);
  return item;
}

CommandItem Separator() { return {}; }

std::vector<FileType> ParameterTypes() {
  return {{Translate(OSTREL_TR("Parametry Ostrel (*.ostrel)")),
           std::string(io::ParameterFileExtension)},
          {Translate(OSTREL_TR("Wszystkie pliki (*)")), {}}};
}

std::vector<FileType> ExportTypes() {
  return {{Translate(OSTREL_TR("Obraz PNG (*.png)")), "png"},
          {Translate(OSTREL_TR("Rysunek SVG (*.svg)")), "svg"},
          // The page has no PDF of its own: printing gives it there.
          {Translate(OSTREL_TR("Dokument PDF (*.pdf)")), "pdf", Desktop}};
}

// The kinds of picture of one plot; the second is drawn at scale 2.
std::vector<FileType> PlotPictureTypes() {
  return {{Translate(OSTREL_TR("Obraz PNG (*.png)")), "png"},
          {Translate(OSTREL_TR("Obraz PNG dwa razy większy (*.png)")), "png"},
          {Translate(OSTREL_TR("Rysunek SVG (*.svg)")), "svg"}};
}
constexpr std::size_t kTwicePngType = 1;

std::string Lower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

// The extension of a file name, lower case, without the dot; empty for none.
std::string ExtensionOf(std::string_view name) {
  const std::string ext = Utf8(FsPath(name).extension());
  return ext.empty() ? std::string() : Lower(ext.substr(1));
}

std::optional<pictures::Format> FormatOfExtension(std::string_view extension) {
  if (extension == "png") return pictures::Format::Png;
  if (extension == "svg") return pictures::Format::Svg;
  if (extension == "pdf") return pictures::Format::Pdf;
  return std::nullopt;
}

// The format a picture's file asks for: by its name's extension, else by the type
// chosen; nothing when neither names one.
std::optional<pictures::Format> FormatChosen(const ChosenFile& chosen, const std::vector<FileType>& types) {
  const std::string& target = chosen.path.empty() ? chosen.name : chosen.path;
  if (std::optional<pictures::Format> format = FormatOfExtension(ExtensionOf(target))) return format;
  if (chosen.type < types.size()) return FormatOfExtension(types[chosen.type].extension);
  return std::nullopt;
}

// A text shown in a menu as it is: a '&' in it is one, not a mnemonic's mark.
std::string LiteralAmpersands(std::string_view text) {
  std::string escaped;
  for (char c : text) {
    if (c == '&') escaped += '&';
    escaped += c;
  }
  return escaped;
}

// A file's description in the language in use: the English one, where there is
// one, in English.
const std::string& DescriptionInUse(const io::ParameterSet& set) {
  return SelectedLanguage() == "en" && !set.descriptionEn.empty() ? set.descriptionEn : set.descriptionPl;
}

// A menu text as a title shows it: without the mnemonic's '&', "&&" as one '&'.
std::string WithoutMnemonic(std::string_view text) {
  std::string plain;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '&' && i + 1 < text.size()) ++i;
    plain += text[i];
  }
  return plain;
}

// The first line of a description names the example, else its file's name does;
// the rest says more.
std::string ExampleTitle(const Example& example) {
  const std::string& description = DescriptionInUse(example.parameters);
  const std::string title = description.substr(0, description.find('\n'));
  return title.empty() ? Utf8(FsPath(example.name).stem()) : title;
}

// The title as a menu item's text, and the rest of the description.
void TitleAndTip(const Example& example, std::string& title, std::string& tip) {
  const std::string& description = DescriptionInUse(example.parameters);
  const std::size_t end = description.find('\n');
  tip = end == std::string::npos ? std::string() : description.substr(end + 1);
  title = LiteralAmpersands(ExampleTitle(example));
}

void Collect(const std::vector<CommandItem>& items, std::vector<int>& ids) {
  for (const CommandItem& item : items) {
    if (item.IsSeparator()) continue;
    if (std::find(ids.begin(), ids.end(), item.command) == ids.end()) ids.push_back(item.command);
    Collect(item.items, ids);
  }
}

const CommandItem* FindIn(const std::vector<CommandItem>& items, int command) {
  for (const CommandItem& item : items) {
    if (!item.IsSeparator() && item.command == command) return &item;
    if (const CommandItem* found = FindIn(item.items, command)) return found;
  }
  return nullptr;
}

}  // namespace

std::vector<Example> ExamplesIn(const std::string& folder) {
  std::vector<Example> examples;
  if (folder.empty()) return examples;
  std::error_code error;
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(FsPath(folder), error)) {
    std::error_code kind;
    if (entry.is_regular_file(kind) && entry.path().extension() == ".ostrel")
      files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  for (const std::filesystem::path& file : files) {
    if (examples.size() == static_cast<std::size_t>(cmd::MaxExamples)) break;
    io::ParameterLoad load = io::ReadParameterFile(Utf8(file));
    if (!load.parameters) continue;
    examples.push_back({Utf8(file), Utf8(file.filename()), std::move(*load.parameters)});
  }
  return examples;
}

WindowCommands::WindowCommands(COstrelDlg& dlg, WindowFace& face, UserSettings& settings,
                               Face faceKind)
    : m_dlg(dlg), m_face(face), m_settings(settings), m_faceKind(faceKind) {
  // The plots' picture commands come here while these commands live; the newest
  // commands of a window take them over.
  for (int id : PlotPanel::PlotIds) {
    m_dlg.Plots().Plot(id).SetPictureHandler(
        [self = std::weak_ptr<WindowCommands*>(m_self), id](int command) {
          const std::shared_ptr<WindowCommands*> commands = self.lock();
          if (!commands) return;
          if (command == plotcmd::CopyPicture)
            (*commands)->CopyPlotPicture(id);
          else
            (*commands)->SavePlotPicture(id);
        });
  }
  m_dlg.Recorder().SetChangedListener([self = std::weak_ptr<WindowCommands*>(m_self)] {
    if (const std::shared_ptr<WindowCommands*> commands = self.lock()) (*commands)->m_runList.OnRunsChanged();
  });
  // A field edited marks the setup opened as changed.
  m_dlg.SetFormEditedListener([self = std::weak_ptr<WindowCommands*>(m_self)] {
    const std::shared_ptr<WindowCommands*> commands = self.lock();
    if (!commands) return;
    OpenSetup& setup = (*commands)->m_setup;
    if (setup.name.empty() || setup.edited) return;
    setup.edited = true;
    (*commands)->m_face.ShowSetup((*commands)->Setup());
  });
  // The items of Symulacja are enabled as the run's buttons are.
  m_dlg.Run().SetButtonsListener([self = std::weak_ptr<WindowCommands*>(m_self)] {
    if (const std::shared_ptr<WindowCommands*> commands = self.lock()) (*commands)->m_face.CommandsChanged();
  });
}

SaveBoxTexts SaveBoxWords() {
  return {Translate(OSTREL_TR("Zapisz jako")), Translate(OSTREL_TR("Nazwa pliku:")),
          Translate(OSTREL_TR("Typ pliku:")), Translate(OSTREL_TR("Zapisz")),
          Translate(OSTREL_TR("Anuluj"))};
}

// --- the tables ---

std::vector<CommandItem> WindowCommands::MenuBar() const {
  return {FileMenu(), SimulationMenu(), ViewMenu(), HelpMenu()};
}

CommandItem WindowCommands::FileMenu() const {
  CommandItem quit = Command(cmd::Quit, OSTREL_TR("Za&kończ"), "Ctrl+Q");
  quit.faces = Desktop;  // a page is closed by its browser
  // The page prints its plots, which is how a page gives PDF; the desktop writes a
  // PDF itself.
  CommandItem print = Command(cmd::Print, OSTREL_TR("&Drukuj…"), "Ctrl+P");
  print.faces = Page;
  // A link names where the page is hosted, which only the page knows; the desktop
  // opens one pasted.
  CommandItem copyLink = Command(cmd::CopyLink, OSTREL_TR("Kopiuj &link do ustawień"));
  copyLink.faces = Page;
  CommandItem openLink = Command(cmd::OpenLink, OSTREL_TR("Otwórz &link…"));
  openLink.faces = Desktop;
  return Submenu(cmd::FileMenu, OSTREL_TR("&Plik"),
                 {Command(cmd::Open, OSTREL_TR("&Otwórz parametry…"), "Ctrl+O"),
                  Command(cmd::Save, OSTREL_TR("&Zapisz parametry…"), "Ctrl+S"),
                  copyLink,
                  openLink,
                  Submenu(cmd::RecentMenu, OSTREL_TR("Os&tatnie"), RecentItems()),
                  Submenu(cmd::ExamplesMenu, OSTREL_TR("&Przykłady"), ExampleItems()),
                  Separator(),
                  Command(cmd::Export, OSTREL_TR("&Eksportuj wykresy…")),
                  print,
                  Separator(),
                  quit});
}

CommandItem WindowCommands::SimulationMenu() const {
  std::vector<CommandItem> items;
  for (const SimulationItem& entry : kSimulationItems) {
    CommandItem item = Command(entry.command, entry.text, std::string(entry.shortcut));
    item.enabled = m_dlg.Form().Enabled(entry.control);
    items.push_back(std::move(item));
  }
  return Submenu(cmd::SimulationMenu, OSTREL_TR("&Symulacja"), std::move(items));
}

CommandItem WindowCommands::ViewMenu() const {
  std::vector<CommandItem> speeds;
  const RunSpeed current = m_dlg.Scheduler().Speed();
  for (std::size_t i = 0; i < std::size(kSpeeds); ++i) {
    CommandItem item = Command(cmd::FirstSpeed + static_cast<int>(i), kSpeeds[i].text);
    item.checkable = true;
    item.checked = kSpeeds[i].speed == current;
    speeds.push_back(std::move(item));
  }
  std::vector<CommandItem> languages;
  const std::string checked = CheckedLanguage();
  for (std::size_t i = 0; i < std::size(KnownLanguages); ++i) {
    CommandItem item;
    item.command = cmd::FirstLanguage + static_cast<int>(i);
    item.text = std::string(kLanguageNames[i]);
    item.checkable = true;
    item.checked = KnownLanguages[i] == checked;
    languages.push_back(std::move(item));
  }
  std::vector<CommandItem> sizes;
  for (std::size_t i = 0; i < ui::PlotSizePercents.size(); ++i) {
    const int percent = ui::PlotSizePercents[i];
    CommandItem item;
    item.command = cmd::FirstPlotSize + static_cast<int>(i);
    item.text = std::to_string(percent) + "%";
    item.checkable = true;
    item.checked = percent == ui::PlotSizePercent();
    sizes.push_back(std::move(item));
  }
  return Submenu(cmd::ViewMenu, OSTREL_TR("&Widok"),
                 {Command(cmd::Analysis, OSTREL_TR("&Analiza regulatora"), "F2"),
                  Command(cmd::RunList, OSTREL_TR("&Przebiegi"), "F3"), Separator(),
                  Submenu(cmd::SpeedMenu, OSTREL_TR("&Szybkość"), std::move(speeds)),
                  Submenu(cmd::PlotSizeMenu, OSTREL_TR("&Rozmiar wykresów"), std::move(sizes)),
                  Submenu(cmd::LanguageMenu, OSTREL_TR("&Język"), std::move(languages))});
}

CommandItem WindowCommands::HelpMenu() const {
  return Submenu(cmd::HelpMenu, OSTREL_TR("Pomo&c"),
                 {Command(cmd::Guide, kGuideTitle, "Shift+F1"), Separator(),
                  Command(cmd::About, OSTREL_TR("&O Ostrel…"), "F1")});
}

std::vector<CommandItem> WindowCommands::BackgroundMenu(bool aboutElsewhere) const {
  std::vector<CommandItem> items{Command(cmd::Analysis, OSTREL_TR("&Analiza regulatora"), "F2")};
  if (!aboutElsewhere) {
    items.push_back(Separator());
    // The window menu's own wording, as the system menu of Windows has it.
    items.push_back(Command(cmd::About, OSTREL_TR("&O Ostrel...")));
  }
  return items;
}

std::vector<CommandItem> WindowCommands::RecentItems() const {
  // The desktop lists paths; a page, which has none, the names of the files it keeps.
  std::vector<std::string> shown;
  if (m_faceKind == Page) {
    for (const UserSettings::PageFile& file : m_settings.RecentPageFiles()) shown.push_back(file.name);
  } else {
    for (const std::string& path : m_settings.RecentFiles()) shown.push_back(NativePath(path));
  }
  std::vector<CommandItem> items;
  for (std::size_t i = 0; i < shown.size(); ++i) {
    CommandItem item;
    item.command = cmd::FirstRecentFile + static_cast<int>(i);
    item.text = FillTemplate("&%1 %2", {std::to_string(i + 1), LiteralAmpersands(shown[i])});
    item.faces = m_faceKind;
    items.push_back(std::move(item));
  }
  if (items.empty()) {
    CommandItem none = Command(cmd::NoRecentFile, OSTREL_TR("(brak)"));
    none.enabled = false;
    items.push_back(std::move(none));
  }
  return items;
}

std::vector<CommandItem> WindowCommands::ExampleItems() const {
  std::vector<CommandItem> items;
  for (std::size_t i = 0; i < m_examples.size(); ++i) {
    CommandItem item;
    item.command = cmd::FirstExample + static_cast<int>(i);
    TitleAndTip(m_examples[i], item.text, item.toolTip);
    items.push_back(std::move(item));
  }
  if (items.empty()) {
    CommandItem none = Command(cmd::NoExample, OSTREL_TR("(brak przykładów)"));
    none.enabled = false;
    items.push_back(std::move(none));
  }
  return items;
}

std::string WindowCommands::CheckedLanguage() const {
  const std::string chosen = m_settings.Language();
  return chosen.empty() ? std::string(SelectedLanguage()) : chosen;
}

std::optional<CommandItem> WindowCommands::Find(int command) const {
  if (command == 0) return std::nullopt;
  const std::vector<CommandItem> bar = MenuBar();
  if (const CommandItem* item = FindIn(bar, command)) return *item;
  const std::vector<CommandItem> background = BackgroundMenu(false);
  if (const CommandItem* item = FindIn(background, command)) return *item;
  return std::nullopt;
}

std::vector<int> WindowCommands::AllCommands() const {
  std::vector<int> ids;
  Collect(MenuBar(), ids);
  Collect(BackgroundMenu(false), ids);
  return ids;
}

// --- carrying commands out ---

void WindowCommands::Run(int command) {
  const std::optional<CommandItem> item = Find(command);
  if (!item || !item->enabled || item->IsSubmenu() || !item->ExistsIn(m_faceKind)) return;
  switch (command) {
    case cmd::Open: OpenParameters(); return;
    case cmd::Save: SaveParameters(); return;
    case cmd::Export: ExportPlots(); return;
    case cmd::Print: PrintPlots(); return;
    case cmd::CopyLink: CopySetupLink(); return;
    case cmd::OpenLink: AskForSetupLink(); return;
    // As Escape: asked first while the plots hold curves.
    case cmd::Quit: m_dlg.OnEscape([this] { m_face.CloseWindow(); }); return;
    case cmd::Analysis: m_face.ShowAnalysisWindow(); return;
    case cmd::RunList: m_face.ShowRunList(true); return;
    case cmd::About: m_dlg.OnSysCommand(ids::AboutCommand); return;
    case cmd::Guide:
      m_face.ShowGuide(WithoutMnemonic(Translate(kGuideTitle)), guide::Html(SelectedLanguage()));
      return;
    default: break;
  }
  for (const SimulationItem& entry : kSimulationItems) {
    if (entry.command != command) continue;
    m_dlg.OnClicked(entry.control);
    return;
  }
  if (command >= cmd::FirstSpeed && command < cmd::FirstSpeed + static_cast<int>(std::size(kSpeeds))) {
    ChooseSpeed(kSpeeds[command - cmd::FirstSpeed].speed);
  } else if (command >= cmd::FirstPlotSize &&
             command < cmd::FirstPlotSize + static_cast<int>(ui::PlotSizePercents.size())) {
    ChoosePlotSize(ui::PlotSizePercents[static_cast<std::size_t>(command - cmd::FirstPlotSize)]);
  } else if (command >= cmd::FirstLanguage &&
             command < cmd::FirstLanguage + static_cast<int>(std::size(KnownLanguages))) {
    ChooseLanguage(KnownLanguages[command - cmd::FirstLanguage]);
  } else if (command >= cmd::FirstRecentFile &&
             command < cmd::FirstRecentFile + static_cast<int>(UserSettings::MaxRecentFiles)) {
    OpenRecentFile(static_cast<std::size_t>(command - cmd::FirstRecentFile));
  } else if (command >= cmd::FirstExample && command < cmd::FirstExample + cmd::MaxExamples) {
    OpenExample(static_cast<std::size_t>(command - cmd::FirstExample));
  }
}

void WindowCommands::SetExamples(std::vector<Example> examples) {
  if (examples.size() > static_cast<std::size_t>(cmd::MaxExamples))
    examples.resize(static_cast<std::size_t>(cmd::MaxExamples));
  m_examples = std::move(examples);
  m_face.CommandsChanged();
}

SetupShown WindowCommands::Setup() const {
  SetupShown shown;
  shown.caption = std::string(form::MainForm().caption);
  if (m_setup.name.empty()) return shown;
  shown.caption += " — " + m_setup.name + (m_setup.edited ? " *" : "");
  shown.line = m_setup.description.substr(0, m_setup.description.find('\n'));
  if (!shown.line.empty()) shown.toolTip = m_setup.description;
  return shown;
}

void WindowCommands::SetSetup(std::string name, std::string description) {
  m_setup = {std::move(name), std::move(description), false};
  m_face.ShowSetup(Setup());
}

void WindowCommands::RestoreSpeed() {
  if (const std::optional<RunSpeed> speed = m_settings.Speed()) ChooseSpeed(*speed);
}

void WindowCommands::RestorePlotSize() {
  if (const std::optional<int> percent = m_settings.PlotSize()) ChoosePlotSize(*percent);
}

std::vector<FileType> WindowCommands::TypesOfThisFace(std::vector<FileType> types) const {
  std::erase_if(types, [this](const FileType& type) { return (type.faces & m_faceKind) == 0; });
  return types;
}

void WindowCommands::OpenParameters() {
  // A run in progress refuses before a file is chosen, not after.
  if (!m_dlg.Files().MayOpen()) return;
  FileRequest request;
  request.types = TypesOfThisFace(ParameterTypes());
  request.folder = m_settings.LastFolder(UserSettings::Folder::Parameters);
  request.maxBytes = io::ParameterFileMaxBytes;
  m_face.ChooseFile(request, [this](std::optional<ChosenFile> chosen) {
    if (chosen) OpenChosen(*chosen);
  });
}

void WindowCommands::OpenRecentFile(std::size_t index) {
  if (m_faceKind != Page) {
    const std::vector<std::string> files = m_settings.RecentFiles();
    if (index < files.size()) OpenParameterFile(files[index]);
    return;
  }
  std::vector<UserSettings::PageFile> files = m_settings.RecentPageFiles();
  if (index >= files.size()) return;
  ChosenFile file;
  file.name = std::move(files[index].name);
  file.size = files[index].contents.size();
  file.bytes = std::move(files[index].contents);
  OpenChosen(file);
}

void WindowCommands::RememberPageFile(std::string_view name, std::string_view contents) {
  if (m_settings.AddRecentPageFile(name, contents) == UserSettings::Kept::StoreFull)
    Tell(Translate(OSTREL_TR("Nie można zapamiętać pliku '%1' wśród ostatnich: pamięć przeglądarki "
                             "jest pełna."),
                   {EscapeControls(name)}),
         ui::MessageIcon::Warning);
  m_face.CommandsChanged();
}

void WindowCommands::OpenGivenFile(const ChosenFile& file) {
  if (m_dlg.Files().MayOpen()) OpenChosen(file);
}

void WindowCommands::OpenChosen(const ChosenFile& chosen) {
  if (chosen.path.empty()) {
    // The file came as bytes: none when it is larger than a parameter file may be.
    std::optional<std::string_view> bytes;
    if (chosen.bytes && chosen.size <= io::ParameterFileMaxBytes) bytes = *chosen.bytes;
    io::ParameterLoad load =
        chosen.readError.empty()
            ? io::ParseParameterFile(chosen.name, bytes)
            : io::UnreadableParameterFile(chosen.name, io::BrowserReason(chosen.readError));
    if (OpenLoadNamed(std::move(load), chosen.name)) {
      m_lastParameterName = chosen.name;
      RememberPageFile(chosen.name, *bytes);
    }
    return;
  }
  m_settings.SetLastFolder(UserSettings::Folder::Parameters, Utf8(FsPath(chosen.path).parent_path()));
  OpenParameterFile(chosen.path);
}

bool WindowCommands::OpenParameterFile(const std::string& path, bool remember) {
  // A run in progress refuses before the file is read.
  if (!m_dlg.Files().MayOpen()) return false;
  const bool opened = OpenLoadNamed(io::ReadParameterFile(path), Utf8(FsPath(path).filename()));
  if (opened) {
    if (remember) {
      m_settings.AddRecentFile(Utf8(std::filesystem::absolute(FsPath(path))));
      m_lastParameterName = Utf8(FsPath(path).filename());
      m_face.CommandsChanged();
    }
  } else {
    std::error_code error;
    if (!std::filesystem::exists(FsPath(path), error) && !error) {
      m_settings.RemoveRecentFile(path);
      m_face.CommandsChanged();
    }
  }
  return opened;
}

void WindowCommands::OpenExample(std::size_t index) {
  if (index >= m_examples.size()) return;
  const Example& example = m_examples[index];
  // An example is not a file of one's own: it joins no list of recent files.
  bool opened = false;
  if (!example.path.empty()) {
    opened = OpenParameterFile(example.path, false);
  } else if (m_dlg.Files().MayOpen()) {
    m_dlg.ApplyParameters(example.parameters);
    opened = true;
  }
  // Named by its title, as the menu names it.
  if (opened) SetSetup(ExampleTitle(example), DescriptionInUse(example.parameters));
}

void WindowCommands::CopySetupLink() {
  const std::string link = io::SetupLink(m_face.PageAddress(), m_dlg.CurrentParameters());
  m_face.CopyText(link, [this, link](bool copied) {
    Tell(Translate(copied ? OSTREL_TR("Link do ustawień skopiowano do schowka:\n%1")
                          : OSTREL_TR("Nie można skopiować linku do schowka. Oto on:\n%1"),
                   {link}),
         copied ? ui::MessageIcon::Information : ui::MessageIcon::Warning);
  });
}

void WindowCommands::AskForSetupLink() {
  if (!m_dlg.Files().MayOpen()) return;
  m_face.AskText({Translate(OSTREL_TR("Otwórz link")), Translate(OSTREL_TR("Link do ustawień:"))},
                 [this](std::optional<std::string> link) {
                   if (link) OpenSetupLink(*link);
                 });
}

bool WindowCommands::OpenSetupLink(std::string_view link) {
  if (!m_dlg.Files().MayOpen()) return false;
  return OpenLoadNamed(io::ReadSetupLink(link), std::string(io::SetupLinkName));
}

bool WindowCommands::OpenLoadNamed(io::ParameterLoad load, std::string name) {
  std::string description = load.parameters ? DescriptionInUse(*load.parameters) : std::string();
  if (!m_dlg.Files().OpenLoad(std::move(load))) return false;
  SetSetup(std::move(name), std::move(description));
  return true;
}

void WindowCommands::FollowGuideLink(std::string_view href) {
  const std::optional<std::string_view> name = guide::ExampleOfLink(href);
  if (!name) return;
  for (std::size_t i = 0; i < m_examples.size(); ++i)
    if (Utf8(FsPath(m_examples[i].name).stem()) == *name) OpenExample(i);
}

void WindowCommands::SaveParameters() {
  FileRequest request;
  request.save = true;
  request.types = TypesOfThisFace(ParameterTypes());
  request.folder = m_settings.LastFolder(UserSettings::Folder::Parameters);
  request.suggestedName = m_lastParameterName.empty() ? "Ostrel.ostrel" : m_lastParameterName;
  m_face.ChooseFile(request, [this](std::optional<ChosenFile> chosen) {
    if (chosen) SaveChosen(*chosen);
  });
}

void WindowCommands::SaveChosen(const ChosenFile& chosen) {
  if (chosen.path.empty()) {
    const std::string text = io::FormatParameters(m_dlg.CurrentParameters());
    m_face.Download(chosen.name, text);
    m_lastParameterName = chosen.name;
    SetSetup(chosen.name, m_setup.description);
    RememberPageFile(chosen.name, text);
    return;
  }
  m_settings.SetLastFolder(UserSettings::Folder::Parameters, Utf8(FsPath(chosen.path).parent_path()));
  if (m_dlg.Files().Save(chosen.path)) {
    m_settings.AddRecentFile(Utf8(std::filesystem::absolute(FsPath(chosen.path))));
    m_lastParameterName = Utf8(FsPath(chosen.path).filename());
    // The form is the setup saved, described as it was.
    SetSetup(m_lastParameterName, m_setup.description);
    m_face.CommandsChanged();
  }
}

void WindowCommands::ExportPlots() {
  FileRequest request;
  request.save = true;
  request.types = TypesOfThisFace(ExportTypes());
  request.folder = m_settings.LastFolder(UserSettings::Folder::Pictures);
  request.suggestedName = "Ostrel.png";
  m_face.ChooseFile(request, [this, types = request.types](std::optional<ChosenFile> chosen) {
    if (chosen) ExportChosen(*chosen, types);
  });
}

void WindowCommands::ExportChosen(const ChosenFile& chosen, const std::vector<FileType>& types) {
  std::optional<pictures::Format> format = FormatChosen(chosen, types);
  if (!format || (*format == pictures::Format::Pdf && (m_faceKind & Desktop) == 0))
    format = pictures::Format::Png;

  const std::vector<pictures::PlacedPlot> plots = VisiblePlots();
  const std::string text = m_dlg.Status().PictureText();
  const std::string bytes = *format == pictures::Format::Svg
                                ? pictures::LayoutSvg(plots, text)
                                : m_face.LayoutPicture(plots, text, *format);
  DeliverPicture(chosen, bytes, OSTREL_TR("Nie można zapisać wykresów '%1':\n%2"));
}

std::vector<pictures::PlacedPlot> WindowCommands::VisiblePlots() const {
  std::vector<pictures::PlacedPlot> plots;
  for (int id : PlotPanel::PlotIds) {
    const std::optional<ui::Rect> place = m_dlg.Backend().ChildRect(id);
    if (!place || !m_dlg.Form().Visible(id)) continue;
    plots.push_back({&m_dlg.Plots().Plot(id), *place});
  }
  return plots;
}

void WindowCommands::DeliverPicture(const ChosenFile& chosen, const std::string& bytes,
                                    const char* message) {
  const std::string& target = chosen.path.empty() ? chosen.name : chosen.path;
  if (!chosen.path.empty())
    m_settings.SetLastFolder(UserSettings::Folder::Pictures, Utf8(FsPath(chosen.path).parent_path()));
  io::WriteResult written{true, {}, false};
  if (bytes.empty())
    written = {false, Translate(OSTREL_TR("nie udało się narysować obrazu")), false};
  else if (chosen.path.empty())
    m_face.Download(chosen.name, bytes);
  else
    written = io::WriteWholeFile(chosen.path, bytes);
  if (!written)
    Tell(Translate(message, {EscapeControls(target), written.error}), ui::MessageIcon::Error);
}

void WindowCommands::PrintPlots() {
  m_face.Print(pictures::LayoutSvg(VisiblePlots(), m_dlg.Status().PictureText()));
}

void WindowCommands::CopyPlotPicture(int plotId) {
  const std::optional<ui::Rect> place = m_dlg.Backend().ChildRect(plotId);
  if (!place || place->Width() <= 0 || place->Height() <= 0) return;
  const auto failed = [this](std::string reason) {
    Tell(Translate(OSTREL_TR("Nie można skopiować obrazu do schowka:\n%1"), {reason}),
         ui::MessageIcon::Error);
  };
  std::string png = m_face.PlotPng(m_dlg.Plots().Plot(plotId), place->Width(), place->Height(), 1.0);
  if (png.empty()) {
    failed(Translate(OSTREL_TR("nie udało się narysować obrazu")));
    return;
  }
  m_face.CopyPng(std::move(png), [failed](bool copied) {
    if (!copied) failed(Translate(OSTREL_TR("brak pozwolenia na zapis do schowka")));
  });
}

void WindowCommands::SavePlotPicture(int plotId) {
  FileRequest request;
  request.save = true;
  request.types = PlotPictureTypes();
  request.folder = m_settings.LastFolder(UserSettings::Folder::Pictures);
  request.suggestedName = "Ostrel.png";
  m_face.ChooseFile(request, [this, plotId, types = request.types](std::optional<ChosenFile> chosen) {
    if (chosen) SavePictureChosen(plotId, *chosen, types);
  });
}

void WindowCommands::SavePictureChosen(int plotId, const ChosenFile& chosen,
                                       const std::vector<FileType>& types) {
  std::optional<pictures::Format> format = FormatChosen(chosen, types);
  if (!format || *format == pictures::Format::Pdf) format = pictures::Format::Png;
  // The plot as its window shows it now (the answer may come after a resize).
  const std::optional<ui::Rect> place = m_dlg.Backend().ChildRect(plotId);
  const int width = place ? place->Width() : 0, height = place ? place->Height() : 0;
  ui::PlotClient& plot = m_dlg.Plots().Plot(plotId);
  std::string bytes;
  if (width > 0 && height > 0) {
    if (*format == pictures::Format::Svg) {
      bytes = pictures::PlotSvg(plot, width, height, 1.0);
    } else {
      // Twice the size is drawn at scale 2: pens, marks and the font twice as large.
      const int scale = chosen.type == kTwicePngType ? 2 : 1;
      bytes = m_face.PlotPng(plot, width * scale, height * scale, scale);
    }
  }
  DeliverPicture(chosen, bytes, OSTREL_TR("Nie można zapisać obrazu '%1':\n%2"));
}

void WindowCommands::ChooseSpeed(RunSpeed speed) {
  m_dlg.Scheduler().SetSpeed(speed);
  m_settings.SetSpeed(speed);
  m_face.CommandsChanged();
}

void WindowCommands::ChoosePlotSize(int percent) {
  ui::SetPlotSizePercent(percent);
  m_settings.SetPlotSize(ui::PlotSizePercent());
  m_face.CommandsChanged();
  m_face.RepaintPlots();
}

void WindowCommands::ChooseLanguage(std::string_view code) {
  m_settings.SetLanguage(code);
  m_face.CommandsChanged();
  if (code != SelectedLanguage())
    Tell(Translate(OSTREL_TR("Język zmieni się po ponownym uruchomieniu programu.")),
         ui::MessageIcon::Information);
}

void WindowCommands::Tell(std::string text, ui::MessageIcon icon) {
  m_dlg.Backend().Ask({std::move(text), std::string(AppName), icon, ui::MessageButtons::Ok}, {});
}

}  // namespace ostrel
