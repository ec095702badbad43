#pragma once
// Texts that the user reads. The program's texts are written in Polish where they
// stand, marked with OSTREL_TR("..."): the macro changes nothing, but lupdate is
// told to read it (as QT_TR_NOOP), so the translation tools collect every marked
// text. A text is shown through the Language in use, which a program chooses once,
// as it starts, and hands to what makes texts; Polish, the default, leaves every
// text as written.
//
// A message with values is a template with numbered places (%1, %2, ...), never a
// concatenation, so that a translation may put the values where its language
// wants them: language.Translate(OSTREL_TR("Nie można otworzyć pliku '%1'"), {path}).

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#define OSTREL_TR(text) text

namespace ostrel {

// One of the languages the program speaks (text/catalogue.hpp): a small value, the
// same wherever it is copied.
class Language {
 public:
  // Polish, the language the texts are written in.
  constexpr Language() = default;
  // "pl" or "en"; nothing for any other code.
  static std::optional<Language> FromCode(std::string_view code);
  static Language English();

  // "pl" or "en".
  std::string_view Code() const;
  // The marked text in this language: its translation, else itself.
  std::string Translate(std::string_view source) const;
  // The marked template in this language with its places filled.
  std::string Translate(std::string_view pattern, std::initializer_list<std::string_view> args) const;

  friend bool operator==(const Language&, const Language&) = default;

 private:
  explicit constexpr Language(std::size_t index) : m_index(index) {}

  std::size_t m_index = 0;  // in KnownLanguages
};

// The template with %1 ... %9 replaced by the arguments, in one pass: a value that
// itself holds "%1" stays as it is. "%%" gives one '%'; a place without an argument
// stays as written.
std::string FillTemplate(std::string_view pattern, std::initializer_list<std::string_view> args);

}  // namespace ostrel
