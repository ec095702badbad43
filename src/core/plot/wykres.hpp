#pragma once
// Wykres: the plot control. Up to sixteen curves of points and a reference curve,
// their bounding box, the viewport (zoom and scroll), the drawing onto a Canvas
// with a legend of the curves' names and a cursor line, the context-menu commands
// and the CSV writer. Everything here is plain C++; the window it lives in is
// reached through a PlotHost.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "io/file_writer.hpp"
#include "plot/axis_ticks.hpp"
#include "ui/backend.hpp"
#include "ui/canvas.hpp"
#include "ui/plot_host.hpp"

namespace ostrel {

enum class PlotStyle : std::int32_t { Line = 0, Points = 1 };

// How the points of one curve are marked. Plain follows the plot's style (a line
// or single pixels); the others draw a small sign around each point.
enum class PlotMarker : std::int32_t {
  Plain = 0,
  Cross = 1,   // a diagonal cross, 7 x 7 pixels
  Circle = 2,  // a ring of radius 5, clear of a cross or square on the same point
  Square = 3,  // an outlined square, 7 x 7 pixels
  Dot = 4,     // a filled square, 3 x 3 pixels
};

// The colour and marker of one curve. Every curve is green and plain unless its
// plot is told otherwise.
struct CurveLook {
  ui::Color color{0, 128, 0};
  PlotMarker marker = PlotMarker::Plain;
  friend bool operator==(const CurveLook&, const CurveLook&) = default;
};

class Wykres final : public ui::PlotClient {
 public:
  struct Punkt {
    double x;
    double y;
  };

  static constexpr int MaxCurves = 16;

  Wykres() = default;
  Wykres(const Wykres&) = delete;
  Wykres& operator=(const Wykres&) = delete;

  // Attaches the plot to its window (or detaches it with nullptr): the scroll bars
  // get their first range, 0 to 100. Without a host the plot is a pure data model.
  void Attach(ui::PlotHost* host) override;
  ui::PlotHost* Host() const override { return m_host; }

  // Where the pointer readout goes ("(x, y)" in data coordinates); the main window
  // shows it on its status line.
  void SetReadoutHandler(std::function<void(std::string_view)> handler) {
    m_readout = std::move(handler);
  }
  // Who carries out "Kopiuj obraz" and "Zapisz obraz…" (the command's id): the
  // window that shows the plot. Without one the commands do nothing.
  void SetPictureHandler(std::function<void(int command)> handler) {
    m_pictureHandler = std::move(handler);
  }

  // --- data model ---
  // Adds to the current curve; before the first NewCurve there is none, and the
  // point is dropped.
  void AddPoint(double x, double y, bool redraw);
  void AddReferencePoint(double x, double y, bool redraw);
  // Moves to the next curve slot; at the sixteenth asks whether to clear.
  std::int32_t NewCurve();
  // The same, then calls then: at once, or after the answer where the host answers
  // its question later.
  void NewCurve(std::function<void()> then);
  // Forgets the curves and the reference; the vertical bounds start again, and so
  // do the horizontal ones where the horizontal axis is not time. The slots
  // emptied are shown again, lose their names and their highlight.
  void Clear();
  // Forgets every curve, the reference, the curves' looks, names, highlight and
  // hiding, the cursor and the bounds, as a new plot has them; the first curve
  // becomes the current one. Asks nothing.
  void Restart();
  // Called after every Clear and Restart: the curves are gone (the menu's
  // "Wyczyść", a "Tak" to the question at the sixteenth curve, the window's own
  // clearing).
  void SetClearedHandler(std::function<void()> handler) { m_cleared = std::move(handler); }

  // The look of a curve slot. Plain curves are drawn first, dotted ones over them,
  // outlined signs last, so that a sign stays visible over a dense curve.
  void SetCurveLook(int index, const CurveLook& look) { m_looks[index] = look; }
  const CurveLook& Look(int index) const { return m_looks[index]; }

