// The window "Analiza regulatora": its plots and its table filled from the
// analysis of a Start.

#include "analysis_view/analysis_view.hpp"

#include <algorithm>
#include <cmath>

#include "regulator/sweeps.hpp"
#include "text/number.hpp"
#include "text/translate.hpp"

namespace ostrel {
namespace {

// The pole plane and its legend take their colours from the same kLegend entries, since Show
// copies the curve looks from there; a colour changed here therefore changes in both places.
constexpr ui::Color kPathColor{0, 128, 0};
constexpr ui::Color kSteadyStateColor{255, 0, 0};
constexpr ui::Color kPlantColor{0, 0, 0};
constexpr ui::Color kModelColor{160, 0, 160};

// The order here is the legend's reading order, not the order of PoleCurve. Show picks the looks
// by index, so moving, adding or removing an entry also means changing its looks array.
constexpr PoleLegendEntry kLegend[] = {
    {{kPathColor, PlotMarker::Dot},
     OSTREL_TR("bieguny zamrożone eig(A − B·K(t)) na horyzoncie [0, Tk]")},
    {{kSteadyStateColor, PlotMarker::Cross},
     OSTREL_TR("bieguny regulatora ustalonego eig(Ar − Br·K∞)")},
    {{kPlantColor, PlotMarker::Circle}, OSTREL_TR("bieguny obiektu eig(A)")},
    {{kModelColor, PlotMarker::Square}, OSTREL_TR("bieguny modelu eig(Ar)")},
};

// Indexed directly by AnalysisView::Quantity, with no range check in QuantityName or the
// constructor, so the order and the count must match that enum.
constexpr std::string_view kQuantityNames[] = {"P11", "P12", "P21", "P22", "K1", "K2"};

constexpr std::string_view kIntro =
    OSTREL_TR("Po naciśnięciu Start okno pokaże przebiegi P(t) i K(t) z rozwiązania równania "
              "Riccatiego, regulator ustalony (P∞, K∞ i bieguny jego pętli), bieguny obiektu "
              "i modelu, bieguny zamrożone pętli w czasie oraz przewidywany koszt J*.");
constexpr std::string_view kFrozenNote =
    OSTREL_TR("Bieguny zamrożone opisują pętlę tylko w danej chwili t (przy K zatrzymanym w tej "
              "chwili); nie dowodzą stabilności układu.");

// Maps a Quantity to its number in one point of the path. The default branch serves K2, so an
// index past K1 also reads k2 rather than failing.
double EntryOf(const AnalysisPoint& point, int quantity) {
  switch (quantity) {
    case AnalysisView::P11: return point.P.p11;
    case AnalysisView::P12: return point.P.p12;
    case AnalysisView::P21: return point.P.p21;
    case AnalysisView::P22: return point.P.p22;
    case AnalysisView::K1: return point.K.k1;
    default: return point.K.k2;
  }
}

// Wraps the steady state in a point with a dummy time and empty poles, so that a curve and its
// reference line use one and the same mapping from quantity to entry.
double SteadyValueOf(const SteadyState& s, int quantity) {
  return EntryOf(AnalysisPoint{0, s.P, s.K, {}}, quantity);
}

// The poles go to the plot's current curve, so NewCurve has to be called before this for every
// curve but the first.
void AddPoles(Wykres& plot, const PolePair& poles) {
  for (const Pole& p : poles) plot.AddPoint(p.re, p.im, false);
}

// Frames the pole plane: the imaginary axis and every finite pole with a margin
// around them, so that no sign is cut by an edge, and the real axis in the middle.
// Where every pole is real the plane is a quarter as high as it is wide.
void FramePoles(Wykres& plot, int curves) {
  // Starting from 0 keeps the imaginary axis inside the frame: poles at -5 and -2 leave right at
  // 0, not at -2.
  double left = 0, right = 0, height = 0;
  for (int c = 0; c < curves; ++c) {
    for (const Wykres::Punkt& p : plot.Curves().Curve(c)) {
      if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
      left = std::min(left, p.x);
      right = std::max(right, p.x);
      height = std::max(height, std::abs(p.y));
    }
  }
  double width = right - left;
  // Two finite ends can still overflow when subtracted: -1e308 and 1e308 give an infinite width.
  // Returning here leaves the plot's limits as they were.
  if (!std::isfinite(width)) return;  // poles beyond the range of a double
  // With all poles at the origin, or none finite, both extents are 0 and the frame would have no
  // size. Width 1 gives a margin of 0.08 and a half height of 0.25.
  if (!(width > 0) && !(height > 0)) width = 1;
  // For poles -1 ± 2j the width is 1 and the height 2, so the margin is 0.16: x runs from -1.16 to
  // 0.16 and y from -2.16 to 2.16.
  const double margin = 0.08 * std::max(width, height);
  plot.Curves().m_minX = left - margin;
  plot.Curves().m_maxX = right + margin;
  const double half = std::max(height + margin, 0.25 * width);
  plot.Curves().m_minY = -half;
  plot.Curves().m_maxY = half;
}

}  // namespace

// Every plot of the array is given the presentation: none is left to the default.
static_assert(AnalysisView::QuantityCount == 6);

AnalysisView::AnalysisView(const ui::Presentation& presentation)
    : m_language(presentation.language),
      m_quantityPlots{Wykres(presentation), Wykres(presentation), Wykres(presentation),
                      Wykres(presentation), Wykres(presentation), Wykres(presentation)},
      m_polePlot(presentation) {
  for (int q = 0; q < QuantityCount; ++q) {
    m_quantityPlots[q].m_title = std::string(kQuantityNames[q]) + "(t)";
  }
  m_polePlot.m_title = "Im(Re)";
  // The analysis is read off these plots: their axes carry numbers.
  for (Wykres& plot : m_quantityPlots) plot.m_showLabels = true;
  m_polePlot.m_showLabels = true;
}

std::span<const PoleLegendEntry> AnalysisView::PoleLegend() { return kLegend; }

std::string_view AnalysisView::QuantityName(int quantity) { return kQuantityNames[quantity]; }

std::string_view AnalysisView::ColumnHeader(int column) {
  return column == 0 ? OSTREL_TR("Wielkość") : OSTREL_TR("Wartość");
}

std::string_view AnalysisView::CloseName() { return OSTREL_TR("Zamknij"); }

// The text comes back untranslated, unlike the table's rows, which Show translates. Once an
// analysis has been shown, the introduction does not return.
std::string_view AnalysisView::Note() const { return m_hasAnalysis ? kFrozenNote : kIntro; }

std::string AnalysisView::FormatMatrix(const RiccatiEntry& P) {
  std::string text(1, '[');
  text += FormatG(P.p11);
  text += ' ';
  text += FormatG(P.p12);
  text += "; ";
  text += FormatG(P.p21);
  text += ' ';
  text += FormatG(P.p22);
  text += ']';
  return text;
}

std::string AnalysisView::FormatGain(const Gain& K) {
  std::string text(1, '[');
  text += FormatG(K.k1);
  text += ' ';
  text += FormatG(K.k2);
  text += ']';
  return text;
}

std::string AnalysisView::FormatPoles(const PolePair& poles) {
  const Pole& a = poles[0];
  const Pole& b = poles[1];
  // The comparison is exact: only parts that mirror each other bit for bit are joined, so (-1, 2)
  // and (-1, -2) read "-1 ± 2j". NaN parts fail it and are written one by one below.
  if (a.im != 0 && a.re == b.re && a.im == -b.im) {
    return FormatG(a.re) + " ± " + FormatG(std::abs(a.im)) + "j";
  }
  auto one = [](const Pole& p) {
    // A pole of a matrix that is not finite is NaN in both parts: shown once.
    if (p.im == 0 || std::isnan(p.im)) return FormatG(p.re);
    return FormatG(p.re) + (std::signbit(p.im) ? " − " : " + ") + FormatG(std::abs(p.im)) + "j";
  };
  return one(a) + "; " + one(b);
}

bool AnalysisView::Follow(const RunEngine& engine, const RunList& runs) {
  bool changed = false;
  if (const RunRecord* chosen = runs.Chosen(); chosen && chosen->analysis) {
    // A serial of 0 stands for no run shown, so a first chosen run with serial 0 would not be
    // drawn.
    if (chosen->serial != m_shownRun) {
      m_shownRun = chosen->serial;
      Show(chosen->problem, *chosen->analysis);
      changed = true;
    }
    // NaN means the run has no measured cost; the row is added by whichever later call finds a
    // number. This must follow Show, which clears the rows and m_shownCost.
    if (!std::isnan(chosen->J) && !m_shownCost) {
      ShowMeasuredCost(chosen->J);
      changed = true;
    }
    return changed;
  }
  // Back from a chosen run: the engine's last run is shown again.
  if (m_shownRun != 0) {
    // Forgetting the shown Start makes the comparison below differ once the engine has started, so
    // its analysis replaces the chosen run's even though no new Start happened.
    m_shownRun = 0;
    m_shownStart = 0;
  }
  if (engine.Starts() != m_shownStart) {
    m_shownStart = engine.Starts();
    Show(engine.Problem(), engine.Analysis());
    changed = true;
  }
  // Show has just reset m_shownCost if the analysis was redrawn, so a run that has already ended
  // gets its cost rows back in the same call.
  if (m_hasAnalysis && engine.Ended() && !m_shownCost) {
    ShowMeasuredCost(engine.PerformanceIndex());
    changed = true;
  }
  return changed;
}

void AnalysisView::Show(const RegulatorProblem& problem, const RegulatorAnalysis& a) {
  m_hasAnalysis = true;
  // The rows are rebuilt below without the measured cost, so the flag must drop with them;
  // otherwise ShowMeasuredCost would return early for this run.
  m_shownCost = false;
  m_predictedJ = a.predictedJ;
  m_costsComparable = problem.Tr == problem.Tk;
  // P(t) is symmetric where both weights are: its two off-diagonal entries then
  // differ by rounding only.
  const RiccatiEntry W = ModeWeight(problem);
  const RiccatiEntry F = ModeTerminalWeight(problem);
  m_symmetric = W.p12 == W.p21 && F.p12 == F.p21;
  const SteadyState& steady = a.steadyState;

  // P21 is filled even where P is symmetric, because IsQuantityShown only tells the window whether
  // to show it. The reference line reuses the path's times and so spans the same horizon.
  for (int q = 0; q < QuantityCount; ++q) {
    Wykres& plot = m_quantityPlots[q];
    plot.Restart();
    for (const AnalysisPoint& point : a.path) plot.AddPoint(point.t, EntryOf(point, q), false);
    if (steady.exists) {
      const double value = SteadyValueOf(steady, q);
      for (const AnalysisPoint& point : a.path) plot.AddReferencePoint(point.t, value, false);
    }
  }

  Wykres& poles = m_polePlot;
  poles.Restart();
  // Listed in PoleCurve order: steady state, plant, model, then the path look twice, since both
  // frozen-time paths share one legend entry.
  const CurveLook looks[] = {kLegend[1].look, kLegend[2].look, kLegend[3].look, kLegend[0].look,
                             kLegend[0].look};
  for (int curve = SteadyStatePoles; curve <= SecondPolePath; ++curve) {
    // Restart leaves a first curve ready, so NewCurve is needed only from the second on. A missing
    // steady state leaves its curve empty instead of skipping it, which keeps the later indices
    // equal to PoleCurve.
    if (curve > 0) poles.NewCurve();
    poles.Curves().SetCurveLook(curve, looks[curve]);
    switch (curve) {
      case SteadyStatePoles:
        if (steady.exists) AddPoles(poles, steady.poles);
        break;
      case PlantPoles: AddPoles(poles, a.plantPoles); break;
      case ModelPoles: AddPoles(poles, a.modelPoles); break;
      default: {
        // FirstPolePath gives 0 and SecondPolePath 1, the index into each point's pair of frozen
        // poles.
        const int which = curve - FirstPolePath;
        for (const AnalysisPoint& point : a.path)
          poles.AddPoint(point.frozenPoles[which].re, point.frozenPoles[which].im, false);
        break;
      }
    }
  }
  // Has to come after all curves are filled, since the frame is computed from their points.
  FramePoles(poles, SecondPolePath + 1);

  const Language& language = m_language;
  m_rows.clear();
  if (steady.exists) {
    m_rows.push_back({language.Translate(OSTREL_TR("P∞ (regulator ustalony)")), FormatMatrix(steady.P)});
    m_rows.push_back({"K∞ = R⁻¹·Brᵀ·P∞", FormatGain(steady.K)});
  } else {
    m_rows.push_back(
        {language.Translate(OSTREL_TR("Regulator ustalony")),
         language.Translate(SteadyStateMessage(steady.reason))});
  }
  m_rows.push_back({language.Translate(OSTREL_TR("Bieguny obiektu eig(A)")), FormatPoles(a.plantPoles)});
  m_rows.push_back({language.Translate(OSTREL_TR("Bieguny modelu eig(Ar)")), FormatPoles(a.modelPoles)});
  if (steady.exists) {
    m_rows.push_back({language.Translate(OSTREL_TR("Bieguny regulatora ustalonego eig(Ar − Br·K∞)")),
                      FormatPoles(steady.poles)});
  }
  m_rows.push_back({language.Translate(OSTREL_TR("Bieguny zamrożone w t = 0: eig(A − B·K(0))")),
                    FormatPoles(a.frozenPoles0)});
  m_rows.push_back({"P(0)", FormatMatrix(a.P0)});
  m_rows.push_back({"K(0)", FormatGain(a.K0)});
  m_rows.push_back({language.Translate(OSTREL_TR("J* (koszt przewidywany)")), FormatG(a.predictedJ)});
}

// Appends to the rows that Show built and uses the predicted cost and comparability it stored, so
// Show must come first. Repeated calls for the same analysis add nothing.
void AnalysisView::ShowMeasuredCost(double J) {
  if (m_shownCost) return;
  m_shownCost = true;
  const Language& language = m_language;
  m_rows.push_back({language.Translate(OSTREL_TR("J(u) (koszt zmierzony)")), FormatG(J)});
  if (!m_costsComparable) {
    m_rows.push_back({"J(u) − J*", language.Translate(OSTREL_TR("J* obejmuje [0, Tk], J(u) obejmuje [0, Tr]"))});
    return;
  }
  // A prediction of 12 and a measured 11.5 give -0.5 and the explaining tool tip; a measured 12.3
  // gives 0.3 and none. A NaN difference is not below 0 and gets none either.
  const double difference = J - m_predictedJ;
  AnalysisRow row{"J(u) − J*", FormatG(difference)};
  // The run pays less than the theory's optimum only where it is not the problem
  // the theory solved.
  if (difference < 0)
    row.toolTip = language.Translate(OSTREL_TR("Możliwe przyczyny ujemnej różnicy: kroki Eulera symulacji, "
                                               "obiekt inny niż model, zakłócenia."));
  m_rows.push_back(std::move(row));
}

// Plain leaves the switch and gets the middle dot, as would a value outside the enum.
std::string_view MarkerSign(PlotMarker marker) {
  switch (marker) {
    case PlotMarker::Cross: return "\u00d7";
    case PlotMarker::Circle: return "\u25cb";
    case PlotMarker::Square: return "\u25a1";
    case PlotMarker::Dot: return "\u25a0";
    case PlotMarker::Plain: break;
  }
  return "\u00b7";
}

}  // namespace ostrel
