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

#include "platform/backend.hpp"
#include "platform/plot_host.hpp"

namespace ostrel::platform {

struct RecordedMessage {
  std::string text;
  std::string caption;
  MessageIcon icon;
  MessageButtons buttons;
};

// A plot's window without a window: a client rectangle, scroll bars as numbers
// and a scripted save dialog.
class HeadlessPlotHost : public PlotHost {
 public:
  explicit HeadlessPlotHost(Rect client = {0, 0, 200, 100}) : client(client) {}

  void Invalidate() override { ++invalidations; }
  bool IsVisible() const override { return visible; }
  Rect ClientRect() const override { return client; }
  MessageResult ShowMessage(MessageOwner owner, std::string_view text, std::string_view caption,
                            MessageIcon icon, MessageButtons buttons) override;
  void ShowScrollBars(bool show) override { scrollBarsShown = show; }
  void SetScrollRange(ScrollBar bar, int minimum, int maximum) override;
  void SetScrollPosition(ScrollBar bar, int position) override;
  ScrollInfo GetScrollInfo(ScrollBar bar) const override;
  void MoveScrollBar(ScrollBar bar, const Rect& rect) override;
  void SetScrollPage(ScrollBar bar, int page) override {
    (bar == ScrollBar::Horizontal ? hScroll : vScroll).page = page;
  }
  std::optional<std::string> AskSaveFileName(const SaveDialogOptions& options) override;
  void CopyPicture() override { ++pictureCopies; }
  void SavePicture() override { ++pictureSaves; }
  void AskMessage(MessageOwner owner, std::string_view text, std::string_view caption,
                  MessageIcon icon, MessageButtons buttons,
                  std::function<void(MessageResult)> answered) override;

  Rect client;
  int pictureCopies = 0, pictureSaves = 0;
  bool visible = true;
  int invalidations = 0;
  bool scrollBarsShown = false;
  ScrollInfo hScroll{0, 100, 0, 0}, vScroll{0, 100, 0, 0};
  Rect hScrollRect{}, vScrollRect{};
  std::vector<RecordedMessage> messages;
  std::vector<MessageOwner> messageOwners;
  // Answers of the next Yes/No boxes, in order; when none is left, the default button.
  std::deque<MessageResult> answers;
  std::vector<SaveDialogOptions> saveDialogs;
  // While set, questions wait for their answer as a web page's do: AskMessage
  // records the box and keeps its continuation here, to be called by the test.
  bool deferAnswers = false;
  std::deque<std::function<void(MessageResult)>> pendingAnswers;
  // The path the save dialog returns; nothing means the user cancels.
  std::optional<std::string> saveFileName;
};

class HeadlessBackend : public Backend {
 public:
  HeadlessBackend() = default;
  void SetSink(EventSink* sink) { m_sink = sink; }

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

  // --- Backend ---
  std::string GetText(int id) const override;
  void SetText(int id, std::string_view text) override;
  void EnableControl(int id, bool enable) override { m_disabled[id] = !enable; }
  bool IsControlEnabled(int id) const override;
  void ShowControl(int id, bool show) override;
  bool IsControlVisible(int id) const override;
  bool IsChecked(int id) const override;
  void SetChecked(int id, bool checked) override { m_checked[id] = checked; }
  void AddComboItem(int id, std::string_view text) override;
  void SelectComboItem(int id, int index) override { m_comboSelection[id] = index; }
  int ComboSelection(int id) const override;
  void SetSpinRange(int id, int low, int high) override;
  void SetSpinPosition(int id, int position) override { m_spinPosition[id] = position; }
  MessageResult ShowMessage(std::string_view text, std::string_view caption, MessageIcon icon,
                            MessageButtons buttons) override;
  void StartTimer(int timerId, int periodMs) override;
  void StopTimer(int timerId) override;
  void InvalidateWindow(bool eraseBackground) override;
  std::optional<Rect> ChildRect(int id) const override;
  void SetChildRect(int id, const Rect& rect) override;
  void BindPlot(int id, PlotClient& plot) override;
  void SetFocus(int id) override { focus = id; }
  int FocusedControl() const override { return focus; }
  void ShowAboutBox() override { ++aboutBoxes; }

  // --- what the logic did ---
  bool IsTimerRunning(int timerId) const;
  int TimerPeriod(int timerId) const;
  const std::vector<std::string>& ComboItems(int id) const;
  int SpinPosition(int id) const;
  std::pair<int, int> SpinRange(int id) const;
  HeadlessPlotHost& PlotHostOf(int id) { return *m_plotHosts.at(id); }

  std::vector<RecordedMessage> messages;
  // Answers of the next message boxes, in order; when none is left, the default
  // button: Ok, or Yes, or No for a box whose default is No.
  std::deque<MessageResult> answers;
  // Runs inside each message box, as a modal loop would run timers meanwhile.
  std::function<void()> whileMessageShown;
  int windowInvalidations = 0;
  int focus = 0;  // ids::WindowItself
  int aboutBoxes = 0;
  // Every SetText, in order: (id, text).
  std::vector<std::pair<int, std::string>> textLog;

 private:
  EventSink* m_sink = nullptr;
  std::map<int, std::string> m_texts;
  std::map<int, bool> m_disabled, m_hidden, m_checked;
  std::map<int, std::vector<std::string>> m_comboItems;
  std::map<int, int> m_comboSelection, m_spinPosition;
  std::map<int, std::pair<int, int>> m_spinRange;
  std::map<int, int> m_timers;  // running timers and their periods
  std::map<int, Rect> m_rects;
  std::map<int, std::unique_ptr<HeadlessPlotHost>> m_plotHosts;
  std::map<int, PlotClient*> m_plots;
};

}  // namespace ostrel::platform
