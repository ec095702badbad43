#pragma once
// The operations of the windowing platform that the program's logic relies on.
// The logic (COstrelDlg, Wykres) talks to these interfaces and to the form's model;
// the Qt face carries them out on real windows, the headless face keeps them in memory.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "text/translate.hpp"

namespace ostrel::ui {

class PlotClient;

struct Rect {
  int left = 0, top = 0, right = 0, bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

enum class MessageIcon { Warning, Question, Error, Information };
// YesNoDefaultNo: Yes and No with No as the default button, for a question whose
// Yes loses something.
enum class MessageButtons { Ok, YesNo, YesNoDefaultNo };
enum class MessageResult { Ok, Yes, No };

// A message or a question in a box of its own.
struct Question {
  std::string text;
  std::string caption;
  MessageIcon icon = MessageIcon::Information;
  MessageButtons buttons = MessageButtons::Ok;
};
// What is done with the button pressed. Empty for a message whose answer nobody
// needs. It may be called before Ask returns (a box that waits for its click) or
// long after (a page, which cannot wait): nothing may rely on either.
using Answered = std::function<void(MessageResult)>;

// The buttons of a box, in order, with their texts in the language given ("Tak",
// "Nie"; "Yes", "No"; "OK").
struct ButtonLabel {
  MessageResult result;
  std::string text;
};
std::vector<ButtonLabel> ButtonLabels(MessageButtons buttons, const Language& language);
// The button a box answers with when nobody chooses: OK, Yes, or No where the
// default is No.
MessageResult DefaultAnswer(MessageButtons buttons);

// Events that reach the main window's logic, on the user-interface thread, one at
// a time: the form's (form::FormModel delivers them) and the timers' (the face).
class EventSink {
 public:
  virtual ~EventSink() = default;
  // A button, toggle or notifying label was clicked. A toggle's check mark has
  // already flipped when this is called.
  virtual void OnClicked(int id) = 0;
  // The text of an edit changed, by typing or by the logic alike.
  virtual void OnEditChanged(int id) = 0;
  // The user chose an item of a drop-down list (not sent when the logic chose it).
  virtual void OnSelectionChanged(int id) = 0;
  // The up-down control moved: its position after the step.
  virtual void OnSpinStep(int id, int newPosition) = 0;
  virtual void OnTimer(int timerId) = 0;
};

// What the main window's logic asks of the platform beyond the form's state, which
// it keeps itself (form::FormModel): boxes, timers, repainting, where the controls
// stand, the plots' windows and the keyboard focus.
class Backend {
 public:
  virtual ~Backend() = default;

  // Says a text to a screen reader, politely, without showing it: the end of a run
  // and a refused Start. A face without such a channel says nothing.
  virtual void Announce(std::string_view text) = 0;

  // A box owned by the main window, its answer to answered (see Answered). Timer
  // expiries go on being delivered while it is open.
  virtual void Ask(const Question& question, Answered answered) = 0;

  // Starting a running identifier restarts it; stopping a stopped one does nothing.
  virtual void StartTimer(int timerId, int periodMs) = 0;
  virtual void StopTimer(int timerId) = 0;

  // One later repaint of the whole main window.
  virtual void InvalidateWindow(bool eraseBackground) = 0;

  // The normal placement of a child within the client area, in pixels. ChildRect
  // gives nothing for a control that has no window; SetChildRect keeps a hidden
  // control hidden.
  virtual std::optional<Rect> ChildRect(int id) const = 0;
  virtual void SetChildRect(int id, const Rect& rect) = 0;

  // Turns the plot host control into the given plot's window: the backend gives
  // the plot its PlotHost (PlotClient::Attach).
  virtual void BindPlot(int id, PlotClient& plot) = 0;

  // The control that has the keyboard focus, or ids::WindowItself when none has it.
  // (The logic asks for the focus through the form's model.)
  virtual int FocusedControl() const = 0;
  virtual void ShowAboutBox() = 0;
};

}  // namespace ostrel::ui
