// Links that carry a setup: base64url as RFC 4648 gives it, the link made from a
// form read back to the same form whatever comes before its fragment, and every
// way a link is refused with the parameter file's message.

#include <gtest/gtest.h>

#include <string>

#include "io/setup_link.hpp"

namespace ostrel::io {
namespace {

TEST(Base64Url, EncodesAsTheStandardGivesAndDecodesOnlyWhatAnEncodingCanBe) {
  // RFC 4648 section 10, without padding, and the two characters of the URL alphabet.
  const std::pair<std::string, std::string> vectors[] = {
      {"", ""},         {"f", "Zg"},         {"fo", "Zm8"},          {"foo", "Zm9v"},
      {"foob", "Zm9vYg"}, {"fooba", "Zm9vYmE"}, {"foobar", "Zm9vYmFy"}, {"\xfb\xff", "-_8"},
  };
  for (const auto& [bytes, text] : vectors) {
    EXPECT_EQ(Base64UrlEncode(bytes), text) << bytes;
    EXPECT_EQ(Base64UrlDecode(text).value_or("(refused)"), bytes) << text;
  }
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  for (std::size_t n = 0; n <= all.size(); n += 37)
    EXPECT_EQ(Base64UrlDecode(Base64UrlEncode(all.substr(0, n))), all.substr(0, n)) << n;
  // Padding, the standard alphabet's '+' and '/', blanks, a length no encoding
  // has, and bits past the last byte.
  for (const char* damaged : {"Zg==", "Zm8=", "Zm9v+A", "Zm9v/A", "Zm 9v", "Z", "Zm9vY", "Zh", "Zm9"})
    EXPECT_FALSE(Base64UrlDecode(damaged)) << damaged;
}

ParameterSet Changed() {
  ParameterSet set = InitialParameters();
  set.fields.insert_or_assign("R", std::string("1,5"));
  set.fields.insert_or_assign("Tk", std::string("2"));
  set.mode = RegulatorMode::Tracking;
  set.reference = ReferenceShape::Exp;
  set.amplitude = "0.5";
  return set;
}

TEST(SetupLink, CarriesTheParameterFileAfterThePagesAddressAndReadsBackAsIt) {
  const ParameterSet set = Changed();
  const std::string link = SetupLink("https://example.org/ostrel/?lang=pl#p=old", set);
  const std::string fragment = "#p=" + Base64UrlEncode(FormatParameters(set));
  EXPECT_EQ(link, "https://example.org/ostrel/?lang=pl" + fragment);
  for (const std::string& read : {link, fragment, "anything at all" + fragment}) {
    const ParameterLoad load = ReadSetupLink(read, Language());
    ASSERT_TRUE(load.parameters) << load.message;
    EXPECT_EQ(*load.parameters, set);
  }
}

TEST(SetupLink, ALinkThatCannotBeUsedGetsTheParameterFilesMessage) {
  const std::string frame = "Nie można otworzyć pliku parametrów 'link':\n";
  const struct {
    std::string link;
    std::string problem;
  } cases[] = {
      {"https://example.org/ostrel/", "link nie niesie ustawień (brak #p=)"},
      {"https://example.org/ostrel/#q=" + Base64UrlEncode(FormatParameters(Changed())),
       "link nie niesie ustawień (brak #p=)"},
      {"#p=" + std::string(SetupLinkMaxFragment, 'A'), "link jest za długi"},
      {"#p=Zm9v+A", "link jest uszkodzony: jego zapis nie daje się odczytać"},
      {"#p=", "plik jest pusty"},
      {"#p=" + Base64UrlEncode("{\"format\": \"other\"}"), "to nie jest plik parametrów programu Ostrel"},
  };
  for (const auto& c : cases) {
    const ParameterLoad load = ReadSetupLink(c.link, Language());
    EXPECT_FALSE(load.parameters) << c.link.substr(0, 80);
    EXPECT_EQ(load.message, frame + c.problem) << c.link.substr(0, 80);
  }
  // A file padded with blanks to the longest fragment allowed is read; one byte
  // more is too long.
  std::string padded = FormatParameters(Changed());
  padded.resize((SetupLinkMaxFragment - 3) / 4 * 3, ' ');
  const std::string longest = "#p=" + Base64UrlEncode(padded);
  ASSERT_LE(longest.size(), SetupLinkMaxFragment);
  EXPECT_TRUE(ReadSetupLink(longest, Language()).parameters);
  EXPECT_EQ(ReadSetupLink("#p=" + Base64UrlEncode(padded + " "), Language()).message, frame + "link jest za długi");
}

}  // namespace
}  // namespace ostrel::io
