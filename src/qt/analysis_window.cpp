/*
 * Shows the plots and the table of m_view in a window that polls for changes. While it is visible
 * a timer calls Follow, which lets m_view look at the engine and the runs and refills the table
 * when that look reports a change; hiding the window stops the timer. The plot widgets draw plots
 * that belong to m_view, so they are deleted before it. All plots share one readout label.
 */
#include "qt/analysis_window.hpp"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

#include "form/ids.hpp"
#include "qt/form_widgets.hpp"
#include "qt/plot_widget.hpp"
#include "qt/ui_text.hpp"
#include "text/translate.hpp"

namespace ostrel::qt {
namespace {

// The sign of a legend entry, as the plot draws it.
QString LegendText(const Language& language) {
  QString html;
  for (const PoleLegendEntry& entry : AnalysisView::PoleLegend()) {
    const ui::Color c = entry.look.color;
    if (!html.isEmpty()) html += QStringLiteral("<br>");
    // Each colour part takes two hex digits filled with zeros, so (255, 0, 16) becomes #ff0010.
    // The entry's text is escaped because the label reads rich text. Sign and text go in through
    // one arg call, so a percent sign in the first is not taken for a place to fill.
    html += QStringLiteral("<span style=\"color:#%1%2%3; font-weight:bold\">%4</span> %5")
                .arg(c.r, 2, 16, QLatin1Char('0'))
                .arg(c.g, 2, 16, QLatin1Char('0'))
                .arg(c.b, 2, 16, QLatin1Char('0'))
                .arg(ToQString(MarkerSign(entry.look.marker)), CoreText(language, entry.text).toHtmlEscaped());
  }
  return html;
}

}  // namespace

AnalysisWindow::AnalysisWindow(const RunEngine& engine, const RunList& runs,
                               const ui::Presentation& presentation, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint),
      m_engine(engine),
      m_runs(runs),
      m_language(presentation.language),
      m_view(presentation) {
  setWindowTitle(tr("Analiza regulatora"));
  setWindowIcon(ProgramIcon());
  setModal(false);
  setObjectName(QStringLiteral("analysisWindow"));

  auto* plots = new QGridLayout;
  // Two columns, filled row by row: q = 3 goes to row 1, column 1.
  for (int q = 0; q < AnalysisView::QuantityCount; ++q) {
    auto* widget = new PlotWidget(this, m_language);
    widget->setObjectName(QStringLiteral("analysisPlot") + ToQString(AnalysisView::QuantityName(q)));
    widget->setMinimumSize(220, 120);
    m_quantityPlots[q] = widget;
    // P as a matrix, K below it.
    plots->addWidget(widget, q / 2, q % 2);
  }

  m_polePlot = new PlotWidget(this, m_language);
  m_polePlot->setObjectName(QStringLiteral("analysisPolePlane"));
  m_polePlot->setMinimumSize(300, 220);
  m_legend = new QLabel(LegendText(m_language), this);
  m_legend->setTextFormat(Qt::RichText);
  m_legend->setWordWrap(true);

  m_table = new QTableWidget(0, 2, this);
  m_table->setObjectName(QStringLiteral("analysisTable"));
  m_table->setHorizontalHeaderLabels({CoreText(m_language, AnalysisView::ColumnHeader(0)),
                                      CoreText(m_language, AnalysisView::ColumnHeader(1))});
  m_table->verticalHeader()->hide();
  m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_table->setWordWrap(true);
  m_table->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  m_table->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  // Fixed, because FitTable alone sets the column widths.
  m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  m_table->setMinimumHeight(140);
  // Lets eventFilter see the viewport's resizes, which also come when a vertical scroll bar
  // appears or goes and the window keeps its size.
  m_table->viewport()->installEventFilter(this);
  m_note = new QLabel(this);
  m_note->setObjectName(QStringLiteral("analysisNote"));
  m_note->setTextFormat(Qt::PlainText);
  m_note->setWordWrap(true);
  m_readout = new QLabel(this);
  m_readout->setTextFormat(Qt::PlainText);

  // The plots over t on the left; the pole plane, its legend and the numbers on
  // the right.
  auto* right = new QVBoxLayout;
  right->addWidget(m_polePlot, 3);
  right->addWidget(m_legend);
  right->addWidget(m_table, 2);
  right->addWidget(m_note);
  right->addWidget(m_readout);
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(plots, 3);
  layout->addLayout(right, 2);

  for (int q = 0; q < AnalysisView::QuantityCount; ++q) m_quantityPlots[q]->Bind(m_view.QuantityPlot(q));
  m_polePlot->Bind(m_view.PolePlot());
  // One handler serves every plot, so the label shows whatever was reported last.
  const auto readout = [this](std::string_view text) { m_readout->setText(ToQString(text)); };
  for (int q = 0; q < AnalysisView::QuantityCount; ++q) m_view.QuantityPlot(q).SetReadoutHandler(readout);
  m_view.PolePlot().SetReadoutHandler(readout);

  m_timer = new QTimer(this);
  connect(m_timer, &QTimer::timeout, this, &AnalysisWindow::Follow);
  // Fills the table, the note and the plots' visibility before the first look; the timer waits for
  // showEvent.
  ShowTable();
  resize(AnalysisView::PreferredSize.width, AnalysisView::PreferredSize.height);
}

AnalysisWindow::~AnalysisWindow() {
  m_timer->stop();
  // The plots' windows go before the plots they show.
  for (PlotWidget*& widget : m_quantityPlots) {
    // Deleting a child takes it off its parent's list, so the base destructor, which runs after
    // m_view is gone, does not delete it again.
    delete widget;
    widget = nullptr;
  }
  delete m_polePlot;
  m_polePlot = nullptr;
}

void AnalysisWindow::Follow() {
  // The plots ask for their own repaint when their curves are replaced; the
  // repaints merge, so the window is drawn at most once per look.
  if (m_view.Follow(m_engine, m_runs)) ShowTable();
}

void AnalysisWindow::ShowTable() {
  const std::vector<AnalysisRow>& rows = m_view.Rows();
  // Fewer rows drop the surplus items; added rows start without items, which is why item() may
  // give null below.
  m_table->setRowCount(static_cast<int>(rows.size()));
  for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
    const QString texts[] = {ToQString(rows[i].label), ToQString(rows[i].value)};
    for (int column = 0; column < 2; ++column) {
      // Items stay from Start to Start; only their texts change.
      QTableWidgetItem* item = m_table->item(i, column);
      if (!item) {
        item = new QTableWidgetItem;
        // The table owns the item from here on.
        m_table->setItem(i, column, item);
      }
      item->setText(texts[column]);
      // Only the value carries a tool tip; the empty string clears one on the label.
      item->setToolTip(column == 1 ? ToQString(rows[i].toolTip) : QString());
    }
  }
  // Comes after the texts, since column widths and row heights are measured from them.
  FitTable();
  m_note->setText(CoreText(m_language, m_view.Note()));
  for (int q = 0; q < AnalysisView::QuantityCount; ++q)
    m_quantityPlots[q]->setVisible(m_view.IsQuantityShown(q));
}

