#pragma once
// The per-user store of what the program remembers between sessions, kept by each
// face in its own place: QSettings on the desktop, localStorage in the page, memory
// in the driver and the tests. Values are texts or lists of texts under keys such
// as "speed" or "recentFiles"; what they mean is the business of UserSettings
// (mainwindow/user_settings.hpp).

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace ostrel::ui {

class SettingsStore {
 public:
  virtual ~SettingsStore() = default;

  // The text under the key; empty when there is none.
  virtual std::string Text(std::string_view key) const = 0;
  virtual void SetText(std::string_view key, std::string_view value) = 0;
  // The list under the key; empty when there is none.
  virtual std::vector<std::string> Texts(std::string_view key) const = 0;
  // False when the store could not keep the list (a page's full store).
  virtual bool SetTexts(std::string_view key, const std::vector<std::string>& values) = 0;
};

// A store that lives as long as the program: the driver's and the tests'.
class MemorySettingsStore final : public SettingsStore {
 public:
  std::string Text(std::string_view key) const override;
  void SetText(std::string_view key, std::string_view value) override;
  std::vector<std::string> Texts(std::string_view key) const override;
  bool SetTexts(std::string_view key, const std::vector<std::string>& values) override;

  // The most bytes the lists may hold together, as a page's store has a quota; none
  // by default. A list that would go beyond it is refused and the old one stays.
  std::size_t listCapacity = SIZE_MAX;

 private:
  std::map<std::string, std::string, std::less<>> m_texts;
  std::map<std::string, std::vector<std::string>, std::less<>> m_lists;
};

}  // namespace ostrel::ui
