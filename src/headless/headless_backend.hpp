#pragma once
// The backend without windows: it keeps the state of every control in memory,
// records what the logic did, delivers events as a platform would and answers
// message boxes as it is told. The headless driver and the tests run the
// program's logic on it.

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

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

class HeadlessBackend : public ui::Backend {
 public:
  HeadlessBackend() = default;
  void SetSink(ui::EventSink* sink) { m_sink = sink; }

  // --- what a user does ---
  // Replaces the text of an edit as typing would (fires the change event).
  void Type(int id, std::string_view text) { SetText(id, text); }
  // Clicks a button; a toggle's mark flips first. Disabled controls ignore it.
  void Click(int id);
  // Chooses an item of a drop-down list (fires the selection event).
  void Choose(int id, int index);
  // One step of the up-down control (by +1 or -1), as the arrows give it.
  void Spin(int id, int delta);
  // Delivers one expiry of a running timer; false when it is not running.
  bool FireTimer(int timerId);

  // --- ui::Backend ---
  std::string GetText(int id) const override;
  void SetText(int id, std::string_view text) override;
  void EnableControl(int id, bool enable) override { m_disabled[id] = !enable; }
  bool IsControlEnabled(int id) const override;
  void ShowControl(int id, bool show) override;
  bool IsControlVisible(int id) const override;
  void MarkField(int id, std::string_view note) override;
  void Announce(std::string_view text) override { announcements.emplace_back(text); }
  bool IsChecked(int id) const override;
  void SetChecked(int id, bool checked) override { m_checked[id] = checked; }
  void AddComboItem(int id, std::string_view text) override;
  void SelectComboItem(int id, int index) override { m_comboSelection[id] = index; }
  int ComboSelection(int id) const override;
  void SetSpinRange(int id, int low, int high) override;
  void SetSpinPosition(int id, int position) override { m_spinPosition[id] = position; }
  void Ask(const ui::Question& question, ui::Answered answered) override;
  void StartTimer(int timerId, int periodMs) override;
  void StopTimer(int timerId) override;
  void InvalidateWindow(bool eraseBackground) override;
  std::optional<ui::Rect> ChildRect(int id) const override;
  void SetChildRect(int id, const ui::Rect& rect) override;
  void BindPlot(int id, ui::PlotClient& plot) override;
  void SetFocus(int id) override { focus = id; }
  int FocusedControl() const override { return focus; }
  void ShowAboutBox() override { ++aboutBoxes; }

  // --- what the logic did ---
  bool IsTimerRunning(int timerId) const;
  int TimerPeriod(int timerId) const;
  const std::vector<std::string>& ComboItems(int id) const;
  int SpinPosition(int id) const;
  // The note of a marked field; empty for a field without a mark.
  std::string FieldNote(int id) const;
  std::pair<int, int> SpinRange(int id) const;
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
  int focus = 0;  // ids::WindowItself
  int aboutBoxes = 0;
  // Every SetText, in order: (id, text).
  std::vector<std::pair<int, std::string>> textLog;

 private:
  ui::EventSink* m_sink = nullptr;
  std::map<int, std::string> m_fieldNotes;
  std::map<int, std::string> m_texts;
  std::map<int, bool> m_disabled, m_hidden, m_checked;
  std::map<int, std::vector<std::string>> m_comboItems;
  std::map<int, int> m_comboSelection, m_spinPosition;
  std::map<int, std::pair<int, int>> m_spinRange;
  std::map<int, int> m_timers;  // running timers and their periods
  std::map<int, ui::Rect> m_rects;
  std::map<int, std::unique_ptr<HeadlessPlotHost>> m_plotHosts;
  std::map<int, ui::PlotClient*> m_plots;
};

}  // namespace ostrel::headless
