#pragma once
// PlotPanel: the main window's four plots. It knows which plot shows what in each
// mode, moves the plots to new curves as a run starts and feeds them the run's
// samples.

#include <array>
#include <functional>
#include <optional>
#include <string_view>

#include "form/ids.hpp"
#include "plot/wykres.hpp"
#include "regulator/problem.hpp"
#include "regulator/zfun.hpp"
#include "run/run_engine.hpp"
#include "runlist/run_list.hpp"
#include "ui/backend.hpp"

namespace ostrel {

// The titles of the plots.
inline constexpr std::string_view PhasePlotTitle = "x2(x1)";
inline constexpr std::string_view OutputPlotTitle = "y(t)";

class PlotPanel final : public RunSink {
 public:
  // The four plots' controls, top right, bottom right, top left, bottom left.
  static constexpr std::array<int, RunPlotCount> PlotIds = {ids::PlotPhaseOrOutput, ids::PlotU,
                                                 ids::PlotX1, ids::PlotX2};

  // The samples fed are those of the engine's run, in its problem's mode; the plots
  // are drawn as the program's presentation says.
  PlotPanel(const RunEngine& engine, const ui::Presentation& presentation);

  // Gives each plot its window; the pointer's readout goes to readout, told
  // whether the plot is one over time.
  void Bind(ui::Backend& backend, std::function<void(std::string_view, bool overTime)> readout);
  // Called after every sample fed to the plots.
  void SetFedHandler(std::function<void()> fed) { m_fed = std::move(fed); }
  // The reference z(t) drawn beside y(t) in the tracking mode; may be null.
  void SetReference(const ZFun* reference) { m_reference = reference; }

  Wykres& Plot(int id);
  const Wykres& Plot(int id) const { return const_cast<PlotPanel*>(this)->Plot(id); }

  // The top right plot shows x2(x1) in the state mode and y(t) in the others; it
  // starts afresh, curves and bounds, when it changes from one to the other.
  void ShowMode(RegulatorMode mode);
  // Every plot moves to a new curve, then `then` runs. A full plot asks first: the
  // next plot moves once it is answered, at once or, where the host answers later
  // (a web page), after the click.
  void NewCurves(std::function<void()> then);
  void ClearAll();
  // Some plot holds a curve or a reference.
  bool HoldCurves() const;

  // --- the runs in the plots ---
  // Told when a plot forgets its curves, with its place in PlotIds.
  void SetClearedHandler(std::function<void(int plot)> cleared) { m_cleared = std::move(cleared); }
  // The slot each plot draws into now, in PlotIds' order.
  std::array<int, RunPlotCount> CurrentSlots() const;
  // The plot at that place in PlotIds holds points in the slot.
  bool HoldsPoints(int plot, int slot) const;
  // Every run's colour in its slots, shown or hidden, the chosen run highlighted,
  // each labelled with its number for the legends.
  void ShowRuns(const RunList& runs);
  // A removed run's curves, hidden for good: until their plots are cleared.
  void HideCurves(const std::array<int, RunPlotCount>& curveSlots);

  // --- the linked cursor ---
  // Told when the pointer, a finger or the arrows place the cursor in a plot over
  // time; the cursor then stands at t in every such plot.
  void SetCursorHandler(std::function<void(double t)> moved) { m_cursorMoved = std::move(moved); }
  std::optional<double> CursorTime() const { return m_cursorTime; }
  // Places the cursor at t in every plot over time, as the pointer would.
  void PlaceCursor(double t);

  // The run's state as its samples come: x1, x2 and u, or y and u.
  void OnFeed(double t, double x1, double x2, double u) override;

 private:
  void NewCurvesFrom(std::size_t first, std::function<void()> then);

  const RunEngine& m_engine;
  const ZFun* m_reference = nullptr;
  std::function<void()> m_fed;
  std::function<void(int)> m_cleared;
  std::function<void(double)> m_cursorMoved;
  std::optional<double> m_cursorTime;

  Wykres m_plotPhase;  // 1012
  Wykres m_plotU;      // 1013
  Wykres m_plotX1;     // 1020
  Wykres m_plotX2;     // 1021
};

}  // namespace ostrel
