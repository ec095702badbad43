/*
 * Asks the user for a file through Qt's dialog, unless a hook is set, in which case the hook's
 * answer is returned as it is. The request becomes the dialog's mode, filters, folder and proposed
 * name, and FilterExtension keeps the default extension in step with the chosen filter.
 */
#include "qt/file_dialogs.hpp"

#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>

#include <utility>

namespace ostrel::qt {
namespace {

// The one shared hook, created empty at the first call, so it can be set or read at any point of
// start-up.
FileDialogHook& Hook() {
  static FileDialogHook hook;
  return hook;
}

}  // namespace

void SetFileDialogHook(FileDialogHook hook) { Hook() = std::move(hook); }

// Only the first pattern counts: "(*.jpg *.jpeg)" gives "jpg". "(*.*)" has no letter or digit
// after the dot and gives an empty string, so no extension is added.
QString FilterExtension(const QString& filter) {
  static const QRegularExpression pattern(QStringLiteral("\\*\\.([A-Za-z0-9]+)"));
  const QRegularExpressionMatch match = pattern.match(filter);
  return match.hasMatch() ? match.captured(1) : QString();
}

std::optional<FileChoice> ChooseFile(QWidget* parent, const FileDialogRequest& request) {
  if (Hook()) return Hook()(parent, request);

  QFileDialog dialog(parent);
  dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  const QStringList filters = request.filters.split(QStringLiteral(";;"), Qt::SkipEmptyParts);
  if (!filters.isEmpty()) {
    dialog.setNameFilters(filters);
    dialog.selectNameFilter(request.selectedFilter.isEmpty() ? filters.front()
                                                             : request.selectedFilter);
  }
  if (!request.directory.isEmpty()) dialog.setDirectory(request.directory);
  if (!request.fileName.isEmpty()) dialog.selectFile(request.fileName);
  // The extension follows the filter the user picks.
  const auto suffixOf = [](const QString& filter) { return FilterExtension(filter); };
  // The signal below reports only later changes, so the extension for the filter selected at the
  // start is set here.
  dialog.setDefaultSuffix(suffixOf(dialog.selectedNameFilter()));
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                   [&dialog, suffixOf](const QString& filter) {
                     dialog.setDefaultSuffix(suffixOf(filter));
                   });
  dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty()) return std::nullopt;
  return FileChoice{chosen.front(), dialog.selectedNameFilter()};
}

}  // namespace ostrel::qt
