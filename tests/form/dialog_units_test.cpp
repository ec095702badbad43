// Dialog units, the places of the form's controls and the smallest window.

#include <gtest/gtest.h>

#include <vector>

#include "form/dialog_template.hpp"
#include "form/dialog_units.hpp"
#include "form/ids.hpp"
#include "form/minimum_size.hpp"

namespace ostrel::form {
namespace {

TEST(DialogUnitsTest, BaseUnitsFromTheFontAndRoundingHalfAwayFromZero) {
  // The average of the 52 letters rounds half up: 311/26 = 11.96 gives 6, 285/26 =
  // 10.96 gives 5 (not 5.48 truncated or rounded twice).
  EXPECT_EQ(DialogUnits::FromFontMetrics(311, 13).baseX, 6);
  EXPECT_EQ(DialogUnits::FromFontMetrics(285, 13).baseX, 5);
  EXPECT_EQ(DialogUnits::FromFontMetrics(364, 15).baseX, 7);
  EXPECT_EQ(DialogUnits::FromFontMetrics(364, 15).baseY, 15);

  const DialogUnits units{6, 13};
  struct Case {
    int dlu, x, y;
  };
  // x * 6 / 4 and y * 13 / 8: halves go away from zero, on both sides of it.
  const Case cases[] = {{0, 0, 0}, {1, 2, 2}, {3, 5, 5}, {12, 18, 20}, {523, 785, 850},
                        {-1, -2, -2}, {-3, -5, -5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dlu);
    EXPECT_EQ(units.X(c.dlu), c.x);
    EXPECT_EQ(units.Y(c.dlu), c.y);
  }
  // Each edge converted on its own, not the right edge from the sum.
  EXPECT_EQ(units.Rect(1, 1, 1, 1), (ui::Rect{2, 2, 4, 4}));
}

TEST(DialogUnitsTest, ControlsStandAtTheirTemplatePlacesWithListsClosedAndTheSpinInItsEdit) {
  const DialogUnits units{7, 15};
  const auto controls = MainFormControls();
  const std::vector<ui::Rect> places = PlaceControls(units);
  ASSERT_EQ(places.size(), controls.size());
  for (std::size_t i = 0; i < controls.size(); ++i) {
    const ControlTemplate& c = controls[i];
    SCOPED_TRACE(c.id);
    const ui::Rect at = units.Rect(c.x, c.y, c.cx, c.cy);
    const bool buddy = i + 1 < controls.size() && controls[i + 1].kind == ControlKind::Spin;
    if (c.kind == ControlKind::List) {
      EXPECT_EQ(places[i], (ui::Rect{at.left, at.top, at.right, at.top + units.Y(12)}));
    } else if (c.kind == ControlKind::Spin) {
      // On the right end of the amplitude's edit, as tall as it, as wide as its template.
      const ui::Rect& edit = places[i - 1];
      EXPECT_EQ(places[i], (ui::Rect{edit.right, edit.top, edit.right + at.Width(), edit.bottom}));
    } else if (buddy) {
      EXPECT_EQ(controls[i].id, ids::Amplitude);
      const int spinWidth = units.X(controls[i + 1].cx);
      EXPECT_EQ(places[i], (ui::Rect{at.left, at.top, at.right - spinWidth, at.bottom}));
    } else {
      EXPECT_EQ(places[i], at);
    }
  }
}

TEST(MinimumClientSizeTest, ShowsTheWholeFormAndKeepsThePlotsFromNegativeHeights) {
  struct Case {
    int baseX, baseY, frameWidth, frameHeight;
    ClientSize expected;
  };
  const Case cases[] = {
      // An 8-point dialog font at 96 dpi: the form (523 units, 784.5 px rounded up) is
      // wider than the smallest window less its frame.
      {6, 13, 16, 39, {785, 361}},
      // The fonts here, without a frame (a browser page).
      {7, 13, 0, 0, {915, 400}},
      // A frame larger than the smallest window: the form and the plots decide.
      {4, 8, 1000, 1000, {523, 114}},
      // Large fonts: at 400 pixels the plots would need negative heights. The
      // bottom row (540 px) empties first: the height shrinks by 2 * 540.
      {14, 40, 16, 39, {1831, 1650 - 1080}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.baseX << "x" << c.baseY);
    EXPECT_EQ(MinimumClientSize({c.baseX, c.baseY}, c.frameWidth, c.frameHeight), c.expected);
  }
}

}  // namespace
}  // namespace ostrel::form

namespace ostrel::form {
namespace {

TEST(BracketFont, TheCellOfTheLargeBracketsIsTwiceTheOthersAndTheSizeMakesIt) {
  EXPECT_EQ(BracketCellHeight(1044), 48);
  EXPECT_EQ(BracketCellHeight(1045), 24);
  // A face whose cell at 48 pixels is 55 pixels tall takes 42 (48 * 48 / 55, rounded).
  EXPECT_EQ(BracketFontPixelSize(48, 55), 42);
  EXPECT_EQ(BracketFontPixelSize(24, 27), 21);
  EXPECT_EQ(BracketFontPixelSize(24, 24), 24);
  EXPECT_EQ(BracketFontPixelSize(24, 0), 24);     // not measured
  EXPECT_EQ(BracketFontPixelSize(1, 1000), 1);    // never below a pixel
  EXPECT_EQ((DialogUnits{6, 13}).TabStop(), 48);  // eight average characters
}

}  // namespace
}  // namespace ostrel::form
