/*
 * Sends each sample of a run to the plots its mode uses, and moves the four plots together to new
 * curves. ShowMode switches the top right plot between x2(x1) and y(t), on the mode its caller
 * gives; OnFeed goes by the mode of the engine's problem, so the two must agree while samples
 * come. NewCurves has to finish before a run's first OnFeed, or its points join the previous
 * curves.
 */
#include "mainwindow/plot_panel.hpp"

#include <utility>

namespace ostrel {
namespace {

bool HoldsACurve(const Wykres& plot) {
  if (!plot.Reference().empty()) return true;
  // The current curve counts too, hence <=; MaxCurves bounds the index.
  for (int i = 0; i <= plot.CurrentCurve() && i < Wykres::MaxCurves; ++i)
    if (!plot.Curve(i).empty()) return true;
  return false;
}

}  // namespace

PlotPanel::PlotPanel(const RunEngine& engine) : m_engine(engine) {
  m_plotU.m_title = "u(t)";
  m_plotPhase.m_title = PhasePlotTitle;
  m_plotPhase.SetHorizontalIsTime(false);
  m_plotX1.m_title = "x1(t)";
  m_plotX2.m_title = "x2(t)";
}

void PlotPanel::Bind(ui::Backend& backend, std::function<void(std::string_view)> readout) {
  for (int id : PlotIds) {
    Wykres& plot = Plot(id);
    backend.BindPlot(id, plot);
    plot.SetReadoutHandler(readout);
  }
}

Wykres& PlotPanel::Plot(int id) {
  switch (id) {
    case ids::PlotU: return m_plotU;
    case ids::PlotX1: return m_plotX1;
    case ids::PlotX2: return m_plotX2;
    // An unknown id lands here too, not only PlotPhaseOrOutput.
    default: return m_plotPhase;
  }
}

void PlotPanel::ShowMode(RegulatorMode mode) {
  const bool phase = mode == RegulatorMode::StateStabilization;
  // Read before the flag is overwritten below. From state to tracking both sides are false, so the
  // plot restarts; between two y(t) modes they differ and its curves stay.
  const bool changes = phase == m_plotPhase.HorizontalIsTime();
  m_plotPhase.m_title = phase ? PhasePlotTitle : OutputPlotTitle;
  m_plotPhase.SetHorizontalIsTime(!phase);
  // Curves and bounds of the other meaning would mislead: it starts as a new plot.
  if (changes) m_plotPhase.Restart();
}

void PlotPanel::NewCurves(std::function<void()> then) { NewCurvesFrom(0, std::move(then)); }

void PlotPanel::NewCurvesFrom(std::size_t first, std::function<void()> then) {
  if (first == PlotIds.size()) {
    then();
    return;
  }
  // The callback holds this, so the panel must outlive a pending answer.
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

void PlotPanel::OnFeed(double t, double x1, double x2, double u) {
  const RegulatorProblem& p = m_engine.Problem();
  m_plotU.AddPoint(t, u, true);
  if (p.mode == RegulatorMode::StateStabilization) {
    m_plotPhase.AddPoint(x1, x2, true);
    m_plotX1.AddPoint(t, x1, true);
    m_plotX2.AddPoint(t, x2, true);
  } else {
    // The x1 and x2 plots get no points in these modes.
    m_plotPhase.AddPoint(t, p.C1 * x1 + p.C2 * x2, true);
    if (p.mode == RegulatorMode::Tracking && m_reference)
      m_plotPhase.AddReferencePoint(t, m_reference->Evaluate(t), true);
  }
  if (m_fed) m_fed();
}

}  // namespace ostrel
