#pragma once
// What the desktop remembers between sessions, in the platform's per-user settings
// place for organisation "Halvik", application "Ostrel": the window's geometry, and
// through the core's UserSettings the run speed, the language, the last folders and
// the recent parameter files.

#include <QRect>
#include <QString>
#include <QStringList>

#include <optional>

#include "mainwindow/user_settings.hpp"
#include "ui/settings_store.hpp"

namespace ostrel::qt::settings {

// The settings place as the core's store: texts as strings, lists as string lists,
// as the program has always kept them.
class QSettingsStore final : public ui::SettingsStore {
 public:
  std::string Text(std::string_view key) const override;
  void SetText(std::string_view key, std::string_view value) override;
  std::vector<std::string> Texts(std::string_view key) const override;
  bool SetTexts(std::string_view key, const std::vector<std::string>& values) override;
};

// The core's view of the settings place.
UserSettings& User();

struct WindowPlace {
  QRect geometry;  // the normal (not maximised) geometry, frame excluded
  bool maximized = false;
};
std::optional<WindowPlace> LoadWindowPlace();
void SaveWindowPlace(const WindowPlace& place);

// "pl" or "en" as chosen in the menu; empty when the system's language applies.
QString Language();
void SetLanguage(const QString& language);
// The language the program takes: the one chosen, else Polish for a Polish
// system and English otherwise.
QString EffectiveLanguage();

using Folder = UserSettings::Folder;
QString LastFolder(Folder folder);
// Remembers the folder of the file.
void RememberFolderOf(Folder folder, const QString& filePath);

// The recent parameter files, newest first, at most UserSettings::MaxRecentFiles.
QStringList RecentFiles();
void AddRecentFile(const QString& path);
void RemoveRecentFile(const QString& path);

}  // namespace ostrel::qt::settings
