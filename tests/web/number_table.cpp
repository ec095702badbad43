// Prints the program's number texts for one fixed table of doubles and texts, so
// that two builds (the native one and the WebAssembly one, whose C library and
// standard library differ) can be compared byte for byte. Every value is made
// exactly (bit patterns, scaling by powers of two, one division by an exact power
// of ten), never by a library function that may round differently.

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "text/number.hpp"

namespace {

using namespace ostrel;

constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

std::vector<double> Values() {
  std::vector<double> values;
  std::mt19937_64 random(20250101);  // the same sequence in every standard library
  for (int i = 0; i < 6000; ++i) {
    const std::uint64_t bits = random();
    double value;
    std::memcpy(&value, &bits, sizeof value);
    values.push_back(value);
    values.push_back(static_cast<double>(bits >> 11) * 0x1p-53 * static_cast<double>(1 << (i % 24)) /
                     static_cast<double>(1 << (i % 29)));
    values.push_back(static_cast<double>(static_cast<std::int64_t>(bits >> (i % 60 + 4))) /
                     kPowersOfTen[i % 23]);
  }
  for (int e = -1074; e <= 1023; e += 7) {
    double value = 1;
    for (int k = 0; k < (e < 0 ? -e : e); ++k) value = e < 0 ? value / 2 : value * 2;
    values.push_back(value);
  }
  const double inf = std::numeric_limits<double>::infinity();
  for (double v : {0.0, -0.0, inf, -inf, std::numeric_limits<double>::quiet_NaN(),
                   std::numeric_limits<double>::max(), std::numeric_limits<double>::min(),
                   std::numeric_limits<double>::denorm_min(), 9.5e21, 1e23, 0.1, 2.5e-5})
    values.push_back(v);
  return values;
}

const char* const kTexts[] = {
    "0",      "1,5",    "  -2.5e3x", ".5",   "5.",      "1e400",   "-1e400", "1e-400",
    "1e-310", "4.9e-324", "2.4703282292062327e-324", "123456789012345678901234567890e-29",
    "0x10",   "inf",    "nan",       "1e",   "+.e5",    "9007199254740993",
    "1.7976931348623158e308", "0.000000000000000000000000000001e-300",
};

}  // namespace

int main() {
  std::string out;
  for (const double v : Values()) {
    out += FormatShortest(v) + ' ' + FormatG(v) + ' ' + FormatG(v, 17) + ' ' + FormatE(v) + ' ' +
           FormatFixed(v, 4) + ' ' + FormatShortest(ReadNumber(FormatG(v, 17))) + '\n';
  }
  for (const char* text : kTexts) {
    const auto whole = ReadWholeNumber(text);
    out += '"' + std::string(text) + "\" " + FormatShortest(ReadNumber(text)) + ' ' +
           (whole ? FormatShortest(*whole) : std::string("none")) + '\n';
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
  return std::ferror(stdout) ? 1 : 0;
}
