#pragma once
// What the run list's window does: choosing, showing and hiding runs, removing a
// row, bringing a run's setup back into the form, saving the list as CSV; and the
// window opening by itself the first time the list holds a second run.

#include <functional>
#include <string>
#include <vector>

#include "mainwindow/ostrel_dlg.hpp"
#include "runlist/run_table.hpp"
#include "ui/window_place.hpp"

namespace ostrel {

class FileStore;
class WindowFace;
struct ChosenFile;

// The run list's window at its first opening, title bar included, before it is
// fitted to the screen (ui::PlaceBesideMain).
inline constexpr ui::Size RunListWindowSize{980, 320};

// The window's title and its buttons' texts.
struct RunListTexts {
  std::string title, restore, remove, exportList, close;
  std::vector<std::string> columns;
};

// Which of the window's buttons may be pressed: "Przywróć ustawienia" and "Usuń"
// for a run chosen that is not going, "Eksportuj przebiegi…" while the list holds
// a run.
struct RunListButtons {
  bool restore = false;
  bool remove = false;
  bool exportList = false;
};

class RunListCommands {
 public:
  // named: the form now holds a run's setup, under that name. The list's texts are
  // in the language given.
  RunListCommands(COstrelDlg& dlg, WindowFace& face, FileStore& files, const Language& language,
                  std::function<void(std::string name)> named);
  RunListCommands(const RunListCommands&) = delete;
  RunListCommands& operator=(const RunListCommands&) = delete;

  // The window's words, in the list's language.
  RunListTexts Words() const;
  std::vector<RunRow> Rows() const { return RunRows(m_dlg.Runs(), m_language); }
  RunListButtons Buttons() const;

  // The row chosen in the window (0: none): highlighted in the plots, shown by the
  // analysis window, saved by a plot's "Zapisz".
  void Choose(int number) { m_dlg.Runs().Choose(number); }
  void SetShown(int number, bool shown) { m_dlg.Runs().SetShown(number, shown); }
  void Remove(int number) { m_dlg.Recorder().Remove(number); }
  // "Przywróć ustawienia": the run's setup in the form, as opening its file would
  // put it; refused, with the message, while a run goes.
  void Restore(int number);
  // "Eksportuj przebiegi…": the list as CSV, in a file the user chooses.
  void Export();

  // The run list changed: the face shows it again, and the window opens the first
  // time the list holds two runs.
  void OnRunsChanged();

 private:
  void ExportChosen(const ChosenFile& chosen);

  COstrelDlg& m_dlg;
  WindowFace& m_face;
  FileStore& m_files;
  Language m_language;
  std::function<void(std::string)> m_named;
  bool m_openedItself = false;
};

}  // namespace ostrel
