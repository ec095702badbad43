#pragma once
// The plot font's widths and heights without a font engine: a table of the advance
// widths of DejaVu Sans (the face that stands in for Verdana on these machines), for
// a surface that writes texts for someone else to render, as an SVG picture does.
// Every machine and the WebAssembly build measure a text alike.
//
// Texts are UTF-8. A byte that does not begin a well-formed sequence (a stray
// continuation byte, an overlong form, a surrogate, a value past U+10FFFF, a
// sequence cut short) reads as one character U+FFFD. Control characters
// (U+0000-U+001F, U+007F-U+009F) have no width; any other character the table
// lacks is as wide as '?'.

#include <cstddef>
#include <string_view>

namespace ostrel::ui {

// One character of UTF-8 text and the bytes it takes.
struct Utf8Char {
  char32_t code = 0;
  std::size_t bytes = 0;
};

// The character at the start of text; {0, 0} for an empty text. A malformed byte
// is U+FFFD of one byte.
Utf8Char ReadUtf8Char(std::string_view text);

// The plot font's size in pixels at 96 logical dots per inch: PlotFontPoints
// times scale, in pixels.
double PlotFontPixels(double scale);

// The sum of the advances of the text's characters at a font size of pixels.
double PlotTextAdvance(std::string_view utf8, double pixels);

// The width of one line of text at a scale of the plot font, rounded to whole
// pixels once for the whole text.
int PlotTextWidth(std::string_view utf8, double scale);

// The font's ascent and descent (hhea) at a scale, each rounded to whole pixels,
// and the height of a line: the two together.
int PlotTextAscent(double scale);
int PlotTextDescent(double scale);
int PlotTextHeight(double scale);

// The bytes of the longest prefix of whole characters whose PlotTextWidth is at
// most width; 0 when not even the first character fits.
std::size_t PlotTextFit(std::string_view utf8, double scale, int width);

}  // namespace ostrel::ui
