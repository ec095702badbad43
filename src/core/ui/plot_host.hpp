#pragma once
// The two sides of a plot in its window: PlotHost is what a plot needs of the
// window that hosts it, PlotClient what the window asks of the plot it shows.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/backend.hpp"
#include "ui/canvas.hpp"

namespace ostrel::ui {

enum class ScrollBar { Horizontal, Vertical };

enum class ScrollRequest {
  LineUp,       // one line left / up
  LineDown,     // one line right / down
  PageUp,       // one page left / up
  PageDown,     // one page right / down
  ThumbPosition,
  ThumbTrack,
  Top,          // to the left / top end
  Bottom,       // to the right / bottom end
  EndScroll,
};

struct ScrollInfo {
  int minimum = 0;
  int maximum = 0;
  int page = 0;
  int position = 0;
};

struct SaveDialogOptions {
  std::string defaultExtension;  // added to a name typed without one, e.g. "csv"
  std::string initialName;       // e.g. "Ostrel 2003"
  std::string filter;            // "Name|*.ext|Name|*.ext||"
};

using SaveFileChosen = std::function<void(std::optional<std::string> path)>;

enum class MessageOwner { Plot, None };

// The keys a plot with the focus hears of.
enum class Key { Left, Right };

class PlotHost {
 public:
  virtual ~PlotHost() = default;

  // Marks the whole plot for one later repaint; bursts of requests merge.
  virtual void Invalidate() = 0;

  virtual bool IsVisible() const = 0;
  virtual Rect ClientRect() const = 0;

  // A box about the plot, its answer to answered (see Answered).
  virtual void Ask(MessageOwner owner, const Question& question, Answered answered) = 0;

  virtual void ShowScrollBars(bool show) = 0;
  virtual void SetScrollRange(ScrollBar bar, int minimum, int maximum) = 0;
  virtual void SetScrollPosition(ScrollBar bar, int position) = 0;
  virtual ScrollInfo GetScrollInfo(ScrollBar bar) const = 0;
  virtual void MoveScrollBar(ScrollBar bar, const Rect& rect) = 0;
  // The page of a bar: how far a page request moves it. A host whose bars have no
  // page keeps the default, which ignores it (page requests then move by 0).
  virtual void SetScrollPage(ScrollBar /*bar*/, int /*page*/) {}

  // The save dialog: chosen gets the full path, or nothing when the user cancelled.
  // It may be called before AskSaveFileName returns or later, as Answered may.
  virtual void AskSaveFileName(const SaveDialogOptions& options, SaveFileChosen chosen) = 0;
};

// One row of a plot's context menu: a command or a separator.
struct MenuItem {
  int command = 0;  // 0 for a separator
  std::string text;  // in the plot's language
  bool checkable = false;
  bool checked = false;
  bool IsSeparator() const { return command == 0; }
};

class PlotClient {
 public:
  virtual ~PlotClient() = default;

  // Attaches the plot to its window, or detaches it with nullptr.
  virtual void Attach(PlotHost* host) = 0;
  virtual PlotHost* Host() const = 0;

  // The part of the client area the picture covers (less the scroll-bar strips).
  virtual Rect DrawingRect(const Rect& client) const = 0;
  // Draws the whole picture in the host's client area.
  virtual void Paint(Canvas& canvas) = 0;
  // Draws the picture afresh for an area of another size at a scale (the lengths
  // of the drawing, its pens and its font s times those on screen), showing what the
  // host's client area shows (a zoomed view the same part of the plot), on a canvas
  // whose top-left corner is (0, 0). The plot's own mapping for the window stays as
  // it was.
  virtual void PaintPicture(Canvas& canvas, int width, int height, double scale) = 0;
  // Draws the whole picture for a screen of density device pixels per pixel of the
  // host's client area, on a canvas of its size times density (rounded), at the
  // scale density times the plots' size; the plot maps the pointer in the client
  // area's pixels, as after Paint.
  virtual void PaintDense(Canvas& canvas, double density) = 0;

  virtual void OnSize(int cx, int cy) = 0;
  virtual void OnMouseMove(int px, int py) = 0;
  // The pointer left the plot.
  virtual void OnMouseLeave() {}
  virtual void OnLButtonDblClk() = 0;
  // A key pressed while the plot has the focus; a plot ignores the ones it has no
  // use for.
  virtual void OnKey(Key /*key*/) {}
  virtual void OnScroll(ScrollBar bar, ScrollRequest request, int thumbPosition) = 0;

  // The context menu as it stands now, in order, with its texts and check marks.
  virtual std::vector<MenuItem> ContextMenu() const = 0;
  virtual void OnCommand(int commandId) = 0;
};

}  // namespace ostrel::ui
