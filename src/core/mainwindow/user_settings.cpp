/*
 * Turns the program's remembered choices into texts in a settings store and back. Values are
 * checked as they are read, so a text the program does not offer counts as no choice, and the
 * recent lists are filtered and cut to length again. The list changes work by reading the cleaned
 * list, altering that copy and writing the whole of it back.
 */
#include "mainwindow/user_settings.hpp"

#include <algorithm>
#include <iterator>
#include <string>

#include "ui/plot_size.hpp"

namespace ostrel {
namespace {

constexpr std::string_view kSpeedKey = "speed";
constexpr std::string_view kLanguageKey = "language";
constexpr std::string_view kPlotSizeKey = "plotSize";
constexpr std::string_view kRecentKey = "recentFiles";
// Names and contents by turns: name, contents, name, contents, ...
constexpr std::string_view kRecentPageKey = "recentPageFiles";

// Speed() finds a stored name by trying these in turn, so a speed left out here could be saved but
// not read back.
constexpr RunSpeed kSpeeds[] = {RunSpeed::Quarter, RunSpeed::Half, RunSpeed::Normal, RunSpeed::Double,
                                RunSpeed::Five,    RunSpeed::Ten,  RunSpeed::Instant};

std::string_view FolderKey(UserSettings::Folder folder) {
  return folder == UserSettings::Folder::Parameters ? "folders/parameters" : "folders/pictures";
}

}  // namespace

std::string_view UserSettings::SpeedName(RunSpeed speed) {
  switch (speed) {
    case RunSpeed::Quarter: return "0.25";
    case RunSpeed::Half: return "0.5";
    case RunSpeed::Normal: return "1";
    case RunSpeed::Double: return "2";
    case RunSpeed::Five: return "5";
    case RunSpeed::Ten: return "10";
    case RunSpeed::Instant: return "instant";
  }
  // Reached only by a value outside the enumerators; each of them returns above.
  return "1";
}

std::optional<RunSpeed> UserSettings::Speed() const {
  const std::string name = m_store.Text(kSpeedKey);
  for (const RunSpeed speed : kSpeeds)
    if (name == SpeedName(speed)) return speed;
  return std::nullopt;
}

void UserSettings::SetSpeed(RunSpeed speed) { m_store.SetText(kSpeedKey, SpeedName(speed)); }

std::optional<int> UserSettings::PlotSize() const {
  const std::string text = m_store.Text(kPlotSizeKey);
  // The whole text must match an offered size, so a number with a sign, a space or a leading zero
  // is refused.
  for (const int percent : ui::PlotSizePercents)
    if (text == std::to_string(percent)) return percent;
  return std::nullopt;
}

void UserSettings::SetPlotSize(int percent) {
  const auto& offered = ui::PlotSizePercents;
  if (std::find(offered.begin(), offered.end(), percent) != offered.end())
    m_store.SetText(kPlotSizeKey, std::to_string(percent));
}

std::string UserSettings::Language() const {
  const std::string language = m_store.Text(kLanguageKey);
  return language == "pl" || language == "en" ? language : std::string();
}

void UserSettings::SetLanguage(std::string_view language) {
  if (language == "pl" || language == "en") m_store.SetText(kLanguageKey, language);
}

std::string UserSettings::LastFolder(Folder folder) const { return m_store.Text(FolderKey(folder)); }

void UserSettings::SetLastFolder(Folder folder, std::string_view path) {
  m_store.SetText(FolderKey(folder), path);
}

std::vector<std::string> UserSettings::RecentFiles() const {
  std::vector<std::string> files = m_store.Texts(kRecentKey);
  // Empty entries go before the cut, so they do not take the place of real files.
  std::erase(files, std::string());
  if (files.size() > MaxRecentFiles) files.resize(MaxRecentFiles);
  return files;
}

void UserSettings::AddRecentFile(std::string_view path) {
  std::vector<std::string> files = RecentFiles();
  // Removing the path first makes a known file move to the front instead of appearing twice:
  // adding b to a, b, c gives b, a, c.
  std::erase(files, path);
  files.insert(files.begin(), std::string(path));
  SaveRecent(std::move(files));
}

void UserSettings::RemoveRecentFile(std::string_view path) {
  std::vector<std::string> files = RecentFiles();
  std::erase(files, path);
  SaveRecent(std::move(files));
}

std::vector<UserSettings::PageFile> UserSettings::RecentPageFiles() const {
  const std::vector<std::string> texts = m_store.Texts(kRecentPageKey);
  std::vector<PageFile> files;
  // Stepping by two with i + 1 in range drops a last name without contents: five texts give two
  // files. Pairs skipped below do not count towards the limit.
  for (std::size_t i = 0; i + 1 < texts.size() && files.size() < MaxRecentFiles; i += 2) {
    if (texts[i].empty() || texts[i + 1].size() > MaxRecentPageFileBytes) continue;
    files.push_back({texts[i], texts[i + 1]});
  }
  return files;
}

UserSettings::Kept UserSettings::AddRecentPageFile(std::string_view name, std::string_view contents) {
  if (contents.size() > MaxRecentPageFileBytes) return Kept::TooLarge;
  std::vector<PageFile> files = RecentPageFiles();
  // Names alone decide, so a file of the same name replaces the older contents.
  std::erase_if(files, [&](const PageFile& file) { return file.name == name; });
  files.insert(files.begin(), {std::string(name), std::string(contents)});
  // A new name added to five files makes six, and the oldest, at the end, is dropped.
  if (files.size() > MaxRecentFiles) files.resize(MaxRecentFiles);
  std::vector<std::string> texts;
  for (PageFile& file : files) {
    texts.push_back(std::move(file.name));
    texts.push_back(std::move(file.contents));
  }
  return m_store.SetTexts(kRecentPageKey, texts) ? Kept::Yes : Kept::StoreFull;
}

void UserSettings::SaveRecent(std::vector<std::string> files) {
  if (files.size() > MaxRecentFiles) files.resize(MaxRecentFiles);
  m_store.SetTexts(kRecentKey, files);
}

}  // namespace ostrel
