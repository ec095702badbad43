#pragma once
// Reading and writing numbers the same way on every machine: the point is always
// the decimal separator, whatever the user's locale, and exponents are written
// with a sign and three digits (1e-005), as the program has always shown them.

#include <string>
#include <string_view>

namespace ostrel {

// Reads the longest leading decimal number of the text (after leading blanks):
// optional sign, digits, optional point and digits, optional exponent. Text
// without such a prefix reads as 0. "1,5" reads as 1. Never fails; a number too
// large for a double reads as an infinity, one too small as zero.
double ReadNumber(std::string_view text);

// printf "%.<precision>g".
std::string FormatG(double value, int precision = 6);
// printf "%.<decimals>f".
std::string FormatFixed(double value, int decimals);
// printf "%e": a digit, a point, six decimals, "e", sign and exponent.
std::string FormatE(double value);
// The shortest text that reads back to the same double ("0.1", "1e-05", "inf"),
// for files and summaries that a program reads back.
std::string FormatShortest(double value);

}  // namespace ostrel
