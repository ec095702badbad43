#pragma once
// DesktopBackend: what the main window's logic asks of the desktop beyond its form:
// modal boxes, timers, repainting, the controls' places, the plots' windows, the
// keyboard focus and the about box, carried out on the main window's widgets.

#include <QObject>

#include <map>
#include <optional>
#include <string_view>

#include "ui/backend.hpp"

class QTimer;
class QWidget;

namespace ostrel::qt {

class FormView;

class DesktopBackend final : public QObject, public ui::Backend {
  Q_OBJECT

 public:
  // window: the main window, which owns the boxes and the timers; controls: its
  // form's widgets.
  // Its boxes' buttons are in the language given.
  DesktopBackend(QWidget& window, const FormView& controls, const Language& language);
  ~DesktopBackend() override;

  // Where the timers' expiries go (nullptr: nowhere).
  void SetSink(ui::EventSink* sink) { m_sink = sink; }
  bool IsTimerRunning(int timerId) const;
  // Stops every timer: the window is going.
  void StopTimers();

  // --- ui::Backend ---
  // Qt 6.4 has no announcements for screen readers: the status line and the boxes
  // say the same where one reads them.
  void Announce(std::string_view) override {}
  // A modal box: the answer comes before Ask returns.
  void Ask(const ui::Question& question, ui::Answered answered) override;
  void StartTimer(int timerId, int periodMs) override;
  void StopTimer(int timerId) override;
  void InvalidateWindow(bool eraseBackground) override;
  std::optional<ui::Rect> ChildRect(int id) const override;
  void SetChildRect(int id, const ui::Rect& rect) override;
  void BindPlot(int id, ui::PlotClient& plot) override;
  int FocusedControl() const override;
  void ShowAboutBox() override;

 private:
  QWidget& m_window;
  const FormView& m_controls;
  Language m_language;
  std::map<int, QTimer*> m_timers;
  ui::EventSink* m_sink = nullptr;
};

}  // namespace ostrel::qt
