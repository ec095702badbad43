// Where the analysis window opens: beside the main window where it fits, else below
// it, over as little of it as the area allows where it fits in neither, never larger than 90% of the
// area and always wholly inside it.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ui/window_place.hpp"

namespace ostrel::ui {
namespace {

struct PlaceCase {
  const char* name;
  Rect available;
  Rect mainWindow;
  Size wanted;
  Rect expected;
};

class PlaceBesideMainTest : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(PlaceBesideMainTest, OpensWhereItFitsAndWhollyInside) {
  const PlaceCase& c = GetParam();
  const Rect placed = PlaceBesideMain(c.available, c.mainWindow, c.wanted);
  EXPECT_EQ(placed, c.expected);
  EXPECT_GE(placed.left, c.available.left);
  EXPECT_GE(placed.top, c.available.top);
  EXPECT_LE(placed.right, c.available.right);
  EXPECT_LE(placed.bottom, c.available.bottom);
  EXPECT_LE(placed.Width(), std::max(1, c.available.Width() * 9 / 10));
  EXPECT_LE(placed.Height(), std::max(1, c.available.Height() * 9 / 10));
}

// A screen of 2560x1600 with a panel of 40 px at the top; one of 1024x768 with a
// panel of 32 px at the bottom.
constexpr Rect kLarge{0, 40, 2560, 1600};
constexpr Rect kSmall{0, 0, 1024, 736};

INSTANTIATE_TEST_SUITE_P(
    Cases, PlaceBesideMainTest,
    ::testing::Values(
        PlaceCase{"RightOfTheMainWindow", kLarge, {100, 100, 1100, 800}, {1200, 800}, {1100, 100, 2300, 900}},
        PlaceCase{"LeftWhereTheRightHasNoRoom", kLarge, {1300, 200, 2300, 900}, {1200, 800}, {100, 200, 1300, 1000}},
        PlaceCase{"LevelWithTheMainWindowAsFarAsTheScreenAllows", kLarge, {100, 1000, 1100, 1500}, {1200, 800},
                  {1100, 800, 2300, 1600}},
        PlaceCase{"AMainWindowAboveTheTopPullsItDown", kLarge, {100, -300, 1100, 500}, {1200, 800},
                  {1100, 40, 2300, 840}},
        PlaceCase{"OverTheMainWindowOnTheSideWithMoreRoom", kSmall, {0, 0, 940, 700}, {1200, 800},
                  {103, 0, 1024, 662}},
        PlaceCase{"OverTheMainWindowOnTheLeftWhereItHasMoreRoom", kLarge, {1000, 300, 1917, 879},
                  {1200, 800}, {0, 300, 1200, 1100}},
        // A short wide window (the run list's) that fits on neither side.
        PlaceCase{"BelowWhereNeitherSideHasRoom", {0, 0, 1600, 1000}, {150, 150, 945, 655}, {980, 320},
                  {150, 655, 1130, 975}},
        PlaceCase{"BelowAndInWhereTheMainWindowStandsFarRight", {0, 0, 1600, 1000}, {700, 0, 1500, 500},
                  {980, 320}, {620, 500, 1600, 820}},
        PlaceCase{"OverAMainWindowPartlyOffScreen", kSmall, {500, 300, 1440, 1000}, {1200, 800},
                  {0, 74, 921, 736}},
        PlaceCase{"ASmallWindowKeepsItsSize", kSmall, {0, 0, 700, 500}, {300, 200}, {700, 0, 1000, 200}},
        PlaceCase{"AnOffsetScreen", {-1920, 100, 0, 1180}, {-1800, 200, -1000, 800}, {1200, 800},
                  {-1200, 200, 0, 1000}},
        PlaceCase{"ATinyArea", {0, 0, 1, 1}, {0, 0, 1, 1}, {1200, 800}, {0, 0, 1, 1}}),
    [](const ::testing::TestParamInfo<PlaceCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ostrel::ui
