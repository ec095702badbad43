#pragma once
// Reading and writing numbers the same way on every machine: the point is always
// the decimal separator, whatever the user's locale, and exponents are written
// with a sign and three digits (1e-005), as the program has always shown them.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace ostrel {

// Reads the longest leading decimal number of the text (after leading blanks):
// optional sign, digits, optional point and digits, optional exponent. Text
// without such a prefix reads as 0. "1,5" reads as 1. Never fails; a number too
// large for a double reads as an infinity, one too small as zero.
double ReadNumber(std::string_view text);
// How much of the text ReadNumber reads: the blanks, the sign and the number; 0
// where it finds no number.
std::size_t ReadNumberLength(std::string_view text);

// The whole text is one decimal number: optional minus sign, digits, optional point
// and digits, optional exponent; no blanks, no plus sign. Nothing when the text is
// anything else or its value lies outside the range of a double.
std::optional<double> ReadWholeNumber(std::string_view text);

// printf "%.<precision>g".
std::string FormatG(double value, int precision = 6);
// printf "%.<decimals>f".
std::string FormatFixed(double value, int decimals);
// printf "%e": a digit, a point, six decimals, "e", sign and exponent.
std::string FormatE(double value);
// The shortest text that reads back as the same double, in the form of the
// standard library's std::to_chars(value): plain or with an exponent, whichever is
// shorter; the exponent is not widened ("2.5e-05", "1e+22", "-0", "inf", "nan").
std::string FormatShortest(double value);

namespace detail {
// The conversions above, done through the C library's snprintf and strtod for
// standard libraries without floating-point to_chars/from_chars. They give the
// same text as those only in the C locale, the one locale such a library has.
// Compiled everywhere, so that a native test can hold them to the standard library.

// snprintf "%.<precision><conversion>", conversion 'g', 'f' or 'e'; "?" when the text
// would be longer than 512 characters.
std::string PrintfFormat(double value, char conversion, int precision);
// std::to_chars(value), the shortest form.
std::string PrintfShortest(double value);
// The value of a decimal number without sign ([first, last) holds digits, optional
// point and digits, optional exponent). False, with an infinity or zero, when the
// value lies outside the range of a double.
bool StrtodDecimal(const char* first, const char* last, double& value);
}  // namespace detail

}  // namespace ostrel
