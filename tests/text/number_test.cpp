#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "text/number.hpp"

namespace ostrel {
namespace {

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
  EXPECT_TRUE(std::signbit(ReadNumber("-0")));
}

// The program's figures are printf's, with the exponent widened to three digits.
std::string Printf(const char* format, int precision, double value) {
  char buffer[512];
  std::snprintf(buffer, sizeof buffer, format, precision, value);
  std::string text = buffer;
  const auto e = text.find('e');
  if (e != std::string::npos && text.size() - (e + 2) == 2) text.insert(e + 2, 1, '0');
  return text;
}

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
    ASSERT_EQ(ReadNumber(FormatG(value, 17)), value) << FormatG(value, 17);
  }
}

}  // namespace
}  // namespace ostrel
