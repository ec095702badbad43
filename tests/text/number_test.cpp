/*
 * Checks number reading and writing against two kinds of truth: small tables of expected results,
 * and the C and C++ standard libraries run over many generated doubles. Each random test seeds its
 * own generator, so a run repeats the same values and no test depends on another. The fallback
 * tests compare the detail functions with std::to_chars and std::from_chars, so they are built
 * only where the library has the floating-point forms. There ManyDoubles supplies the values for
 * both directions, and the StdToChars overloads give the expected text as well as the longer texts
 * to read back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <charconv>
#include <vector>
#include <string>

#include "text/number.hpp"

namespace ostrel {
namespace {

// Reading stops at the first character that cannot continue the number, and an unfinished exponent
// is dropped whole: "1e+" gives 1. Without any digits the result is 0. Too large a number becomes
// an infinity and too small a one 0, where ReadWholeNumber gives no value.
TEST(ReadNumber, LongestLeadingDecimalNumber) {
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {"0.5", 0.5},       {"-3", -3},         {"+7", 7},
      {"1,5", 1},         {"  2e3", 2000},    {"\t\n 4", 4},
      {"12abc", 12},      {"1.5e-3x", 0.0015}, {"-.5e1x", -5},
      {"5.", 5},          {".5", 0.5},        {"1e", 1},
      {"1e+", 1},         {"1e-", 1},         {"2E2", 200},
      {"0x10", 0},        {"abc", 0},         {"inf", 0},
      {"nan", 0},         {".", 0},           {"-", 0},
      {"+.e5", 0},        {"", 0},            {"   ", 0},
      {"1e999", inf},     {"-1e999", -inf},   {"1e99999999999999999999", inf},
      {"1.8e308", inf},   {"1e-999", 0},      {"0e999", 0},
      {"0.0000000000000000000000000000001e-300", 0},
      {"1.7976931348623157e308", 1.7976931348623157e308},
      {"1e-310", 1e-310},
      {"123456789012345678901234567890", 123456789012345678901234567890.0},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadNumber(c.text), c.value) << '"' << c.text << '"';
  // The sign needs its own check, because -0.0 == 0.0 and EXPECT_EQ would accept either.
  EXPECT_TRUE(std::signbit(ReadNumber("-0")));
}

// The program's figures are printf's, with the exponent widened to three digits.
std::string Printf(const char* format, int precision, double value) {
  // Enough for the longest text asked for here: the largest double with four decimals takes a
  // sign, 309 digits, a point and 4 digits, 315 characters.
  char buffer[512];
  std::snprintf(buffer, sizeof buffer, format, precision, value);
  std::string text = buffer;
  const auto e = text.find('e');
  // e + 2 skips the letter and the exponent's sign. "1e-05" has two characters left and becomes
  // "1e-005"; "1e+100" has three and stays; "inf" has no 'e' at all.
  if (e != std::string::npos && text.size() - (e + 2) == 2) text.insert(e + 2, 1, '0');
  return text;
}

// Rounding comes before the choice of form: 999999.5 rounds to 1000000 at six digits, which needs
// the exponent form. 2.5 is an exact tie and goes to the even 2, while 1.005 is stored slightly
// below its decimal value and so gives 1.00.
TEST(FormatNumber, KnownFigures) {
  EXPECT_EQ(FormatG(0.00001), "1e-005");
  EXPECT_EQ(FormatG(1234567), "1.23457e+006");
  EXPECT_EQ(FormatG(0.0001), "0.0001");
  EXPECT_EQ(FormatG(999999.5), "1e+006");
  EXPECT_EQ(FormatG(1e100), "1e+100");
  EXPECT_EQ(FormatG(0), "0");
  EXPECT_EQ(FormatG(3.14159, 3), "3.14");
  EXPECT_EQ(FormatE(0.347), "3.470000e-001");
  EXPECT_EQ(FormatE(0), "0.000000e+000");
  EXPECT_EQ(FormatE(-1e-310), "-1.000000e-310");
  EXPECT_EQ(FormatFixed(2.5, 0), "2");
  EXPECT_EQ(FormatFixed(1.005, 2), "1.00");
  EXPECT_EQ(FormatFixed(-0.04, 1), "-0.0");
  EXPECT_EQ(FormatG(std::numeric_limits<double>::infinity()), "inf");
}

// Against the C library's printf in the C locale, over doubles of every magnitude.
TEST(FormatNumber, MatchesPrintf) {
  std::mt19937_64 random(20240611);
  for (int i = 0; i < 20000; ++i) {
    double value;
    const std::uint64_t bits = random();
    std::memcpy(&value, &bits, sizeof value);
    if (!std::isfinite(value)) continue;
    // Also values of everyday size, where %g switches between its two forms.
    if (i % 2) value = std::ldexp(static_cast<double>(bits >> 11), -53) * std::pow(10.0, i % 15 - 7);
    ASSERT_EQ(FormatG(value), Printf("%.*g", 6, value)) << value;
    ASSERT_EQ(FormatG(value, 3), Printf("%.*g", 3, value)) << value;
    ASSERT_EQ(FormatE(value), Printf("%.*e", 6, value)) << value;
    ASSERT_EQ(FormatFixed(value, 4), Printf("%.*f", 4, value)) << value;
    ASSERT_EQ(FormatFixed(value, 1), Printf("%.*f", 1, value)) << value;
  }
}

// Numbers written by the program read back as the same double.
TEST(FormatNumber, SeventeenDigitsReadBackExactly) {
  std::mt19937_64 random(7);
  for (int i = 0; i < 20000; ++i) {
    double value;
    const std::uint64_t bits = random();
    std::memcpy(&value, &bits, sizeof value);
    if (!std::isfinite(value)) continue;
    // Seventeen significant digits are enough to tell any two doubles apart, so the comparison can
    // be exact.
    ASSERT_EQ(ReadNumber(FormatG(value, 17)), value) << FormatG(value, 17);
  }
}


// The formats through snprintf and strtod, for standard libraries without
// floating-point to_chars/from_chars, against the standard library's own.
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L

// Doubles of every kind: random bit patterns (infinities and NaNs of both signs
// among them), figures of everyday size, every power of two (where a double's
// neighbours lie at unequal distances), powers of ten, large integers whose
// plain form is exact, subnormals and the ends of the range.
std::vector<double> ManyDoubles() {
  std::vector<double> values;
  std::mt19937_64 random(424242);
  for (int i = 0; i < 60000; ++i) {
    const std::uint64_t bits = random();
    double value;
    std::memcpy(&value, &bits, sizeof value);
    values.push_back(value);
    // The shift leaves 53 bits, as many as a double holds exactly, and ldexp scales them into [0,
    // 1). The powers of ten run from -15 to 15.
    values.push_back(std::ldexp(static_cast<double>(bits >> 11), -53) * std::pow(10.0, i % 31 - 15));
    values.push_back(static_cast<double>(bits >> (i % 64)));
  }
  for (int e = -1074; e <= 1023; ++e) values.push_back(std::ldexp(1.0, e));
  // Both ends go past the range on purpose: 1e-325 underflows to 0 and 1e309 overflows to
  // infinity.
  for (int e = -325; e <= 309; ++e) values.push_back(std::pow(10.0, e));
  const double inf = std::numeric_limits<double>::infinity();
  for (double v : {0.0, -0.0, inf, -inf, std::numeric_limits<double>::quiet_NaN(),
                   -std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::max(),
                   std::numeric_limits<double>::min(), std::numeric_limits<double>::denorm_min(),
                   9.5e21, 1.2345678901234568e+20, 2.5e-5, 0.1, 1.0 / 3, 123456.0, 1e-310})
    values.push_back(v);
  // The count is taken before the loop because each push_back grows the vector; testing against
  // values.size() would never end.
  const std::size_t count = values.size();
  for (std::size_t i = 0; i < count; ++i) values.push_back(-values[i]);
  return values;
}

std::string StdToChars(double value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::string StdToChars(double value, char conversion, int precision) {
  const std::chars_format format = conversion == 'f'   ? std::chars_format::fixed
                                   : conversion == 'e' ? std::chars_format::scientific
                                                       : std::chars_format::general;
  char buffer[512];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, format, precision);
  // A figure too long for the buffer becomes "?", and PrintfFormat must then give the same: 1e308
  // with 300 decimals would need 309 + 1 + 300 = 610 characters.
  return result.ec == std::errc{} ? std::string(buffer, result.ptr) : "?";
}

TEST(NumberFallback, FormatsAsTheStandardLibrary) {
  const struct {
    char conversion;
    int precision;
  } formats[] = {{'g', 0}, {'g', 6}, {'g', 17}, {'e', 0}, {'e', 6}, {'e', 16},
                 {'f', 0}, {'f', 4}, {'f', 30}, {'f', 300}};
  int index = 0;
  for (const double value : ManyDoubles()) {
    ASSERT_EQ(detail::PrintfShortest(value), StdToChars(value)) << StdToChars(value, 'e', 16);
    ASSERT_EQ(FormatShortest(value), StdToChars(value));
    // The formats with a precision on every seventh value, the slow fixed ones rarer.
    if (++index % 7) continue;
    for (const auto& f : formats) {
      // index is already a multiple of 7 here, so the long formats run on one in seven of the
      // values that get this far.
      if (f.precision >= 30 && index % 49) continue;
      ASSERT_EQ(detail::PrintfFormat(value, f.conversion, f.precision),
                StdToChars(value, f.conversion, f.precision))
          << f.conversion << f.precision << ' ' << StdToChars(value);
    }
  }
}

TEST(NumberFallback, ReadsAsTheStandardLibrary) {
  std::vector<std::string> texts = {
      "0", "0.0", "000.000e5", "0e999", "1e400", "1e-400", "1e308", "1.8e308", "2e-308",
      "4.9e-324", "2.4703282292062327e-324", "2.4703282292062328e-324", "1e-310",
      "123456789012345678901234567890", "0.000000000000000000000000000001e-300",
      "9007199254740993", "9007199254740993.0000000000000000001", "1.7976931348623158e308",
      "1.7976931348623157e308", "5.", ".5", "1E+5", "1e99999999999999999999",
  };
  for (const double value : ManyDoubles()) {
    // Negative zero passes this test, since -0.0 < 0 is false, so "-0" is among the texts.
    if (!std::isfinite(value) || value < 0) continue;
    texts.push_back(StdToChars(value));
    texts.push_back(StdToChars(value, 'e', 25));
    // Halfway between two doubles and a hair off it, where rounding is hardest.
    std::string longer = StdToChars(value, 'e', 16);
    // The digits go in at the end of the mantissa: "1.0000000000000000e+00" becomes
    // "1.00000000000000005000000000000000000001e+00".
    longer.insert(longer.find('e'), "5000000000000000000001");
    texts.push_back(longer);
  }
  for (const std::string& text : texts) {
    const char* first = text.data();
    const char* last = first + text.size();
    double expected = 0, actual = 0;
    const auto result = std::from_chars(first, last, expected);
    const bool inRange = detail::StrtodDecimal(first, last, actual);
    ASSERT_EQ(inRange, result.ec == std::errc{}) << text;
    // from_chars leaves expected untouched when the number is out of range, so the values are
    // compared only after a success. Comparing bytes also tells 0 from -0.
    if (inRange) {
      ASSERT_EQ(std::memcmp(&actual, &expected, sizeof actual), 0) << text;
    }
  }
}

#endif

// An empty optional differs from one holding 0, which separates "1e-400", too small to represent,
// from "0e999", a true zero. A leading plus sign or space, which ReadNumber accepts, is refused
// here.
TEST(ReadWholeNumber, OnlyAWholeDecimalNumberInRange) {
  const struct {
    const char* text;
    std::optional<double> value;
  } cases[] = {
      {"1.5", 1.5},   {"-2e3", -2000}, {".5", 0.5},          {"5.", 5},
      {"1e-310", 1e-310}, {"+1", {}},  {" 1", {}},            {"1 ", {}},
      {"1,5", {}},    {"", {}},        {"-", {}},             {"1e", {}},
      {"inf", {}},    {"nan", {}},     {"0x10", {}},          {"1e400", {}},
      {"1e-400", {}}, {"0e999", 0.0},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadWholeNumber(c.text), c.value) << '"' << c.text << '"';
}

}  // namespace
}  // namespace ostrel
