// Control characters of outside texts shown as escapes.

#include <gtest/gtest.h>

#include <string>

#include "text/escape.hpp"

namespace ostrel {
namespace {

TEST(EscapeControlsTest, ShowsEveryControlAsAnEscapeAndKeepsTheRest) {
  struct Case {
    std::string text;
    std::string shown;
  };
  const Case cases[] = {
      {"plain text, /tmp/a b.ostrel", "plain text, /tmp/a b.ostrel"},
      {"Wartość żółć ∞ 😀", "Wartość żółć ∞ 😀"},  // letters, symbols and emoji stay
      {"\x1b[31mred", "\\u001B[31mred"},
      {std::string("a\0b", 3), "a\\u0000b"},
      {"tab\there\nnext\r", "tab\\u0009here\\u000Anext\\u000D"},
      {"\x7f", "\\u007F"},
      {"\xc2\x85\xc2\x9b\xc2\xa0", "\\u0085\\u009B\xc2\xa0"},  // C1 controls; NBSP stays
      {"\xe2\x80\xaa\xe2\x80\xae\xe2\x81\xa6\xe2\x81\xa9", "\\u202A\\u202E\\u2066\\u2069"},
      {"\xe2\x80\xa9\xe2\x80\xaf\xe2\x81\xa5\xe2\x81\xaa", "\xe2\x80\xa9\xe2\x80\xaf\xe2\x81\xa5\xe2\x81\xaa"},
      // Not UTF-8: a lone C1 byte, an overlong ESC, a cut sequence, a surrogate.
      {"\x9b" "2J", "\\x9B2J"},
      {"\xc0\x9b", "\\xC0\\x9B"},
      {"ab\xe2\x80", "ab\\xE2\\x80"},
      {"\xed\xa0\x80", "\\xED\\xA0\\x80"},
  };
  for (const Case& c : cases) EXPECT_EQ(EscapeControls(c.text), c.shown) << c.shown;
}

}  // namespace
}  // namespace ostrel
