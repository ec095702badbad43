#pragma once
// The main window's commands as data, and the one place that carries them out.
//
// The menu bar (Plik, Symulacja, Widok, Pomoc) and the window's background menu are tables of
// items, each with a command id, its text in the language in use (a '&' before the
// mnemonic), its shortcut, check mark, enabled state and the faces it exists in. The
// lists inside them (recent files, examples, speeds, languages) are filled here from
// what the program knows. A face renders the tables, gives a chosen item's id to
// Run, and asks for the tables again when told they changed.
//
// What a command needs of the face beyond ui::Backend (a file chosen, bytes to
// download, a raster picture, another window, closing) is asked through
// WindowFace; a file is chosen asynchronously, as a page must.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "io/parameter_file.hpp"
#include "mainwindow/ostrel_dlg.hpp"
#include "mainwindow/run_list_commands.hpp"
#include "mainwindow/user_settings.hpp"
#include "plot/pictures.hpp"
#include "ui/window_place.hpp"

namespace ostrel {

// The window's command ids, clear of the ids in use elsewhere: the about item of
// the system menu (16) and what it answers (0-31), the plots' scroll bars (100,
// 101), the form's controls (1000-1070) and the plots' commands (32772-32788).
namespace cmd {
// The menus themselves.
inline constexpr int FileMenu = 2000, SimulationMenu = 2050, ViewMenu = 2100, HelpMenu = 2200;
// Plik.
inline constexpr int Open = 2001, Save = 2002, RecentMenu = 2003, ExamplesMenu = 2004,
                     Export = 2005, Quit = 2006, Print = 2007, CopyLink = 2008, OpenLink = 2009;
// Symulacja: the form's run buttons and its "X", each enabled as its control is.
inline constexpr int Start = 2051, Pause = 2052, Stop = 2053, ClearPlots = 2054;
// Widok.
inline constexpr int Analysis = 2101, SpeedMenu = 2102, LanguageMenu = 2103, PlotSizeMenu = 2104,
                     RunList = 2105;
// The speeds, in the order of the menu (RunSpeed's order), and the languages
// (KnownLanguages' order).
inline constexpr int FirstSpeed = 2110, FirstLanguage = 2120;
// The plots' sizes, in the order of ui::PlotSizePercents.
inline constexpr int FirstPlotSize = 2130;
// Pomoc.
inline constexpr int About = 2201, Guide = 2202;
// The recent files, newest first, and the placeholder of an empty list.
inline constexpr int NoRecentFile = 2300, FirstRecentFile = 2301;
// The examples in their order, and the placeholder of an empty list.
inline constexpr int NoExample = 2400, FirstExample = 2401, MaxExamples = 99;
}  // namespace cmd

// The guide's window at its first opening, title bar included, before it is fitted
// to the screen (ui::PlaceBesideMain).
inline constexpr ui::Size GuideWindowSize{760, 860};

// The faces a command exists in, as bits.
enum Face : unsigned { Desktop = 1u, Page = 2u };
inline constexpr unsigned AllFaces = Desktop | Page;

// One row of a menu: a command, a submenu (with its items) or a separator.
struct CommandItem {
  int command = 0;  // 0 for a separator
  std::string text;
  std::string shortcut;  // "Ctrl+O", "F2"; empty for none
  std::string toolTip;
  bool checkable = false;
  bool checked = false;
  bool enabled = true;
  unsigned faces = AllFaces;
  std::vector<CommandItem> items;  // a submenu's items; empty for a command

