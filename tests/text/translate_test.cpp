// Message templates filled with their values.

#include <gtest/gtest.h>

#include "text/translate.hpp"

namespace ostrel {
namespace {

TEST(FillTemplate, PutsEachValueInItsPlaceOnceAndLeavesTheRest) {
  struct Case {
    const char* pattern;
    std::initializer_list<std::string_view> args;
    const char* expected;
  };
  const Case cases[] = {
      {"Nie można otworzyć pliku '%1': %2", {"a.ostrel", "brak"}, "Nie można otworzyć pliku 'a.ostrel': brak"},
      // A translation may put the values in another order.
      {"%2 (%1)", {"x", "y"}, "y (x)"},
      // A value is never read as a template itself.
      {"'%1'", {"%2"}, "'%2'"},
      {"100%% z %1", {"5"}, "100% z 5"},
      // A place without a value, and a lone percent sign, stay as written.
      {"%1 %3 %", {"a"}, "a %3 %"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FillTemplate(c.pattern, c.args), c.expected) << c.pattern;
}

}  // namespace
}  // namespace ostrel
