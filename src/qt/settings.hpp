#pragma once
// What the program remembers between sessions, in the platform's per-user settings
// place for organisation "Halvik", application "Ostrel": the window's geometry, the
// run speed, the language, the last folders and the recent parameter files. The
// form and the plots' styles are not remembered: every session starts from the
// form's initial texts.

#include <QByteArray>
#include <QRect>
#include <QString>
#include <QStringList>

#include <optional>

namespace ostrel::qt::settings {

inline constexpr int MaxRecentFiles = 5;

struct WindowPlace {
  QRect geometry;  // the normal (not maximised) geometry, frame excluded
  bool maximized = false;
};
std::optional<WindowPlace> LoadWindowPlace();
void SaveWindowPlace(const WindowPlace& place);

// The speed's name ("0.25" ... "10", "instant"); empty when none was chosen.
QString Speed();
void SetSpeed(const QString& name);

// "pl" or "en" as chosen in the menu; empty when the system's language applies.
QString Language();
void SetLanguage(const QString& language);
// The language the program takes: the one chosen, else Polish for a Polish
// system and English otherwise.
QString EffectiveLanguage();

enum class Folder { Parameters, Pictures };
QString LastFolder(Folder folder);
// Remembers the folder of the file.
void RememberFolderOf(Folder folder, const QString& filePath);

// The recent parameter files, newest first, at most MaxRecentFiles.
QStringList RecentFiles();
void AddRecentFile(const QString& path);
void RemoveRecentFile(const QString& path);

}  // namespace ostrel::qt::settings
