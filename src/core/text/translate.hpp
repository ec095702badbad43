#pragma once
// Texts that the user reads. A text written in the core is marked where it stands
// with OSTREL_TR("..."): the macro changes nothing here, but the translation tools
// read it, and the front-end shows the text translated. A message with values is a
// template with numbered places (%1, %2, ...) filled by FillTemplate, so that a
// translation may put the values where its language wants them.

#include <initializer_list>
#include <string>
#include <string_view>

#define OSTREL_TR(text) text

namespace ostrel {

// The template with %1 ... %9 replaced by the arguments, in one pass: a value that
// itself holds "%1" stays as it is. "%%" gives one '%'; a place without an argument
// stays as written.
std::string FillTemplate(std::string_view pattern, std::initializer_list<std::string_view> args);

}  // namespace ostrel
