/*
 * Builds the tree of command rows and turns it into the items a face draws. Placeholder and Menu
 * go through Row, which translates its text, and Row goes through ListRow, which takes the text as
 * it is. ItemOf and ItemsOf call each other to copy a whole tree, asking the predicates as they
 * pass. FindRow leads back from a command id to its row.
 */
#include "mainwindow/command_rows.hpp"

#include <utility>

#include "text/translate.hpp"

namespace ostrel {

CommandRow Row(const Language& language, int command, std::string_view text, std::string shortcut,
               std::function<void()> action) {
  CommandRow row = ListRow(command, language.Translate(text), std::move(action));
  row.shortcut = std::move(shortcut);
  return row;
}

CommandRow ListRow(int command, std::string text, std::function<void()> action) {
  CommandRow row;
  row.command = command;
  row.text = std::move(text);
  row.action = std::move(action);
  return row;
}

CommandRow Placeholder(const Language& language, int command, std::string_view text) {
  CommandRow row = Row(language, command, text, {}, {});
  row.enabled = [] { return false; };
  return row;
}

CommandRow Menu(const Language& language, int command, std::string_view text,
                std::vector<CommandRow> items) {
  CommandRow row = Row(language, command, text, {}, {});
  row.items = std::move(items);
  return row;
}

CommandRow Separator() { return {}; }

CommandRow Only(unsigned faces, CommandRow row) {
  row.faces = faces;
  return row;
}

CommandItem ItemOf(const CommandRow& row) {
  CommandItem item;
  item.command = row.command;
  item.text = row.text;
  item.shortcut = row.shortcut;
  item.toolTip = row.toolTip;
  // Having a checked predicate makes the item checkable, and its answer sets the mark. Each
  // predicate is tested before it is called, because calling an empty std::function throws.
  item.checkable = static_cast<bool>(row.checked);
  item.checked = row.checked && row.checked();
  item.enabled = !row.enabled || row.enabled();
  item.faces = row.faces;
  item.items = ItemsOf(row.items);
  return item;
}

std::vector<CommandItem> ItemsOf(const std::vector<CommandRow>& rows) {
  std::vector<CommandItem> items;
  items.reserve(rows.size());
  for (const CommandRow& row : rows) items.push_back(ItemOf(row));
  return items;
}

const CommandRow* FindRow(const std::vector<CommandRow>& rows, int command) {
  for (const CommandRow& row : rows) {
    // Separators have id 0, so a search for 0 must not stop at one. The pointer returned points
    // into the caller's rows and lasts only while those vectors stay unchanged.
    if (row.command != 0 && row.command == command) return &row;
    if (const CommandRow* found = FindRow(row.items, command)) return found;
  }
  return nullptr;
}

std::string LiteralAmpersands(std::string_view text) {
  std::string escaped;
  for (char c : text) {
    if (c == '&') escaped += '&';
    escaped += c;
  }
  return escaped;
}

std::string WithoutMnemonic(std::string_view text) {
  std::string plain;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The character after a '&' is copied unseen, so "A&&B &C" gives "A&B C". A '&' at the very
    // end has nothing to mark and stays.
    if (text[i] == '&' && i + 1 < text.size()) ++i;
    plain += text[i];
  }
  return plain;
}

}  // namespace ostrel
