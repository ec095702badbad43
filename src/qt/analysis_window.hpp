#pragma once
// AnalysisWindow: the window "Analiza regulatora" on Qt. A separate, non-modal
// window beside the main window: a small plot (Wykres) for each entry of P(t) and
// K(t), the pole plane with its legend, and the table of numbers, all filled by
// AnalysisView. While it is shown it looks at the run engine once per tick and
// redraws only what a new Start or the end of a run has changed; it never writes
// to the engine.

#include <QDialog>

#include <array>

#include "analysis_view/analysis_view.hpp"
#include "run/run_engine.hpp"

class QLabel;
class QTableWidget;
class QTimer;

namespace ostrel::qt {

class PlotWidget;

class AnalysisWindow : public QDialog {
  Q_OBJECT

 public:
  // engine, runs and presentation must outlive the window.
  AnalysisWindow(const RunEngine& engine, const RunList& runs, const ui::Presentation& presentation,
                 QWidget* parent);
  ~AnalysisWindow() override;

  const AnalysisView& View() const { return m_view; }
  PlotWidget* QuantityPlot(int quantity) const { return m_quantityPlots[quantity]; }
  PlotWidget* PolePlot() const { return m_polePlot; }
  QTableWidget* Table() const { return m_table; }
  QLabel* Note() const { return m_note; }
  QLabel* Legend() const { return m_legend; }

  // Shows what is new in the engine since the last look: the window's own timer
  // calls it once per tick while the window is shown.
  void Follow();

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowTable();
  // The table's columns within its width: the labels at most half of it, the
  // values the rest, both wrapped, so that no horizontal scroll bar is needed.
  void FitTable();

  const RunEngine& m_engine;
  const RunList& m_runs;
  Language m_language;
  AnalysisView m_view;
  std::array<PlotWidget*, AnalysisView::QuantityCount> m_quantityPlots{};
  PlotWidget* m_polePlot = nullptr;
  QLabel* m_legend = nullptr;
  QTableWidget* m_table = nullptr;
  QLabel* m_note = nullptr;
  QLabel* m_readout = nullptr;
  QTimer* m_timer = nullptr;
};

}  // namespace ostrel::qt
