#pragma once
// MainWindow: the Qt window of the main form. Its controls are a FormView bound
// to the form's model, its menu bar a MenuBarView of the commands' table; the
// desktop's services are DesktopBackend's (for the logic) and DesktopFace's (for
// the commands). The window delivers its size changes and keys to the form's logic
// (COstrelDlg), which it owns, and remembers its place between sessions.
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
#include "qt/desktop_backend.hpp"
#include "qt/desktop_face.hpp"
#include "qt/form_widgets.hpp"
#include "ui/backend.hpp"
#include "ui/presentation.hpp"

class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QTimer;

namespace ostrel::qt {

class FormView;
class MenuBarView;
class PlotWidget;

class MainWindow : public QDialog {
  Q_OBJECT

 public:
  explicit MainWindow(QWidget* parent = nullptr);
  ~MainWindow() override;

  COstrelDlg& Dlg() { return *m_dlg; }
  const COstrelDlg& Dlg() const { return *m_dlg; }
  // What the logic asks of the desktop (boxes, timers, places, the focus), and what
  // the window's commands ask of it (files, pictures, the other windows).
  DesktopBackend& Backend() { return *m_backend; }
  DesktopFace& Face() { return *m_face; }
  // The area below the menu bar that holds the form.
  QWidget* ClientArea() const { return m_client; }
  QMenuBar* MenuBar() const { return m_menuBar; }
  // The menu bar's view of the commands; nullptr while the commands are being made.
  MenuBarView* Menus() { return m_menus; }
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
  // The line under the menu bar naming the open setup; hidden while there is none.
  QLabel* SetupLine() const { return m_setupLine; }

  // Sends the controls' and the timer's events to another receiver (nullptr: none).
  // The logic receives them unless told otherwise.
  void SetEventSink(ui::EventSink* sink);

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
  void ReportSize();
  void UpdateMinimumSize();
  void ShowWindowMenu(const QPoint& globalPos);
  void NotifyDestroy();

  DialogUnits m_units;
  QMenuBar* m_menuBar = nullptr;
  QWidget* m_client = nullptr;
  QLabel* m_setupLine = nullptr;
  FormView* m_formView = nullptr;        // a child of the client area
  DesktopBackend* m_backend = nullptr;   // a child of the window
  // The program's presentation, in the language of the translations installed when
  // the window was made; every plot of its windows is drawn with it.
  ui::Presentation m_presentation;
  std::unique_ptr<DesktopFace> m_face;
  std::unique_ptr<COstrelDlg> m_dlg;
  std::unique_ptr<DesktopFiles> m_files;  // the files the commands open and save, by path
  std::unique_ptr<WindowCommands> m_commands;
  MenuBarView* m_menus = nullptr;        // a child of the menu bar
  bool m_destroyNotified = false;
  bool m_windowMenuExtended = false;
};

}  // namespace ostrel::qt
