#pragma once
// A Canvas that writes an SVG picture: a plot saved as a drawing, and several plots
// laid out in one picture through areas.
//
// The picture is for any renderer, Qt 6.4's SVG Tiny renderer among them, so it uses
// no clip paths and no dominant-baseline: everything is clipped here, and a text is
// placed by its baseline, found from the plot font's metrics table
// (ui/plot_font_metrics.hpp). The same calls give the same bytes on every machine:
// coordinates are rounded to whole hundredths of a pixel and written from those
// integers, never through floating-point printing.
//
// Geometry. A raster pixel (x, y) is the square [x, x+1) x [y, y+1). A line between
// pixels, in a pen of width w, runs through the centres of the w x w squares the
// raster's pen covers, x - (w-1)/2 + w/2 (x + 0.5 for w = 1), with butt caps; a
// polyline keeps its fractions and is moved by w/2 - (w-1)/2 - 0.5 (nothing for an
// odd width). A dotted pen is dashed w on, 2w off, each line from its first pixel.
// A stroke's centre line is clipped to the area. A line along the area's edge thus
// stands half outside it, as the raster's pixels of a point a fraction past the edge
// stand in its first row: a curve's peak that the plot's mapping puts a fraction
// of a pixel above the top stays whole.
//
// Texts are written in the plot font at the canvas's scale, DejaVu Sans (the face
// the metrics table measures) first, their widths and heights taken from the table.
// TextOut writes its text when the top-left corner lies inside the area, cut to the
// whole characters that fit before the area's right edge. DrawText works in the
// part of its box inside the area: a line is written when its top lies in that
// part, cut to the whole characters that fit in its width, and aligned in it by
// text-anchor (start at its left, middle at its centre, end at its right) so that
// the renderer's own widths place it. Control characters are left out, a malformed
// UTF-8 byte is written as U+FFFD, spaces are kept as they are. A line's descent
// may reach below the area's bottom.

#include <string>
#include <string_view>

#include "ui/canvas.hpp"

namespace ostrel::ui {

class SvgCanvas final : public Canvas {
 public:
  // A picture of width x height pixels, drawn on as a whole until SetArea.
  SvgCanvas(int width, int height);

  // From now on drawing coordinates have (0, 0) at the area's top-left corner and
  // nothing is drawn outside the area (nor outside the picture).
  void SetArea(const Rect& area);

  // The whole SVG text of what was drawn so far. Drawing may go on after it.
  std::string Document();

  void FillRect(const Rect& rect, Color color) override;
  void SetPen(PenStyle style, Color color, int width) override;
  void MoveTo(int x, int y) override;
  void LineTo(int x, int y) override;
  void Polyline(std::span<const PointF> points) override;
  void SetPixel(int x, int y, Color color) override;
  void SetFontScale(double scale) override;
  void SetTextColor(Color color) override;
  void TextOut(int x, int y, std::string_view text) override;
  void DrawText(const Rect& box, std::string_view text, TextAlign align) override;
  int TextWidth(std::string_view text) override;
  int TextHeight() override;

 private:
  // Path data being gathered: absolute positions in hundredths of a pixel, each
  // step written in the shortest of its absolute and relative forms.
  class PathData {
   public:
    // The next line starts at (x, y): a new subpath, unless the path already stands
    // there and force is false. Written with the first line of some length from there.
    void MoveTo(long long x, long long y, bool force = false);
    // A line to (x, y); nothing when it has no length.
    void LineTo(long long x, long long y);
    const std::string& Text() const { return m_text; }
    bool Empty() const { return m_text.empty(); }
    void Clear() { *this = PathData(); }

   private:
    void Append(char command, const std::string& numbers);

    std::string m_text;
    bool m_written = false;  // the path stands at (m_x, m_y)
    bool m_moved = false;    // a subpath waits to start at (m_moveX, m_moveY)
    long long m_x = 0, m_y = 0;
    long long m_moveX = 0, m_moveY = 0;
    char m_command = 0;  // the command a further group of numbers repeats
  };

  struct Box {
    double left, top, right, bottom;
  };

  void Flush();
  void FlushLines();
  void FlushPixels();
  // Adds the row run of pixels being gathered to the pixels' path data.
  void EndPixelRun();
  // The area's clip rectangle for the centre lines of strokes; false when empty.
  bool StrokeBox(Box& box) const;
  std::string PenAttributes() const;
  // One line of text at (x, baseline) in hundredths and whole pixels.
  void WriteText(long long x, int baseline, std::string_view line, std::string_view anchor);

  int m_width;
  int m_height;
  std::string m_body;

  Rect m_clip;  // the area within the picture, in the picture's coordinates
  int m_originX = 0;
  int m_originY = 0;

  PenStyle m_penStyle = PenStyle::Solid;
  Color m_penColor{};
  int m_penWidth = 1;
  int m_penX = 0;
  int m_penY = 0;
  PathData m_lines;  // lines of the current pen not yet written

  // Pixels of one colour not yet written, and the row run being gathered.
  bool m_pixelsPending = false;
  Color m_pixelColor{};
  std::string m_pixels;
  int m_runX = 0, m_runY = 0, m_runLength = 0;

  double m_fontScale = 1;
  Color m_textColor{};
};

}  // namespace ostrel::ui
