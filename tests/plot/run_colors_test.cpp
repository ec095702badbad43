// The runs' colours: the first run's green, the palette coming round after eight,
// and every colour far from the axes, the reference, the paper and each other by
// the CIEDE2000 colour difference.

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <numbers>
#include <set>
#include <tuple>

#include "plot/run_colors.hpp"
#include "plot/wykres.hpp"

namespace ostrel {
namespace {

using ui::Color;

struct Lab {
  double L, a, b;
};

// sRGB (D65) to CIELAB.
Lab ToLab(Color c) {
  const auto linear = [](std::uint8_t v) {
    const double x = v / 255.0;
    return x <= 0.04045 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
  };
  const double r = linear(c.r), g = linear(c.g), b = linear(c.b);
  const double X = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
  const double Y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
  const double Z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
  const auto f = [](double t) {
    constexpr double d = 6.0 / 29.0;
    return t > d * d * d ? std::cbrt(t) : t / (3 * d * d) + 4.0 / 29.0;
  };
  return {116 * f(Y) - 16, 500 * (f(X) - f(Y)), 200 * (f(Y) - f(Z))};
}

// CIEDE2000 (Sharma, Wu and Dalal's formulation), kL = kC = kH = 1.
double DeltaE2000(const Lab& p, const Lab& q) {
  constexpr double kPi = std::numbers::pi;
  const auto deg = [](double radians) { return radians * 180 / kPi; };
  const auto rad = [](double degrees) { return degrees * kPi / 180; };
  const auto pow7 = [](double x) { return std::pow(x, 7); };
  const double cBar = (std::hypot(p.a, p.b) + std::hypot(q.a, q.b)) / 2;
  const double g = 0.5 * (1 - std::sqrt(pow7(cBar) / (pow7(cBar) + pow7(25))));
  const double a1 = (1 + g) * p.a, a2 = (1 + g) * q.a;
  const double c1 = std::hypot(a1, p.b), c2 = std::hypot(a2, q.b);
  const auto hue = [&](double a, double b) {
    if (a == 0 && b == 0) return 0.0;
    const double h = deg(std::atan2(b, a));
    return h < 0 ? h + 360 : h;
  };
  const double h1 = hue(a1, p.b), h2 = hue(a2, q.b);
  double dh = 0;
  if (c1 * c2 != 0) {
    dh = h2 - h1;
    if (dh > 180) dh -= 360;
    if (dh < -180) dh += 360;
  }
  const double dL = q.L - p.L, dC = c2 - c1;
  const double dH = 2 * std::sqrt(c1 * c2) * std::sin(rad(dh / 2));
  const double lBar = (p.L + q.L) / 2, cBar2 = (c1 + c2) / 2;
  double hBar = h1 + h2;
  if (c1 * c2 != 0) {
    if (std::abs(h1 - h2) <= 180) hBar = (h1 + h2) / 2;
    else if (h1 + h2 < 360) hBar = (h1 + h2 + 360) / 2;
    else hBar = (h1 + h2 - 360) / 2;
  }
  const double t = 1 - 0.17 * std::cos(rad(hBar - 30)) + 0.24 * std::cos(rad(2 * hBar)) +
                   0.32 * std::cos(rad(3 * hBar + 6)) - 0.20 * std::cos(rad(4 * hBar - 63));
  const double dTheta = 30 * std::exp(-std::pow((hBar - 275) / 25, 2));
  const double rC = 2 * std::sqrt(pow7(cBar2) / (pow7(cBar2) + pow7(25)));
  const double sL = 1 + 0.015 * (lBar - 50) * (lBar - 50) / std::sqrt(20 + (lBar - 50) * (lBar - 50));
  const double sC = 1 + 0.045 * cBar2, sH = 1 + 0.015 * cBar2 * t;
  const double rT = -std::sin(rad(2 * dTheta)) * rC;
  return std::sqrt(std::pow(dL / sL, 2) + std::pow(dC / sC, 2) + std::pow(dH / sH, 2) +
                   rT * (dC / sC) * (dH / sH));
}

// The difference itself, on pairs of Sharma, Wu and Dalal's test data (their
// hue-wrapping and grey cases among them).
TEST(RunColors, TheColourDifferenceGivesThePublishedValues) {
  const struct {
    Lab p, q;
    double difference;
  } cases[] = {
      {{50, 2.6772, -79.7751}, {50, 0, -82.7485}, 2.0425},
      {{50, 0, 0}, {50, -1, 2}, 2.3669},
      {{50, 2.5, 0}, {50, 0, -2.5}, 4.3065},
      {{50, 2.5, 0}, {73, 25, -18}, 27.1492},
      {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
      {{2.0776, 0.0795, -1.1350}, {0.9033, -0.0636, -0.5514}, 0.9082},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(DeltaE2000(c.p, c.q), c.difference, 5e-5);
    EXPECT_NEAR(DeltaE2000(c.q, c.p), c.difference, 5e-5);
  }
  const Lab white = ToLab({255, 255, 255});
  EXPECT_NEAR(white.L, 100, 1e-3);
  EXPECT_NEAR(white.a, 0, 1e-3);
  EXPECT_NEAR(white.b, 0, 1e-3);
}

// A difference of 20 is far past what anyone notices side by side (about 1 to 2):
// two curves of such colours read as different colours, not as shades of one, on
// screen and on paper.
TEST(RunColors, EveryColourStandsClearOfTheAxesTheReferenceThePaperAndTheOthers) {
  constexpr double kClear = 20;
  const struct {
    const char* name;
    Color color;
  } fixed[] = {{"the axes' blue", {0, 0, 255}}, {"the reference's red", {255, 0, 0}},
               {"white", {255, 255, 255}}};
  const auto palette = RunPalette();
  ASSERT_EQ(palette.size(), 8u);
  for (std::size_t i = 0; i < palette.size(); ++i) {
    const Color c = palette[i];
    SCOPED_TRACE(testing::Message() << "run " << i + 1 << " (" << int(c.r) << ", " << int(c.g)
                                    << ", " << int(c.b) << ")");
    for (const auto& other : fixed)
      EXPECT_GE(DeltaE2000(ToLab(c), ToLab(other.color)), kClear) << other.name;
    for (std::size_t j = i + 1; j < palette.size(); ++j)
      EXPECT_GE(DeltaE2000(ToLab(c), ToLab(palette[j])), kClear) << "run " << j + 1;
  }
}

TEST(RunColors, TheFirstRunKeepsThePlotsGreenAndTheColoursComeRoundAfterEight) {
  EXPECT_EQ(RunColor(1), CurveLook{}.color);
  EXPECT_EQ(RunColor(1), (Color{0, 128, 0}));
  const auto palette = RunPalette();
  std::set<std::tuple<int, int, int>> distinct;
  for (int run = 1; run <= 8; ++run) {
    SCOPED_TRACE(run);
    EXPECT_EQ(RunColor(run), palette[static_cast<std::size_t>(run - 1)]);
    EXPECT_EQ(RunColor(run + 8), RunColor(run));
    EXPECT_EQ(RunColor(run + 800), RunColor(run));
    const Color c = RunColor(run);
    distinct.insert({c.r, c.g, c.b});
  }
  EXPECT_EQ(distinct.size(), 8u);
  // Numbers below the first come round the same way, down to the lowest int.
  EXPECT_EQ(RunColor(0), RunColor(8));
  EXPECT_EQ(RunColor(-7), RunColor(1));
  EXPECT_EQ(RunColor(INT_MAX), RunColor(7));  // 2^31 - 1 = 7 modulo 8
  EXPECT_EQ(RunColor(INT_MIN), RunColor(8));  // -2^31 = 0 modulo 8
}

}  // namespace
}  // namespace ostrel
