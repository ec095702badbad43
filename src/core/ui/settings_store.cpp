/*
 * Keeps texts and lists in two separate maps in memory, so one key can hold both; lookups return
 * copies, and only storing a list can be refused.
 */
#include "ui/settings_store.hpp"

namespace ostrel::ui {

std::string MemorySettingsStore::Text(std::string_view key) const {
  const auto found = m_texts.find(key);
  return found == m_texts.end() ? std::string() : found->second;
}

void MemorySettingsStore::SetText(std::string_view key, std::string_view value) {
  m_texts.insert_or_assign(std::string(key), std::string(value));
}

std::vector<std::string> MemorySettingsStore::Texts(std::string_view key) const {
  const auto found = m_lists.find(key);
  return found == m_lists.end() ? std::vector<std::string>() : found->second;
}

bool MemorySettingsStore::SetTexts(std::string_view key, const std::vector<std::string>& values) {
  std::size_t bytes = 0;
  // The key's old list is not counted, since the new one replaces it: with a capacity of 10 and 4
  // bytes under other keys, 6 new bytes still fit.
  for (const auto& [other, list] : m_lists)
    if (other != key)
      for (const std::string& value : list) bytes += value.size();
  for (const std::string& value : values) bytes += value.size();
  if (bytes > listCapacity) return false;
  m_lists.insert_or_assign(std::string(key), values);
  return true;
}

}  // namespace ostrel::ui
