#pragma once
// FormModel: the state of every control of the main form, owned by the program's
// logic and shown by each face. It holds the texts, check marks, list items and
// selections, the up-down control's range and position, what is enabled and
// visible, the fields' marks with their tooltips, and the requests for the focus.
//
// Two sides use it:
// - the logic sets and reads the state; every change is told to the observers (the
//   faces, which update their widgets), with what changed. Setting what a control
//   already holds changes nothing and tells nothing;
// - a face delivers what the user does (Type, Click, Choose, Spin): the state
//   follows, the observers hear of it, and then the logic's event sink.
// An edit's text changed by the logic reaches the event sink too, as typing does.
// A control the form does not have holds nothing: setting it does nothing.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "ui/backend.hpp"

namespace ostrel::form {

enum class Change {
  Text,
  Checked,
  ItemAdded,  // a list's new item is its last
  Selection,
  SpinRange,
  SpinPosition,
  Enabled,
  Visible,
  Mark,  // the field's note, and with it its tooltip
  Focus  // the logic asks for the focus to be given to the control
};

class FormModel {
 public:
  using Observer = std::function<void(int id, Change change)>;

  // Every control of the form with its template's text in the language given (its
  // tooltips' too), enabled, visible, unchecked, with no items and no selection,
  // the up-down control at 0 in 0…100.
  explicit FormModel(const Language& language);
  FormModel(const FormModel&) = delete;
  FormModel& operator=(const FormModel&) = delete;

  // The logic, told of the user's clicks, choices and steps and of every change of
  // an edit's text.
  void SetSink(ui::EventSink* sink) { m_sink = sink; }
  // Told of every change, in the order of the changes; an observer may change the
  // model again. Returns the observer's key for Forget.
  int Observe(Observer observer);
  void Forget(int key);

  // --- the state, for the logic and for the faces ---
  const std::string& Text(int id) const;
  void SetText(int id, std::string_view text);
  bool Checked(int id) const;
  void SetChecked(int id, bool checked);
  const std::vector<std::string>& Items(int id) const;
  void AddItem(int id, std::string_view text);
  // The chosen item, -1 for none.
  int Selection(int id) const;
  // Chooses an item for the user; the logic is not told, as it chose it.
  void Select(int id, int index);
  int SpinLow(int id) const;
  int SpinHigh(int id) const;
  int SpinPosition(int id) const;
  void SetSpinRange(int id, int low, int high);
  void SetSpinPosition(int id, int position);
  bool Enabled(int id) const;
  void SetEnabled(int id, bool enabled);
  bool Visible(int id) const;
  void SetVisible(int id, bool visible);
  // Marks an edit whose text does not read as typed: the note says what it was
  // read as. An empty note takes the mark off.
  void Mark(int id, std::string_view note);
  const std::string& Note(int id) const;
  bool Marked(int id) const { return !Note(id).empty(); }
  // What the control's tooltip says: its description, and under it a marked
  // field's note; empty for a control without either.
  std::string ToolTip(int id) const;
  // Asks the faces to give the keyboard focus to a control, or to the window itself
  // (ids::WindowItself). Each request is told, even for the control asked last: the
  // user may have moved the focus since.
  void RequestFocus(int id);
  // The control asked for last (ids::WindowItself before any request).
  int FocusRequested() const { return m_focusRequested; }
  // What a control holds that a widget freshly made from the template lacks, as
  // the changes a face binding to the model shows once.
  std::vector<Change> ChangesFromTemplate(int id) const;

  // --- what the user does, as a face delivers it ---
  // Replaces an edit's text as typing does.
  void Type(int id, std::string_view text) { SetText(id, text); }
  // A click of a button or a notifying text; a toggle's mark flips first. A
  // disabled control ignores it.
  void Click(int id);
  // Chooses an item of a drop-down list; a disabled list ignores it. The logic
  // hears of it even when the item was chosen already.
  void Choose(int id, int index);
  // One arrow of the up-down control: +1 towards the high end of the range (also
  // when the range runs downwards), -1 towards the low. The position stays in the
  // range; a step at an end still reaches the logic. A disabled control ignores it.
  void Spin(int id, int delta);

 private:
  struct Control {
    std::string templateText;  // in the language given
    std::string text;
    std::string note;
    std::vector<std::string> items;
    bool checked = false;
    bool enabled = true;
    bool visible = true;
    bool edit = false;
    bool toggle = false;
    int selection = -1;
    int spinLow = 0;
    int spinHigh = 100;
    int spinPosition = 0;
  };

  const Control& At(int id) const;  // a default control for an id the form lacks
  Control* Find(int id);
  void Tell(int id, Change change);

  Language m_language;
  std::map<int, Control> m_controls;
  std::map<int, Observer> m_observers;
  int m_nextKey = 1;
  int m_focusRequested;
  ui::EventSink* m_sink = nullptr;
};

}  // namespace ostrel::form
