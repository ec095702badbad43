#pragma once
// MainWindow: the Qt window of the main form. It builds the controls from the
// dialog template, carries out the Backend operations on them, and delivers the
// controls' events, the timer, the size changes and the window commands to the
// form's logic (COstrelDlg), which it owns.

#include <QDialog>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "mainwindow/ostrel_dlg.hpp"
#include "platform/backend.hpp"
#include "qt/form_widgets.hpp"

class QTimer;

namespace ostrel::qt {

class AnalysisWindow;
class PlotWidget;

// The about item of the window menu: appended to the system menu on Windows; where
// the window manager owns the window menu, F1 and a context menu on the window's
// background offer it.
inline constexpr const char* AboutItemText = "&O Ostrel...";

class MainWindow : public QDialog, public platform::Backend {
  Q_OBJECT

 public:
  explicit MainWindow(QWidget* parent = nullptr);
  ~MainWindow() override;

  COstrelDlg& Dlg() { return *m_dlg; }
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
  void SetEventSink(platform::EventSink* sink) { m_sink = sink; }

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
  platform::MessageResult ShowMessage(std::string_view text, std::string_view caption,
                                      platform::MessageIcon icon,
                                      platform::MessageButtons buttons) override;
  void StartTimer(int timerId, int periodMs) override;
  void StopTimer(int timerId) override;
  bool IsTimerRunning(int timerId) const;
  void InvalidateWindow(bool eraseBackground) override;
  std::optional<platform::Rect> ChildRect(int id) const override;
  void SetChildRect(int id, const platform::Rect& rect) override;
  void BindPlot(int id, platform::PlotClient& plot) override;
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
  void contextMenuEvent(QContextMenuEvent* event) override;
  bool nativeEvent(const QByteArray& eventType, void* message, qintptr* result) override;

 private:
  void CreateControls();
  void ReportSize();
  void UpdateMinimumSize();
  void ShowWindowMenu(const QPoint& globalPos);
  void NotifyDestroy();

  DialogUnits m_units;
  std::map<int, QWidget*> m_controls;
  std::map<int, QTimer*> m_timers;
  std::unique_ptr<COstrelDlg> m_dlg;
  platform::EventSink* m_sink = nullptr;
  bool m_destroyNotified = false;
  bool m_windowMenuExtended = false;
  AnalysisWindow* m_analysisWindow = nullptr;  // a child window, made on first use
};

}  // namespace ostrel::qt