void AnalysisWindow::FitTable() {
  const int width = m_table->viewport()->width();
  m_table->resizeColumnToContents(0);
  // The labels get the width they need but at most half. In a viewport 400 wide, labels needing
  // 120 leave 280 for the values, while labels needing 250 are cut to 200. A viewport of width 0
  // still gives both columns one pixel.
  const int labels = std::max(1, std::min(m_table->columnWidth(0), width / 2));
  m_table->setColumnWidth(0, labels);
  m_table->setColumnWidth(1, std::max(1, width - labels));
  // Last, because the wrapped texts' heights depend on the widths just set.
  m_table->resizeRowsToContents();
}

bool AnalysisWindow::eventFilter(QObject* watched, QEvent* event) {
  // The viewport already has its new width when this event arrives. The event is passed on, so the
  // table still handles the resize itself.
  if (watched == m_table->viewport() && event->type() == QEvent::Resize) FitTable();
  return QDialog::eventFilter(watched, event);
}

void AnalysisWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Looks at once, so that changes made while the window was hidden show without waiting a timer
  // period.
  Follow();
  m_timer->start(ids::RunTimerPeriodMs);
}

void AnalysisWindow::hideEvent(QHideEvent* event) {
  m_timer->stop();
  QDialog::hideEvent(event);
}

}  // namespace ostrel::qt
