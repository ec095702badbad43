// The plot font's widths and heights from the table of DejaVu Sans's advances.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

#include "ui/plot_font_metrics.hpp"

namespace ostrel::ui {
namespace {

// At a font size of 2048 pixels (DejaVu Sans's units per em) an advance in pixels
// is the advance in font units.
constexpr double kUnitsPerEm = 2048;

TEST(PlotFontMetrics, AdvancesAreDejaVuSansFontUnits) {
  // Advances of DejaVu Sans (hmtx), read independently of the table.
  constexpr int kQuestion = 1087, kReplacement = 2100;
  struct Case {
    std::string_view text;
    int units;
  };
  const Case cases[] = {
      {"", 0},
      {"M", 1767},
      {" ", 651},
      {"W?", 2025 + kQuestion},
      {"0123456789", 10 * 1303},  // figures of one width
      {"\xc5\x82", 582},                                     // ł
      {"\xc5\xbc\xc3\xb3\xc5\x82\xc4\x87", 1075 + 1253 + 582 + 1126},  // żółć
      {"\xe2\x88\x9e", 1706},                                // ∞
      {"\xce\xb1\xce\x94\xe2\x88\x92", 1350 + 1401 + 1716},  // α Δ −
      {"\xef\xbf\xbd", kReplacement},                        // U+FFFD itself
      // Characters the table lacks count as '?': an emoji, a CJK letter.
      {"\xf0\x9f\x98\x80", kQuestion},
      {"\xe4\xb8\xad", kQuestion},
      // Each malformed byte is one U+FFFD: a stray byte, a cut sequence, an
      // overlong '/', a surrogate, a lone continuation byte, past U+10FFFF.
      {"a\xff" "b", 1255 + kReplacement + 1300},
      {"\xe2\x88", 2 * kReplacement},
      {"\xc0\xaf", 2 * kReplacement},
      {"\xed\xa0\x80", 3 * kReplacement},
      {"\x80", kReplacement},
      {"\xf4\x90\x80\x80", 4 * kReplacement},
      // Controls draw nothing.
      {"a\tb\n\x7f", 1255 + 1300},
      {"\xc2\x85", 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PlotTextAdvance(c.text, kUnitsPerEm), c.units) << c.text;
}

TEST(PlotFontMetrics, ReadsOneCharacterAtATime) {
  struct Case {
    std::string_view text;
    char32_t code;
    std::size_t bytes;
  };
  const Case cases[] = {
      {"", 0, 0},
      {"Ab", U'A', 1},
      {"\xc5\x82x", U'\u0142', 2},
      {"\xe2\x88\x9e", U'\u221E', 3},
      {"\xf0\x9f\x98\x80", U'\U0001F600', 4},
      {"\xe2\x88" "A", U'\uFFFD', 1},
      {"\xed\xbf\xbf", U'\uFFFD', 1},
      {"\xf8\x88\x80\x80\x80", U'\uFFFD', 1},
  };
  for (const Case& c : cases) {
    const Utf8Char read = ReadUtf8Char(c.text);
    EXPECT_EQ(read.code, c.code) << c.text;
    EXPECT_EQ(read.bytes, c.bytes) << c.text;
  }
}

TEST(PlotFontMetrics, PixelWidthsAtTheFontsSize) {
  // 8 points at 96 dots per inch.
  EXPECT_DOUBLE_EQ(PlotFontPixels(1), 32.0 / 3.0);
  EXPECT_DOUBLE_EQ(PlotFontPixels(1.5), 16.0);
  EXPECT_NEAR(PlotTextAdvance("M", PlotFontPixels(1)), 1767 * (32.0 / 3.0) / 2048, 1e-12);

  struct Case {
    std::string_view text;
    double scale;
    int width;
  };
  const Case cases[] = {
      {"", 1, 0},
      {"0", 1, 7},     // 6.79
      {"1111", 1, 27}, // 27.15: rounded once, not 4 x 7
      {"1111", 2, 54}, // 54.30
      {"M", 1.5, 14},  // 13.80
      {"\xc5\xbc\xc3\xb3\xc5\x82\xc4\x87", 1, 21},  // żółć: 4036 units, 21.02
  };
  for (const Case& c : cases)
    EXPECT_EQ(PlotTextWidth(c.text, c.scale), c.width) << c.text << " at " << c.scale;
}

TEST(PlotFontMetrics, HeightIsRoundedAscentAndDescent) {
  // hhea: ascender 1901, descender -483 of 2048.
  struct Case {
    double scale;
    int ascent, descent;
  };
  const Case cases[] = {
      {1, 10, 3},    // 9.90, 2.52
      {1.25, 12, 3}, // 12.38, 3.14
      {1.5, 15, 4},  // 14.85, 3.77
      {2, 20, 5},    // 19.80, 5.03
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PlotTextAscent(c.scale), c.ascent) << c.scale;
    EXPECT_EQ(PlotTextDescent(c.scale), c.descent) << c.scale;
    EXPECT_EQ(PlotTextHeight(c.scale), c.ascent + c.descent) << c.scale;
  }
}

// Every width from nothing to past the whole text: the prefix is whole characters,
// fits, and one character more would not.
TEST(PlotFontMetrics, FitKeepsTheLongestPrefixOfWholeCharacters) {
  const std::string_view texts[] = {
      "Warto\xc5\x9b\xc4\x87 \xc5\xbc\xc3\xb3\xc5\x82w",  // Wartość żółw
      "1111\xe2\x88\x9e\xf0\x9f\x98\x80x",
      "a\xe2\x88" "b\tc",
  };
  for (const double scale : {1.0, 2.5}) {
    for (const std::string_view text : texts) {
      const int whole = PlotTextWidth(text, scale);
      for (int width = -1; width <= whole + 1; ++width) {
        const std::size_t fits = PlotTextFit(text, scale, width);
        SCOPED_TRACE(std::string(text) + " in " + std::to_string(width) + " at " +
                     std::to_string(scale));
        ASSERT_LE(fits, text.size());
        // A boundary of characters as the text reads.
        std::size_t at = 0;
        while (at < fits) at += ReadUtf8Char(text.substr(at)).bytes;
        ASSERT_EQ(at, fits);
        EXPECT_LE(PlotTextWidth(text.substr(0, fits), scale), std::max(width, 0));
        if (fits < text.size()) {
          const std::size_t next = fits + ReadUtf8Char(text.substr(fits)).bytes;
          EXPECT_GT(PlotTextWidth(text.substr(0, next), scale), width);
        }
      }
      EXPECT_EQ(PlotTextFit(text, scale, whole), text.size());
    }
  }
  // "1111" is 27 pixels wide, "111" 20.
  EXPECT_EQ(PlotTextFit("1111", 1, 26), 3u);
  EXPECT_EQ(PlotTextFit("1111", 1, 27), 4u);
  EXPECT_EQ(PlotTextFit("\xc5\x82\xc5\x82", 1, 3), 2u);  // ł is 3.03 px, rounded 3
  EXPECT_EQ(PlotTextFit("M", 1, 8), 0u);
}

}  // namespace
}  // namespace ostrel::ui
