#pragma once
// DesktopFace: what the window's commands ask of the desktop: the platform's file
// dialogs, raster pictures, the clipboard, a line of text asked for, the windows
// beside the main window (the analysis, the run list, the guide), the title and
// the setup line, closing.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "mainwindow/window_face.hpp"

namespace ostrel::qt {

class AnalysisWindow;
class GuideWindow;
class MainWindow;
class RunListWindow;

class DesktopFace final : public WindowFace {
 public:
  // The presentation is the window's, which the analysis window is drawn with.
  DesktopFace(MainWindow& window, const ui::Presentation& presentation)
      : m_window(window), m_presentation(presentation) {}

  // The windows beside the main window, or nullptr before each was first opened.
  AnalysisWindow* AnalysisWindowIfOpened() const { return m_analysisWindow; }
  RunListWindow* RunListWindowIfOpened() const { return m_runListWindow; }
  GuideWindow* GuideWindowIfOpened() const { return m_guideWindow; }
  // The analysis window goes before the run engine it looks at.
  void CloseAnalysisWindow();

  // --- WindowFace ---
  // The platform's file dialog, modal: the answer comes before it returns.
  void ChooseFile(const FileRequest& request, FileChosen chosen) override;
  void Download(std::string_view name, std::string_view bytes) override;
  std::string LayoutPicture(const std::vector<pictures::PlacedPlot>& plots, std::string_view text,
                            pictures::Format format) override;
  std::string PlotPng(ui::PlotClient& plot, int width, int height, double scale) override;
  // The desktop's clipboard takes a picture at once.
  void CopyPng(std::string png, std::function<void(bool copied)> copied) override;
  void CopyText(std::string text, std::function<void(bool copied)> copied) override;
  void AskText(const TextRequest& request, TextEntered entered) override;
  // Opens the window "Analiza regulatora" (F2), or brings it to the front.
  void ShowAnalysisWindow() override;
  // Opens the window "Przebiegi" (F3), or brings it to the front.
  void ShowRunList(bool asked) override;
  void RunsChanged() override;
  void CloseWindow() override;
  void CommandsChanged() override;
  // Every plot widget of the program, in any window.
  void RepaintPlots() override;
  void ShowSetup(const SetupShown& shown) override;
  void ShowGuide(std::string_view title, std::string_view html) override;

 private:
  MainWindow& m_window;
  const ui::Presentation& m_presentation;
  AnalysisWindow* m_analysisWindow = nullptr;  // children of the main window, made on first use
  GuideWindow* m_guideWindow = nullptr;
  RunListWindow* m_runListWindow = nullptr;
};

}  // namespace ostrel::qt
