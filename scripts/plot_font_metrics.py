#!/usr/bin/env python3
"""Writes src/core/ui/plot_font_metrics.cpp: the advance widths of the plot font.

The plot font is Verdana; its stand-in, and the face whose metrics the table holds,
is DejaVu Sans. The script reads the TrueType file itself (head, hhea, cmap format 4
of platform 3 encoding 1, hmtx) with the standard library alone.

    plot_font_metrics.py [--font FILE] > src/core/ui/plot_font_metrics.cpp
    plot_font_metrics.py [--font FILE] --check src/core/ui/plot_font_metrics.cpp

--check compares the file with what the script would write: exit status 0 when they
agree, 1 when they differ, 77 when the font file is missing.
"""

import argparse
import os
import struct
import sys

DEFAULT_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"

# The characters the table covers: printable ASCII, Latin-1 and Latin Extended-A
# (every Polish letter), the replacement character, and the symbols a plot's texts use.
RANGES = [(0x20, 0x7E), (0xA0, 0x17F), (0x3B1, 0x3C9)]
SINGLES = [0x2013, 0x2014, 0x2026, 0x2212, 0x00B7, 0x2022, 0x0394, 0x03A3,
           0x221E, 0x2264, 0x2265, 0x2248, 0xFFFD]


def code_points():
    points = set(SINGLES)
    for first, last in RANGES:
        points.update(range(first, last + 1))
    return sorted(points)


def tables(data):
    count = struct.unpack_from(">H", data, 4)[0]
    found = {}
    for i in range(count):
        tag, _checksum, offset, length = struct.unpack_from(">4sIII", data, 12 + 16 * i)
        found[tag.decode("latin-1")] = (offset, length)
    return found


def cmap_format4(data, offset):
    """The character-to-glyph map of the cmap's Windows Unicode BMP subtable."""
    count = struct.unpack_from(">H", data, offset + 2)[0]
    for i in range(count):
        platform, encoding, sub = struct.unpack_from(">HHI", data, offset + 4 + 8 * i)
        if platform != 3 or encoding != 1:
            continue
        at = offset + sub
        if struct.unpack_from(">H", data, at)[0] != 4:
            continue
        segments = struct.unpack_from(">H", data, at + 6)[0] // 2
        ends = at + 14
        starts = ends + 2 * segments + 2
        deltas = starts + 2 * segments
        range_offsets = deltas + 2 * segments
        glyphs = {}
        for s in range(segments):
            end = struct.unpack_from(">H", data, ends + 2 * s)[0]
            start = struct.unpack_from(">H", data, starts + 2 * s)[0]
            delta = struct.unpack_from(">h", data, deltas + 2 * s)[0]
            range_offset = struct.unpack_from(">H", data, range_offsets + 2 * s)[0]
            for c in range(start, end + 1):
                if c == 0xFFFF:
                    continue
                if range_offset == 0:
                    glyph = (c + delta) & 0xFFFF
                else:
                    where = range_offsets + 2 * s + range_offset + 2 * (c - start)
                    glyph = struct.unpack_from(">H", data, where)[0]
                    if glyph != 0:
                        glyph = (glyph + delta) & 0xFFFF
                if glyph != 0:
                    glyphs[c] = glyph
        return glyphs
    raise SystemExit("the font has no cmap subtable of format 4 for platform 3, encoding 1")


def metrics(path):
    with open(path, "rb") as f:
        data = f.read()
    found = tables(data)
    for tag in ("head", "hhea", "hmtx", "cmap"):
        if tag not in found:
            raise SystemExit(f"{path}: no '{tag}' table")
    units_per_em = struct.unpack_from(">H", data, found["head"][0] + 18)[0]
    hhea = found["hhea"][0]
    ascender, descender = struct.unpack_from(">hh", data, hhea + 4)
    long_metrics = struct.unpack_from(">H", data, hhea + 34)[0]
    hmtx = found["hmtx"][0]

    def advance(glyph):
        # Glyphs past the long metrics share the last long metric's advance.
        index = min(glyph, long_metrics - 1)
        return struct.unpack_from(">H", data, hmtx + 4 * index)[0]

    glyphs = cmap_format4(data, found["cmap"][0])
    missing = [c for c in code_points() if c not in glyphs]
    if missing:
        raise SystemExit(f"{path}: no glyph for " + ", ".join(f"U+{c:04X}" for c in missing))
    advances = [(c, advance(glyphs[c])) for c in code_points()]
    return units_per_em, ascender, descender, advances


