// The window "Analiza regulatora" without a window: what it shows before the first
// Start, after each Start and once a run has ended, its plots, and its number texts.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "analysis_view/analysis_view.hpp"
#include "headless/headless_backend.hpp"
#include "support/dlg_fixture.hpp"
#include "text/number.hpp"

namespace ostrel {
namespace {

using V = AnalysisView;

// The labels in the order of the table, so that a comparison checks the order as well as the
// content.
std::vector<std::string> Labels(const AnalysisView& view) {
  std::vector<std::string> labels;
  for (const AnalysisRow& row : view.Rows()) labels.push_back(row.label);
  return labels;
}

// The nine rows of a run whose steady state exists. The measured cost and the difference come
// after them, at indexes 9 and 10.
const std::vector<std::string> kSteadyStateRows = {
    "P∞ (regulator ustalony)",
    "K∞ = R⁻¹·Brᵀ·P∞",
    "Bieguny obiektu eig(A)",
    "Bieguny modelu eig(Ar)",
    "Bieguny regulatora ustalonego eig(Ar − Br·K∞)",
    "Bieguny zamrożone w t = 0: eig(A − B·K(0))",
    "P(0)",
    "K(0)",
    "J* (koszt przewidywany)"};

class AnalysisViewTest : public testing::DlgFixture {
 protected:
  // The view hears nothing by itself: a test calls Follow after each event, and the result says
  // whether what is shown has changed.
  AnalysisView view{presentation};
};

TEST_F(AnalysisViewTest, BeforeTheFirstStartItSaysWhatItWillShow) {
  EXPECT_FALSE(view.Follow(dlg.Engine(), dlg.Runs()));
  EXPECT_FALSE(view.HasAnalysis());
  EXPECT_TRUE(view.Rows().empty());
  EXPECT_NE(view.Note().find("Po naciśnięciu Start"), std::string_view::npos);
  // A current curve of -1 means that the plot holds no curve yet.
  for (int q = 0; q < V::QuantityCount; ++q) EXPECT_EQ(view.QuantityPlot(q).Curves().CurrentCurve(), -1);
  EXPECT_EQ(view.PolePlot().Curves().CurrentCurve(), -1);
}

// J(u) joins the table only when a run ends by itself, not when it is stopped;
// each Start replaces the table.
TEST_F(AnalysisViewTest, FollowsEachStartAndTheCostOfARunThatEndedByItself) {
  // With Tk equal to Tr both costs cover [0, 1], so the difference row at the end of the run is a
  // number and not words.
  Type({{ids::Tk, "1"}, {ids::Tr, "1"}});
  window.StartRun();
  ASSERT_TRUE(view.Follow(dlg.Engine(), dlg.Runs()));
  EXPECT_EQ(Labels(view), kSteadyStateRows);
  EXPECT_NE(view.Note().find("nie dowodzą stabilności"), std::string_view::npos);
  // Before a run has ended the predicted cost is the last row.
  const std::string predicted = view.Rows().back().value;
  EXPECT_EQ(predicted, FormatG(dlg.Engine().Analysis().predictedJ));

  backend.FireTimer(ids::RunTimer);
  EXPECT_FALSE(view.Follow(dlg.Engine(), dlg.Runs()));  // a tick changes nothing shown
  form.Click(ids::Stop);
  EXPECT_FALSE(view.Follow(dlg.Engine(), dlg.Runs()));
  // A stopped run leaves the nine rows as they were, without a measured cost.
  EXPECT_EQ(view.Rows().size(), kSteadyStateRows.size());

  // The second run is left to end by itself. Follow reports a change at the Start and once more at
  // the end, and the call after that finds nothing new.
  window.StartRun();
  ASSERT_TRUE(view.Follow(dlg.Engine(), dlg.Runs()));
  ASSERT_GE(RunToEnd(), 0);
  ASSERT_TRUE(view.Follow(dlg.Engine(), dlg.Runs()));
  EXPECT_FALSE(view.Follow(dlg.Engine(), dlg.Runs()));
  const double J = dlg.Engine().State().performanceIndex;
  const double predictedJ = dlg.Engine().Analysis().predictedJ;
  ASSERT_EQ(view.Rows().size(), kSteadyStateRows.size() + 2);
  EXPECT_EQ(view.Rows()[9], (AnalysisRow{"J(u) (koszt zmierzony)", FormatG(J)}));
  EXPECT_EQ(view.Rows()[10].label, "J(u) − J*");
  EXPECT_EQ(view.Rows()[10].value, FormatG(J - predictedJ));
  // The tool tip belongs to a negative difference. The check holds for either sign, so it does not
  // depend on how the simulated cost falls.
  EXPECT_EQ(view.Rows()[10].toolTip.empty(), J >= predictedJ);

  // The next Start, here in another mode, brings the table back from eleven rows to nine.
  form.Choose(ids::ModeList, 1);
  window.StartRun();
  ASSERT_TRUE(view.Follow(dlg.Engine(), dlg.Runs()));
  EXPECT_EQ(Labels(view), kSteadyStateRows);
}

// J(u) − J* is a difference only where both costs cover one interval; a negative
// one says what may make a run cheaper than the optimum.
TEST_F(AnalysisViewTest, TheCostsAreSetAgainstEachOtherOnlyOverOneInterval) {
  // The run only supplies a problem and its analysis. The costs are then handed to the view
  // directly, without simulating each case.
  window.StartRun();
  ASSERT_TRUE(view.Follow(dlg.Engine(), dlg.Runs()));
  const RegulatorAnalysis& analysis = dlg.Engine().Analysis();
  const double predicted = analysis.predictedJ;
  // Tr = 5 is expected to match the interval of J*, while 8 and 2 are not. The last case is
  // cheaper than predicted and still has no tool tip, because costs over different intervals are
  // not subtracted.
  const struct {
    const char* name;
    double Tr, J;
    std::string value;
    bool toolTip;
  } cases[] = {
      {"dearer", 5, predicted + 0.25, FormatG(0.25), false},
      {"cheaper", 5, predicted - 0.25, FormatG(-0.25), true},
      {"a longer run", 8, predicted + 0.25, "J* obejmuje [0, Tk], J(u) obejmuje [0, Tr]", false},
      {"a shorter run", 2, predicted - 0.25, "J* obejmuje [0, Tk], J(u) obejmuje [0, Tr]", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RegulatorProblem problem = dlg.Engine().Problem();
    problem.Tr = c.Tr;
    // Show comes first because it replaces the table, and ShowMeasuredCost then adds its rows to
    // the new one.
    view.Show(problem, analysis);
    view.ShowMeasuredCost(c.J);
    const AnalysisRow& row = view.Rows().back();
    EXPECT_EQ(row.label, "J(u) − J*");
    // A number's text cannot start with J, so the first letter tells the expected words from an
    // expected difference.
    if (c.value.front() == 'J') {
      EXPECT_EQ(row.value, c.value);
    } else {
      // Adding 0.25 to the predicted cost and subtracting that cost again may be off by a
      // rounding, so the numbers read back are compared and not their texts.
      EXPECT_NEAR(ReadNumber(row.value), ReadNumber(c.value), 1e-12);
    }
    EXPECT_EQ(row.toolTip.empty(), !c.toolTip);
    if (c.toolTip) {
      EXPECT_NE(row.toolTip.find("kroki Eulera"), std::string::npos);
    }
  }
}

// Each quantity over t from P(0) to P(Tk) = F, with its steady-state value as the
// reference; the pole plane with its marked poles and the path of both poles.
TEST_F(AnalysisViewTest, PlotsShowTheCourseOverTheHorizonAndTheSteadyState) {
  // Tk = 2 is also the x of each curve's last point below.
  Type({{ids::Tk, "2"}, {ids::F12, "0.5"}});  // F12 != F21: P is not symmetric
  window.StartRun();
  ASSERT_TRUE(view.Follow(dlg.Engine(), dlg.Runs()));
  const RegulatorAnalysis& a = dlg.Engine().Analysis();
  ASSERT_TRUE(a.steadyState.exists);
  // These arrays are indexed by the quantity's number, so they keep the order p11, p12, p21, p22,
  // k1, k2.
  const double steady[] = {a.steadyState.P.p11, a.steadyState.P.p12, a.steadyState.P.p21,
                           a.steadyState.P.p22, a.steadyState.K.k1,  a.steadyState.K.k2};
  const double atZero[] = {a.P0.p11, a.P0.p12, a.P0.p21, a.P0.p22, a.K0.k1, a.K0.k2};
  // P(Tk) = F and K(Tk) = invR Br' F, with invR = 2, Br = [0 10].
  const double atEnd[] = {2, 0.5, 0, 1, 0, 20};
  // With F = [2 0.5; 0 1] the product Br' F is [0 10], and twice that gives the [0 20] that ends
  // atEnd.
  for (int q = 0; q < V::QuantityCount; ++q) {
    SCOPED_TRACE(V::QuantityName(q));
    EXPECT_TRUE(view.IsQuantityShown(q));
    const Wykres& plot = view.QuantityPlot(q);
    ASSERT_EQ(plot.Curves().CurrentCurve(), 0);
    const auto& curve = plot.Curves().Curve(0);
    ASSERT_EQ(curve.size(), a.path.size());
    EXPECT_EQ(curve.front().x, 0);
    EXPECT_EQ(curve.front().y, atZero[q]);
    EXPECT_EQ(curve.back().x, 2);
    EXPECT_EQ(curve.back().y, atEnd[q]);
    // The reference has a point for each point of the path, all at the steady value, which makes a
    // horizontal line over the whole horizon.
    ASSERT_EQ(plot.Curves().Reference().size(), a.path.size());
    for (const Wykres::Punkt& p : plot.Curves().Reference()) ASSERT_EQ(p.y, steady[q]);
  }

  const Wykres& poles = view.PolePlot();
  EXPECT_EQ(poles.Curves().CurrentCurve(), V::SecondPolePath);  // the one its CSV saving writes
  // Indexed by the curve's number in the loop below, so the order has to be that of the constants
  // from SteadyStatePoles to ModelPoles.
  const PolePair marked[] = {a.steadyState.poles, a.plantPoles, a.modelPoles};
  for (int c = V::SteadyStatePoles; c <= V::ModelPoles; ++c) {
    ASSERT_EQ(poles.Curves().Curve(c).size(), 2u);
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(poles.Curves().Curve(c)[i].x, marked[c][i].re);
      EXPECT_EQ(poles.Curves().Curve(c)[i].y, marked[c][i].im);
    }
  }
  for (int which = 0; which < 2; ++which) {
    const auto& path = poles.Curves().Curve(V::FirstPolePath + which);
    ASSERT_EQ(path.size(), a.path.size());
    // Each path begins with the pole frozen at t = 0, and the two paths take the two poles of the
    // pair in order.
    EXPECT_EQ(path.front().x, a.frozenPoles0[which].re);
    EXPECT_EQ(path.front().y, a.frozenPoles0[which].im);
  }
  // The plane holds the imaginary axis and every pole with room to spare, the real
  // axis in its middle.
  const double width = poles.Curves().m_maxX - poles.Curves().m_minX, height = poles.Curves().m_maxY - poles.Curves().m_minY;
  EXPECT_LT(poles.Curves().m_minX, 0);
  EXPECT_GT(poles.Curves().m_maxX, 0);
  EXPECT_EQ(poles.Curves().m_minY, -poles.Curves().m_maxY);
  for (int c = V::SteadyStatePoles; c <= V::SecondPolePath; ++c) {
    for (const Wykres::Punkt& p : poles.Curves().Curve(c)) {
      // A twentieth of the plane's width or height is the least room allowed between a pole and
      // each edge. A plane 10 wide from -8 would need its poles between -7.5 and 1.5.
      ASSERT_GE(p.x - poles.Curves().m_minX, 0.05 * width) << c;
      ASSERT_GE(poles.Curves().m_maxX - p.x, 0.05 * width) << c;
      ASSERT_GE(p.y - poles.Curves().m_minY, 0.05 * height) << c;
      ASSERT_GE(poles.Curves().m_maxY - p.y, 0.05 * height) << c;
    }
  }
  // Four signs that tell the kinds apart.
  const CurveLook looks[] = {poles.Curves().Look(V::SteadyStatePoles), poles.Curves().Look(V::PlantPoles),
                             poles.Curves().Look(V::ModelPoles), poles.Curves().Look(V::FirstPolePath)};
  // Each pair is compared once, six in all. The message prints both indexes together, so "02"
  // means the steady-state and the model poles.
  for (int i = 0; i < 4; ++i)
    for (int j = i + 1; j < 4; ++j) EXPECT_NE(looks[i].marker, looks[j].marker) << i << j;
  // Both paths are one kind and look the same, which is why five curves need only four legend
  // entries.
  EXPECT_EQ(poles.Curves().Look(V::SecondPolePath), poles.Curves().Look(V::FirstPolePath));
  EXPECT_EQ(V::PoleLegend().size(), 4u);
}

TEST_F(AnalysisViewTest, StartsReplaceTheCurvesWithoutEverAskingToClear) {
  window.StartRun();
  // One run, stopped at once, is enough: its analysis is already made at the Start.
  form.Click(ids::Stop);
  const RegulatorAnalysis a = dlg.Engine().Analysis();
  // The host stands in for the window and collects the messages a plot asks to show, so a question
  // about clearing would appear in its list.
  headless::HeadlessPlotHost host;
  view.PolePlot().Attach(&host);
  view.QuantityPlot(V::K1).Attach(&host);
  // Two more rounds than a plot has curves: if each Show added a curve instead of replacing the
  // old one, the plot would run full within this loop.
  for (int start = 0; start < Wykres::MaxCurves + 2; ++start) view.Show(dlg.Engine().Problem(), a);
  EXPECT_TRUE(host.messages.empty());
  // After the repeated calls the quantity still has its one curve at index 0, and the pole plane
  // still ends at its last path.
  EXPECT_EQ(view.QuantityPlot(V::K1).Curves().CurrentCurve(), 0);
  EXPECT_EQ(view.QuantityPlot(V::K1).Curves().Curve(0).size(), a.path.size());
  EXPECT_EQ(view.PolePlot().Curves().CurrentCurve(), V::SecondPolePath);
  // The host is local to the test and is destroyed before the view, a member of the fixture, so
  // the plots must let go of it first.
  view.PolePlot().Attach(nullptr);
  view.QuantityPlot(V::K1).Attach(nullptr);
}

// Br = 0 with an unstable model: no stabilising solution, said in words; the finite
// horizon stands alone, without reference lines or steady-state poles.
TEST_F(AnalysisViewTest, WithoutASteadyStateTheWordsTakeItsPlace) {
  Type({{ids::Br2, "0"}, {ids::Ar21, "2"}, {ids::Tk, "1"}});
  window.StartRun();
  ASSERT_TRUE(view.Follow(dlg.Engine(), dlg.Runs()));
  const RegulatorAnalysis& a = dlg.Engine().Analysis();
  ASSERT_FALSE(a.steadyState.exists);
  ASSERT_FALSE(view.Rows().empty());
  EXPECT_EQ(view.Rows()[0],
            (AnalysisRow{"Regulator ustalony", std::string(SteadyStateMessage(a.steadyState.reason))}));
  // Seven rows instead of nine: the three that need a steady state (P∞, K∞ and the poles of its
  // regulator) give way to the one that says why there is none.
  EXPECT_EQ(Labels(view), (std::vector<std::string>{"Regulator ustalony", "Bieguny obiektu eig(A)",
                                                    "Bieguny modelu eig(Ar)",
                                                    "Bieguny zamrożone w t = 0: eig(A − B·K(0))",
                                                    "P(0)", "K(0)", "J* (koszt przewidywany)"}));
  for (int q = 0; q < V::QuantityCount; ++q) {
    EXPECT_TRUE(view.QuantityPlot(q).Curves().Reference().empty()) << q;
    EXPECT_EQ(view.QuantityPlot(q).Curves().Curve(0).size(), a.path.size()) << q;
  }
  // The curve is empty but keeps its number, so the plant's poles are still found under theirs.
  EXPECT_TRUE(view.PolePlot().Curves().Curve(V::SteadyStatePoles).empty());
  EXPECT_EQ(view.PolePlot().Curves().Curve(V::PlantPoles).size(), 2u);
}

TEST(AnalysisView, P21HasAPlotOnlyWhereTheWeightsMakePUnsymmetric) {
  // P21 is expected to be shown when Q12 differs from Q21 or F12 from F21. In the last case F12
  // and F21 differ too, but output stabilization does not use them as weights.
  const struct {
    RegulatorMode mode;
    double Q12, Q21, F12, F21;
    bool shown;
  } cases[] = {
      {RegulatorMode::StateStabilization, 1, 1, 0, 0, false},
      {RegulatorMode::StateStabilization, 1, 1, 0.5, 0, true},
      {RegulatorMode::StateStabilization, 1, 0.5, 0, 0, true},
      {RegulatorMode::OutputStabilization, 1, 1, 0.5, 0, false},  // q C'C and f C'C
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.F12);
    RegulatorProblem p;
    p.mode = c.mode;
    // With C = [1 2] the product C'C is [1 2; 2 4], whose off-diagonal elements are equal whatever
    // q and f scale it by.
    p.C1 = 1, p.C2 = 2;
    p.Q11 = p.Q22 = p.F11 = p.F22 = 1;
    p.Q12 = c.Q12, p.Q21 = c.Q21, p.F12 = c.F12, p.F21 = c.F21;
    AnalysisView view(ui::DefaultPresentation);
    // The analysis is empty on purpose: whether P21 is shown follows from the problem's weights
    // alone.
    view.Show(p, RegulatorAnalysis{});
    EXPECT_EQ(view.IsQuantityShown(V::P21), c.shown);
    for (int q : {V::P11, V::P12, V::P22, V::K1, V::K2}) EXPECT_TRUE(view.IsQuantityShown(q));
  }
}

TEST(AnalysisView, NumberTextsAreThoseOfTheProgram) {
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  // A conjugate pair is written once with ±, other pairs as two poles parted by a semicolon, and a
  // real pole without an imaginary part. Poles 1 - 1j and 2 + 3j are no pair, so both are written
  // in full. Exponents have three digits, and poles that are not numbers read "nan" once each.
  const struct {
    PolePair poles;
    const char* text;
  } cases[] = {
      {{Pole{-1, -2}, Pole{-1, 2}}, "-1 ± 2j"},
      {{Pole{-3, 0}, Pole{-0.5, 0}}, "-3; -0.5"},
      {{Pole{-1e-5, -2.5e-7}, Pole{-1e-5, 2.5e-7}}, "-1e-005 ± 2.5e-007j"},
      {{Pole{1, -1}, Pole{2, 3}}, "1 − 1j; 2 + 3j"},
      {{Pole{nan, nan}, Pole{nan, nan}}, "nan; nan"},
  };
  for (const auto& c : cases) EXPECT_EQ(V::FormatPoles(c.poles), c.text);
  EXPECT_EQ(V::FormatMatrix({2, 0.5, 1e-300, -1}), "[2 0.5; 1e-300 -1]");
  // Six significant digits are kept, so 1234567 becomes 1.23457e+006, while -0.000125 is still
  // written without an exponent.
  EXPECT_EQ(V::FormatGain({1234567, -0.000125}), "[1.23457e+006 -0.000125]");
}

}  // namespace
}  // namespace ostrel