  bool IsSeparator() const { return command == 0; }
  bool IsSubmenu() const { return !items.empty(); }
  bool ExistsIn(Face face) const { return (faces & face) != 0; }
};

// The kinds of file the window opens and saves, as a file dialog offers them.
struct FileType {
  std::string name;       // "Parametry Ostrel (*.ostrel)"
  std::string extension;  // without the dot; empty for any file
  unsigned faces = AllFaces;
};

struct FileRequest {
  bool save = false;
  std::vector<FileType> types;  // those of the face asked
  std::string folder;           // where to look first; empty for the face's own choice
  std::string suggestedName;    // saving: the name proposed
  std::uint64_t maxBytes = 0;   // opening: a larger file is not read
};

// What the user chose. The desktop gives a path, where the window then reads or
// writes the file itself; the page gives a name with the bytes of a file to open
// (none when the file is larger than the request's maxBytes, or could not be read,
// with the reason), and receives the
// bytes of a file to save as a download.
struct ChosenFile {
  std::string path;
  std::string name;
  std::optional<std::string> bytes;
  std::uint64_t size = 0;  // the page: the file's size as the browser tells it
  std::string readError;   // the page: why the file's bytes could not be read (the
                           // browser's name of the error, "NotFoundError")
  std::size_t type = 0;    // the index of the type chosen in the request
};
// Nothing when the user cancelled. It may be called before ChooseFile returns or
// long after.
using FileChosen = std::function<void(std::optional<ChosenFile>)>;

// What the window shows of the setup the form holds: the window's title, naming
// the setup opened last ("Ostrel Halvik 2006 — NAME", " *" once a field is
// edited), and the line under the menu bar with the first line of its
// description, the whole description its tooltip (both empty where it has none).
struct SetupShown {
  std::string caption;
  std::string line;
  std::string toolTip;
};

// A line of text the user is asked for, in a box of its own.
struct TextRequest {
  std::string title;  // the box's
  std::string label;  // before the field
};
// The text entered, or nothing when the user cancelled. It may be called before
// AskText returns or later.
using TextEntered = std::function<void(std::optional<std::string>)>;

// What the window's commands ask of the face they run in.
class WindowFace {
 public:
  virtual ~WindowFace() = default;
  virtual void ChooseFile(const FileRequest& request, FileChosen chosen) = 0;
  // Hands a saved file to the user (the page downloads it).
  virtual void Download(std::string_view name, std::string_view bytes) = 0;
  // The plots laid out as pictures::LayOut places them, with the text under them,
  // as a PNG or PDF file's bytes; empty when the picture could not be made.
  virtual std::string LayoutPicture(const std::vector<pictures::PlacedPlot>& plots,
                                    std::string_view text, pictures::Format format) = 0;
  // One plot drawn afresh at width x height and scale s, showing what its window
  // shows, as a PNG file's bytes; empty when the picture could not be made.
  virtual std::string PlotPng(ui::PlotClient& plot, int width, int height, double scale) = 0;
  // Puts a PNG picture on the clipboard; copied tells whether it got there. It may
  // be called before CopyPng returns or later, as a page's clipboard answers.
  virtual void CopyPng(std::string png, std::function<void(bool copied)> copied) = 0;
  // Puts a text on the clipboard; copied tells whether it got there, now or later.
  virtual void CopyText(std::string text, std::function<void(bool copied)> copied) = 0;
  // The address the page was opened at; empty for a face that is no page.
  virtual std::string PageAddress() const { return {}; }
  // Asks for a line of text. A face without the commands that ask cancels.
  virtual void AskText(const TextRequest& /*request*/, TextEntered entered) { entered(std::nullopt); }
  // Prints a drawing (an SVG document) on a page of its own: how a page gives PDF.
  // A face without the command ignores it.
  virtual void Print(std::string_view /*svg*/) {}
  // Opens the window "Analiza regulatora", or brings it to the front.
  virtual void ShowAnalysisWindow() = 0;
  // Opens the run list's window "Przebiegi", or brings it to the front; it shows
  // WindowCommands::RunList().Rows() and sends its commands there. Asked for, it
  // takes the keyboard; opened by itself as a run begins, it leaves the keyboard
  // where the user is.
  virtual void ShowRunList(bool asked) = 0;
  // The run list changed: its window, and the analysis window where it shows a
  // chosen run, show it again.
  virtual void RunsChanged() = 0;
  // Closes the main window (the question was asked, where one was due).
  virtual void CloseWindow() = 0;
  // The tables changed: check marks, enabled states or the lists inside them.
  virtual void CommandsChanged() = 0;
  // The plots' size changed: every plot of every window is drawn again.
  virtual void RepaintPlots() = 0;
  // A setup was opened or saved, or the form edited since.
  virtual void ShowSetup(const SetupShown& setup) = 0;
  // Opens the guide's window under the title given, showing the guide's HTML, or
  // brings it to the front. A link the user follows there that is not to one of
  // its anchors goes to WindowCommands::FollowGuideLink.
  virtual void ShowGuide(std::string_view title, std::string_view html) = 0;
};

// The words of the save box a face draws itself (the page's, where there is no
// platform dialog), in the language in use.
struct SaveBoxTexts {
  std::string title, name, type, save, cancel;
};
SaveBoxTexts SaveBoxWords();

// An example parameter file, as shipped with the program.
struct Example {
  std::string path;  // the desktop: where it lies; empty where it came as bytes
  std::string name;  // the file's name
  io::ParameterSet parameters;
};

// The examples in a folder: its *.ostrel files that can be read, by name, at most
// cmd::MaxExamples.
std::vector<Example> ExamplesIn(const std::string& folder);

class WindowCommands {
 public:
  // The commands of one face of the window. The settings keep the speed, the
  // language, the folders and the recent files.
  WindowCommands(COstrelDlg& dlg, WindowFace& face, UserSettings& settings, Face faceKind);
  WindowCommands(const WindowCommands&) = delete;
  WindowCommands& operator=(const WindowCommands&) = delete;

