#pragma once
// Dialog units, and where every control of the main form stands in pixels. The Qt
// window, the page and the headless backend all place the form through this.

#include <vector>

#include "ui/backend.hpp"

namespace ostrel::form {

// Dialog units to pixels for a dialog font whose base units are baseX (the average
// character width) and baseY (the character height): x * baseX / 4 and y * baseY / 8,
// each rounded half away from zero.
struct DialogUnits {
  int baseX = 0;
  int baseY = 0;

  // From the font's metrics in whole pixels: the width of the 52 letters A-Z a-z,
  // whose average is rounded as dialog templates round it, and the line height.
  static DialogUnits FromFontMetrics(int widthOf52Letters, int height);

  int X(int dlu) const;
  int Y(int dlu) const;
  // Each of x, y, width and height converted on its own, as templates are built.
  ui::Rect Rect(int x, int y, int cx, int cy) const;
  // The distance between the status line's tab stops: eight average characters.
  int TabStop() const { return 8 * baseX; }
};

// The base units of an 8-point dialog font at 96 dots per inch (6 by 13 pixels):
// the headless backend's, where no font can be measured.
inline constexpr DialogUnits HeadlessDialogUnits{6, 13};

// The letters whose width gives the average character width.
inline constexpr char FontMetricsLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

// Every control of the main form at its place, in template order: a drop-down
// list as tall as an edit (its template's height includes the dropped-down list),
// an up-down control on the right end of the edit before it, which it narrows.
std::vector<ui::Rect> PlaceControls(const DialogUnits& units);

}  // namespace ostrel::form
