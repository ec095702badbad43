// The guide carried inside the program: one page per language with the same
// anchors, every link going somewhere, each example linked, nothing a face could
// not show, and the English page in English.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "text/guide.hpp"

namespace ostrel::guide {
namespace {

// Gives the first capture group of each match, in the order of the text and with duplicates kept,
// so the pattern must have a group. The iterators refer to text and pattern without copying them;
// a temporary regex passed by the caller lives until the call returns.
std::vector<std::string> All(const std::string& text, const std::regex& pattern) {
  std::vector<std::string> found;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern); it != std::sregex_iterator(); ++it)
    found.push_back((*it)[1].str());
  return found;
}

std::vector<std::string> Anchors(const std::string& html) { return All(html, std::regex(R"re(<a name="([^"]+)")re")); }

TEST(Guide, EachLanguageHasAPageWithTheSameAnchorsAndEveryLinkGoesSomewhere) {
  ASSERT_EQ(Pages().size(), 2u);
  const std::string pl(Html("pl")), en(Html("en"));
  ASSERT_FALSE(pl.empty());
  ASSERT_FALSE(en.empty());
  EXPECT_NE(pl, en);
  EXPECT_EQ(Html("de"), Html("pl"));
  // Vectors are compared, so the anchors must also stand in the same order on both pages.
  EXPECT_EQ(Anchors(pl), Anchors(en));

  std::set<std::string> examples;
  for (const auto& entry : std::filesystem::directory_iterator(OSTREL_EXAMPLES_DIR))
    if (entry.path().extension() == ".ostrel") examples.insert(entry.path().stem().string());
  ASSERT_EQ(examples.size(), 7u);

  for (const std::string& page : {pl, en}) {
    const std::vector<std::string> anchors = Anchors(page);
    EXPECT_GE(anchors.size(), 12u);
    // A set drops repeats, so the sizes agree only when each anchor is unique: a, b, a would give
    // 2 against 3.
    EXPECT_EQ(std::set<std::string>(anchors.begin(), anchors.end()).size(), anchors.size()) << "an anchor twice";
    std::set<std::string> linked;
    // The group may be empty, so href="" is collected too and fails below as a link that names no
    // example.
    for (const std::string& href : All(page, std::regex(R"re(href="([^"]*)")re"))) {
      if (href.starts_with("#")) {
        EXPECT_NE(std::find(anchors.begin(), anchors.end(), href.substr(1)), anchors.end()) << href;
      } else {
        const std::optional<std::string_view> example = ExampleOfLink(href);
        // Ends the test here, since the lines below dereference the optional.
        ASSERT_TRUE(example) << "a link out of the guide: " << href;
        EXPECT_TRUE(examples.count(std::string(*example))) << href;
        linked.insert(std::string(*example));
      }
    }
    // Equality adds the other direction: an example file that the page doesn't link fails as well.
    EXPECT_EQ(linked, examples);
    // The subset every face renders: no scripts, pictures, styles or frames.
    for (const char* tag : {"<script", "<svg", "<img", "<iframe", "<object", "<style", " style="})
      EXPECT_EQ(page.find(tag), std::string::npos) << tag;
    // Inline event handlers, such as onclick= after a space inside a tag, in either case of
    // letters.
    EXPECT_FALSE(std::regex_search(page, std::regex(R"re(<[^>]*\son[a-z]+\s*=)re", std::regex::icase)));
    EXPECT_NE(page.find("<sub>"), std::string::npos);
  }
  for (const char* letter : {"ą", "ć", "ę", "ł", "ń", "ó", "ś", "ź", "ż", "Ą", "Ć", "Ę", "Ł", "Ń", "Ó", "Ś", "Ź", "Ż"})
    EXPECT_EQ(en.find(letter), std::string::npos) << "Polish in the English guide: " << letter;
}

TEST(Guide, OnlyAnExampleLinkNamesAnExample) {
  // With value_or a missing result fails the comparison instead of being dereferenced.
  EXPECT_EQ(ExampleOfLink("example:1-podwojny-integrator").value_or(""), "1-podwojny-integrator");
  for (const char* other : {"example:", "#plant", "https://example.org/", "Example:x", ""})
    EXPECT_FALSE(ExampleOfLink(other)) << other;
}

}  // namespace
}  // namespace ostrel::guide
