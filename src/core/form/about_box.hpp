#pragma once
// The about box as data: its caption, its one line of text and its button, with
// their places in dialog units of the main form's dialog font, and the item of the
// window menu that opens it (command ids::AboutCommand).

#include <string>
#include <string_view>

namespace ostrel::form {

// A place in dialog units.
struct DluRect {
  int x, y, cx, cy;
};

struct AboutBoxTemplate {
  std::string_view caption;      // marked for translation
  std::string_view buttonText;   // the one button, which closes the box
  std::string_view commandText;  // the window menu's item; marked for translation
  int cx, cy;                    // the client area
  int iconX, iconY;              // the program icon, 32 by 32 pixels whatever the font
  DluRect text;                  // the line of AboutText()
  DluRect button;
};

const AboutBoxTemplate& AboutBox();

// The box's line of text: the program's name and its version as shown to the user,
// "Ostrel 1.05".
std::string AboutText();

}  // namespace ostrel::form
