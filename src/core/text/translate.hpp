#pragma once
// Texts that the user reads. The program's texts are written in Polish where they
// stand, marked with OSTREL_TR("..."): the macro changes nothing, but lupdate is
// told to read it (as QT_TR_NOOP), so the translation tools collect every marked
// text. A text is shown through Translate(), which asks the translator installed
// by SelectLanguage (text/catalogue.hpp); without one (Polish, the default of the
// driver, the page and the tests) every text stays as written.
//
// A message with values is a template with numbered places (%1, %2, ...), never a
// concatenation, so that a translation may put the values where its language
// wants them: Translate(OSTREL_TR("Nie można otworzyć pliku '%1'"), {path}).

#include <initializer_list>
#include <string>
#include <string_view>

#define OSTREL_TR(text) text

namespace ostrel {

// Gives a marked text in the user's language, or the text itself when it has no
// translation. Installed once, before the first text is shown.
using Translator = std::string (*)(std::string_view source);
void SetTranslator(Translator translator);

// The marked text in the user's language: its translation, else itself.
std::string Translate(std::string_view source);
// The marked template in the user's language with its places filled.
std::string Translate(std::string_view pattern, std::initializer_list<std::string_view> args);

// The template with %1 ... %9 replaced by the arguments, in one pass: a value that
// itself holds "%1" stays as it is. "%%" gives one '%'; a place without an argument
// stays as written.
std::string FillTemplate(std::string_view pattern, std::initializer_list<std::string_view> args);

}  // namespace ostrel
