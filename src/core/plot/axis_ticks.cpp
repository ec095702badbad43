/*
 * Finds an axis's ticks by trial, from small steps to large, and keeps the first step whose
 * numbers have room. ChooseTicks takes each candidate's value from StepValue, then has TickText
 * write the labels and measures them before it decides. TickText works on the whole tick number
 * rather than on the rounded product, so a label carries no floating-point noise. Nothing is kept
 * between calls.
 */
#include "plot/axis_ticks.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "text/number.hpp"
#include "ui/plot_font_metrics.hpp"

namespace ostrel {
namespace {

// Ascending, because the search takes the first step that fits.
constexpr int kMantissas[] = {1, 2, 5};

// Whole tick numbers beyond this are not counted exactly; a larger step is taken.
constexpr double kLargestTickNumber = 1e15;

// Plain decimals run long for numbers of a million and more, and for steps below
// a ten-thousandth.
constexpr double kPlainBelow = 1e6;
constexpr int kPlainSmallestExponent = -4;

// mantissa × 10^exponent, read as the decimal it is: the nearest double, alike on
// every machine.
double StepValue(int mantissa, int exponent) {
  std::string text = std::to_string(mantissa);
  text += 'e';
  text += std::to_string(exponent);
  return ReadNumber(text);
}

}  // namespace

std::string TickText(long long n, int mantissa, int exponent, bool scientific) {
  if (n == 0) return "0";
  // |n| × mantissa × 10^exponent, as its digits and the power of ten of the last.
  std::string digits = std::to_string(static_cast<unsigned long long>(std::llabs(n)) *
                                      static_cast<unsigned long long>(mantissa));
  int power = exponent;
  // Trailing zeros move into the power: n = 4 with step 5e-1 gives "20" and -1, then "2" and 0,
  // which reads "2".
  while (digits.size() > 1 && digits.back() == '0') {
    digits.pop_back();
    ++power;
  }
  std::string text = n < 0 ? "-" : "";
  if (scientific) {
    // The power of the first digit: "15" with power 5 gives 6, hence "1.5e+06".
    const int leading = power + static_cast<int>(digits.size()) - 1;
    text += digits[0];
    if (digits.size() > 1) {
      text += '.';
      text.append(digits, 1);
    }
    text += leading < 0 ? "e-" : "e+";
    const int magnitude = std::abs(leading);
    if (magnitude < 10) text += '0';
    text += std::to_string(magnitude);
  } else if (power >= 0) {
    text += digits;
    text.append(static_cast<std::size_t>(power), '0');
  } else {
    const auto decimals = static_cast<std::size_t>(-power);
    // Pads so that a digit stands before the point: "5" with two decimals becomes "005", then
    // "0.05".
    if (digits.size() <= decimals) digits.insert(0, decimals - digits.size() + 1, '0');
    text.append(digits, 0, digits.size() - decimals);
    text += '.';
    text.append(digits, digits.size() - decimals);
  }
  return text;
}

AxisTicks ChooseTicks(double lower, double upper, double pixelsPerUnit, double scale,
                      AxisDirection direction) {
  if (!std::isfinite(lower) || !std::isfinite(upper) || !(lower <= upper) ||
      !std::isfinite(pixelsPerUnit) || !(pixelsPerUnit > 0) || !std::isfinite(scale) ||
      !(scale > 0)) {
    return {};
  }
  const double minSpacing = kMinTickSpacing * scale;
  // The least step worth trying, in data units. At 100 pixels per unit and scale 1 it is 0.14, so
  // the search starts at 0.01 and first measures 0.2, which is 20 pixels wide.
  const double smallest = minSpacing / pixelsPerUnit;
  if (!std::isfinite(smallest) || !(smallest > 0)) return {};
  const int gap = static_cast<int>(std::lround(
      (direction == AxisDirection::Horizontal ? kHorizontalNumberGap : kVerticalNumberGap) * scale));
  const int lineHeight = ui::PlotTextHeight(scale);

  // From a decade below the smallest spacing upward: the first step that fits.
  int exponent = std::clamp(static_cast<int>(std::floor(std::log10(smallest))) - 1, -330, 310);
  for (int decade = 0; decade < 40; ++decade, ++exponent) {
    for (const int mantissa : kMantissas) {
      const double step = StepValue(mantissa, exponent);
      if (!std::isfinite(step)) return {};
      const double spacing = step * pixelsPerUnit;
      if (!(step > 0) || spacing < minSpacing) continue;
      const double first = std::ceil(lower / step), last = std::floor(upper / step);
      // Also catches a quotient that overflowed to infinity; the casts to long long below depend
      // on this.
      if (!(std::fabs(first) <= kLargestTickNumber) || !(std::fabs(last) <= kLargestTickNumber) ||
          last - first + 1 > static_cast<double>(kMaxAxisTicks)) {
        continue;
      }
      // Decided once from the largest tick, so that one axis never mixes both notations.
      const bool scientific = std::max(std::fabs(first), std::fabs(last)) * step >= kPlainBelow ||
                              exponent < kPlainSmallestExponent;
      AxisTicks ticks;
      ticks.step = step;
      for (auto n = static_cast<long long>(first); n <= static_cast<long long>(last); ++n) {
        // Multiplied afresh for each tick, as repeated adding would pile up rounding errors.
        ticks.values.push_back(static_cast<double>(n) * step);
        ticks.texts.push_back(TickText(n, mantissa, exponent, scientific));
        ticks.widths.push_back(ui::PlotTextWidth(ticks.texts.back(), scale));
        ticks.widest = std::max(ticks.widest, ticks.widths.back());
      }
      // The widest text depends on the step, so each candidate is measured anew.
      const int needed = (direction == AxisDirection::Horizontal ? ticks.widest : lineHeight) + gap;
      if (spacing >= needed) return ticks;
    }
  }
  return {};
}

}  // namespace ostrel
