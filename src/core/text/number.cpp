#include "text/number.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <system_error>
#include <version>

// libstdc++ has floating-point to_chars/from_chars; some standard libraries (the
// WebAssembly toolchain's libc++) have them only for integers.
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
#define OSTREL_FLOAT_CHARCONV 1
#else
#define OSTREL_FLOAT_CHARCONV 0
#endif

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

#if OSTREL_FLOAT_CHARCONV
std::string ToChars(double value, std::chars_format format, int precision) {
  // Fixed notation of the largest doubles needs about 310 digits before the point.
  char buffer[512];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, format, precision);
  if (result.ec != std::errc{}) return "?";
  return std::string(buffer, result.ptr);
}
#endif

std::string Format(double value, char conversion, int precision) {
#if OSTREL_FLOAT_CHARCONV
  const std::chars_format format = conversion == 'f'   ? std::chars_format::fixed
                                   : conversion == 'e' ? std::chars_format::scientific
                                                       : std::chars_format::general;
  return ToChars(value, format, precision);
#else
  return detail::PrintfFormat(value, conversion, precision);
#endif
}

// The value of a decimal number without sign, as detail::StrtodDecimal.
bool ConvertDecimal(const char* first, const char* last, double& value) {
#if OSTREL_FLOAT_CHARCONV
  const auto result = std::from_chars(first, last, value, std::chars_format::general);
  return result.ec == std::errc{};
#else
  return detail::StrtodDecimal(first, last, value);
#endif
}

// The end of the decimal number that starts at `begin` (after any sign): digits,
// optional point and digits (at least one digit in all), optional exponent; `begin`
// itself when there is none. `upward` tells whether the value's leading digit lies
// at 10^0 or above once the exponent is applied, for numbers out of range.
std::size_t ScanDecimal(std::string_view text, std::size_t begin, bool& upward) {
  std::size_t i = begin;
  // Decimal magnitude of the first significant digit.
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
  if (intDigits + fracDigits == 0) return begin;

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
  // The mantissa's leading digit stands at 10^(leadingPower - 1).
  upward = seenSignificant && exponent + leadingPower > 0;
  return i;
}

// A decimal number of `digits.size()` significant digits: d.ddd x 10^exponent.
struct Decimal {
  std::string digits;
  int exponent = 0;
};

// A positive finite value rounded to `count` significant digits, as printf rounds.
Decimal RoundedDigits(double value, int count) {
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%.*e", count - 1, value);
  Decimal d;
  const char* p = buffer;
  for (; *p != 'e'; ++p)
    if (IsDigit(*p)) d.digits += *p;
  d.exponent = std::atoi(p + 1);
  return d;
}

// The double nearest to the decimal. Up to 2^53 times a power of ten up to 10^22
// both factors are exact and one IEEE operation rounds correctly; strtod does the rest.
double ValueOf(const Decimal& d) {
  static constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                            1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  std::uint64_t mantissa = 0;
  for (const char c : d.digits) mantissa = mantissa * 10 + static_cast<std::uint64_t>(c - '0');
  const int power = d.exponent - static_cast<int>(d.digits.size()) + 1;
  if (mantissa <= (std::uint64_t{1} << 53) && power >= -22 && power <= 22) {
    const auto m = static_cast<double>(mantissa);
    return power >= 0 ? m * kPowersOfTen[power] : m / kPowersOfTen[-power];
  }
  const std::string text = d.digits + 'e' + std::to_string(power);
  double value = 0;
  detail::StrtodDecimal(text.data(), text.data() + text.size(), value);
  return value;
}

// The next decimal of as many significant digits above (step +1) or below (-1).
Decimal Neighbour(Decimal d, int step) {
  std::string& s = d.digits;
  if (step > 0) {
    std::size_t i = s.size();
    while (i > 0 && s[i - 1] == '9') s[--i] = '0';
    if (i == 0) {  // 9.99 -> 10.0 = 1.00e+1
      s.insert(s.begin(), '1');
      s.pop_back();
      ++d.exponent;
    } else {
      ++s[i - 1];
    }
  } else {
    if (s[0] == '1' && s.find_first_not_of('0', 1) == std::string::npos) {  // 1.00 -> 9.99e-1
      s.assign(s.size(), '9');
      --d.exponent;
    } else {
      std::size_t i = s.size();
      while (s[i - 1] == '0') s[--i] = '9';
      --s[i - 1];
    }
  }
  return d;
}

// The value rounded to `count` digits (count < 17), taken from its 17 rounded
// digits where they tell: the value lies within half a unit of their last digit,
// so unless the dropped digits are exactly 5000..., they tell the side.
Decimal RoundedFrom17(double value, const Decimal& d17, int count) {
  const std::string_view dropped = std::string_view(d17.digits).substr(count);
  if (dropped[0] == '5' && dropped.find_first_not_of('0', 1) == std::string_view::npos)
    return RoundedDigits(value, count);
  Decimal d{d17.digits.substr(0, count), d17.exponent};
  return dropped[0] >= '5' ? Neighbour(std::move(d), 1) : d;
}