  // The runs' curves told apart. A hidden slot is neither drawn nor named in the
  // legend; every slot is shown until told otherwise. The highlighted slot (-1:
  // none) is drawn over every other curve with a pen twice as wide. A slot's label
  // is its name in the legend (a run's number); empty, it has none. An index
  // outside the slots is ignored (and reads as hidden, unnamed).
  void SetCurveShown(int index, bool shown);
  bool CurveShown(int index) const;
  void SetHighlighted(int index);
  int Highlighted() const { return m_highlighted; }
  void SetCurveLabel(int index, std::string label);
  const std::string& CurveLabel(int index) const;

  const std::vector<Punkt>& Curve(int index) const { return m_curves[index]; }
  const std::vector<Punkt>& Reference() const { return m_reference; }
  std::int32_t CurrentCurve() const { return m_current; }

  // Whether the horizontal axis is time (x1(t), y(t)) or a state (x2(x1)); time
  // by default. A time axis keeps its bounds when the plot is cleared.
  void SetHorizontalIsTime(bool time) { m_horizontalIsTime = time; }
  bool HorizontalIsTime() const { return m_horizontalIsTime; }
  // A moment shown as a thin vertical line where the horizontal axis is time, at
  // the column ToColumn(t) while it lies within the drawing, in the window only
  // (never in a picture); nothing for none. A time that is not finite is none.
  void SetCursorTime(std::optional<double> t);
  std::optional<double> CursorTime() const { return m_cursorTime; }
  // Where the plot's own moves of the cursor go. With a handler, the cursor of a
  // time plot follows the pointer (the time ToDataX gives for its column) and the
  // arrow keys (a column left or right), and the handler hears of each move, to
  // move the cursors of the plots linked with this one; the pointer leaving the
  // plot leaves the cursor where it was. Without a handler the plot keeps the
  // cursor it is given.
  void SetCursorHandler(std::function<void(std::optional<double> t)> handler) {
    m_cursorHandler = std::move(handler);
  }

  // "Dopasuj": the bounds of the curves held and the reference, with 0 inside, on
  // the axes that Clear starts again; the last bounds when no point is held.
  void FitBounds();

  // --- viewport ---
  void ComputeScale();
  // Data to pixel, with the mapping of the last drawing.
  int ToColumn(double x) const;
  int ToRow(double y) const;
  // The same with the fraction kept: ToColumn(x) is the whole part of ColumnOf(x).
  double ColumnOf(double x) const;
  double RowOf(double y) const;
  // Pixel to data.
  double ToDataX(int column) const;
  double ToDataY(int row) const;
  void UpdateScrollBars();
  void OnScroll(ui::ScrollBar bar, ui::ScrollRequest request,
                int thumbPosition) override;
  void OnSize(int cx, int cy) override;

  // The drawing rectangle for a client area: the client area less the two
  // scroll-bar strips while zoomed in.
  ui::Rect DrawingRect(const ui::Rect& client) const override;

  // --- drawing ---
  // Draws the whole picture (the paint routine's steps after the off-screen
  // surface is opened) in the host's client area. Does nothing when the host says
  // the plot is hidden, nor without a host: there is no window to draw in.
  void Paint(ui::Canvas& canvas) override;
  // The same drawing for the given client area, whatever the host says: for a
  // plot drawn without a window (tests, benchmarks, pictures). At scale s every
  // length of the drawing (margins, marks, offsets, signs) is s times its length at
  // 1, rounded; pens are max(1, round(s)) pixels wide and the font s times its size.
  void Paint(ui::Canvas& canvas, const ui::Rect& client, double scale = 1.0);
  // A picture of another size, showing what the window shows (see PlotClient).
  void PaintPicture(ui::Canvas& canvas, int width, int height, double scale) override;
  void PaintDense(ui::Canvas& canvas, double density) override;

