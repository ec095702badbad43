/*
 * Turns the form's template, given in dialog units, into pixel rectangles for one font.
 * FromFontMetrics yields the base units, X and Y scale by them, and PlaceControls walks the
 * template in order, so that rectangle i belongs to template row i.
 */
#include "form/dialog_units.hpp"

#include <algorithm>
#include <cstddef>

#include "form/dialog_template.hpp"

namespace ostrel::form {
namespace {

// n * numerator / denominator, rounded half away from zero.
int MulDiv(int n, int numerator, int denominator) {
  // The wider product keeps n * numerator from overflowing int. Rounding works on the magnitude: 6
  // / 4 gives (6 + 2) / 4 = 2, and -6 / 4 gives -2.
  const long long product = static_cast<long long>(n) * numerator;
  const long long half = denominator / 2;
  return static_cast<int>(product >= 0 ? (product + half) / denominator
                                       : -((-product + half) / denominator));
}

bool IsEdit(ControlKind kind) {
  return kind == ControlKind::Edit || kind == ControlKind::EditRightAligned ||
         kind == ControlKind::EditReadOnly;
}

// A closed drop-down list is as tall as an edit.
constexpr int kClosedListHeight = 12;

}  // namespace

DialogUnits DialogUnits::FromFontMetrics(int widthOf52Letters, int height) {
  // The first division leaves twice the average width: 338 / 26 = 13, then (13 + 1) / 2 = 7, so
  // 6.5 rounds up.
  return {(widthOf52Letters / 26 + 1) / 2, height};
}

int DialogUnits::X(int dlu) const { return MulDiv(dlu, baseX, 4); }
int DialogUnits::Y(int dlu) const { return MulDiv(dlu, baseY, 8); }

ui::Rect DialogUnits::Rect(int x, int y, int cx, int cy) const {
  const int left = X(x), top = Y(y);
  return {left, top, left + X(cx), top + Y(cy)};
}

std::vector<ui::Rect> PlaceControls(const DialogUnits& units) {
  const auto controls = MainFormControls();
  std::vector<ui::Rect> places;
  places.reserve(controls.size());
  for (std::size_t i = 0; i < controls.size(); ++i) {
    const ControlTemplate& c = controls[i];
    ui::Rect place = units.Rect(c.x, c.y, c.cx, c.cy);
    if (c.kind == ControlKind::List) place.bottom = place.top + units.Y(kClosedListHeight);
    if (c.kind == ControlKind::Spin && i > 0 && IsEdit(controls[i - 1].kind)) {
      // The template gives the up-down control just its width here. With an edit 60 pixels wide
      // and a width of 15, the edit ends at 45 and the control takes 45 to 60; the clamp at 0
      // keeps a narrow edit from turning inside out.
      ui::Rect& buddy = places.back();
      const int width = place.Width();
      buddy.right = buddy.left + std::max(0, buddy.Width() - width);
      place = {buddy.right, buddy.top, buddy.right + width, buddy.bottom};
    }
    places.push_back(place);
  }
  return places;
}

}  // namespace ostrel::form
