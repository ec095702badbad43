#pragma once
// RunListWindow: the window "Przebiegi" on Qt. A separate, non-modal window beside
// the main window with a table of the runs the plots hold, one row each as the
// core gives them (RunListCommands::Rows): a check box that shows or hides the
// run, its colour and number, what differs from the run before, its figures. The
// row chosen is the run highlighted in the plots; the buttons bring its setup
// back, remove it, or save the list as CSV. Everything it does goes back to the
// core's commands.

#include <QDialog>

#include "mainwindow/run_list_commands.hpp"

class QPushButton;
class QTableWidget;

namespace ostrel::qt {

class RunListWindow : public QDialog {
  Q_OBJECT

 public:
  // commands must outlive the window.
  RunListWindow(RunListCommands& commands, QWidget* parent);

  QTableWidget* Table() const { return m_table; }
  QPushButton* RestoreButton() const { return m_restore; }
  QPushButton* RemoveButton() const { return m_remove; }
  QPushButton* ExportButton() const { return m_export; }

  // Shows the list as it stands now.
  void Refresh();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // The number of the run in the chosen row; 0 for none.
  int ChosenNumber() const;
  void UpdateButtons();

  RunListCommands& m_commands;
  std::vector<RunRow> m_rows;
  QTableWidget* m_table = nullptr;
  QPushButton* m_restore = nullptr;
  QPushButton* m_remove = nullptr;
  QPushButton* m_export = nullptr;
  bool m_refreshing = false;
};

}  // namespace ostrel::qt
