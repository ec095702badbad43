#pragma once
// MainWindow: the Qt window of the main form. It builds the controls from the
// dialog template, carries out the Backend operations on them, and delivers the
// controls' events, the timer, the size changes and the window commands to the
// form's logic (COstrelDlg), which it owns.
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
#include "qt/form_widgets.hpp"
#include "ui/backend.hpp"

class QAction;
class QActionGroup;
class QMenu;
class QMenuBar;
class QTimer;

namespace ostrel::qt {

class AnalysisWindow;
class PlotWidget;

class MainWindow : public QDialog, public ui::Backend {
  Q_OBJECT

 public:
  explicit MainWindow(QWidget* parent = nullptr);
  ~MainWindow() override;

  COstrelDlg& Dlg() { return *m_dlg; }
  // The area below the menu bar that holds the form.
  QWidget* ClientArea() const { return m_client; }
  QMenuBar* MenuBar() const { return m_menuBar; }
  // The menu bar's items by what they do, for the keyboard and the tests.
  enum class Command { Open, Save, Export, Quit, About };
  QAction* CommandAction(Command command) const;
  QMenu* RecentMenu() const { return m_recentMenu; }
  QMenu* ExamplesMenu() const { return m_examplesMenu; }
  QMenu* LanguageMenu() const { return m_languageMenu; }
  QMenu* SpeedMenu() const { return m_speedMenu; }

  // Takes up what the last session left: the window's place (where it fits the
  // screens now) and the run speed. The program calls it once before showing the
  // window.
  void RestoreSession();
  // True when the rectangle lies wholly on the screens' available areas (one
  // screen or several side by side).
  static bool FitsOnScreens(const QRect& place, const QList<QRect>& screens);

  // --- the menu's commands ---
  // Each asks for a file where it needs one and reports a failure in a message box.
  void OpenParametersDialog();
  void SaveParametersDialog();
  void ExportPlotsDialog();
  // Opens a parameter file; a file opened from the list of recent files that is
  // gone is dropped from it. Recent files are remembered unless told otherwise.
  bool OpenParameters(const QString& path, bool remember = true);
  void Quit();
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

  // Opens the window "Analiza regulatora" (F2), or brings it to the front.
  void ShowAnalysisWindow();
  // The analysis window, or nullptr before it was first opened.
  AnalysisWindow* AnalysisWindowIfOpened() const { return m_analysisWindow; }

  // Sends the controls' and the timer's events to another receiver (nullptr: none).
  // The logic receives them unless told otherwise.
  void SetEventSink(ui::EventSink* sink) { m_sink = sink; }

  // --- Backend ---
  std::string GetText(int id) const override;
  void SetText(int id, std::string_view text) override;
  void EnableControl(int id, bool enable) override;
  bool IsControlEnabled(int id) const override;
  void ShowControl(int id, bool show) override;
  bool IsControlVisible(int id) const override;
  bool IsChecked(int id) const override;
  void SetChecked(int id, bool checked) override;
  void AddComboItem(int id, std::string_view text) override;
  void SelectComboItem(int id, int index) override;
  int ComboSelection(int id) const override;
  void SetSpinRange(int id, int low, int high) override;
  void SetSpinPosition(int id, int position) override;
  // A modal box: the answer comes before Ask returns.
  void Ask(const ui::Question& question, ui::Answered answered) override;
  void StartTimer(int timerId, int periodMs) override;
  void StopTimer(int timerId) override;
  bool IsTimerRunning(int timerId) const;
  void InvalidateWindow(bool eraseBackground) override;
  std::optional<ui::Rect> ChildRect(int id) const override;
  void SetChildRect(int id, const ui::Rect& rect) override;
  void BindPlot(int id, ui::PlotClient& plot) override;
  void SetFocus(int id) override;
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
  void CreateControls();
  void CreateMenus();
  void FillRecentMenu();
  void FillExamplesMenu();
  void ChooseLanguage(const QString& language);
  // Runs at the speed from now on, remembers it and checks its item.
  void ChooseSpeed(RunSpeed speed);
  void ReportSize();
  void UpdateMinimumSize();
  void ShowWindowMenu(const QPoint& globalPos);
  void NotifyDestroy();

  DialogUnits m_units;
  QMenuBar* m_menuBar = nullptr;
  QWidget* m_client = nullptr;
  QAction* m_openAction = nullptr;
  QAction* m_saveAction = nullptr;
  QAction* m_exportAction = nullptr;
  QAction* m_quitAction = nullptr;
  QAction* m_aboutAction = nullptr;
  QMenu* m_recentMenu = nullptr;
  QMenu* m_examplesMenu = nullptr;
  QMenu* m_languageMenu = nullptr;
  QMenu* m_speedMenu = nullptr;
  QActionGroup* m_speedGroup = nullptr;
  QActionGroup* m_languageGroup = nullptr;
  // The last parameter file opened or saved: the name the save dialog proposes.
  QString m_lastParameterFile;
  std::map<int, QWidget*> m_controls;
  std::map<int, QTimer*> m_timers;
  std::unique_ptr<COstrelDlg> m_dlg;
  ui::EventSink* m_sink = nullptr;
  bool m_destroyNotified = false;
  bool m_windowMenuExtended = false;
  AnalysisWindow* m_analysisWindow = nullptr;  // a child window, made on first use
};

}  // namespace ostrel::qt
