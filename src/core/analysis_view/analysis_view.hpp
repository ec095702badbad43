#pragma once
// AnalysisView: what the window "Analiza regulatora" shows of the regulator of the
// last Start. It fills one plot per entry of P(t) and K(t), each with its
// steady-state value as the red reference line, the pole plane with the
// frozen-time pole path and the marked steady-state and open-loop poles, and a
// table of texts with the numbers. It only reads the run engine: the run's figures
// are the same whether the view follows it or not.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "plot/wykres.hpp"
#include "regulator/analysis.hpp"
#include "regulator/problem.hpp"
#include "run/run_engine.hpp"
#include "runlist/run_list.hpp"
#include "ui/canvas.hpp"
#include "ui/window_place.hpp"

namespace ostrel {

// A row of the table: what the number is, and the number (or the words) as text.
struct AnalysisRow {
  AnalysisRow(std::string label, std::string value, std::string toolTip = {})
      : label(std::move(label)), value(std::move(value)), toolTip(std::move(toolTip)) {}
  std::string label;
  std::string value;
  std::string toolTip;  // more about the value; empty for none
  friend bool operator==(const AnalysisRow&, const AnalysisRow&) = default;
};

// The character a legend shows for a curve's marker.
std::string_view MarkerSign(PlotMarker marker);

// A sign of the pole plane's legend.
struct PoleLegendEntry {
  CurveLook look;
  std::string_view text;
};

class AnalysisView {
 public:
  // The plots over t, in the order of the window's grid: P as a matrix, then K.
  enum Quantity : int { P11 = 0, P12, P21, P22, K1, K2, QuantityCount };
  // The curves of the pole plane, each with its sign: the steady-state and open-loop
  // poles, then the path of each of the two frozen-time poles; the second path is
  // the plot's current curve.
  enum PoleCurve : int { SteadyStatePoles = 0, PlantPoles, ModelPoles, FirstPolePath, SecondPolePath };

  // Its plots are drawn as the program's presentation says, which must outlive it,
  // and its table is in the presentation's language.
  explicit AnalysisView(const ui::Presentation& presentation);
  AnalysisView(const AnalysisView&) = delete;
  AnalysisView& operator=(const AnalysisView&) = delete;

  Wykres& QuantityPlot(int quantity) { return m_quantityPlots[quantity]; }
  const Wykres& QuantityPlot(int quantity) const { return m_quantityPlots[quantity]; }
  Wykres& PolePlot() { return m_polePlot; }
  const Wykres& PolePlot() const { return m_polePlot; }

  // Shows what is new since the last call: the analysis of the run chosen in the
  // run list, or where none is chosen of the engine's last Start (every curve and
  // row replaced), and J(u) once that run has ended by itself. True when anything
  // changed. Cheap when nothing has: called once per tick.
  bool Follow(const RunEngine& engine, const RunList& runs);

  // Shows the analysis of a Start of the problem: replaces every curve and row.
  void Show(const RegulatorProblem& problem, const RegulatorAnalysis& analysis);
  // Adds the cost the run measured, and its difference from the predicted one.
  void ShowMeasuredCost(double J);

  // A Start has been shown.
  bool HasAnalysis() const { return m_hasAnalysis; }
  // Whether the plot of a quantity is shown: P21 only where P(t) is not symmetric.
  bool IsQuantityShown(int quantity) const {
    return quantity != P21 || !m_symmetric;
  }
  // The table, empty before the first Start.
  const std::vector<AnalysisRow>& Rows() const { return m_rows; }
  // The text under the table: before the first Start what the window will show,
  // afterwards what the frozen-time poles are (and are not).
  std::string_view Note() const;

  // The window's outer size at its first opening, title bar included, before it is
  // fitted to the screen (ui::PlaceBesideMain).
  static constexpr ui::Size PreferredSize{1200, 800};
  // Narrower than this the page's window, which scrolls, shows its numbers under
  // the plots rather than beside them (the desktop's keeps them beside the plots,
  // wrapped, down to its smallest size).
  static constexpr int SideBySideWidth = 760;

  static std::span<const PoleLegendEntry> PoleLegend();
  static std::string_view QuantityName(int quantity);
  // The table's column headers, before translation: "Wielkość", "Wartość".
  static std::string_view ColumnHeader(int column);
  // The name of a close button the window draws itself (the page's), before
  // translation.
  static std::string_view CloseName();

  // Number texts of the table, in the program's number format.
  // "[p11 p12; p21 p22]"
  static std::string FormatMatrix(const RiccatiEntry& P);
  // "[k1 k2]"
  static std::string FormatGain(const Gain& K);
  // A conjugate pair as "re ± imj", two real poles as "p1; p2".
  static std::string FormatPoles(const PolePair& poles);

 private:
  Language m_language;
  std::array<Wykres, QuantityCount> m_quantityPlots;
  Wykres m_polePlot;
  std::vector<AnalysisRow> m_rows;
  double m_predictedJ = 0;
  // J* covers [0, Tk] and J(u) [0, Tr]: they are set against each other only where
  // the two are one interval.
  bool m_costsComparable = true;
  bool m_hasAnalysis = false;
  bool m_symmetric = true;
  std::uint64_t m_shownStart = 0;  // the engine's Starts() shown; 0: none
  std::uint64_t m_shownRun = 0;    // the serial of the chosen run shown; 0: none
  bool m_shownCost = false;
};

}  // namespace ostrel
