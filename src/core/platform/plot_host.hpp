#pragma once
// What a plot (Wykres) needs of the window that hosts it.

#include <optional>
#include <string>
#include <string_view>

#include "platform/backend.hpp"

namespace ostrel::platform {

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

enum class MessageOwner { Plot, None };

class PlotHost {
 public:
  virtual ~PlotHost() = default;

  // Marks the whole plot for one later repaint; bursts of requests merge.
  virtual void Invalidate() = 0;

  virtual bool IsVisible() const = 0;
  virtual Rect ClientRect() const = 0;

  virtual MessageResult ShowMessage(MessageOwner owner, std::string_view text,
                                    std::string_view caption, MessageIcon icon,
                                    MessageButtons buttons) = 0;

  virtual void ShowScrollBars(bool show) = 0;
  virtual void SetScrollRange(ScrollBar bar, int minimum, int maximum) = 0;
  virtual void SetScrollPosition(ScrollBar bar, int position) = 0;
  virtual ScrollInfo GetScrollInfo(ScrollBar bar) const = 0;
  virtual void MoveScrollBar(ScrollBar bar, const Rect& rect) = 0;
  // The page of a bar: how far a page request moves it. A host whose bars have no
  // page keeps the default, which ignores it (page requests then move by 0).
  virtual void SetScrollPage(ScrollBar /*bar*/, int /*page*/) {}

  // The save dialog: the chosen full path, or nothing when the user cancelled.
  virtual std::optional<std::string> AskSaveFileName(const SaveDialogOptions& options) = 0;

  // Writes the file whole or not at all; on failure returns false and a
  // description of the failure that names the file.
  virtual bool WriteFile(const std::string& path, std::string_view contents,
                         std::string& error) = 0;
};

}  // namespace ostrel::platform
