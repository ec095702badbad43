// The run list as the window keeps it: a record per run begun, with the form, the
// seed and the disturbances of its Start, its figures once it ends, and its place
// in the plots (colour, shown, chosen) through what clears the plots; and the run
// list's window commands.

#include <gtest/gtest.h>

#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "analysis_view/analysis_view.hpp"
#include "headless/headless_face.hpp"
#include "mainwindow/window_commands.hpp"
#include "plot/plot_menu.hpp"
#include "plot/run_colors.hpp"
#include "run/run_measures.hpp"
#include "support/dlg_fixture.hpp"
#include "support/files.hpp"
#include "text/number.hpp"
#include "ui/settings_store.hpp"

namespace ostrel {
namespace {

class RunListTest : public testing::DlgFixture {
 protected:
  // The short horizon keeps the tests quick: h is 0.5 / 200000 = 0.0000025 and a tick covers 0.05,
  // so a run takes about ten ticks.
  RunListTest() { Type({{ids::Tk, "0.5"}, {ids::Tr, "0.5"}}); }

  // A Start run to its end.
  void Run() {
    // The assertions need a function that returns void. A failure here leaves Run but not the test
    // that called it.
    ASSERT_TRUE(window.StartRun());
    ASSERT_GE(RunToEnd(), 0);
  }
  // This refers to the live list, so a record taken from it by reference may not outlive a further
  // run; the tests that go on running copy what they need.
  const std::vector<RunRecord>& Records() const { return dlg.Runs().Records(); }
  std::vector<int> Numbers() const {
    std::vector<int> numbers;
    for (const RunRecord& run : Records()) numbers.push_back(run.number);
    return numbers;
  }
  Wykres& Plot(int id) { return dlg.Plots().Plot(id); }
};

TEST_F(RunListTest, EachRunIsRecordedWithTheFormTheSeedAndItsFigures) {
  Run();
  Type({{ids::R, "0.05"}});
  Run();
  ASSERT_EQ(Records().size(), 2u);
  const RunRecord& first = Records()[0];
  const RunRecord& second = Records()[1];
  // Each record keeps the form's texts as they were at its own Start, so changing R afterwards
  // does not reach back into the first.
  EXPECT_EQ(first.parameters.fields.at("R"), "0.5");
  EXPECT_EQ(second.parameters.fields.at("R"), "0.05");
  EXPECT_EQ(second.problem.R, 0.05);
  // The description lists what differs from the run given first, and R is the one field that was
  // changed.
  EXPECT_EQ(DescribeChanges(&first, second, Language()), "R=0.05");
  // The seed given is the first run's; the next run draws a fresh one.
  EXPECT_EQ(first.seed, 12345u);
  EXPECT_NE(second.seed, first.seed);

  // The figures are those the engine gives the last run, and a tool reading its
  // samples would measure.
  const RunState& state = State();
  EXPECT_EQ(second.end, RunEnd::Ended);
  EXPECT_EQ(second.J, state.performanceIndex);
  EXPECT_EQ(second.JStar(), dlg.Engine().Analysis().predictedJ);
  EXPECT_EQ(second.sampleCount, state.sampleCount);
  const RunMeasures m = MeasureRun(dlg.Engine().Problem(), {state.samples.get(), state.sampleCount}, nullptr);
  // A measure may be NaN, and NaN is not equal to itself, so two NaNs are counted as the same
  // here.
  const auto same = [](double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); };
  EXPECT_EQ(second.measures.peakU, m.peakU);
  EXPECT_EQ(second.measures.tPeakU, m.tPeakU);
  EXPECT_TRUE(same(second.measures.settlingTime, m.settlingTime));
  EXPECT_TRUE(same(second.measures.overshoot, m.overshoot));
  EXPECT_NE(first.J, second.J);

