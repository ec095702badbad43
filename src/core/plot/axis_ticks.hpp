#pragma once
// The numbers along a plot's axis: where the ticks fall and how they read.
//
// Ticks fall on the whole multiples of a step of 1, 2 or 5 × 10^k: the smallest
// such step whose neighbouring numbers, measured with the plot font's table of
// advance widths and its line height at the drawing's scale, keep a gap between
// them. Every face and the driver measure alike, so they choose the same ticks.
// A number is written with the fewest digits that tell it from its neighbours,
// exactly "0" at zero, in plain decimals, or as m e±x where plain decimals would
// run long.

#include <string>
#include <vector>

namespace ostrel {

enum class AxisDirection { Horizontal, Vertical };

struct AxisTicks {
  double step = 0;   // 0 when the axis has no ticks
  std::vector<double> values;
  std::vector<std::string> texts;  // one per value
  std::vector<int> widths;         // each text's width in the plot font at the scale
  int widest = 0;
};

// The space between neighbouring numbers, at scale 1: across a horizontal axis's
// numbers, and between a vertical axis's lines. Neighbouring ticks are never closer
// than kMinTickSpacing.
inline constexpr int kHorizontalNumberGap = 10;
inline constexpr int kVerticalNumberGap = 6;
inline constexpr int kMinTickSpacing = 14;
// More ticks than this along one axis means no step suits it: it gets none.
inline constexpr std::size_t kMaxAxisTicks = 1000;

// The ticks within [lower, upper] of an axis drawn pixelsPerUnit pixels to one unit
// of data, at the drawing's scale. None for bounds or a scale that are not finite.
AxisTicks ChooseTicks(double lower, double upper, double pixelsPerUnit, double scale,
                      AxisDirection direction);

// The text of the tick n × step, step being mantissa × 10^exponent (mantissa 1, 2
// or 5); scientific for an axis whose numbers run long in plain decimals.
std::string TickText(long long n, int mantissa, int exponent, bool scientific);

}  // namespace ostrel
