#pragma once
// The main window's commands as rows, and the one place that carries them out.
//
// The menu bar (Plik, Symulacja, Widok, Pomoc) and the window's background menu are
// built from rows (mainwindow/command_rows.hpp): each binds a command's id, its text
// in the language in use (a '&' before the mnemonic), shortcut, tool tip and the
// faces it exists in to its action and its enabled and checked predicates. The lists
// inside them (recent files, examples, speeds, sizes, languages) are filled from
// what the program knows. A face renders the tables, gives a chosen item's id to
// Run, and asks for the tables again when told they changed.
//
// What is not a command lives beside them: the setup the form holds
// (SetupDocument), pictures of the plots (PictureExport), the choices kept for the
// next session (Preferences), the run list's window (RunListCommands). Where the
// faces differ, they give different services (a FileStore, a WindowFace), never a
// different command.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "mainwindow/command_ids.hpp"
#include "mainwindow/command_rows.hpp"
#include "mainwindow/examples.hpp"
#include "mainwindow/file_store.hpp"
#include "mainwindow/ostrel_dlg.hpp"
#include "mainwindow/picture_export.hpp"
#include "mainwindow/preferences.hpp"
#include "mainwindow/run_list_commands.hpp"
#include "mainwindow/setup_document.hpp"
#include "mainwindow/user_settings.hpp"
#include "mainwindow/window_face.hpp"
#include "ui/window_place.hpp"

namespace ostrel {

// The guide's window at its first opening, title bar included, before it is fitted
// to the screen (ui::PlaceBesideMain).
inline constexpr ui::Size GuideWindowSize{760, 860};

// The words of the save box a face draws itself (the page's, where there is no
// platform dialog), in the language given.
struct SaveBoxTexts {
  std::string title, name, type, save, cancel;
};
SaveBoxTexts SaveBoxWords(const Language& language);

class WindowCommands {
 public:
  // The commands of one face of the window, over the program's presentation (the
  // window's own), the settings it keeps and the files it has.
  WindowCommands(COstrelDlg& dlg, ui::Presentation& presentation, WindowFace& face,
                 UserSettings& settings, FileStore& files, Face faceKind);
  WindowCommands(const WindowCommands&) = delete;
  WindowCommands& operator=(const WindowCommands&) = delete;

  // The tables are the rows as they stand when asked for: built afresh each time,
  // with actions on these commands (hence not const).
  //
  // The menu bar's menus, each a submenu item with its title, in order.
  std::vector<CommandItem> MenuBar();
  // The menu of the window's background. Where the about item lives elsewhere (the
  // system menu of Windows), it is left out.
  std::vector<CommandItem> BackgroundMenu(bool aboutElsewhere);
  // The item of a command or submenu anywhere in the tables, as it stands now.
  std::optional<CommandItem> Find(int command);
  // Every command id of the menu bar and the background menu (submenus and
  // placeholders included), each once.
  std::vector<int> AllCommands();

  // Carries a command out; an id that is no command of this face, or is disabled,
  // does nothing.
  void Run(int command);

  // The examples the Przykłady menu offers, in order (at most cmd::MaxExamples).
  void SetExamples(std::vector<Example> examples);
  const std::vector<Example>& Examples() const { return m_examples; }
  // A link of the guide: "example:NAME" opens the example of that file name
  // (without ".ostrel"), as Przykłady does; any other does nothing.
  void FollowGuideLink(std::string_view href);

  // The setup the form holds: what the window shows of it, a file dropped on the
  // window, a link the page was opened with.
  SetupShown Setup() const { return m_document.Shown(); }
  void OpenGivenFile(const ChosenFile& file) { m_document.OpenGiven(file); }
  bool OpenSetupLink(std::string_view link) { return m_document.OpenLink(link); }

  // What the run list's window shows and does.
  RunListCommands& RunList() { return m_runList; }

  // Takes up the speed and the plots' size the last session chose.
  void RestoreSpeed() { m_preferences.RestoreSpeed(); }
  void RestorePlotSize() { m_preferences.RestorePlotSize(); }

 private:
  // The rows of the menu bar and of the background menu.
  std::vector<CommandRow> BarRows();
  std::vector<CommandRow> BackgroundRows(bool aboutElsewhere);
  CommandRow FileMenu();
  CommandRow SimulationMenu();
  CommandRow ViewMenu();
  CommandRow HelpMenu();
  std::vector<CommandRow> RecentRows();
  std::vector<CommandRow> ExampleRows();
  // Whether a control of the form is enabled now: the Symulacja items follow their
  // buttons.
  bool ControlEnabled(int control) const;

  COstrelDlg& m_dlg;
  Language m_language;  // the presentation's
  WindowFace& m_face;
  FileStore& m_files;
  Face m_faceKind;
  std::vector<Example> m_examples;
  SetupDocument m_document{m_dlg, m_face, m_files, m_language};
  PictureExport m_pictures{m_dlg, m_face, m_files, m_faceKind, m_language};
  Preferences m_preferences;
  RunListCommands m_runList{m_dlg, m_face, m_files, m_language,
                            [this](std::string name) { m_document.Name(std::move(name)); }};
  // What the plots' picture commands and the form's notices reach these commands
  // by, gone with them.
  std::shared_ptr<WindowCommands*> m_self = std::make_shared<WindowCommands*>(this);
};

}  // namespace ostrel