  // Each run in its colour, run 1 in the green a single run always had.
  for (int id : PlotPanel::PlotIds) {
    // Slot [0] serves for all four plots because every plot began empty and got a curve at each
    // Start, so a run has the same slot in each.
    EXPECT_EQ(Plot(id).Curves().Look(first.curveSlots[0]).color, (ui::Color{0, 128, 0}));
    EXPECT_EQ(Plot(id).Curves().Look(second.curveSlots[0]).color, RunColor(2));
  }
}

TEST_F(RunListTest, TheSeedOfARunRepeatsItsRandomDisturbances) {
  Type({{ids::Amplitude, "50"}});
  // The button is clicked before Start, so the disturbance is in force from the beginning and its
  // record stands at t = 0.
  form.Click(ids::RandomX);
  Run();
  const std::uint32_t seed = Records()[0].seed;
  const double j = Records()[0].J;
  Run();
  EXPECT_NE(Records()[1].J, j) << "a fresh seed draws other jumps";
  // A seed that is set serves the next run and is then used up; without this line the third run
  // would draw a fresh one like the second.
  dlg.Recorder().SetSeed(seed);
  Run();
  // The costs are compared exactly: the same seed and the same form must repeat every step, not
  // come near it.
  EXPECT_EQ(Records()[2].J, j);
  ASSERT_FALSE(Records()[0].disturbances.empty());
  EXPECT_EQ(Records()[0].disturbances[0].t, 0);
  EXPECT_EQ(Records()[0].disturbances[0].disturbance.button, DisturbanceButton::RandomX);
}

TEST_F(RunListTest, DisturbancesAreRecordedAtTheRunsTime) {
  Type({{ids::Amplitude, "2"}});
  ASSERT_TRUE(window.StartRun());
  // Three ticks bring the time off 0, so a disturbance recorded at the start of the run would be
  // told from one at the current time.
  for (int i = 0; i < 3; ++i) backend.FireTimer(ids::RunTimer);
  const double t = State().t;
  form.Click(ids::DiracU);
  form.Click(ids::StepX);
  form.Click(ids::Stop);
  ASSERT_EQ(Records().size(), 1u);
  const RunRecord& run = Records()[0];
  EXPECT_EQ(run.end, RunEnd::Stopped);
  // The clicks move no time, so both disturbances and the stop carry the same t.
  EXPECT_EQ(run.stoppedAt, t);
  EXPECT_TRUE(std::isnan(run.J)) << "a stopped run has no whole cost";
  // The peak of u can be measured from the samples there are, so it has a value even where the run
  // was stopped and J has none.
  EXPECT_FALSE(std::isnan(run.measures.peakU));
  ASSERT_EQ(run.disturbances.size(), 2u);
  EXPECT_EQ(run.disturbances[0], (AppliedDisturbance{t, {DisturbanceButton::DiracU, true, 2}}));
  EXPECT_EQ(run.disturbances[1], (AppliedDisturbance{t, {DisturbanceButton::StepX, true, 2}}));
  // Between runs nothing is given to a run.
  form.Click(ids::DiracX);
  EXPECT_EQ(Records()[0].disturbances.size(), 2u);
}

// A record lives as long as some plot still holds its curve: clearing one plot takes none away,
// and clearing the last of the four takes both.
TEST_F(RunListTest, ClearingThePlotsTakesTheRunsWhoseCurvesAreGone) {
  Run();
  Run();
  // One plot cleared leaves the runs in the others.
  Plot(ids::PlotU).OnCommand(plotcmd::Clear);
  EXPECT_EQ(Numbers(), (std::vector<int>{1, 2}));
  for (int id : PlotPanel::PlotIds) Plot(id).OnCommand(plotcmd::Clear);
  EXPECT_TRUE(Records().empty());
  Run();
  EXPECT_EQ(Numbers(), (std::vector<int>{3})) << "a plot's Wyczyść does not number afresh";

  // Clearing everything also starts the numbering again, unlike clearing the plots one by one,
  // after which the next run was number 3.
  form.Click(ids::ClearAll);
  EXPECT_TRUE(Records().empty());
  Run();
  EXPECT_EQ(Numbers(), (std::vector<int>{1})) << "after X the runs count from 1";
}

TEST_F(RunListTest, AYesAtSixteenCurvesClearsTheRunsBefore) {
  Type({{ids::Tk, "0.05"}, {ids::Tr, "0.05"}});
  // Sixteen runs fill every slot in the plots, so the next Start has to ask in each of them.
  for (int i = 0; i < 16; ++i) Run();
  EXPECT_EQ(Records().size(), 16u);
  // Four answers are queued, one for each plot. With a Yes in all of them no curve of the earlier
  // runs is left, and their records go too.
  backend.answers.assign(4, ui::MessageResult::Yes);
  Run();
  EXPECT_EQ(Numbers(), (std::vector<int>{17}));
  // The colours repeat after eight runs, and 17 is two full rounds after 1.
  EXPECT_EQ(Records()[0].color, RunColor(17));
  EXPECT_EQ(RunColor(17), RunColor(1)) << "eight colours, then again";
}

TEST_F(RunListTest, ARemovedRunsCurvesStayHidden) {
  Run();
  Run();
  // The slots are copied first, because removing the run takes its record away while its curves
  // stay in the plots, hidden.
  const std::array<int, RunPlotCount> curveSlots = Records()[0].curveSlots;
  dlg.Recorder().Remove(1);
  EXPECT_EQ(Numbers(), (std::vector<int>{2}));
  // Another run is made to see that opening new curves does not bring the hidden ones back.
  Run();
  EXPECT_EQ(Numbers(), (std::vector<int>{2, 3}));
  for (int place = 0; place < RunPlotCount; ++place) {
    const Wykres& plot = Plot(PlotPanel::PlotIds[place]);
    EXPECT_FALSE(plot.Curves().CurveShown(curveSlots[place]));
    // Index 0 is now run 2: places in the list move up when a run is removed, while numbers stay
    // with their runs.
    EXPECT_TRUE(plot.Curves().CurveShown(Records()[0].curveSlots[place]));
  }
}

TEST_F(RunListTest, ShownAndChosenRunsReachThePlots) {
  Run();
  Run();
  // SetShown and Choose take the run's number, which counts from 1, while Records() is indexed
  // from 0. Choosing 0 means no run, and the highlight goes back to -1.
  dlg.Runs().SetShown(1, false);
  dlg.Runs().Choose(2);
  for (int place = 0; place < RunPlotCount; ++place) {
    const Wykres& plot = Plot(PlotPanel::PlotIds[place]);
    EXPECT_FALSE(plot.Curves().CurveShown(Records()[0].curveSlots[place]));
    EXPECT_EQ(plot.Curves().Highlighted(), Records()[1].curveSlots[place]);
    EXPECT_EQ(plot.Curves().CurveLabel(Records()[1].curveSlots[place]), "2");
  }
  dlg.Runs().Choose(0);
  EXPECT_EQ(Plot(ids::PlotU).Curves().Highlighted(), -1);
}

TEST_F(RunListTest, TheAnalysisShowsTheChosenRun) {
  Run();
  Type({{ids::R, "0.05"}});
  Run();
  AnalysisView view(presentation);
  // Follow returns whether the view had to change. It is true for the first run shown and after a
  // new choice, and false when called again with nothing altered.
  ASSERT_TRUE(view.Follow(dlg.Engine(), dlg.Runs()));
  const std::vector<AnalysisRow> last = view.Rows();
  dlg.Runs().Choose(1);
  ASSERT_TRUE(view.Follow(dlg.Engine(), dlg.Runs()));
  EXPECT_NE(view.Rows(), last);
  EXPECT_FALSE(view.Follow(dlg.Engine(), dlg.Runs()));
  // A second view is given run 1's problem, analysis and cost directly, so the rows reached
  // through the list are checked against an independent result.
  AnalysisView alone(presentation);
  alone.Show(Records()[0].problem, *Records()[0].analysis);
  alone.ShowMeasuredCost(Records()[0].J);
  EXPECT_EQ(view.Rows(), alone.Rows());
  dlg.Runs().Choose(0);
  ASSERT_TRUE(view.Follow(dlg.Engine(), dlg.Runs()));
  EXPECT_EQ(view.Rows(), last);
}

TEST_F(RunListTest, TheCursorReadsTheSampleNearestItsTime) {
  Run();
  const RunRecord run = Records()[0];  // a copy: the list grows below
  const double h = run.problem.h;
  // Sample k stands at (k + 1) h: with h = 0.0000025, sample 39999 at 0.1.
  dlg.Plots().PlaceCursor(0.1 + 0.4 * h);
  // 0.1 / 0.0000025 is 40000, and one less is the index of the sample at that time. The quotient
  // is rounded because it may fall just under the whole number. The cursor stands 0.4 h further
  // on, still nearest to the same sample.
  const SampleRecord& s = run.samples[static_cast<std::size_t>(std::lround(0.1 / h)) - 1];
  EXPECT_EQ(dlg.Status().CursorValues(), "t=0.1000  x1=" + FormatG(s.x1) + "  x2=" + FormatG(s.x2) +
                                    "  u=" + FormatG(s.u));
  // rfind with position 0 finds the text at the very start or not at all, so this checks that the
  // status line begins with the cursor's values.
  EXPECT_EQ(Status().rfind(dlg.Status().CursorValues(), 0), 0u) << Status();
  // Before the first sample, the first; past the last, the last.
  dlg.Plots().PlaceCursor(-1);
  // The first sample stands at h = 0.0000025, which four decimals show as 0.0000.
  EXPECT_EQ(dlg.Status().CursorValues().rfind("t=0.0000  x1=" + FormatG(run.samples[0].x1), 0), 0u);
  dlg.Plots().PlaceCursor(99);
  EXPECT_EQ(dlg.Status().CursorValues().rfind("t=0.5000", 0), 0u);
  // Where a run is chosen, it is the one read.
  Type({{ids::X02, "1"}});
  Run();
  dlg.Plots().PlaceCursor(0);
  EXPECT_NE(dlg.Status().CursorValues(), "t=0.0000  x1=" + FormatG(run.samples[0].x1) + "  x2=" +
                                    FormatG(run.samples[0].x2) + "  u=" + FormatG(run.samples[0].u));
  dlg.Runs().Choose(1);
  dlg.Plots().PlaceCursor(0);
  EXPECT_EQ(dlg.Status().CursorValues(), "t=0.0000  x1=" + FormatG(run.samples[0].x1) + "  x2=" +
                                    FormatG(run.samples[0].x2) + "  u=" + FormatG(run.samples[0].u));
}

TEST_F(RunListTest, TheCursorShowsYAndZWhereTheModeHasThem) {
  // Select sets the list, and the window is told of it by the call on the next line.
  form.Select(ids::ModeList, 2);
  dlg.OnSelectionChanged(ids::ModeList);
  Run();
  const RunRecord& run = Records()[0];
  dlg.Plots().PlaceCursor(0.25);
  // 0.25 / 0.0000025 is 100000, so this is sample 99999. The sine at that time gives z = 5 *
  // sin(0.5), about 2.397.
  const SampleRecord& s = run.samples[static_cast<std::size_t>(std::lround(0.25 / run.problem.h)) - 1];
  const double y = run.problem.C1 * s.x1 + run.problem.C2 * s.x2;
  // The form's sine: z = 5 sin(2 t) + 0.
  EXPECT_EQ(dlg.Status().CursorValues(), "t=0.2500  x1=" + FormatG(s.x1) + "  x2=" + FormatG(s.x2) + "  u=" +
                                    FormatG(s.u) + "  y=" + FormatG(y) + "  z=" + FormatG(5 * std::sin(2 * 0.25)));
}

// The window's commands over the run list.
class RunListCommandsTest : public RunListTest {
 protected:
  // The order matters: settings is built on store, files on face and settings, and commands on all
  // of them, and members are constructed from top to bottom and destroyed in reverse.
  ui::MemorySettingsStore store;
  UserSettings settings{store};
  headless::HeadlessFace face;
  DesktopFiles files{face, settings, presentation.language};
  WindowCommands commands{dlg, presentation, face, settings, files, Face::Desktop};
  test::TempFolder folder{"ostrel-runs"};
};

TEST_F(RunListCommandsTest, TheWindowOpensItselfOnceWhenASecondRunBegins) {
  Run();
  // One run has nothing to be compared with, so the list stays closed, though the face is already
  // told of the change.
  EXPECT_EQ(face.runListWindows, 0);
  EXPECT_GT(face.runsChanges, 0);
  Run();
  EXPECT_EQ(face.runListWindows, 1);
  EXPECT_FALSE(face.runListAsked) << "opened by itself, it leaves the keyboard alone";
  // Clearing all starts the numbering anew but not the memory of having opened, so a later second
  // run leaves the window alone. The command opens it whenever asked.
  form.Click(ids::ClearAll);
  Run();
  Run();
  EXPECT_EQ(face.runListWindows, 1);
  commands.Run(cmd::RunList);
  EXPECT_EQ(face.runListWindows, 2);
  EXPECT_TRUE(face.runListAsked);
  EXPECT_EQ(commands.Find(cmd::RunList)->shortcut, "F3");
}

TEST_F(RunListCommandsTest, RestoreAndRemoveNeedARunChosenThatIsNotGoing) {
  // The lambda reads the buttons afresh at each call and puts them in a vector, in the order
  // restore, remove, export, so that three flags are compared at once.
  const auto buttons = [&] {
    const RunListButtons b = commands.RunList().Buttons();
    return std::vector<bool>{b.restore, b.remove, b.exportList};
  };
  EXPECT_EQ(buttons(), (std::vector<bool>{false, false, false}));
  Run();
  EXPECT_EQ(buttons(), (std::vector<bool>{false, false, true})) << "none chosen";
  commands.RunList().Choose(1);
  EXPECT_EQ(buttons(), (std::vector<bool>{true, true, true}));
  ASSERT_TRUE(window.StartRun());
  // A run has its record from its Start on, so it can be chosen while it goes, but it cannot yet
  // be restored or removed. Export needs just a list that is not empty.
  commands.RunList().Choose(2);
  EXPECT_EQ(buttons(), (std::vector<bool>{false, false, true})) << "run 2 goes";
}

TEST_F(RunListCommandsTest, RestoreFillsTheFormWithTheRunsSetup) {
  Type({{ids::R, "1,5"}});
  Run();
  Type({{ids::R, "0.05"}, {ids::Q11, "4"}});
  Run();
  commands.RunList().Restore(1);
  // The text comes back as it was typed, comma included, and Q11 returns to the value it had at
  // run 1's Start although it was changed later.
  EXPECT_EQ(form.Text(ids::R), "1,5");
  EXPECT_EQ(form.Text(ids::Q11), "1");
  ASSERT_FALSE(face.setups.empty());
  EXPECT_EQ(face.setups.back().caption, "Ostrel Halvik 2006 — przebieg 1");
  // Not while a run goes.
  ASSERT_TRUE(window.StartRun());
  // Run 2 has R = 0.05, so an unchanged "1,5" shows that the restore was refused because a run is
  // going.
  commands.RunList().Restore(2);
  EXPECT_EQ(form.Text(ids::R), "1,5");
}

TEST_F(RunListCommandsTest, ExportWritesTheListAsCsvToTheFileChosen) {
  Run();
  Type({{ids::R, "0.05"}});
  Run();
  const std::string path = folder.Path("runs.csv").string();
  ChosenFile chosen;
  chosen.path = path;
  // The choice is queued in advance, and the face hands it over when Export asks for a file name.
  face.choices.push_back(chosen);
  commands.RunList().Export();
  ASSERT_EQ(face.requests.size(), 1u);
  EXPECT_EQ(face.requests[0].types[0].extension, "csv");
  EXPECT_EQ(test::ReadFile(path), RunsCsv(dlg.Runs()));
  const std::string csv = RunsCsv(dlg.Runs());
  // The rows end in CR LF, so this finds the row that begins with run number 2.
  EXPECT_NE(csv.find("\r\n2,"), std::string::npos);
  // The commas on both sides make the search match a whole cell, not digits inside a longer
  // number.
  std::string j = ",";
  j += FormatShortest(Records()[1].J);
  j += ',';
  EXPECT_NE(csv.find(j), std::string::npos);

  // A folder that is gone is said, and nothing else is written.
  chosen.path = folder.Path("gone/runs.csv").string();
  face.choices.push_back(chosen);
  commands.RunList().Export();
  EXPECT_NE(LastMessage().find("Nie można zapisać przebiegów"), std::string::npos) << LastMessage();
}

}  // namespace
}  // namespace ostrel
