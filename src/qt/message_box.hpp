#pragma once
// The platform's modal message box, as the program's logic asks for it.

#include <string_view>

#include "ui/backend.hpp"

class QWidget;

namespace ostrel::qt {

// A modal box over parent (or with no owner when parent is null), its text shown
// as plain text, its buttons in the language given; returns the button pressed.
ui::MessageResult ShowMessageBox(QWidget* parent, std::string_view text,
                                       std::string_view caption, ui::MessageIcon icon,
                                       ui::MessageButtons buttons, const Language& language);

}  // namespace ostrel::qt
