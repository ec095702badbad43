#pragma once
// The main form as data: every control with its identifier, kind, text, place and
// size in dialog units, in creation order (which is also the keyboard order).

#include <span>
#include <string_view>

namespace ostrel::form {

enum class ControlKind {
  Edit,              // single-line edit, left-aligned
  EditRightAligned,  // single-line edit, right-aligned
  EditReadOnly,      // single-line edit that shows a computed value
  Label,             // static text
  LabelBorder,       // static text in a thin frame (the status line)
  LabelNotify,       // static text that reports clicks (the "X" control)
  Group,             // group box with a caption
  Push,              // push button
  Toggle,            // check button drawn as a push button
  List,              // drop-down list; the height includes the dropped-down list
  Plot,              // host of a Wykres
  Spin,              // up-down control attached to the control before it
  Bracket,           // a large grey "[" or "]"
  EtchedLine,        // etched vertical separator
};

struct ControlTemplate {
  int id;  // -1: no identifier of its own
  ControlKind kind;
  std::string_view text;  // UTF-8
  int x, y, cx, cy;       // dialog units
};

struct DialogTemplate {
  std::string_view caption;
  std::string_view fontFace;
  int fontPoints;
  int cx, cy;  // dialog units
};

const DialogTemplate& MainForm();
std::span<const ControlTemplate> MainFormControls();
// The template row of a control, or nullptr.
const ControlTemplate* FindControl(int id);

// Brackets that span two rows of edits use the large bracket font.
bool IsLargeBracket(int id);
// The character cell (the line from ascent to descent) of a bracket's thin grey
// font, in pixels: 48 for the large brackets, 24 for the others.
int BracketCellHeight(int id);
// The pixel size that gives a font a cell of cellHeight pixels, where at a pixel
// size of cellHeight its cell measures natural pixels (0: not measured): the
// size scaled by their ratio, rounded, at least 1.
int BracketFontPixelSize(int cellHeight, int natural);

}  // namespace ostrel::form
