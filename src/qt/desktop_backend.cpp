/*
 * Turns the window logic's requests into Qt calls on the main window and its form. Controls are
 * looked up by id through FormView, and for an id without a widget the placing and plot calls do
 * nothing. Timers are made on first use, kept in m_timers for reuse, and report to the sink if one
 * is set.
 */
#include "qt/desktop_backend.hpp"

#include <QTimer>
#include <QWidget>

#include "qt/about_dialog.hpp"
#include "qt/form_view.hpp"
#include "qt/message_box.hpp"
#include "qt/plot_widget.hpp"
#include "qt/ui_text.hpp"

namespace ostrel::qt {

DesktopBackend::DesktopBackend(QWidget& window, const FormView& controls, const Language& language)
    : QObject(&window), m_window(window), m_controls(controls), m_language(language) {}

// The timers are child objects, deleted in the QObject base destructor after the members are gone,
// so they are stopped while m_sink and the map still exist.
DesktopBackend::~DesktopBackend() { StopTimers(); }

void DesktopBackend::StopTimers() {
  for (auto& [id, timer] : m_timers) timer->stop();
}

void DesktopBackend::Ask(const ui::Question& question, ui::Answered answered) {
  const ui::MessageResult answer =
      ShowMessageBox(&m_window, question.text, question.caption, question.icon, question.buttons, m_language);
  if (answered) answered(answer);
}

void DesktopBackend::StartTimer(int timerId, int periodMs) {
  // The subscript adds a null entry for a new id, and the reference puts the timer made below into
  // the map.
  QTimer*& timer = m_timers[timerId];
  if (!timer) {
    timer = new QTimer(this);
    timer->setTimerType(Qt::PreciseTimer);
    // The sink is read at each expiry, so SetSink also takes effect for timers already running.
    connect(timer, &QTimer::timeout, this, [this, timerId] { if (m_sink) m_sink->OnTimer(timerId); });
  }
  timer->start(periodMs);  // restarts a running timer
}

void DesktopBackend::StopTimer(int timerId) {
  const auto it = m_timers.find(timerId);
  if (it != m_timers.end()) it->second->stop();
}

bool DesktopBackend::IsTimerRunning(int timerId) const {
  const auto it = m_timers.find(timerId);
  return it != m_timers.end() && it->second->isActive();
}

void DesktopBackend::InvalidateWindow(bool) {
  // The whole window with its children; the background is always repainted.
  m_window.update();
}

std::optional<ui::Rect> DesktopBackend::ChildRect(int id) const {
  const QWidget* widget = m_controls.Control(id);
  if (!widget) return std::nullopt;
  return ToRect(widget->geometry());
}

void DesktopBackend::SetChildRect(int id, const ui::Rect& rect) {
  // setGeometry leaves a hidden child hidden.
  if (QWidget* widget = m_controls.Control(id))
    widget->setGeometry(rect.left, rect.top, rect.Width(), rect.Height());
}

void DesktopBackend::BindPlot(int id, ui::PlotClient& plot) {
  if (PlotWidget* widget = m_controls.PlotControl(id)) widget->Bind(plot);
}

int DesktopBackend::FocusedControl() const { return m_controls.ControlOf(m_window.focusWidget()); }

void DesktopBackend::ShowAboutBox() {
  CAboutDlg about(&m_window, m_language);
  about.exec();
}

}  // namespace ostrel::qt