  // --- interaction ---
  std::vector<ui::MenuItem> ContextMenu() const override;
  // One of the context-menu commands (plotcmd::*).
  void OnCommand(int commandId) override;
  void OnMouseMove(int px, int py) override;
  // The readout goes: an empty one is given to the readout handler.
  void OnMouseLeave() override;
  void OnLButtonDblClk() override;
  // Left and Right move the cursor of a time plot one column (from the middle of
  // the drawing when there is none yet), within the drawing.
  void OnKey(ui::Key key) override;

  // --- CSV ---
  // The highlighted curve, or the current one when none is highlighted, as the
  // CSV text written by ExportCSV (CR LF line ends).
  std::string CurveCsv(char separator) const;
  // Writes that curve to path, whole or not at all; a failure is also
  // reported in an error box of the host.
  io::WriteResult ExportCSV(const std::string& path, char separator);

  // Members, named as the rest of the program knows them.
  double m_scaleX = 0;
  double m_scaleY = 0;
  std::int32_t m_originX = 0;
  std::int32_t m_originY = 0;
  std::int32_t m_scrollX = 0;
  std::int32_t m_scrollY = 0;
  ui::Rect m_plotRect{};
  PlotStyle m_style = PlotStyle::Line;
  bool m_showGrid = false;
  bool m_showAxes = true;
  bool m_showLabels = true;
  bool m_showLegend = true;
  double m_stepX = 20.0;
  double m_stepY = 20.0;
  double m_minX = 0;
  double m_minY = 0;
  double m_maxX = 0.001;
  double m_maxY = 0.001;
  std::string m_title;
  double m_zoom = 1.0;
  std::int32_t m_current = -1;

 private:
  void Widen(double x, double y);
  void Invalidate();
  // Where the title stands on its white box, at the top in the middle.
  ui::Rect TitleBox() const;
  // The legend's box in the top right corner, below the title where the two would
  // meet, and its rows; nothing while fewer than two shown curves have a name.
  void DrawLegend(ui::Canvas& canvas) const;
  // The cursor's column: the column of its time, a millionth of a pixel to spare
  // below the column's edge (the time ToDataX gives for a column may map a hair
  // short of it).
  int CursorColumn(double t) const;
  // Puts the cursor at a column's time and tells the handler; the caller repaints.
  void MoveCursorTo(int column);
  // Slot index's names, hiding and highlight as a new plot has them.
  void ResetSlot(int index);
  // The ticks' numbers, in the plot font, where they fit within the drawing.
  void DrawNumbers(ui::Canvas& canvas, const AxisTicks& xTicks, const AxisTicks& yTicks) const;
  // A length of the drawing at scale 1, in pixels at the drawing's scale.
  int Px(int pixels) const;
  void Save(char separator);

  std::vector<Punkt> m_curves[MaxCurves];
  CurveLook m_looks[MaxCurves];
  // What tells a slot's curve apart from the others', besides its look.
  struct Slot {
    bool shown = true;
    std::string label;
  };
  Slot m_slots[MaxCurves];
  int m_highlighted = -1;
  std::optional<double> m_cursorTime;
  std::vector<Punkt> m_reference;
  ui::PlotHost* m_host = nullptr;
  std::function<void(std::string_view)> m_readout;
  std::function<void(int)> m_pictureHandler;
  std::function<void()> m_cleared;
  std::function<void(std::optional<double>)> m_cursorHandler;
  bool m_horizontalIsTime = true;
  // The scale of the drawing under way: the plots' size in the window.
  double m_drawScale = 1.0;
  // The scale of the scroll-bar strips a drawing leaves out: 1 in the window, a
  // picture's own scale in a picture.
  double m_stripScale = 1.0;
  // Whether the drawing under way is the window's (its cursor line included):
  // Paint(canvas) and PaintDense, never a picture.
  bool m_windowDrawing = false;
};

}  // namespace ostrel
