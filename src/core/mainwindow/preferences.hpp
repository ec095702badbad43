#pragma once
// What the user chooses under Widok and the program keeps for the next session:
// the run's speed, the plots' size, the language. Each choice is a row of its menu,
// checked where it is the one in use.

#include <string>
#include <string_view>
#include <vector>

#include "mainwindow/command_rows.hpp"
#include "mainwindow/ostrel_dlg.hpp"
#include "mainwindow/user_settings.hpp"
#include "mainwindow/window_face.hpp"
#include "ui/presentation.hpp"

namespace ostrel {

class Preferences {
 public:
  // The plots' size chosen is the presentation's.
  Preferences(COstrelDlg& dlg, ui::Presentation& presentation, WindowFace& face, UserSettings& settings)
      : m_dlg(dlg), m_presentation(presentation), m_face(face), m_settings(settings) {}
  Preferences(const Preferences&) = delete;
  Preferences& operator=(const Preferences&) = delete;

  // The rows of Szybkość, Rozmiar wykresów and Język.
  std::vector<CommandRow> SpeedRows();
  std::vector<CommandRow> PlotSizeRows();
  std::vector<CommandRow> LanguageRows();

  // Takes up the speed and the plots' size the last session chose.
  void RestoreSpeed();
  void RestorePlotSize();

  void ChooseSpeed(RunSpeed speed);
  // Every plot of every window is drawn again at the size chosen.
  void ChoosePlotSize(int percent);
  // Kept for the next start, when the program's texts change.
  void ChooseLanguage(std::string_view code);

 private:
  // The language chosen, else the one in use.
  std::string CheckedLanguage() const;

  COstrelDlg& m_dlg;
  ui::Presentation& m_presentation;
  WindowFace& m_face;
  UserSettings& m_settings;
};

}  // namespace ostrel
