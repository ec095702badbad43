/*
 * Looks a text up in the chosen language first and fills its numbered places afterwards, so the
 * catalogue is searched with the template exactly as written, before any value has been put into
 * it.
 */
#include "text/translate.hpp"

#include <iterator>

#include "text/catalogue.hpp"

namespace ostrel {

std::optional<Language> Language::FromCode(std::string_view code) {
  for (std::size_t i = 0; i < std::size(KnownLanguages); ++i)
    if (KnownLanguages[i] == code) return Language(i);
  return std::nullopt;
}

// Dereferencing relies on "en" being in KnownLanguages; without that entry FromCode gives an empty
// optional and this read is undefined.
Language Language::English() { return *FromCode("en"); }

std::string_view Language::Code() const { return KnownLanguages[m_index]; }

std::string Language::Translate(std::string_view source) const {
  if (Code() == "en") return std::string(EnglishText(source).value_or(source));
  return std::string(source);
}

std::string Language::Translate(std::string_view pattern,
                                std::initializer_list<std::string_view> args) const {
  return FillTemplate(Translate(pattern), args);
}

std::string FillTemplate(std::string_view pattern, std::initializer_list<std::string_view> args) {
  std::string text;
  text.reserve(pattern.size());
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    if (c == '%' && i + 1 < pattern.size()) {
      const char next = pattern[i + 1];
      if (next == '%') {
        text += '%';
        ++i;
        continue;
      }
      // A place is a single digit: "%12" is place 1 followed by a plain '2', and "%0" is copied as
      // written.
      if (next >= '1' && next <= '9') {
        const std::size_t index = static_cast<std::size_t>(next - '1');
        if (index < args.size()) {
          text += *(args.begin() + index);
          ++i;
          continue;
        }
      }
    }
    text += c;
  }
  return text;
}

}  // namespace ostrel
