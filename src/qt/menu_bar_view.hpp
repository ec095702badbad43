#pragma once
// MenuBarView: the main window's menu bar, rendered from the core's table of
// commands: a menu per item of the table, an action per command, each running its
// command; check marks and enabled states follow the table when it changes, and the
// lists that change while the window is open (recent files, examples) are filled
// afresh as their menus open.

#include <QObject>

#include <map>
#include <vector>

#include "mainwindow/window_commands.hpp"

class QAction;
class QMenu;
class QMenuBar;

namespace ostrel::qt {

class MenuBarView : public QObject {
  Q_OBJECT

 public:
  MenuBarView(QMenuBar& bar, WindowCommands& commands);

  // The action of a command (cmd::), and a menu or submenu by its id; nullptr for
  // none.
  QAction* CommandAction(int command) const;
  QMenu* Submenu(int command) const;
  // The table changed: check marks, enabled states.
  void Update();

 private:
  // Adds the table's items to a menu, submenus with their own.
  void AddItems(QMenu* menu, const std::vector<CommandItem>& items);
  // Fills a submenu afresh from its table.
  void Refill(int command);
  void UpdateActions(const std::vector<CommandItem>& items);

  WindowCommands& m_commands;
  std::map<int, QMenu*> m_menus;
  std::map<int, QAction*> m_actions;
};

}  // namespace ostrel::qt
