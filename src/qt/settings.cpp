/*
 * Keeps the user's settings in the platform's settings place and converts between Qt's strings and
 * the core's UTF-8 texts. Texts and lists go through QSettingsStore, whose one instance backs the
 * UserSettings that User returns; the language, folder and recent-file functions only convert and
 * forward to it. The window place bypasses that path and is read and written directly. Each access
 * opens a short-lived QSettings on the same place, so no open object is shared.
 */
#include "qt/settings.hpp"

#include <QFileInfo>
#include <QLocale>
#include <QSettings>

#include "qt/ui_text.hpp"

namespace ostrel::qt::settings {
namespace {

// The two names decide where the values are kept; with either one changed, earlier settings would
// no longer be found.
QSettings Store() { return QSettings(QStringLiteral("Halvik"), QStringLiteral("Ostrel")); }

QString Key(std::string_view key) { return ToQString(key); }

}  // namespace

std::string QSettingsStore::Text(std::string_view key) const {
  // A key that was never written reads as an empty text.
  return ToUtf8(Store().value(Key(key)).toString());
}

void QSettingsStore::SetText(std::string_view key, std::string_view value) {
  Store().setValue(Key(key), ToQString(value));
}

std::vector<std::string> QSettingsStore::Texts(std::string_view key) const {
  std::vector<std::string> texts;
  for (const QString& text : Store().value(Key(key)).toStringList()) texts.push_back(ToUtf8(text));
  return texts;
}

bool QSettingsStore::SetTexts(std::string_view key, const std::vector<std::string>& values) {
  QStringList list;
  for (const std::string& value : values) list << ToQString(value);
  Store().setValue(Key(key), list);
  // The settings file is written later; a list stays kept for the session either way.
  return true;
}

UserSettings& User() {
  // The store is declared first because user works on it: statics are destroyed in reverse order,
  // so the store outlives user.
  static QSettingsStore store;
  static UserSettings user(store);
  return user;
}

std::optional<WindowPlace> LoadWindowPlace() {
  const QSettings store = Store();
  const QRect geometry = store.value(QStringLiteral("window/geometry")).toRect();
  // A missing key reads as a null rectangle, which is not valid, so a first start returns nothing,
  // as does a stored rectangle without area.
  if (!geometry.isValid()) return std::nullopt;
  return WindowPlace{geometry, store.value(QStringLiteral("window/maximized")).toBool()};
}

void SaveWindowPlace(const WindowPlace& place) {
  QSettings store = Store();
  store.setValue(QStringLiteral("window/geometry"), place.geometry);
  store.setValue(QStringLiteral("window/maximized"), place.maximized);
}

QString Language() { return ToQString(User().Language()); }

void SetLanguage(const QString& language) { User().SetLanguage(ToUtf8(language)); }

QString EffectiveLanguage() {
  const QString chosen = Language();
  if (!chosen.isEmpty()) return chosen;
  return QLocale::system().language() == QLocale::Polish ? QStringLiteral("pl")
                                                         : QStringLiteral("en");
}

QString LastFolder(Folder folder) { return ToQString(User().LastFolder(folder)); }

void RememberFolderOf(Folder folder, const QString& filePath) {
  // The file name is cut off and a relative path is resolved against the current folder:
  // "/data/run.txt" is remembered as "/data".
  User().SetLastFolder(folder, ToUtf8(QFileInfo(filePath).absolutePath()));
}

QStringList RecentFiles() {
  QStringList files;
  for (const std::string& file : User().RecentFiles()) files << ToQString(file);
  return files;
}

// The path is made absolute, so the entry still points to the same file when the current folder
// changes.
void AddRecentFile(const QString& path) { User().AddRecentFile(ToUtf8(QFileInfo(path).absoluteFilePath())); }

// Here the path is passed on unchanged, so it should be given as RecentFiles returned it.
void RemoveRecentFile(const QString& path) { User().RemoveRecentFile(ToUtf8(path)); }

}  // namespace ostrel::qt::settings
