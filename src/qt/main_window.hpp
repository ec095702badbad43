#pragma once
// MainWindow: the Qt window of the main form. Its controls are a FormView bound
// to the form's model; the window carries out the Backend's services (boxes,
// timers, places, the focus) and delivers the timer, the size changes and the
// window commands to the form's logic (COstrelDlg), which it owns.
//
// The form lies in a client area below the menu bar: its controls, the plots and
// all their arithmetic use the client area's coordinates, as if the menu bar
// were not there.

#include <QDialog>
#include <QString>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "mainwindow/ostrel_dlg.hpp"
#include "mainwindow/window_commands.hpp"
#include "qt/form_widgets.hpp"
#include "ui/backend.hpp"

class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QTimer;

namespace ostrel::qt {

class AnalysisWindow;
class FormView;
class GuideWindow;
class RunListWindow;
class PlotWidget;

class MainWindow : public QDialog, public ui::Backend, public WindowFace {
  Q_OBJECT

 public:
  explicit MainWindow(QWidget* parent = nullptr);
  ~MainWindow() override;

  COstrelDlg& Dlg() { return *m_dlg; }
  const COstrelDlg& Dlg() const { return *m_dlg; }
  // The area below the menu bar that holds the form.
  QWidget* ClientArea() const { return m_client; }
  QMenuBar* MenuBar() const { return m_menuBar; }
  // The action of a command of the menu bar (cmd::), and a menu or submenu by its
  // id; nullptr for none.
  QAction* CommandAction(int command) const;
  QMenu* Submenu(int command) const;
  QMenu* RecentMenu() const { return Submenu(cmd::RecentMenu); }
  QMenu* ExamplesMenu() const { return Submenu(cmd::ExamplesMenu); }
  QMenu* LanguageMenu() const { return Submenu(cmd::LanguageMenu); }
  QMenu* SpeedMenu() const { return Submenu(cmd::SpeedMenu); }
  WindowCommands& Commands() { return *m_commands; }

  // Takes up what the last session left: the window's place (where it fits the
  // screens now) and the run speed. The program calls it once before showing the
  // window.
  void RestoreSession();
  // True when the rectangle lies wholly on the screens' available areas (one
  // screen or several side by side).
  static bool FitsOnScreens(const QRect& place, const QList<QRect>& screens);

  // The folder of the shipped examples: where the program is installed
  // (<prefix>/share/ostrel/examples beside <prefix>/bin), else the source tree
  // the program was built from; empty when neither holds any.
  static QString ExamplesDirectory();
  static QString ExamplesDirectoryFor(const QString& programFolder);
  // The widget of a control, or nullptr.
  QWidget* Control(int id) const;
  PlotWidget* PlotControl(int id) const;
  UpDownControl* AmplitudeSpin() const;
  const DialogUnits& Units() const { return m_units; }

  // --- WindowFace ---
  // The platform's file dialog, modal: the answer comes before it returns.
  void ChooseFile(const FileRequest& request, FileChosen chosen) override;
  void Download(std::string_view name, std::string_view bytes) override;
  std::string LayoutPicture(const std::vector<pictures::PlacedPlot>& plots, std::string_view text,
                            pictures::Format format) override;
  std::string PlotPng(ui::PlotClient& plot, int width, int height, double scale) override;
  // The desktop's clipboard takes a picture at once.
  void CopyPng(std::string png, std::function<void(bool copied)> copied) override;
  // Every plot widget of the program, in any window.
  void RepaintPlots() override;
  void ShowSetup(const SetupShown& shown) override;
  void CopyText(std::string text, std::function<void(bool copied)> copied) override;
  void AskText(const TextRequest& request, TextEntered entered) override;
  void ShowGuide(std::string_view title, std::string_view html) override;
  // The guide's window, or nullptr before it was first opened.
  GuideWindow* GuideWindowIfOpened() const { return m_guideWindow; }
  // The line under the menu bar naming the open setup; hidden while there is none.
  QLabel* SetupLine() const { return m_setupLine; }
  // Opens the window "Analiza regulatora" (F2), or brings it to the front.
  void ShowAnalysisWindow() override;
  void CloseWindow() override;
  void CommandsChanged() override;
  // The analysis window, or nullptr before it was first opened.
  AnalysisWindow* AnalysisWindowIfOpened() const { return m_analysisWindow; }
  // Opens the window "Przebiegi" (F3), or brings it to the front.
  void ShowRunList(bool asked) override;
  void RunsChanged() override;
  // The run list's window, or nullptr before it was first opened.
  RunListWindow* RunListWindowIfOpened() const { return m_runListWindow; }

  // Sends the controls' and the timer's events to another receiver (nullptr: none).
  // The logic receives them unless told otherwise.
  void SetEventSink(ui::EventSink* sink);

  // --- Backend ---
  // Qt 6.4 has no announcements for screen readers: the status line and the boxes
  // say the same where one reads them.
  void Announce(std::string_view) override {}
  // A modal box: the answer comes before Ask returns.
  void Ask(const ui::Question& question, ui::Answered answered) override;
  void StartTimer(int timerId, int periodMs) override;
  void StopTimer(int timerId) override;
  bool IsTimerRunning(int timerId) const;
  void InvalidateWindow(bool eraseBackground) override;
  std::optional<ui::Rect> ChildRect(int id) const override;
  void SetChildRect(int id, const ui::Rect& rect) override;
  void BindPlot(int id, ui::PlotClient& plot) override;
  int FocusedControl() const override;
  void ShowAboutBox() override;

 public slots:
  void done(int result) override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  bool nativeEvent(const QByteArray& eventType, void* message, qintptr* result) override;

 private:
  void CreateMenus();
  // Adds the table's items to a menu, submenus with their own.
  void AddMenuItems(QMenu* menu, const std::vector<CommandItem>& items);
  // Fills a submenu afresh from its table (the recent files, the examples).
  void RefillMenu(int command);
  // Check marks and enabled states of the actions, from the tables.
  void UpdateActions(const std::vector<CommandItem>& items);
  void ReportSize();
  void UpdateMinimumSize();
  void ShowWindowMenu(const QPoint& globalPos);
  void NotifyDestroy();

  DialogUnits m_units;
  QMenuBar* m_menuBar = nullptr;
  QWidget* m_client = nullptr;
  QLabel* m_setupLine = nullptr;
  // The menus and the commands' actions, by command id.
  std::map<int, QMenu*> m_menus;
  std::map<int, QAction*> m_actions;
  FormView* m_formView = nullptr;  // a child of the client area
  std::map<int, QTimer*> m_timers;
  std::unique_ptr<COstrelDlg> m_dlg;
  std::unique_ptr<DesktopFiles> m_files;  // the files the commands open and save, by path
  std::unique_ptr<WindowCommands> m_commands;
  ui::EventSink* m_sink = nullptr;
  bool m_destroyNotified = false;
  bool m_windowMenuExtended = false;
  AnalysisWindow* m_analysisWindow = nullptr;  // a child window, made on first use
  GuideWindow* m_guideWindow = nullptr;        // the same
  RunListWindow* m_runListWindow = nullptr;    // the same
};

}  // namespace ostrel::qt
