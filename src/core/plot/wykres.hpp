#pragma once
// Wykres: the plot control, and the one entry point of a plot for the rest of the
// program. It holds three parts, each of one job: its curves (PlotCurves: the
// slots' points, looks, names, hiding, highlight and the bounds), its view
// (PlotView: the visible window of the data, zoom and scrolling, the mappings
// between data and pixels) and, for each drawing, a PlotPainter that draws them
// onto a Canvas. Wykres itself feeds the curves, answers the window's events and
// the context menu's commands, keeps the cursor and writes the CSV. Everything
// here is plain C++; the window it lives in is reached through a PlotHost.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "io/file_writer.hpp"
#include "plot/curves.hpp"
#include "plot/painter.hpp"
#include "plot/view.hpp"
#include "ui/backend.hpp"
#include "ui/canvas.hpp"
#include "ui/plot_host.hpp"
#include "ui/presentation.hpp"

namespace ostrel {

// The plot's settings (PlotOptions: the style, grid, axes, numbers, legend and
// title) are its own public fields, set by the context menu and by the window.
class Wykres final : public ui::PlotClient, public PlotOptions {
 public:
  using Punkt = PlotCurves::Punkt;
  static constexpr int MaxCurves = PlotCurves::MaxCurves;

  // A plot of the program whose presentation is given, which must outlive it: its
  // window's drawings follow the plots' size as it changes.
  explicit Wykres(const ui::Presentation& presentation = ui::DefaultPresentation);
  Wykres(const Wykres&) = delete;
  Wykres& operator=(const Wykres&) = delete;

  // Attaches the plot to its window (or detaches it with nullptr): the scroll bars
  // get their first range, 0 to 100. Without a host the plot is a pure data model.
  void Attach(ui::PlotHost* host) override;
  ui::PlotHost* Host() const override { return m_host; }

  // The parts. A change to the curves' slots (shown, named, highlighted) repaints
  // the plot; points, looks and bounds set there are drawn at the next repaint.
  PlotCurves& Curves() { return m_curves; }
  const PlotCurves& Curves() const { return m_curves; }
  // The mapping of the last drawing.
  const PlotView& View() const { return m_view; }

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
  // Called after every Clear and Restart: the curves are gone (the menu's
  // "Wyczyść", a "Tak" to the question at the sixteenth curve, the window's own
  // clearing).
  void SetClearedHandler(std::function<void()> handler) { m_cleared = std::move(handler); }
  // Where the plot's own moves of the cursor go. With a handler, the cursor of a
  // time plot follows the pointer (the time ToDataX gives for its column) and the
  // arrow keys (a column left or right), and the handler hears of each move, to
  // move the cursors of the plots linked with this one; the pointer leaving the
  // plot leaves the cursor where it was. Without a handler the plot keeps the
  // cursor it is given.
  void SetCursorHandler(std::function<void(std::optional<double> t)> handler) {
    m_cursorHandler = std::move(handler);
  }

  // --- feeding ---
  // Adds to the current curve (see PlotCurves) and repaints where asked to.
  void AddPoint(double x, double y, bool redraw);
  void AddReferencePoint(double x, double y, bool redraw);
  // Moves to the next curve slot; at the sixteenth asks whether to clear.
  std::int32_t NewCurve();
  // The same, then calls then: at once, or after the answer where the host answers
  // its question later.
  void NewCurve(std::function<void()> then);
  // The curves' Clear, repainted and told to the cleared handler.
  void Clear();
  // The curves' Restart, the cursor gone too, as a new plot has them; asks
  // nothing, repaints and tells the cleared handler.
  void Restart();

  // A moment shown as a thin vertical line where the horizontal axis is time, at
  // the column ToColumn(t) while it lies within the drawing, in the window only
  // (never in a picture); nothing for none. A time that is not finite is none.
  void SetCursorTime(std::optional<double> t);
  std::optional<double> CursorTime() const { return m_cursorTime; }

  // --- the window ---
  void OnSize(int cx, int cy) override;
  void OnScroll(ui::ScrollBar bar, ui::ScrollRequest request, int thumbPosition) override;
  ui::Rect DrawingRect(const ui::Rect& client) const override;
  // Draws the whole picture (the paint routine's steps after the off-screen
  // surface is opened) in the host's client area. Does nothing when the host says
  // the plot is hidden, nor without a host: there is no window to draw in.
  void Paint(ui::Canvas& canvas) override;
  // The same drawing for the given client area at scale s, whatever the host says:
  // for a plot drawn without a window (tests, benchmarks, pictures).
  void Paint(ui::Canvas& canvas, const ui::Rect& client, double scale = 1.0);
  // A picture of another size, showing what the window shows (see PlotClient).
  void PaintPicture(ui::Canvas& canvas, int width, int height, double scale) override;
  void PaintDense(ui::Canvas& canvas, double density) override;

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

  // Writes the curve CurveCsv gives to path, whole or not at all; a failure is
  // also reported in an error box of the host.
  io::WriteResult ExportCSV(const std::string& path, char separator);

 private:
  void Invalidate();
  // The drawing of the curves onto canvas in client at scale s: the scroll-bar
  // strips stripScale times the window's, the cursor line where cursor is set.
  void Draw(ui::Canvas& canvas, const ui::Rect& client, double scale, double stripScale, bool cursor);
  // A picture of width x height at scale s, the window's view kept as it was.
  void Picture(ui::Canvas& canvas, int width, int height, double scale, bool cursor);
  // After a change of zoom: the scroll bars and a repaint.
  void UpdateScrollBars();
  // Puts the cursor at a column's time and tells the handler; the caller repaints.
  void MoveCursorTo(int column);
  // Asks where to save the CSV, then writes it.
  void Save(char separator);

  const ui::Presentation& m_presentation;
  PlotCurves m_curves;
  PlotView m_view;
  std::optional<double> m_cursorTime;
  ui::PlotHost* m_host = nullptr;
  std::function<void(std::string_view)> m_readout;
  std::function<void(int)> m_pictureHandler;
  std::function<void()> m_cleared;
  std::function<void(std::optional<double>)> m_cursorHandler;
};

}  // namespace ostrel
