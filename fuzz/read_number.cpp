// The number reader on any bytes: it never fails, never yields NaN, reads only a
// leading number, agrees with the standard library where both read a number, and
// reads back what the shortest format writes.

#include <bit>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "text/number.hpp"

namespace {

bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

bool Same(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

void Check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const double value = ostrel::ReadNumber(text);

  // A number too large reads as an infinity, one too small as zero, never NaN.
  Check(!std::isnan(value));

  // Only the leading number counts: what follows it changes nothing.
  Check(Same(ostrel::ReadNumber(text + "x"), value));
  Check(Same(ostrel::ReadNumber(text + ",5"), value));

  // Text that does not start (after blanks) with a sign, a digit or a point reads 0.
  std::size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  const bool mayStartNumber =
      i < text.size() && (text[i] == '+' || text[i] == '-' || text[i] == '.' ||
                          (text[i] >= '0' && text[i] <= '9'));
  if (!mayStartNumber) Check(Same(value, 0.0));

  // A minus in front negates exactly; a plus changes nothing.
  if (i == text.size() || (text[i] != '+' && text[i] != '-')) {
    const std::string_view rest = std::string_view(text).substr(i);
    Check(Same(ostrel::ReadNumber("-" + std::string(rest)), -value) ||
          (value == 0 && ostrel::ReadNumber("-" + std::string(rest)) == 0));
    Check(Same(ostrel::ReadNumber("+" + std::string(rest)), value));
  }

  // Where the standard library's reader takes a leading decimal number in range
  // (it knows no blanks or plus signs, and takes "inf" and "nan", which are no
  // numbers here), both read the same double.
  const char* first = text.data();
  const char* last = first + text.size();
  const char* digits = first < last && *first == '-' ? first + 1 : first;
  if (digits < last && (*digits == '.' || (*digits >= '0' && *digits <= '9'))) {
    double expected = 0;
    if (std::from_chars(first, last, expected).ec == std::errc{}) Check(Same(value, expected));
  }

  // The shortest text of a finite number reads back to the same double.
  if (std::isfinite(value)) Check(Same(ostrel::ReadNumber(ostrel::FormatShortest(value)), value));
  return 0;
}
