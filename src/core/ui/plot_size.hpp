#pragma once
// The size the user chose for the plots (Widok → "Rozmiar wykresów"): one factor for
// every plot of a program. A plot drawn in its window is drawn at the scale
// s = factor (the pixels of a face are logical pixels): its text, pens, points and
// margins are that many times their size at 100%; a picture of it is drawn at its
// own scale times the factor. The plots' places on the form keep their size.

#include <array>

namespace ostrel::ui {

// The sizes offered, in percent, the first the one a new program starts with.
inline constexpr std::array<int, 4> PlotSizePercents = {100, 125, 150, 200};

class PlotSize {
 public:
  int Percent() const { return m_percent; }
  // percent / 100.
  double Factor() const { return m_percent / 100.0; }
  // Takes one of PlotSizePercents; any other is ignored.
  void Set(int percent);

 private:
  int m_percent = PlotSizePercents.front();
};

// A screen's device pixels per pixel of a face (the page's devicePixelRatio), as a
// plot is drawn at it: within [0.25, 8], 1 for what is no number.
double ScreenDensity(double ratio);
// A length of the face's pixels in device pixels at a density, rounded.
int DensePixels(int pixels, double density);

}  // namespace ostrel::ui
