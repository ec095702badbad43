/*
 * Spreads each sample of a run over four plots and keeps their curves, looks and time cursor in
 * step. NewCurves must have moved the plots on before OnFeed adds the run's points, by the mode of
 * the engine's problem. The index into PlotIds, called place, also indexes the curveSlots of the
 * run records, so the two orders must agree. A cursor moved in one plot over time reaches the
 * others through PlaceCursor.
 */
#include "mainwindow/plot_panel.hpp"

#include <string>
#include <utility>

namespace ostrel {
namespace {

// The MaxCurves bound keeps a larger current index from reading past the last slot.
bool HoldsACurve(const Wykres& plot) {
  if (!plot.Curves().Reference().empty()) return true;
  for (int i = 0; i <= plot.Curves().CurrentCurve() && i < Wykres::MaxCurves; ++i)
    if (!plot.Curves().Curve(i).empty()) return true;
  return false;
}

}  // namespace

PlotPanel::PlotPanel(const RunEngine& engine, const ui::Presentation& presentation)
    : m_engine(engine),
      m_plotPhase(presentation),
      m_plotU(presentation),
      m_plotX1(presentation),
      m_plotX2(presentation) {
  m_plotU.m_title = "u(t)";
  m_plotPhase.m_title = PhasePlotTitle;
  m_plotPhase.Curves().SetHorizontalIsTime(false);
  m_plotX1.m_title = "x1(t)";
  m_plotX2.m_title = "x2(t)";
  for (int place = 0; place < RunPlotCount; ++place) {
    Wykres& plot = Plot(PlotIds[place]);
    plot.SetClearedHandler([this, place] {
      if (m_cleared) m_cleared(place);
    });
    // The axis is tested as the cursor moves, not here, because ShowMode can change the first
    // plot's axis. An empty t leaves the last cursor time standing.
    plot.SetCursorHandler([this, &plot](std::optional<double> t) {
      if (t && plot.Curves().HorizontalIsTime()) PlaceCursor(*t);
    });
  }
}

void PlotPanel::Bind(ui::Backend& backend,
                     std::function<void(std::string_view, bool overTime)> readout) {
  for (int id : PlotIds) {
    Wykres& plot = Plot(id);
    backend.BindPlot(id, plot);
    plot.SetReadoutHandler(
        [readout, &plot](std::string_view text) { readout(text, plot.Curves().HorizontalIsTime()); });
  }
}

Wykres& PlotPanel::Plot(int id) {
  switch (id) {
    case ids::PlotU: return m_plotU;
    case ids::PlotX1: return m_plotX1;
    case ids::PlotX2: return m_plotX2;
    default: return m_plotPhase;
  }
}

void PlotPanel::ShowMode(RegulatorMode mode) {
  const bool phase = mode == RegulatorMode::StateStabilization;
  // Must be worked out before the axis is set below: entering the state mode (phase true) while
  // the axis is still time (true) gives true, and the plot restarts.
  const bool changes = phase == m_plotPhase.Curves().HorizontalIsTime();
  m_plotPhase.m_title = phase ? PhasePlotTitle : OutputPlotTitle;
  m_plotPhase.Curves().SetHorizontalIsTime(!phase);
  // Curves and bounds of the other meaning would mislead: it starts as a new plot.
  if (changes) m_plotPhase.Restart();
  m_plotPhase.SetCursorTime(phase ? std::nullopt : m_cursorTime);
}

void PlotPanel::NewCurves(std::function<void()> then) { NewCurvesFrom(0, std::move(then)); }

// The continuation given to plot 0 starts plot 1, and so on until first is 4 and then runs. A plot
// that never calls its continuation ends the chain there. The lambda is mutable so that then can
// be moved out of it.
void PlotPanel::NewCurvesFrom(std::size_t first, std::function<void()> then) {
  if (first == PlotIds.size()) {
    then();
    return;
  }
  Plot(PlotIds[first]).NewCurve(
      [this, first, then = std::move(then)]() mutable { NewCurvesFrom(first + 1, std::move(then)); });
}

void PlotPanel::ClearAll() {
  for (int id : PlotIds) Plot(id).Clear();
}

bool PlotPanel::HoldCurves() const {
  for (int id : PlotIds)
    if (HoldsACurve(Plot(id))) return true;
  return false;
}

std::array<int, RunPlotCount> PlotPanel::CurrentSlots() const {
  std::array<int, RunPlotCount> curveSlots{};
  for (int place = 0; place < RunPlotCount; ++place) curveSlots[place] = Plot(PlotIds[place]).Curves().CurrentCurve();
  return curveSlots;
}

// The range tests short-circuit, so a slot of -1 gives false without a lookup.
bool PlotPanel::HoldsPoints(int plot, int slot) const {
  return plot >= 0 && plot < RunPlotCount && slot >= 0 && slot < Wykres::MaxCurves &&
         !Plot(PlotIds[plot]).Curves().Curve(slot).empty();
}

void PlotPanel::ShowRuns(const RunList& runs) {
  const RunRecord* chosen = runs.Chosen();
  for (int place = 0; place < RunPlotCount; ++place) {
    Wykres& plot = Plot(PlotIds[place]);
    for (const RunRecord& run : runs.Records()) {
      const int slot = run.curveSlots[place];
      if (slot < 0) continue;
      CurveLook look = plot.Curves().Look(slot);
      look.color = run.color;
      plot.Curves().SetCurveLook(slot, look);
      plot.Curves().SetCurveShown(slot, run.shown);
      plot.Curves().SetCurveLabel(slot, std::to_string(run.number));
    }
    plot.Curves().SetHighlighted(chosen ? chosen->curveSlots[place] : -1);
    if (plot.Host()) plot.Host()->Invalidate();
  }
}

void PlotPanel::HideCurves(const std::array<int, RunPlotCount>& curveSlots) {
  for (int place = 0; place < RunPlotCount; ++place) {
    if (curveSlots[place] < 0) continue;
    Wykres& plot = Plot(PlotIds[place]);
    plot.Curves().SetCurveShown(curveSlots[place], false);
    plot.Curves().SetCurveLabel(curveSlots[place], {});
  }
}

void PlotPanel::PlaceCursor(double t) {
  // Kept here too, since ShowMode hands it to the first plot when that turns to time.
  m_cursorTime = t;
  for (int id : PlotIds) {
    Wykres& plot = Plot(id);
    if (!plot.Curves().HorizontalIsTime()) continue;
    plot.SetCursorTime(t);
  }
  if (m_cursorMoved) m_cursorMoved(t);
}

void PlotPanel::OnFeed(double t, double x1, double x2, double u) {
  const RegulatorProblem& p = m_engine.Problem();
  m_plotU.AddPoint(t, u, true);
  if (p.mode == RegulatorMode::StateStabilization) {
    m_plotPhase.AddPoint(x1, x2, true);
    m_plotX1.AddPoint(t, x1, true);
    m_plotX2.AddPoint(t, x2, true);
  } else {
    // The output y: with C1 = 1, C2 = 0.5, x1 = 2 and x2 = 4 it is 2 + 2 = 4. The x1 and x2 plots
    // get no points in these modes.
    m_plotPhase.AddPoint(t, p.C1 * x1 + p.C2 * x2, true);
    if (p.mode == RegulatorMode::Tracking && m_reference)
      m_plotPhase.AddReferencePoint(t, m_reference->Evaluate(t), true);
  }
  if (m_fed) m_fed();
}

}  // namespace ostrel
