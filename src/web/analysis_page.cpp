#include "web/analysis_page.hpp"

#include <emscripten/val.h>

#include <string>

#include "form/ids.hpp"
#include "text/translate.hpp"
#include "ui/canvas.hpp"

namespace ostrel::web {
namespace {

using emscripten::val;

// What the page builds the window from: { title, period, sideBySide: the least
// width that shows the numbers beside the plots, width and height at the first
// opening, plots: [{ id, name }]
// with the quantities first, in the order of the grid, and the pole plane last,
// legend: [{ sign, color, text }], columns: the table's two headers, close: the
// close button's name }.
val WindowInfo(std::string_view title, const Language& language) {
  val info = val::object();
  info.set("title", std::string(title));
  info.set("period", ids::RunTimerPeriodMs);
  info.set("sideBySide", AnalysisView::SideBySideWidth);
  info.set("width", AnalysisView::PreferredSize.width);
  info.set("height", AnalysisView::PreferredSize.height);
  val plots = val::array();
  for (int q = 0; q <= AnalysisView::QuantityCount; ++q) {
    val plot = val::object();
    plot.set("id", AnalysisPage::FirstPlotId + q);
    plot.set("name", q < AnalysisView::QuantityCount ? std::string(AnalysisView::QuantityName(q))
                                                     : std::string("poles"));
    plots.call<void>("push", plot);
  }
  info.set("plots", plots);
  val legend = val::array();
  for (const PoleLegendEntry& entry : AnalysisView::PoleLegend()) {
    val row = val::object();
    row.set("sign", std::string(MarkerSign(entry.look.marker)));
    row.set("color", ui::HexColor(entry.look.color));
    row.set("text", language.Translate(entry.text));
    legend.call<void>("push", row);
  }
  info.set("legend", legend);
  val columns = val::array();
  for (int column = 0; column < 2; ++column)
    columns.call<void>("push", language.Translate(AnalysisView::ColumnHeader(column)));
  info.set("columns", columns);
  info.set("close", language.Translate(AnalysisView::CloseName()));
  return info;
}

}  // namespace

AnalysisPage::AnalysisPage(WebBackend& backend, const RunEngine& engine, const RunList& runs,
                           const ui::Presentation& presentation)
    : m_backend(backend), m_engine(engine), m_runs(runs), m_language(presentation.language), m_view(presentation) {}

AnalysisPage::~AnalysisPage() {
  // The plots' hosts go before the plots they show.
  if (!m_bound) return;
  for (int id = FirstPlotId; id <= PolePlotId; ++id) m_backend.RemovePlotHost(id);
}

void AnalysisPage::Show(std::string_view title) {
  // The page makes the plots' elements before their hosts speak to them.
  m_backend.Page().call<void>("analysisOpen", WindowInfo(title, m_language));
  m_open = true;
  if (!m_bound) Bind();
  m_view.Follow(m_engine, m_runs);
  ShowTable();
  // Nothing was drawn while the window was closed.
  for (int id = FirstPlotId; id <= PolePlotId; ++id) m_backend.PlotHostOf(id)->Invalidate();
}

void AnalysisPage::Bind() {
  m_bound = true;
  const auto readout = [this](std::string_view text) {
    m_backend.Page().call<void>("analysisReadout", std::string(text));
  };
  for (int q = 0; q < AnalysisView::QuantityCount; ++q) {
    m_backend.AddPlotHost(FirstPlotId + q).Bind(m_view.QuantityPlot(q));
    m_view.QuantityPlot(q).SetReadoutHandler(readout);
  }
  m_backend.AddPlotHost(PolePlotId).Bind(m_view.PolePlot());
  m_view.PolePlot().SetReadoutHandler(readout);
}

void AnalysisPage::Closed() { m_open = false; }

void AnalysisPage::Follow() {
  // The plots ask for their own repaint when their curves are replaced.
  if (m_open && m_view.Follow(m_engine, m_runs)) ShowTable();
}

void AnalysisPage::PlotResized(int id, int width, int height) {
  if (id < FirstPlotId || id > PolePlotId || !m_bound) return;
  m_backend.PlotHostOf(id)->Resize(width, height);
}

void AnalysisPage::ShowTable() {
  // { rows: [[label, value, tool tip], …], note, shown: [one per quantity] }
  val table = val::object();
  val rows = val::array();
  for (const AnalysisRow& row : m_view.Rows()) {
    val pair = val::array();
    pair.call<void>("push", row.label);
    pair.call<void>("push", row.value);
    pair.call<void>("push", row.toolTip);
    rows.call<void>("push", pair);
  }
  table.set("rows", rows);
  table.set("note", m_language.Translate(m_view.Note()));
  val shown = val::array();
  for (int q = 0; q < AnalysisView::QuantityCount; ++q) shown.call<void>("push", m_view.IsQuantityShown(q));
  table.set("shown", shown);
  m_backend.Page().call<void>("analysisShow", table);
}

}  // namespace ostrel::web
