#pragma once
// The file dialogs of the window's menus and the plots' pictures, with one hook
// that stands in for them in tests.

#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace ostrel::qt {

struct FileDialogRequest {
  bool save = false;
  QString filters;         // Qt's form: "Name (*.a);;Name (*.b)"
  QString selectedFilter;  // the filter chosen at first; the first one when empty
  QString directory;       // where the dialog opens; the current folder when empty
  QString fileName;        // the name proposed (saving)
};

struct FileChoice {
  QString path;
  QString filter;  // the filter chosen
};

// The platform's dialog, modal over parent; nothing when the user cancels. Saving
// asks before an existing file is replaced, and a name typed without an extension
// gets the chosen filter's.
std::optional<FileChoice> ChooseFile(QWidget* parent, const FileDialogRequest& request);

// Stands in for every file dialog while set (tests); an empty hook brings the
// real dialog back.
using FileDialogHook =
    std::function<std::optional<FileChoice>(QWidget* parent, const FileDialogRequest& request)>;
void SetFileDialogHook(FileDialogHook hook);

// The extension of a filter's first pattern, without the dot: "Obraz PNG (*.png)" -> "png".
QString FilterExtension(const QString& filter);

}  // namespace ostrel::qt
