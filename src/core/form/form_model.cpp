/*
 * Keeps one record per identified control and passes changes on. A setter finds the record,
 * compares, stores and then calls Tell(), so observers already read the new state when they are
 * called. The user's actions first check that the control is enabled, go through the same setters,
 * and then inform the sink. Records are created only in the constructor and never removed, so a
 * pointer from Find() stays good even while callbacks change the model again.
 */
#include "form/form_model.hpp"

#include <algorithm>
#include <utility>

#include "form/dialog_template.hpp"
#include "form/form_fields.hpp"
#include "form/ids.hpp"
#include "text/translate.hpp"

namespace ostrel::form {

FormModel::FormModel(const Language& language)
    : m_language(language), m_focusRequested(ids::WindowItself) {
  for (const ControlTemplate& c : MainFormControls()) {
    // Controls with -1 share that number and would all land in one record, so they get none.
    if (c.id < 0) continue;
    Control& control = m_controls[c.id];
    control.templateText = language.Translate(c.text);
    control.text = control.templateText;
    control.edit = c.kind == ControlKind::Edit || c.kind == ControlKind::EditRightAligned ||
                   c.kind == ControlKind::EditReadOnly;
    control.toggle = c.kind == ControlKind::Toggle;
  }
}

// Keys only grow, so the map's order is the order of registration, and Tell() can recognise
// observers added during a call by their higher keys.
int FormModel::Observe(Observer observer) {
  const int key = m_nextKey++;
  m_observers.emplace(key, std::move(observer));
  return key;
}

void FormModel::Forget(int key) { m_observers.erase(key); }

// Getters for an unknown identifier read this one shared default record, so they return an empty
// text or -1 rather than failing.
const FormModel::Control& FormModel::At(int id) const {
  static const Control none;
  const auto it = m_controls.find(id);
  return it == m_controls.end() ? none : it->second;
}

FormModel::Control* FormModel::Find(int id) {
  const auto it = m_controls.find(id);
  return it == m_controls.end() ? nullptr : &it->second;
}

void FormModel::Tell(int id, Change change) {
  // An observer may add or forget observers as it is told: each one present now
  // and still present when its turn comes hears of it. The observer is called from
  // a copy, which outlives its being forgotten during the call.
  const int end = m_nextKey;
  for (auto it = m_observers.begin(); it != m_observers.end() && it->first < end;) {
    const int key = it->first;
    const Observer observer = it->second;
    observer(id, change);
    // Searching again by key works even if the call erased this entry or the next. With observers
    // 1, 2 and 3, when 1 forgets 2, the search after 1 finds 3.
    it = m_observers.upper_bound(key);
  }
}

// --- the state ---

const std::string& FormModel::Text(int id) const { return At(id).text; }

// The equality test also ends the loop when an observer or the sink sets the same text again in
// reply.
void FormModel::SetText(int id, std::string_view text) {
  Control* c = Find(id);
  if (!c || c->text == text) return;
  c->text = std::string(text);
  const bool edit = c->edit;
  Tell(id, Change::Text);
  // The sink comes after the observers, so the faces already show the text when the logic reacts.
  // Before SetSink() only the observers hear of it.
  if (edit && m_sink) m_sink->OnEditChanged(id);
}

bool FormModel::Checked(int id) const { return At(id).checked; }

void FormModel::SetChecked(int id, bool checked) {
  Control* c = Find(id);
  if (!c || c->checked == checked) return;
  c->checked = checked;
  Tell(id, Change::Checked);
}

const std::vector<std::string>& FormModel::Items(int id) const { return At(id).items; }

// Unlike the setters it makes no comparison, so equal texts become separate items.
void FormModel::AddItem(int id, std::string_view text) {
  Control* c = Find(id);
  if (!c) return;
  c->items.emplace_back(text);
  Tell(id, Change::ItemAdded);
}

int FormModel::Selection(int id) const { return At(id).selection; }

// The index is stored as given, without a check against the number of items.
void FormModel::Select(int id, int index) {
  Control* c = Find(id);
  if (!c || c->selection == index) return;
  c->selection = index;
  Tell(id, Change::Selection);
}

int FormModel::SpinLow(int id) const { return At(id).spinLow; }
int FormModel::SpinHigh(int id) const { return At(id).spinHigh; }
int FormModel::SpinPosition(int id) const { return At(id).spinPosition; }

// The position is left alone even if it lies outside the new range; the next Spin() brings it
// inside.
void FormModel::SetSpinRange(int id, int low, int high) {
  Control* c = Find(id);
  if (!c || (c->spinLow == low && c->spinHigh == high)) return;
  c->spinLow = low;
  c->spinHigh = high;
  Tell(id, Change::SpinRange);
}

void FormModel::SetSpinPosition(int id, int position) {
  Control* c = Find(id);
  if (!c || c->spinPosition == position) return;
  c->spinPosition = position;
  Tell(id, Change::SpinPosition);
}

bool FormModel::Enabled(int id) const { return At(id).enabled; }

void FormModel::SetEnabled(int id, bool enabled) {
  Control* c = Find(id);
  if (!c || c->enabled == enabled) return;
  c->enabled = enabled;
  Tell(id, Change::Enabled);
}

bool FormModel::Visible(int id) const { return At(id).visible; }

void FormModel::SetVisible(int id, bool visible) {
  Control* c = Find(id);
  if (!c || c->visible == visible) return;
  c->visible = visible;
  Tell(id, Change::Visible);
}

void FormModel::Mark(int id, std::string_view note) {
  Control* c = Find(id);
  if (!c || c->note == note) return;
  c->note = std::string(note);
  Tell(id, Change::Mark);
}

const std::string& FormModel::Note(int id) const { return At(id).note; }

std::string FormModel::ToolTip(int id) const {
  // The form:: prefix is needed: a plain ToolTip(id) would find this member and call itself
  // without end.
  std::string tip = m_language.Translate(form::ToolTip(id));
  const std::string& note = Note(id);
  if (note.empty()) return tip;
  if (!tip.empty()) tip += '\n';
  return tip + note;
}

// The order matters to a face that replays the list: items come before the selection and the range
// before the position. ItemAdded appears once however many items there are, and a focus request is
// not included.
std::vector<Change> FormModel::ChangesFromTemplate(int id) const {
  std::vector<Change> changes;
  const auto it = m_controls.find(id);
  if (it == m_controls.end()) return changes;
  const Control& c = it->second;
  const Control fresh;
  if (c.text != c.templateText) changes.push_back(Change::Text);
  if (!c.items.empty()) changes.push_back(Change::ItemAdded);
  if (c.selection != fresh.selection) changes.push_back(Change::Selection);
  if (c.checked != fresh.checked) changes.push_back(Change::Checked);
  if (c.spinLow != fresh.spinLow || c.spinHigh != fresh.spinHigh) changes.push_back(Change::SpinRange);
  if (c.spinPosition != fresh.spinPosition) changes.push_back(Change::SpinPosition);
  if (c.enabled != fresh.enabled) changes.push_back(Change::Enabled);
  if (c.visible != fresh.visible) changes.push_back(Change::Visible);
  if (!c.note.empty()) changes.push_back(Change::Mark);
  return changes;
}

// The identifier is not looked up, so ids::WindowItself passes through like a control's.
void FormModel::RequestFocus(int id) {
  m_focusRequested = id;
  Tell(id, Change::Focus);
}

// --- what the user does ---

void FormModel::Click(int id) {
  const Control* c = Find(id);
  if (!c || !c->enabled) return;
  // The mark flips before the sink is called, so Checked() inside OnClicked() gives the new state.
  if (c->toggle) SetChecked(id, !c->checked);
  if (m_sink) m_sink->OnClicked(id);
}

void FormModel::Choose(int id, int index) {
  const Control* c = Find(id);
  if (!c || !c->enabled) return;
  Select(id, index);
  if (m_sink) m_sink->OnSelectionChanged(id);
}

void FormModel::Spin(int id, int delta) {
  const Control* c = Find(id);
  if (!c || !c->enabled) return;
  // A range that runs downwards reverses the step. In 10…0 at position 4, a delta of +1 gives 3,
  // nearer the high end 0.
  const int direction = c->spinHigh >= c->spinLow ? delta : -delta;
  // The wider type keeps a step at the limit of int from overflowing before it is clamped.
  const long long wanted = static_cast<long long>(c->spinPosition) + direction;
  const int position = static_cast<int>(std::clamp<long long>(
      wanted, std::min(c->spinLow, c->spinHigh), std::max(c->spinLow, c->spinHigh)));
  SetSpinPosition(id, position);
  // At 100 in 0…100, +1 clamps back to 100: the observers hear nothing, but the sink still gets
  // 100.
  if (m_sink) m_sink->OnSpinStep(id, position);
}

}  // namespace ostrel::form
