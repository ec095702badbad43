#pragma once
// The window's commands as rows. A row binds in one place what a command shows (its
// id, text, shortcut, tool tip, the faces it exists in) to what it does (its
// action) and when (its enabled and checked predicates). A menu is a row whose rows
// are its items. Faces never see rows: they render CommandItems, the rows as they
// stand at the moment asked, and send a chosen item's id back.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "text/translate.hpp"

namespace ostrel {

// The faces a command exists in, as bits.
enum Face : unsigned { Desktop = 1u, Page = 2u };
inline constexpr unsigned AllFaces = Desktop | Page;

// One item of a menu as a face renders it: a command, a submenu (with its items)
// or a separator.
struct CommandItem {
  int command = 0;  // 0 for a separator
  std::string text;
  std::string shortcut;  // "Ctrl+O", "F2"; empty for none
  std::string toolTip;
  bool checkable = false;
  bool checked = false;
  bool enabled = true;
  unsigned faces = AllFaces;
  std::vector<CommandItem> items;  // a submenu's items; empty for a command

  bool IsSeparator() const { return command == 0; }
  bool IsSubmenu() const { return !items.empty(); }
  bool ExistsIn(Face face) const { return (faces & face) != 0; }
};

struct CommandRow {
  int command = 0;   // 0 for a separator
  std::string text;  // in the window's language, a '&' before the mnemonic
  std::string shortcut;
  std::string toolTip;
  unsigned faces = AllFaces;
  std::function<void()> action;   // none for a menu or a placeholder
  std::function<bool()> enabled;  // none: always enabled
  std::function<bool()> checked;  // none: the item has no check mark
  std::vector<CommandRow> items;  // a menu's rows
};

// A command whose text is one of the program's own (OSTREL_TR), in the language given.
CommandRow Row(const Language& language, int command, std::string_view text, std::string shortcut,
               std::function<void()> action);
// An item of a list the program fills (files, examples, sizes), its text shown as given.
CommandRow ListRow(int command, std::string text, std::function<void()> action);
// The disabled item that stands in an empty list.
CommandRow Placeholder(const Language& language, int command, std::string_view text);
CommandRow Menu(const Language& language, int command, std::string_view text,
                std::vector<CommandRow> items);
CommandRow Separator();
// The row, offered only in the faces given.
CommandRow Only(unsigned faces, CommandRow row);

// The rows as a face renders them: enabled and checked as they stand now.
CommandItem ItemOf(const CommandRow& row);
std::vector<CommandItem> ItemsOf(const std::vector<CommandRow>& rows);
// The row of a command or menu anywhere among the rows (menus' rows included);
// nullptr for none.
const CommandRow* FindRow(const std::vector<CommandRow>& rows, int command);

// A text shown in a menu as it is: a '&' in it is one, not a mnemonic's mark.
std::string LiteralAmpersands(std::string_view text);
// A menu text as a title shows it: without the mnemonic's '&', "&&" as one '&'.
std::string WithoutMnemonic(std::string_view text);

}  // namespace ostrel
