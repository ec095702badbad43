#pragma once
// What the window's commands ask of the face they run in beyond ui::Backend: a file
// chosen, bytes to download, a raster picture, another window, closing. A file is
// chosen asynchronously, as a page must.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "mainwindow/command_rows.hpp"
#include "mainwindow/ostrel_dlg.hpp"
#include "plot/pictures.hpp"

namespace ostrel {

// The kinds of file the window opens and saves, as a file dialog offers them.
struct FileType {
  std::string name;       // "Parametry Ostrel (*.ostrel)"
  std::string extension;  // without the dot; empty for any file
  unsigned faces = AllFaces;
};

struct FileRequest {
  bool save = false;
  std::vector<FileType> types;  // those of the face asked
  std::string folder;           // where to look first; empty for the face's own choice
  std::string suggestedName;    // saving: the name proposed
  std::uint64_t maxBytes = 0;   // opening: a larger file is not read
};

// What the user chose. The desktop gives a path, where the window then reads or
// writes the file itself; the page gives a name with the bytes of a file to open
// (none when the file is larger than the request's maxBytes, or could not be read,
// with the reason), and receives the
// bytes of a file to save as a download.
struct ChosenFile {
  std::string path;
  std::string name;
  std::optional<std::string> bytes;
  std::uint64_t size = 0;  // the page: the file's size as the browser tells it
  std::string readError;   // the page: why the file's bytes could not be read (the
                           // browser's name of the error, "NotFoundError")
  std::size_t type = 0;    // the index of the type chosen in the request
};
// Nothing when the user cancelled. It may be called before ChooseFile returns or
// long after.
using FileChosen = std::function<void(std::optional<ChosenFile>)>;

// What the window shows of the setup the form holds: the window's title, naming
// the setup opened last ("Ostrel Halvik 2006 — NAME", " *" once a field is
// edited), and the line under the menu bar with the first line of its
// description, the whole description its tooltip (both empty where it has none).
struct SetupShown {
  std::string caption;
  std::string line;
  std::string toolTip;
};

// A line of text the user is asked for, in a box of its own.
struct TextRequest {
  std::string title;  // the box's
  std::string label;  // before the field
};
// The text entered, or nothing when the user cancelled. It may be called before
// AskText returns or later.
using TextEntered = std::function<void(std::optional<std::string>)>;

// What the window's commands ask of the face they run in.
class WindowFace {
 public:
  virtual ~WindowFace() = default;
  virtual void ChooseFile(const FileRequest& request, FileChosen chosen) = 0;
  // Hands a saved file to the user (the page downloads it).
  virtual void Download(std::string_view name, std::string_view bytes) = 0;
  // The plots laid out as pictures::LayOut places them, with the text under them,
  // as a PNG or PDF file's bytes; empty when the picture could not be made.
  virtual std::string LayoutPicture(const std::vector<pictures::PlacedPlot>& plots,
                                    std::string_view text, pictures::Format format) = 0;
  // One plot drawn afresh at width x height and scale s, showing what its window
  // shows, as a PNG file's bytes; empty when the picture could not be made.
  virtual std::string PlotPng(ui::PlotClient& plot, int width, int height, double scale) = 0;
  // Puts a PNG picture on the clipboard; copied tells whether it got there. It may
  // be called before CopyPng returns or later, as a page's clipboard answers.
  virtual void CopyPng(std::string png, std::function<void(bool copied)> copied) = 0;
  // Puts a text on the clipboard; copied tells whether it got there, now or later.
  virtual void CopyText(std::string text, std::function<void(bool copied)> copied) = 0;
  // The address the page was opened at; empty for a face that is no page.
  virtual std::string PageAddress() const { return {}; }
  // Asks for a line of text. A face without the commands that ask cancels.
  virtual void AskText(const TextRequest& /*request*/, TextEntered entered) { entered(std::nullopt); }
  // Prints a drawing (an SVG document) on a page of its own: how a page gives PDF.
  // A face without the command ignores it.
  virtual void Print(std::string_view /*svg*/) {}
  // Opens the window "Analiza regulatora", or brings it to the front.
  virtual void ShowAnalysisWindow() = 0;
  // Opens the run list's window "Przebiegi", or brings it to the front; it shows
  // WindowCommands::RunList().Rows() and sends its commands there. Asked for, it
  // takes the keyboard; opened by itself as a run begins, it leaves the keyboard
  // where the user is.
  virtual void ShowRunList(bool asked) = 0;
  // The run list changed: its window, and the analysis window where it shows a
  // chosen run, show it again.
  virtual void RunsChanged() = 0;
  // Closes the main window (the question was asked, where one was due).
  virtual void CloseWindow() = 0;
  // The tables changed: check marks, enabled states or the lists inside them.
  virtual void CommandsChanged() = 0;
  // The plots' size changed: every plot of every window is drawn again.
  virtual void RepaintPlots() = 0;
  // A setup was opened or saved, or the form edited since.
  virtual void ShowSetup(const SetupShown& setup) = 0;
  // Opens the guide's window under the title given, showing the guide's HTML, or
  // brings it to the front. A link the user follows there that is not to one of
  // its anchors goes to WindowCommands::FollowGuideLink.
  virtual void ShowGuide(std::string_view title, std::string_view html) = 0;
};

// Tells the user something in a box with an OK button.
inline void Tell(COstrelDlg& dlg, std::string text, ui::MessageIcon icon) {
  dlg.Backend().Ask({std::move(text), std::string(AppName), icon, ui::MessageButtons::Ok}, {});
}

}  // namespace ostrel