// Some decimal of `count` significant digits reads back as the positive finite
// value: the nearest one, or, where the value's neighbours lie at unequal distances
// (a power of two), the nearest on the far side.
bool FitsIn(double value, const Decimal& d17, int count, Decimal& out) {
  out = RoundedFrom17(value, d17, count);
  const double back = ValueOf(out);
  if (back == value) return true;
  int exponent2 = 0;
  if (std::frexp(value, &exponent2) != 0.5) return false;
  Decimal other = Neighbour(out, back < value ? 1 : -1);
  if (ValueOf(other) != value) return false;
  out = std::move(other);
  return true;
}

}  // namespace

namespace detail {

std::string PrintfFormat(double value, char conversion, int precision) {
  // As ToChars: "?" past 512 characters (one more for the terminating zero).
  char buffer[513];
  const int length =
      conversion == 'f'   ? std::snprintf(buffer, sizeof buffer, "%.*f", precision, value)
      : conversion == 'e' ? std::snprintf(buffer, sizeof buffer, "%.*e", precision, value)
                          : std::snprintf(buffer, sizeof buffer, "%.*g", precision, value);
  if (length < 0 || static_cast<std::size_t>(length) >= sizeof buffer) return "?";
  return std::string(buffer, static_cast<std::size_t>(length));
}

bool StrtodDecimal(const char* first, const char* last, double& value) {
  const std::string text(first, last);  // strtod needs the terminating zero
  value = std::strtod(text.c_str(), nullptr);
  if (std::isinf(value)) return false;
  if (value == 0 && text.find_first_of("123456789") < text.find_first_of("eE")) return false;
  return true;
}

std::string PrintfShortest(double value) {
  if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  if (value == 0) return std::signbit(value) ? "-0" : "0";
  const std::string sign = value < 0 ? "-" : "";
  const double magnitude = std::fabs(value);

  // 17 digits always read back; most figures of a run need 16 or 17, the rest are
  // found by bisection.
  const Decimal d17 = RoundedDigits(magnitude, 17);
  Decimal d = d17;
  Decimal fewer;
  if (FitsIn(magnitude, d17, 16, fewer)) {
    int low = 1, high = 16;
    d = std::move(fewer);
    while (low < high) {
      const int middle = (low + high) / 2;
      if (FitsIn(magnitude, d17, middle, fewer)) high = middle, d = std::move(fewer);
      else low = middle + 1;
    }
  }
  while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
  const int count = static_cast<int>(d.digits.size());

  std::string scientific = sign + d.digits[0];
  if (count > 1) scientific += '.' + d.digits.substr(1);
  char exponent[16];
  std::snprintf(exponent, sizeof exponent, "e%c%02d", d.exponent < 0 ? '-' : '+',
                d.exponent < 0 ? -d.exponent : d.exponent);
  scientific += exponent;

  std::string fixed;
  if (magnitude == std::floor(magnitude)) {
    // Integers are written with all their digits, exactly.
    fixed = sign + PrintfFormat(magnitude, 'f', 0);
  } else if (d.exponent < 0) {
    fixed = sign + "0." + std::string(static_cast<std::size_t>(-d.exponent - 1), '0') + d.digits;
  } else {
    const auto point = static_cast<std::size_t>(d.exponent) + 1;
    fixed = sign + d.digits.substr(0, point) + '.' + d.digits.substr(point);
  }
  return fixed.size() <= scientific.size() ? fixed : scientific;
}

}  // namespace detail

namespace {

// Where ReadNumber finds its number: the digits from begin to end (none when the
// two are equal), after the blanks and the sign.
struct LeadingNumber {
  std::size_t begin = 0, end = 0;
  bool negative = false, upward = false;
};

LeadingNumber FindLeadingNumber(std::string_view text) {
  LeadingNumber n;
  std::size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) n.negative = text[i++] == '-';
  n.begin = i;
  n.end = ScanDecimal(text, i, n.upward);
  return n;
}

}  // namespace

double ReadNumber(std::string_view text) {
  const LeadingNumber n = FindLeadingNumber(text);
  if (n.end == n.begin) return 0.0;
  double value = 0.0;
  if (!ConvertDecimal(text.data() + n.begin, text.data() + n.end, value))
    value = n.upward ? std::numeric_limits<double>::infinity() : 0.0;
  return n.negative ? -value : value;
}

std::size_t ReadNumberLength(std::string_view text) {
  const LeadingNumber n = FindLeadingNumber(text);
  return n.end == n.begin ? 0 : n.end;
}

std::optional<double> ReadWholeNumber(std::string_view text) {
  const std::size_t begin = !text.empty() && text[0] == '-' ? 1 : 0;
  bool upward = false;
  const std::size_t end = ScanDecimal(text, begin, upward);
  double value = 0.0;
  if (end == begin || end != text.size() ||
      !ConvertDecimal(text.data() + begin, text.data() + end, value))
    return std::nullopt;
  return begin ? -value : value;
}

std::string FormatG(double value, int precision) {
  return WidenExponent(Format(value, 'g', precision));
}

std::string FormatFixed(double value, int decimals) { return Format(value, 'f', decimals); }

std::string FormatE(double value) { return WidenExponent(Format(value, 'e', 6)); }

std::string FormatShortest(double value) {
#if OSTREL_FLOAT_CHARCONV
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
#else
  return detail::PrintfShortest(value);
#endif
}

}  // namespace ostrel
