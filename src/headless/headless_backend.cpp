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

bool IsToggle(int id) {
  const form::ControlTemplate* c = form::FindControl(id);
  return c && c->kind == form::ControlKind::Toggle;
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

// --- HeadlessBackend: the user's side ---

void HeadlessBackend::Click(int id) {
  if (!IsControlEnabled(id)) return;
  if (IsToggle(id)) m_checked[id] = !IsChecked(id);
  if (m_sink) m_sink->OnClicked(id);
}

void HeadlessBackend::Choose(int id, int index) {
  if (!IsControlEnabled(id)) return;
  m_comboSelection[id] = index;
  if (m_sink) m_sink->OnSelectionChanged(id);
}

void HeadlessBackend::Spin(int id, int delta) {
  const auto [low, high] = SpinRange(id);
  const int position = std::clamp(SpinPosition(id) + delta, std::min(low, high), std::max(low, high));
  m_spinPosition[id] = position;
  if (m_sink) m_sink->OnSpinStep(id, position);
}

bool HeadlessBackend::FireTimer(int timerId) {
  if (!IsTimerRunning(timerId)) return false;
  if (m_sink) m_sink->OnTimer(timerId);
  return true;
}

// --- HeadlessBackend: the platform's side ---

std::string HeadlessBackend::GetText(int id) const {
  const auto it = m_texts.find(id);
  if (it != m_texts.end()) return it->second;
  const form::ControlTemplate* c = form::FindControl(id);
  return c ? std::string(c->text) : std::string();
}

void HeadlessBackend::SetText(int id, std::string_view text) {
  m_texts[id] = std::string(text);
  textLog.emplace_back(id, std::string(text));
  const form::ControlTemplate* c = form::FindControl(id);
  const bool isEdit = c && (c->kind == form::ControlKind::Edit || c->kind == form::ControlKind::EditRightAligned ||
                            c->kind == form::ControlKind::EditReadOnly);
  if (isEdit && m_sink) m_sink->OnEditChanged(id);
}

bool HeadlessBackend::IsControlEnabled(int id) const { return !Lookup(m_disabled, id, false); }

void HeadlessBackend::ShowControl(int id, bool show) { m_hidden[id] = !show; }

bool HeadlessBackend::IsControlVisible(int id) const { return !Lookup(m_hidden, id, false); }

void HeadlessBackend::MarkField(int id, std::string_view note) {
  if (note.empty()) m_fieldNotes.erase(id);
  else m_fieldNotes[id] = std::string(note);
}

std::string HeadlessBackend::FieldNote(int id) const { return Lookup(m_fieldNotes, id, std::string()); }

bool HeadlessBackend::IsChecked(int id) const { return Lookup(m_checked, id, false); }

void HeadlessBackend::AddComboItem(int id, std::string_view text) {
  m_comboItems[id].emplace_back(text);
}

int HeadlessBackend::ComboSelection(int id) const { return Lookup(m_comboSelection, id, -1); }

void HeadlessBackend::SetSpinRange(int id, int low, int high) { m_spinRange[id] = {low, high}; }

void HeadlessBackend::Ask(const ui::Question& question, ui::Answered answered) {
  messages.push_back({question.text, question.caption, question.icon, question.buttons});
  if (deferAnswers) {
    pendingAnswers.emplace_back(question.buttons, std::move(answered));
    return;
  }
  if (whileMessageShown) whileMessageShown();
  ui::MessageResult answer = ui::DefaultAnswer(question.buttons);
  if (!answers.empty()) {
    answer = answers.front();
    answers.pop_front();
  }
  if (answered) answered(answer);
}

int HeadlessBackend::AnswerPending() {
  int answered = 0;
  while (!pendingAnswers.empty()) {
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

void HeadlessBackend::StartTimer(int timerId, int periodMs) { m_timers[timerId] = periodMs; }

void HeadlessBackend::StopTimer(int timerId) { m_timers.erase(timerId); }

void HeadlessBackend::InvalidateWindow(bool) { ++windowInvalidations; }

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
  m_plotHosts.at(id)->client = {0, 0, rect.Width(), rect.Height()};
  plot->second->OnSize(rect.Width(), rect.Height());
}

void HeadlessBackend::BindPlot(int id, ui::PlotClient& plot) {
  const ui::Rect r = *ChildRect(id);
  auto& host = m_plotHosts[id];
  host = std::make_unique<HeadlessPlotHost>(ui::Rect{0, 0, r.Width(), r.Height()});
  m_plots[id] = &plot;
  plot.Attach(host.get());
}

bool HeadlessBackend::IsTimerRunning(int timerId) const { return m_timers.count(timerId) != 0; }

int HeadlessBackend::TimerPeriod(int timerId) const { return Lookup(m_timers, timerId, 0); }

const std::vector<std::string>& HeadlessBackend::ComboItems(int id) const {
  static const std::vector<std::string> none;
  const auto it = m_comboItems.find(id);
  return it == m_comboItems.end() ? none : it->second;
}

int HeadlessBackend::SpinPosition(int id) const { return Lookup(m_spinPosition, id, 0); }

std::pair<int, int> HeadlessBackend::SpinRange(int id) const {
  return Lookup(m_spinRange, id, std::pair<int, int>{0, 100});
}

}  // namespace ostrel::headless
