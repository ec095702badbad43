/*
 * Stands in for the platform with numbers and queues. A question is recorded first, then answered
 * on the spot from a scripted queue or, with deferAnswers set, its continuation is kept for later.
 * Timers expire only when fired by hand and reach the logic through the sink. Each bound plot gets
 * a host owned here, and the rectangle given to its control decides that host's client area.
 */
#include "headless/headless_backend.hpp"

#include <algorithm>
#include <utility>

#include "form/dialog_template.hpp"
#include "form/dialog_units.hpp"

namespace ostrel::headless {
namespace {

// Where the form's controls stand, placed as a window would place them for an
// 8-point dialog font.
const std::map<int, ui::Rect>& FormPlaces() {
  // Built on the first call and shared by all backends after it. Controls and rectangles are
  // paired by index, so PlaceControls has to keep the order of MainFormControls. Controls with a
  // negative id are left out, and of two with the same id the first one counts.
  static const std::map<int, ui::Rect> places = [] {
    std::map<int, ui::Rect> byId;
    const auto controls = form::MainFormControls();
    const std::vector<ui::Rect> rects = form::PlaceControls(form::HeadlessDialogUnits);
    for (std::size_t i = 0; i < controls.size(); ++i)
      if (controls[i].id >= 0) byId.emplace(controls[i].id, rects[i]);
    return byId;
  }();
  return places;
}

template <typename Map, typename Value>
Value Lookup(const Map& map, int id, Value fallback) {
  const auto it = map.find(id);
  return it == map.end() ? fallback : it->second;
}

}  // namespace

// --- HeadlessPlotHost ---

void HeadlessPlotHost::Ask(ui::MessageOwner owner, const ui::Question& question,
                           ui::Answered answered) {
  messages.push_back({question.text, question.caption, question.icon, question.buttons});
  messageOwners.push_back(owner);
  if (deferAnswers) {
    // An empty continuation is replaced by one that does nothing, so whoever takes it from the
    // queue can call it without a check.
    pendingAnswers.push_back(answered ? std::move(answered) : [](ui::MessageResult) {});
    return;
  }
  // A box with OK alone takes none of the scripted Yes/No answers.
  ui::MessageResult answer = ui::DefaultAnswer(question.buttons);
  if (question.buttons != ui::MessageButtons::Ok && !answers.empty()) {
    answer = answers.front();
    answers.pop_front();
  }
  if (answered) answered(answer);
}

void HeadlessPlotHost::SetScrollRange(ui::ScrollBar bar, int minimum, int maximum) {
  ui::ScrollInfo& info = bar == ui::ScrollBar::Horizontal ? hScroll : vScroll;
  info.minimum = minimum;
  info.maximum = maximum;
}

void HeadlessPlotHost::SetScrollPosition(ui::ScrollBar bar, int position) {
  (bar == ui::ScrollBar::Horizontal ? hScroll : vScroll).position = position;
}

ui::ScrollInfo HeadlessPlotHost::GetScrollInfo(ui::ScrollBar bar) const {
  return bar == ui::ScrollBar::Horizontal ? hScroll : vScroll;
}

void HeadlessPlotHost::MoveScrollBar(ui::ScrollBar bar, const ui::Rect& rect) {
  (bar == ui::ScrollBar::Horizontal ? hScrollRect : vScrollRect) = rect;
}

void HeadlessPlotHost::AskSaveFileName(const ui::SaveDialogOptions& options,
                                       ui::SaveFileChosen chosen) {
  saveDialogs.push_back(options);
  if (deferAnswers) pendingSaves.push_back(std::move(chosen));
  else chosen(saveFileName);
}

// --- HeadlessBackend ---

void HeadlessBackend::Bind(form::FormModel& form) {
  // Lets go of a form bound earlier, so at most one form moves the focus at a time.
  Unbind();
  m_form = &form;
  m_formObserver = form.Observe([this](int id, form::Change change) {
    if (change == form::Change::Focus) focus = id;
  });
}

void HeadlessBackend::Unbind() {
  // The form must still exist here; with m_form cleared afterwards, a second Unbind does nothing.
  if (m_form) m_form->Forget(m_formObserver);
  m_form = nullptr;
}

bool HeadlessBackend::FireTimer(int timerId) {
  // A fired timer stays in m_timers and can be fired again until StopTimer removes it. The result
  // tells only whether it was running: it is true even when no sink is set.
  if (!IsTimerRunning(timerId)) return false;
  if (m_sink) m_sink->OnTimer(timerId);
  return true;
}

void HeadlessBackend::Ask(const ui::Question& question, ui::Answered answered) {
  messages.push_back({question.text, question.caption, question.icon, question.buttons});
  if (deferAnswers) {
    // The buttons are kept with the continuation because AnswerPending needs them to find the
    // default answer.
    pendingAnswers.emplace_back(question.buttons, std::move(answered));
    return;
  }
  // Runs after the box is recorded and before its answer is picked, so an answer it adds to the
  // queue can still serve this box.
  if (whileMessageShown) whileMessageShown();
  ui::MessageResult answer = ui::DefaultAnswer(question.buttons);
  // Unlike the plot host's Ask, a box with OK alone takes a scripted answer here too.
  if (!answers.empty()) {
    answer = answers.front();
    answers.pop_front();
  }
  if (answered) answered(answer);
}

int HeadlessBackend::AnswerPending() {
  int answered = 0;
  while (!pendingAnswers.empty()) {
    // The entry is taken off the queue before its continuation runs, since that may call Ask and
    // append to the same queue; the loop then reaches the new box as well.
    auto [buttons, then] = std::move(pendingAnswers.front());
    pendingAnswers.pop_front();
    ui::MessageResult answer = ui::DefaultAnswer(buttons);
    if (!answers.empty()) {
      answer = answers.front();
      answers.pop_front();
    }
    ++answered;
    if (then) then(answer);
  }
  return answered;
}

// Starting a running timer again just replaces its period.
void HeadlessBackend::StartTimer(int timerId, int periodMs) { m_timers[timerId] = periodMs; }

void HeadlessBackend::StopTimer(int timerId) { m_timers.erase(timerId); }

void HeadlessBackend::InvalidateWindow(bool) { ++windowInvalidations; }

// A rectangle given to SetChildRect wins over the form's own place; an id known to neither gives
// nothing.
std::optional<ui::Rect> HeadlessBackend::ChildRect(int id) const {
  const auto it = m_rects.find(id);
  if (it != m_rects.end()) return it->second;
  const auto place = FormPlaces().find(id);
  if (place != FormPlaces().end()) return place->second;
  return std::nullopt;
}

void HeadlessBackend::SetChildRect(int id, const ui::Rect& rect) {
  m_rects[id] = rect;
  // A plot's window follows its placement, as a resized child window would.
  const auto plot = m_plots.find(id);
  if (plot == m_plots.end()) return;
  // The client area starts at (0, 0) whatever the placement: a rectangle from x = 10 to 210 gives
  // a client 200 wide. It is set before OnSize so that a plot asking its host there sees the new
  // size.
  m_plotHosts.at(id)->client = {0, 0, rect.Width(), rect.Height()};
  plot->second->OnSize(rect.Width(), rect.Height());
}

// Needs an id for which ChildRect has a rectangle. The plot is not owned and has to outlive its
// use here, as SetChildRect calls it later.
void HeadlessBackend::BindPlot(int id, ui::PlotClient& plot) {
  const ui::Rect r = *ChildRect(id);
  auto& host = m_plotHosts[id];
  host = std::make_unique<HeadlessPlotHost>(ui::Rect{0, 0, r.Width(), r.Height()});
  m_plots[id] = &plot;
  plot.Attach(host.get());
}

bool HeadlessBackend::IsTimerRunning(int timerId) const { return m_timers.count(timerId) != 0; }

int HeadlessBackend::TimerPeriod(int timerId) const { return Lookup(m_timers, timerId, 0); }

}  // namespace ostrel::headless
