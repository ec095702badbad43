#pragma once
// What the program remembers between sessions, whichever face keeps it: the run
// speed, the language, the last folders and the recent parameter files. The form
// and the plots' styles are not remembered: every session starts from the form's
// initial texts. The keys are those the desktop has always kept them under, so
// nobody loses their recent files.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "mainwindow/run_scheduler.hpp"
#include "ui/settings_store.hpp"

namespace ostrel {

class UserSettings {
 public:
  static constexpr std::size_t MaxRecentFiles = 5;
  enum class Folder { Parameters, Pictures };

  explicit UserSettings(ui::SettingsStore& store) : m_store(store) {}

  // The speed chosen last; nothing when none was, or the store holds a name the
  // program does not know.
  std::optional<RunSpeed> Speed() const;
  void SetSpeed(RunSpeed speed);
  // The name a speed is kept under: "0.25", "0.5", "1", "2", "5", "10", "instant".
  static std::string_view SpeedName(RunSpeed speed);

  // The plots' size chosen last, in percent; nothing when none was, or the store
  // holds a size the program does not offer.
  std::optional<int> PlotSize() const;
  void SetPlotSize(int percent);

  // "pl" or "en" as chosen; empty when none was (the system's language applies).
  std::string Language() const;
  // Keeps "pl" or "en"; any other code is ignored.
  void SetLanguage(std::string_view language);

  // The folder a file was last opened from or saved to; empty when none was.
  std::string LastFolder(Folder folder) const;
  void SetLastFolder(Folder folder, std::string_view path);

  // The recent parameter files of a page, which has no paths: each file's name and
  // contents, newest first, at most MaxRecentFiles, each at most
  // MaxRecentPageFileBytes.
  static constexpr std::size_t MaxRecentPageFileBytes = 64 * 1024;
  struct PageFile {
    std::string name;
    std::string contents;
    friend bool operator==(const PageFile&, const PageFile&) = default;
  };
  std::vector<PageFile> RecentPageFiles() const;
  // Puts the file first, once by name. A file larger than MaxRecentPageFileBytes is
  // not kept; a store that cannot keep the list (a full one) leaves it as it was.
  enum class Kept { Yes, TooLarge, StoreFull };
  Kept AddRecentPageFile(std::string_view name, std::string_view contents);

  // The recent parameter files, newest first, at most MaxRecentFiles, none empty.
  std::vector<std::string> RecentFiles() const;
  // Puts the file (an absolute path) first, once.
  void AddRecentFile(std::string_view path);
  void RemoveRecentFile(std::string_view path);

 private:
  void SaveRecent(std::vector<std::string> files);

  ui::SettingsStore& m_store;
};

}  // namespace ostrel