  // The menu bar's menus, each a submenu item with its title, in order.
  std::vector<CommandItem> MenuBar() const;
  // The menu of the window's background. Where the about item lives elsewhere (the
  // system menu of Windows), it is left out.
  std::vector<CommandItem> BackgroundMenu(bool aboutElsewhere) const;
  // The item of a command or submenu anywhere in the tables, as it stands now.
  std::optional<CommandItem> Find(int command) const;
  // Every command id of the menu bar and the background menu (submenus and
  // placeholders included), each once.
  std::vector<int> AllCommands() const;

  // Carries a command out; an id that is no command, or is disabled, does nothing.
  void Run(int command);

  // The examples the Przykłady menu offers, in order (at most cmd::MaxExamples).
  void SetExamples(std::vector<Example> examples);
  const std::vector<Example>& Examples() const { return m_examples; }

  // What the window shows of the setup the form holds.
  SetupShown Setup() const;

  // What the run list's window shows and does.
  RunListCommands& RunList() { return m_runList; }

  // Takes up the speed and the plots' size the last session chose.
  void RestoreSpeed();
  void RestorePlotSize();

  // --- each command, as Run carries it out ---
  void OpenParameters();
  void SaveParameters();
  // Opens a parameter file by its path; a file of the recent list that is gone is
  // dropped from it. Recent files are remembered unless told otherwise.
  bool OpenParameterFile(const std::string& path, bool remember = true);
  // Opens a file the face was given without asking (one dropped on the window).
  void OpenGivenFile(const ChosenFile& file);
  void ExportPlots();
  void PrintPlots();
  // A plot's "Kopiuj obraz" and "Zapisz obraz…", for the plot of that control id.
  void CopyPlotPicture(int plotId);
  void SavePlotPicture(int plotId);
  void ChooseSpeed(RunSpeed speed);
  void ChoosePlotSize(int percent);
  void ChooseLanguage(std::string_view code);
  // Plik → "Kopiuj link do ustawień" (the page's): the link to the setup the form
  // holds, put on the clipboard and shown.
  void CopySetupLink();
  // Plik → "Otwórz link…" (the desktop's): asks for a link, then opens it.
  void AskForSetupLink();
  // Fills the form from the setup a link carries, as opening its file would; says
  // why where the link cannot be used. True when the form was filled.
  bool OpenSetupLink(std::string_view link);
  // A link of the guide: "example:NAME" opens the example of that file name
  // (without ".ostrel"), as Przykłady does; any other does nothing.
  void FollowGuideLink(std::string_view href);

 private:
  CommandItem FileMenu() const;
  CommandItem SimulationMenu() const;
  CommandItem ViewMenu() const;
  CommandItem HelpMenu() const;
  std::vector<CommandItem> RecentItems() const;
  std::vector<CommandItem> ExampleItems() const;
  std::string CheckedLanguage() const;
  std::vector<FileType> TypesOfThisFace(std::vector<FileType> types) const;
  void OpenChosen(const ChosenFile& chosen);
  void SaveChosen(const ChosenFile& chosen);
  void ExportChosen(const ChosenFile& chosen, const std::vector<FileType>& types);
  void SavePictureChosen(int plotId, const ChosenFile& chosen, const std::vector<FileType>& types);
  // The visible plots where they stand, in the client area's coordinates.
  std::vector<pictures::PlacedPlot> VisiblePlots() const;
  // Writes a picture's bytes to the file chosen, or downloads them; says so when
  // they could not be made or written. message has %1 for the name, %2 the reason.
  void DeliverPicture(const ChosenFile& chosen, const std::string& bytes, const char* message);
  void OpenExample(std::size_t index);
  void OpenRecentFile(std::size_t index);
  // Keeps a page's file among the recent ones, and says so when the store is full.
  void RememberPageFile(std::string_view name, std::string_view contents);
  void Tell(std::string text, ui::MessageIcon icon);
  // The form now holds the setup of that name and description, as opened or saved.
  void SetSetup(std::string name, std::string description);
  // Fills the form from a file's reading (or says why it cannot) and names the
  // setup as given; true when the form was filled.
  bool OpenLoadNamed(io::ParameterLoad load, std::string name);

  // The setup opened or saved last, and whether a field was edited since.
  struct OpenSetup {
    std::string name;  // empty before any
    std::string description;
    bool edited = false;
  };

  COstrelDlg& m_dlg;
  WindowFace& m_face;
  UserSettings& m_settings;
  Face m_faceKind;
  std::vector<Example> m_examples;
  // The name of the parameter file opened or saved last: the name a save proposes.
  std::string m_lastParameterName;
  OpenSetup m_setup;
  RunListCommands m_runList{m_dlg, m_face, [this](std::string name) { SetSetup(std::move(name), {}); }};
  // What the plots' picture commands reach these commands by, gone with them.
  std::shared_ptr<WindowCommands*> m_self = std::make_shared<WindowCommands*>(this);
};

}  // namespace ostrel
