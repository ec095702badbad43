#include "text/number.hpp"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace ostrel {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Widens the exponent that std::to_chars wrote ("e-05", "e+300") to a sign and at
// least three digits ("e-005", "e+300").
std::string WidenExponent(std::string text) {
  const auto e = text.find('e');
  if (e == std::string::npos) return text;
  std::size_t digits = e + 1;
  if (digits < text.size() && (text[digits] == '+' || text[digits] == '-')) ++digits;
  else text.insert(digits++, 1, '+');
  const std::size_t count = text.size() - digits;
  if (count < 3) text.insert(digits, 3 - count, '0');
  return text;
}

std::string ToChars(double value, std::chars_format format, int precision) {
  // Fixed notation of the largest doubles needs about 310 digits before the point.
  char buffer[512];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, format, precision);
  if (result.ec != std::errc{}) return "?";
  return std::string(buffer, result.ptr);
}

}  // namespace

double ReadNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;

  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  const std::size_t mantissaBegin = i;

  // Decimal magnitude of the first significant digit, for numbers out of range.
  long long leadingPower = 0;
  bool seenSignificant = false;
  std::size_t intDigits = 0, fracDigits = 0;
  while (i < text.size() && IsDigit(text[i])) {
    if (text[i] != '0' && !seenSignificant) seenSignificant = true;
    if (seenSignificant) ++leadingPower;
    ++i, ++intDigits;
  }
  if (i < text.size() && text[i] == '.') {
    std::size_t j = i + 1;
    long long zerosAfterPoint = 0;
    while (j < text.size() && IsDigit(text[j])) {
      if (!seenSignificant) {
        if (text[j] == '0') ++zerosAfterPoint;
        else { seenSignificant = true; leadingPower = -zerosAfterPoint; }
      }
      ++j, ++fracDigits;
    }
    if (intDigits + fracDigits > 0) i = j;
  }
  if (intDigits + fracDigits == 0) return 0.0;

  long long exponent = 0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t j = i + 1;
    bool expNegative = false;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) expNegative = text[j++] == '-';
    if (j < text.size() && IsDigit(text[j])) {
      while (j < text.size() && IsDigit(text[j])) {
        if (exponent < 1'000'000'000) exponent = exponent * 10 + (text[j] - '0');
        ++j;
      }
      if (expNegative) exponent = -exponent;
      i = j;
    }
  }

  double value = 0.0;
  const char* first = text.data() + mantissaBegin;
  const char* last = text.data() + i;
  const auto result = std::from_chars(first, last, value, std::chars_format::general);
  if (result.ec == std::errc::result_out_of_range) {
    // The mantissa's leading digit stands at 10^(leadingPower - 1).
    value = (seenSignificant && exponent + leadingPower > 0)
                ? std::numeric_limits<double>::infinity()
                : 0.0;
  } else if (result.ec != std::errc{}) {
    value = 0.0;
  }
  return negative ? -value : value;
}

std::string FormatG(double value, int precision) {
  return WidenExponent(ToChars(value, std::chars_format::general, precision));
}

std::string FormatFixed(double value, int decimals) {
  return ToChars(value, std::chars_format::fixed, decimals);
}

std::string FormatE(double value) {
  return WidenExponent(ToChars(value, std::chars_format::scientific, 6));
}

std::string FormatShortest(double value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

}  // namespace ostrel