# The code that reads the table; written after it, as it is.
CODE = r'''
// The advance of a character in font units: controls none, a character the table
// lacks that of '?'.
int AdvanceUnits(char32_t c) {
  if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) return 0;
  const auto* end = std::end(kAdvances);
  const auto* at = std::lower_bound(std::begin(kAdvances), end, c,
                                    [](const Advance& a, char32_t code) { return a.code < code; });
  if (at != end && at->code == c) return at->units;
  return AdvanceUnits(U'?');
}

// Font units in pixels at a font size of pixels.
double UnitsToPixels(double units, double pixels) { return units * pixels / kUnitsPerEm; }

int RoundToInt(double value) { return static_cast<int>(std::lround(value)); }

}  // namespace

Utf8Char ReadUtf8Char(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  constexpr Utf8Char kMalformed{U'\uFFFD', 1};
  if (text.empty()) return {0, 0};
  const unsigned char b0 = byte(0);
  if (b0 < 0x80) return {b0, 1};
  std::size_t length = 0;
  char32_t c = 0, low = 0;
  if (b0 >= 0xC2 && b0 <= 0xDF) length = 2, c = b0 & 0x1F, low = 0x80;
  else if (b0 >= 0xE0 && b0 <= 0xEF) length = 3, c = b0 & 0x0F, low = 0x800;
  else if (b0 >= 0xF0 && b0 <= 0xF4) length = 4, c = b0 & 0x07, low = 0x10000;
  else return kMalformed;
  if (text.size() < length) return kMalformed;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return kMalformed;
    c = (c << 6) | (byte(i) & 0x3F);
  }
  if (c < low || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return kMalformed;
  return {c, length};
}

double PlotFontPixels(double scale) { return PlotFontPoints * 96.0 / 72.0 * scale; }

double PlotTextAdvance(std::string_view utf8, double pixels) {
  // Whole font units add up exactly; the one conversion comes last.
  long long units = 0;
  while (!utf8.empty()) {
    const Utf8Char c = ReadUtf8Char(utf8);
    units += AdvanceUnits(c.code);
    utf8.remove_prefix(c.bytes);
  }
  return UnitsToPixels(static_cast<double>(units), pixels);
}

int PlotTextWidth(std::string_view utf8, double scale) {
  return RoundToInt(PlotTextAdvance(utf8, PlotFontPixels(scale)));
}

int PlotTextAscent(double scale) {
  return RoundToInt(UnitsToPixels(kAscender, PlotFontPixels(scale)));
}

int PlotTextDescent(double scale) {
  return RoundToInt(UnitsToPixels(-kDescender, PlotFontPixels(scale)));
}

int PlotTextHeight(double scale) { return PlotTextAscent(scale) + PlotTextDescent(scale); }

std::size_t PlotTextFit(std::string_view utf8, double scale, int width) {
  const double pixels = PlotFontPixels(scale);
  long long units = 0;
  std::size_t fits = 0;
  while (fits < utf8.size()) {
    const Utf8Char c = ReadUtf8Char(utf8.substr(fits));
    units += AdvanceUnits(c.code);
    if (RoundToInt(UnitsToPixels(static_cast<double>(units), pixels)) > width) break;
    fits += c.bytes;
  }
  return fits;
}

}  // namespace ostrel::ui
'''


def render(path):
    units_per_em, ascender, descender, advances = metrics(path)
    out = []
    out.append("// Generated by scripts/plot_font_metrics.py from DejaVu Sans, the plot font's")
    out.append("// stand-in (" + os.path.basename(path) + "). Do not edit by hand: run the script")
    out.append("// and check its output in.")
    out.append("")
    out.append('#include "ui/plot_font_metrics.hpp"')
    out.append("")
    out.append("#include <algorithm>")
    out.append("#include <cmath>")
    out.append("#include <cstdint>")
    out.append("#include <iterator>")
    out.append("")
    out.append('#include "ui/plot_font.hpp"')
    out.append("")
    out.append("namespace ostrel::ui {")
    out.append("namespace {")
    out.append("")
    out.append(f"constexpr int kUnitsPerEm = {units_per_em};")
    out.append(f"constexpr int kAscender = {ascender};  // hhea")
    out.append(f"constexpr int kDescender = {descender};")
    out.append("")
    out.append("struct Advance {")
    out.append("  char32_t code;")
    out.append("  std::uint16_t units;")
    out.append("};")
    out.append("")
    out.append("// By code point.")
    out.append("constexpr Advance kAdvances[] = {")
    row = []
    for c, units in advances:
        row.append(f"{{0x{c:04X}, {units}}},")
        if len(row) == 6:
            out.append("    " + " ".join(row))
            row = []
    if row:
        out.append("    " + " ".join(row))
    out.append("};")
    return "\n".join(out) + "\n" + CODE


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--font", default=DEFAULT_FONT, help="DejaVuSans.ttf")
    parser.add_argument("--check", metavar="CPP", help="compare with this file instead of printing")
    args = parser.parse_args()
    if args.check and not os.path.exists(args.font):
        print(f"{args.font}: missing; nothing to compare", file=sys.stderr)
        return 77
    text = render(args.font)
    if args.check:
        with open(args.check, encoding="utf-8") as f:
            if f.read() != text:
                print(f"{args.check} differs from what {sys.argv[0]} writes", file=sys.stderr)
                return 1
        return 0
    sys.stdout.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
