#pragma once
// The face without windows: it records what the logic asked of the platform,
// delivers the timers' events as a platform would and answers message boxes as it
// is told. The headless driver and the tests run the program's logic on it.

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "form/form_model.hpp"
#include "ui/backend.hpp"
#include "ui/plot_host.hpp"

namespace ostrel::headless {

struct RecordedMessage {
  std::string text;
  std::string caption;
  ui::MessageIcon icon;
  ui::MessageButtons buttons;
};

// A plot's window without a window: a client rectangle, scroll bars as numbers
// and a scripted save dialog.
class HeadlessPlotHost : public ui::PlotHost {
 public:
  explicit HeadlessPlotHost(ui::Rect client = {0, 0, 200, 100}) : client(client) {}

  void Invalidate() override { ++invalidations; }
  bool IsVisible() const override { return visible; }
  ui::Rect ClientRect() const override { return client; }
  void Ask(ui::MessageOwner owner, const ui::Question& question, ui::Answered answered) override;
  void ShowScrollBars(bool show) override { scrollBarsShown = show; }
  void SetScrollRange(ui::ScrollBar bar, int minimum, int maximum) override;
  void SetScrollPosition(ui::ScrollBar bar, int position) override;
  ui::ScrollInfo GetScrollInfo(ui::ScrollBar bar) const override;
  void MoveScrollBar(ui::ScrollBar bar, const ui::Rect& rect) override;
  void SetScrollPage(ui::ScrollBar bar, int page) override {
    (bar == ui::ScrollBar::Horizontal ? hScroll : vScroll).page = page;
  }
  void AskSaveFileName(const ui::SaveDialogOptions& options, ui::SaveFileChosen chosen) override;

  ui::Rect client;
  bool visible = true;
  int invalidations = 0;
  bool scrollBarsShown = false;
  ui::ScrollInfo hScroll{0, 100, 0, 0}, vScroll{0, 100, 0, 0};
  ui::Rect hScrollRect{}, vScrollRect{};
  std::vector<RecordedMessage> messages;
  std::vector<ui::MessageOwner> messageOwners;
  // Answers of the next Yes/No boxes, in order; when none is left, the default button.
  std::deque<ui::MessageResult> answers;
  std::vector<ui::SaveDialogOptions> saveDialogs;
  // While set, boxes and save dialogs wait for their answer as a web page's do: the
  // continuations are kept here, to be called by the test.
  bool deferAnswers = false;
  std::deque<ui::Answered> pendingAnswers;
  std::deque<ui::SaveFileChosen> pendingSaves;
  // The path the save dialog returns; nothing means the user cancels.
  std::optional<std::string> saveFileName;
};

// The platform's side of the main window without windows: boxes answered from a
// script, timers fired by hand, the controls' places and the plots' windows kept
// as numbers. The form's state is the form's model, which the tests and the
// driver read and act on as a user would (form::FormModel::Type, Click, …).
class HeadlessBackend : public ui::Backend {
 public:
  HeadlessBackend() = default;
  HeadlessBackend(const HeadlessBackend&) = delete;
  HeadlessBackend& operator=(const HeadlessBackend&) = delete;

  // Where the timers' expiries go.
  void SetSink(ui::EventSink* sink) { m_sink = sink; }
  // Follows the form's focus requests, as a window gives the focus where asked,
  // until Unbind, which comes before the form goes.
  void Bind(form::FormModel& form);
  void Unbind();

  // Delivers one expiry of a running timer; false when it is not running.
  bool FireTimer(int timerId);

  // --- ui::Backend ---
  void Announce(std::string_view text) override { announcements.emplace_back(text); }
  void Ask(const ui::Question& question, ui::Answered answered) override;
  void StartTimer(int timerId, int periodMs) override;
  void StopTimer(int timerId) override;
  void InvalidateWindow(bool eraseBackground) override;
  std::optional<ui::Rect> ChildRect(int id) const override;
  void SetChildRect(int id, const ui::Rect& rect) override;
  void BindPlot(int id, ui::PlotClient& plot) override;
  int FocusedControl() const override { return focus; }
  void ShowAboutBox() override { ++aboutBoxes; }

  // --- what the logic did ---
  bool IsTimerRunning(int timerId) const;
  int TimerPeriod(int timerId) const;
  HeadlessPlotHost& PlotHostOf(int id) { return *m_plotHosts.at(id); }

  std::vector<RecordedMessage> messages;
  std::vector<std::string> announcements;
  // Answers of the next message boxes, in order; when none is left, the default
  // button: Ok, or Yes, or No for a box whose default is No.
  std::deque<ui::MessageResult> answers;
  // Runs inside each message box, as a modal loop would run timers meanwhile.
  std::function<void()> whileMessageShown;
  // While set, boxes wait for their answer as a web page's do: Ask records the box
  // and keeps its continuation here (a message's does nothing); AnswerPending
  // answers them.
  bool deferAnswers = false;
  std::deque<std::pair<ui::MessageButtons, ui::Answered>> pendingAnswers;
  // Answers the boxes waiting, oldest first, as Ask would have answered them at
  // once (the next of answers, else the default button); also those asked by the
  // answers themselves. Returns how many were answered.
  int AnswerPending();
  int windowInvalidations = 0;
  // The control with the focus: the one the form asked for last, or one a test
  // gives it to.
  int focus = 0;  // ids::WindowItself
  int aboutBoxes = 0;

 private:
  ui::EventSink* m_sink = nullptr;
  form::FormModel* m_form = nullptr;
  int m_formObserver = 0;
  std::map<int, int> m_timers;  // running timers and their periods
  std::map<int, ui::Rect> m_rects;
  std::map<int, std::unique_ptr<HeadlessPlotHost>> m_plotHosts;
  std::map<int, ui::PlotClient*> m_plots;
};

}  // namespace ostrel::headless
