/*
 * Turns the rows the commands give into a table, and clicks and keys back into calls that name a
 * run by its number. Refresh pulls the rows, keeps them as m_rows and changes the table to match;
 * m_rows then turns a table row back into a run number. The signal handlers only call a command
 * and leave rows and buttons to Refresh. Refresh sets off the same table signals as the user does,
 * and m_refreshing keeps those from going out as commands.
 */
#include "qt/run_list_window.hpp"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPixmap>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <utility>

#include "qt/form_widgets.hpp"
#include "qt/ui_text.hpp"

namespace ostrel::qt {
namespace {

// A square of the run's colour, as its curves are drawn.
QIcon Swatch(ui::Color color) {
  QPixmap pixmap(12, 12);
  pixmap.fill(QColor(color.r, color.g, color.b));
  return QIcon(pixmap);
}

}  // namespace

RunListWindow::RunListWindow(RunListCommands& commands, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint),
      m_commands(commands) {
  const RunListTexts texts = commands.Words();
  setWindowTitle(ToQString(texts.title));
  setWindowIcon(ProgramIcon());
  setModal(false);
  setObjectName(QStringLiteral("runListWindow"));

  m_table = new QTableWidget(0, static_cast<int>(texts.columns.size()), this);
  m_table->setObjectName(QStringLiteral("runTable"));
  QStringList headers;
  for (const std::string& column : texts.columns) headers << ToQString(column);
  m_table->setHorizontalHeaderLabels(headers);
  m_table->setAccessibleName(ToQString(texts.title));
  m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_table->setSelectionMode(QAbstractItemView::SingleSelection);
  m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_table->verticalHeader()->hide();
  // The columns fit their texts as rows come and go, and the user may widen them.
  m_table->horizontalHeader()->setStretchLastSection(true);

  m_restore = new QPushButton(ToQString(texts.restore), this);
  m_remove = new QPushButton(ToQString(texts.remove), this);
  m_export = new QPushButton(ToQString(texts.exportList), this);
  auto* close = new QPushButton(ToQString(texts.close), this);
  // Buttons in a QDialog are auto-default, so without this Enter pressed in the table could click
  // one.
  for (QPushButton* button : {m_restore, m_remove, m_export, close}) button->setAutoDefault(false);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(m_restore);
  buttons->addWidget(m_remove);
  buttons->addStretch(1);
  buttons->addWidget(m_export);
  buttons->addWidget(close);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_table, 1);
  layout->addLayout(buttons);

  connect(m_table, &QTableWidget::itemSelectionChanged, this, [this] {
    // A cleared selection is passed on too, as Choose(0).
    if (m_refreshing) return;
    m_commands.Choose(ChosenNumber());
  });
  connect(m_table, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
    // itemChanged also fires for texts, icons and tool tips; only column 0 carries the check box.
    if (m_refreshing || item->column() != 0) return;
    const int row = item->row();
    if (row < 0 || row >= static_cast<int>(m_rows.size())) return;
    m_commands.SetShown(m_rows[row].number, item->checkState() == Qt::Checked);
  });
  connect(m_restore, &QPushButton::clicked, this, [this] {
    if (const int number = ChosenNumber()) m_commands.Restore(number);
  });
  connect(m_remove, &QPushButton::clicked, this, [this] {
    if (const int number = ChosenNumber()) m_commands.Remove(number);
  });
  connect(m_export, &QPushButton::clicked, this, [this] { m_commands.Export(); });
  connect(close, &QPushButton::clicked, this, &QDialog::close);

  resize(RunListWindowSize.width, RunListWindowSize.height);
  // Comes last because it fills the table and enables the buttons made above.
  Refresh();
}

void RunListWindow::Refresh() {
  // Set before the row count changes, since dropping a selected row can already signal a new
  // selection.
  m_refreshing = true;
  std::vector<RunRow> rows = m_commands.Rows();
  // Compared before m_rows is replaced. Columns are refitted only when the count changes, say from
  // 3 rows to 4, so widths the user dragged survive other refreshes.
  const bool rowsChange = rows.size() != m_rows.size();
  m_rows = std::move(rows);
  m_table->setRowCount(static_cast<int>(m_rows.size()));
  // Only what changed is set: a refill while a run goes would take its time.
  for (int row = 0; row < static_cast<int>(m_rows.size()); ++row) {
    const RunRow& run = m_rows[row];
    for (int column = 0; column < static_cast<int>(run.cells.size()); ++column) {
      QTableWidgetItem* item = m_table->item(row, column);
      if (!item) {
        item = new QTableWidgetItem;
        if (column == 0) item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        m_table->setItem(row, column, item);
      }
      // Each run needs a tool tip for every cell, and at least one cell, as column 0 is read
      // below.
      const QString text = ToQString(run.cells[column]), toolTip = ToQString(run.toolTips[column]);
      if (item->text() != text) item->setText(text);
      if (item->toolTip() != toolTip) item->setToolTip(toolTip);
      if (column != 0) continue;
      const QColor color(run.color.r, run.color.g, run.color.b);
      // The colour is kept in the item because an icon cannot be compared with it. A new item
      // yields an invalid QColor, which differs from any run's colour, so its swatch gets drawn.
      if (item->data(Qt::UserRole).value<QColor>() != color) {
        item->setData(Qt::UserRole, color);
        item->setIcon(Swatch(run.color));
      }
      const Qt::CheckState check = run.shown ? Qt::Checked : Qt::Unchecked;
      if (item->checkState() != check) item->setCheckState(check);
    }
    // Rows are selected whole, so the item in column 0 answers for its row.
    if (m_table->item(row, 0)->isSelected() != run.chosen) {
      if (run.chosen) m_table->selectRow(row);
      else m_table->setRangeSelected({row, 0, row, m_table->columnCount() - 1}, false);
    }
  }
  if (rowsChange) m_table->resizeColumnsToContents();
  m_refreshing = false;
  UpdateButtons();
}

// With single selection of whole rows, any selected item gives the row. Callers take 0 as no run.
int RunListWindow::ChosenNumber() const {
  const QList<QTableWidgetItem*> selected = m_table->selectedItems();
  if (selected.isEmpty()) return 0;
  const int row = selected.front()->row();
  return row >= 0 && row < static_cast<int>(m_rows.size()) ? m_rows[row].number : 0;
}

void RunListWindow::UpdateButtons() {
  const RunListButtons enabled = m_commands.Buttons();
  m_restore->setEnabled(enabled.restore);
  m_remove->setEnabled(enabled.remove);
  m_export->setEnabled(enabled.exportList);
}

void RunListWindow::keyPressEvent(QKeyEvent* event) {
  // Goes through the button, so Delete does just what a click does; while it is disabled, the key
  // is left to QDialog.
  if (event->key() == Qt::Key_Delete && m_remove->isEnabled()) {
    m_remove->click();
    return;
  }
  QDialog::keyPressEvent(event);
}

}  // namespace ostrel::qt
