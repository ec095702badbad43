#include "qt/settings.hpp"

#include <QFileInfo>
#include <QLocale>
#include <QSettings>

namespace ostrel::qt::settings {
namespace {

QSettings Store() { return QSettings(QStringLiteral("Halvik"), QStringLiteral("Ostrel")); }

QString FolderKey(Folder folder) {
  return folder == Folder::Parameters ? QStringLiteral("folders/parameters")
                                      : QStringLiteral("folders/pictures");
}

void SaveRecent(const QStringList& files) {
  Store().setValue(QStringLiteral("recentFiles"), files);
}

}  // namespace

std::optional<WindowPlace> LoadWindowPlace() {
  const QSettings store = Store();
  const QRect geometry = store.value(QStringLiteral("window/geometry")).toRect();
  if (!geometry.isValid()) return std::nullopt;
  return WindowPlace{geometry, store.value(QStringLiteral("window/maximized")).toBool()};
}

void SaveWindowPlace(const WindowPlace& place) {
  QSettings store = Store();
  store.setValue(QStringLiteral("window/geometry"), place.geometry);
  store.setValue(QStringLiteral("window/maximized"), place.maximized);
}

QString Speed() { return Store().value(QStringLiteral("speed")).toString(); }

void SetSpeed(const QString& name) { Store().setValue(QStringLiteral("speed"), name); }

QString Language() {
  const QString language = Store().value(QStringLiteral("language")).toString();
  return language == QLatin1String("pl") || language == QLatin1String("en") ? language : QString();
}

void SetLanguage(const QString& language) { Store().setValue(QStringLiteral("language"), language); }

QString EffectiveLanguage() {
  const QString chosen = Language();
  if (!chosen.isEmpty()) return chosen;
  return QLocale::system().language() == QLocale::Polish ? QStringLiteral("pl")
                                                         : QStringLiteral("en");
}

QString LastFolder(Folder folder) { return Store().value(FolderKey(folder)).toString(); }

void RememberFolderOf(Folder folder, const QString& filePath) {
  Store().setValue(FolderKey(folder), QFileInfo(filePath).absolutePath());
}

QStringList RecentFiles() {
  QStringList files = Store().value(QStringLiteral("recentFiles")).toStringList();
  files.removeAll(QString());
  while (files.size() > MaxRecentFiles) files.removeLast();
  return files;
}

void AddRecentFile(const QString& path) {
  const QString absolute = QFileInfo(path).absoluteFilePath();
  QStringList files = RecentFiles();
  files.removeAll(absolute);
  files.prepend(absolute);
  while (files.size() > MaxRecentFiles) files.removeLast();
  SaveRecent(files);
}

void RemoveRecentFile(const QString& path) {
  QStringList files = RecentFiles();
  files.removeAll(path);
  SaveRecent(files);
}

}  // namespace ostrel::qt::settings
