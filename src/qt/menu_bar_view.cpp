/*
 * Builds the menus of a QMenuBar from a table of commands and keeps two maps from command id to
 * the menu or action made for it. The constructor walks the table once, going down into submenus;
 * later calls to Update only copy check marks and enabled states onto actions that already exist.
 * Two submenus are instead emptied and rebuilt from a fresh look-up as they open. A triggered
 * action goes back to the commands by its id.
 */
#include "qt/menu_bar_view.hpp"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>
#include <optional>

#include "qt/ui_text.hpp"

namespace ostrel::qt {
namespace {

// An empty list counts as all checkable, and AddItems then makes a group with no members; a single
// item that is not checkable turns the answer to false.
bool AllCheckable(const std::vector<CommandItem>& items) {
  return std::all_of(items.begin(), items.end(),
                     [](const CommandItem& item) { return item.checkable; });
}

}  // namespace

// The bar becomes the parent and deletes the view with itself. The commands are held by reference
// and must outlive the view.
MenuBarView::MenuBarView(QMenuBar& bar, WindowCommands& commands) : QObject(&bar), m_commands(commands) {
  for (const CommandItem& menu : m_commands.MenuBar()) {
    if (!menu.ExistsIn(Face::Desktop)) continue;
    QMenu* top = bar.addMenu(ToQString(menu.text));
    m_menus[menu.command] = top;
    AddItems(top, menu.items);
  }
}

void MenuBarView::AddItems(QMenu* menu, const std::vector<CommandItem>& items) {
  // A list of check marks is one choice out of several.
  QActionGroup* group = AllCheckable(items) ? new QActionGroup(menu) : nullptr;
  for (const CommandItem& item : items) {
    if (!item.ExistsIn(Face::Desktop)) continue;
    if (item.IsSeparator()) {
      menu->addSeparator();
      continue;
    }
    if (item.IsSubmenu()) {
      QMenu* submenu = menu->addMenu(ToQString(item.text));
      submenu->setToolTipsVisible(true);
      m_menus[item.command] = submenu;
      // The lists that change while the window is open are filled as they open.
      if (item.command == cmd::RecentMenu || item.command == cmd::ExamplesMenu)
        connect(submenu, &QMenu::aboutToShow, this,
                [this, command = item.command] { Refill(command); });
      // Also done for the lists refilled on opening, so CommandAction finds their commands before
      // the menu has ever been shown.
      AddItems(submenu, item.items);
      continue;
    }
    QAction* action = menu->addAction(ToQString(item.text));
    if (!item.shortcut.empty())
      action->setShortcut(QKeySequence(ToQString(item.shortcut), QKeySequence::PortableText));
    action->setToolTip(item.toolTip.empty() ? QString() : ToQString(item.toolTip));
    action->setCheckable(item.checkable);
    action->setChecked(item.checked);
    action->setEnabled(item.enabled);
    // Refill reads the id back from here to drop the action from m_actions.
    action->setData(item.command);
    if (group) group->addAction(action);
    connect(action, &QAction::triggered, this,
            [this, command = item.command] { m_commands.Run(command); });
    m_actions[item.command] = action;
  }
}

// If either the menu or its table entry is not found, the old content stays as it is.
void MenuBarView::Refill(int command) {
  QMenu* menu = Submenu(command);
  const std::optional<CommandItem> item = m_commands.Find(command);
  if (!menu || !item) return;
  for (QAction* action : menu->actions()) {
    // The map entry goes before the new items are added, or it would take the new action of the
    // same id with it.
    m_actions.erase(action->data().toInt());
    // The action may be the one being triggered: it goes once its signal is done.
    menu->removeAction(action);
    action->deleteLater();
  }
  AddItems(menu, item->items);
}

void MenuBarView::Update() { UpdateActions(m_commands.MenuBar()); }

void MenuBarView::UpdateActions(const std::vector<CommandItem>& items) {
  for (const CommandItem& item : items) {
    if (QAction* action = CommandAction(item.command)) {
      // setChecked emits toggled but not triggered, so following the table does not run the
      // command.
      action->setChecked(item.checked);
      action->setEnabled(item.enabled);
    }
    UpdateActions(item.items);
  }
}

QAction* MenuBarView::CommandAction(int command) const {
  const auto it = m_actions.find(command);
  return it == m_actions.end() ? nullptr : it->second;
}

QMenu* MenuBarView::Submenu(int command) const {
  const auto it = m_menus.find(command);
  return it == m_menus.end() ? nullptr : it->second;
}

}  // namespace ostrel::qt
