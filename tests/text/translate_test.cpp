// Message templates filled with their values, and the languages texts are shown in.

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

// A language is one of the codes the program knows; Polish, the default, shows
// every text as written, English its catalogue's text, and a text the catalogue
// lacks as written.
TEST(Language, IsMadeFromAKnownCodeAndTranslatesThroughItsCatalogue) {
  EXPECT_EQ(Language().Code(), "pl");
  EXPECT_EQ(Language::FromCode("pl"), Language());
  EXPECT_EQ(Language::FromCode("en"), Language::English());
  EXPECT_EQ(Language::English().Code(), "en");
  for (const char* unknown : {"de", "", "EN", "pl "}) EXPECT_FALSE(Language::FromCode(unknown)) << unknown;

  EXPECT_EQ(Language().Translate(OSTREL_TR("Tak")), "Tak");
  EXPECT_EQ(Language::English().Translate(OSTREL_TR("Tak")), "Yes");
  EXPECT_EQ(Language::English().Translate("Nie ma tego w katalogu"), "Nie ma tego w katalogu");
  EXPECT_EQ(Language().Translate(OSTREL_TR("Przebieg zakończony: J(u)=%1"), {"2.5"}), "Przebieg zakończony: J(u)=2.5");
  EXPECT_EQ(Language::English().Translate(OSTREL_TR("Wartość pola %1 jest poza zakresem"), {"A22"}),
            "The value of the field A22 is out of range");
}

}  // namespace
}  // namespace ostrel
