/*
 * Passes texts through one process-wide function pointer, or copies them unchanged while it is
 * null; templates are translated before their places are filled, so the translator never sees the
 * values.
 */
#include "text/translate.hpp"

namespace ostrel {

namespace {
Translator g_translator = nullptr;
}

void SetTranslator(Translator translator) { g_translator = translator; }

std::string Translate(std::string_view source) {
  return g_translator ? g_translator(source) : std::string(source);
}

std::string Translate(std::string_view pattern, std::initializer_list<std::string_view> args) {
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
      // A place is a single digit: "%12" gives the first argument followed by '2', and "%0" stays
      // as written.
      if (next >= '1' && next <= '9') {
        const std::size_t index = static_cast<std::size_t>(next - '1');
        if (index < args.size()) {
          text += *(args.begin() + index);
          ++i;
          continue;
        }
      }
    }
    // A '%' that ends the pattern also lands here.
    text += c;
  }
  return text;
}

}  // namespace ostrel
