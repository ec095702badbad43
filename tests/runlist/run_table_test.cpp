// The run list as the window shows it and saves it: what differs between runs,
// the disturbances given, the rows' figures and the CSV; and the list's own rules
// for runs leaving it.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "io/parameter_file.hpp"
#include "plot/run_colors.hpp"
#include "runlist/run_list.hpp"
#include "runlist/run_table.hpp"

namespace ostrel {
namespace {

// Starts from the initial parameters and overrides only the fields named, so a test states just
// what matters to it. Values are kept as text, without parsing, and a name the set does not have
// yet is added rather than refused.
io::ParameterSet With(std::initializer_list<std::pair<const char*, const char*>> fields,
                      RegulatorMode mode = RegulatorMode::StateStabilization,
                      io::ReferenceShape reference = io::ReferenceShape::Sine) {
  io::ParameterSet set = io::InitialParameters();
  for (const auto& [name, text] : fields) set.fields.insert_or_assign(name, text);
  set.mode = mode;
  set.reference = reference;
  return set;
}

// Only the two horizons are set. Equal values let a row show J - J*, while unequal ones, such as 5
// and 10, leave that cell blank.
RegulatorProblem Problem(double tk, double tr) {
  RegulatorProblem problem;
  problem.Tk = tk;
  problem.Tr = tr;
  return problem;
}

RegulatorAnalysis Predicting(double jStar) {
  RegulatorAnalysis analysis;
  analysis.predictedJ = jStar;
  return analysis;
}

// A list over plots that hold points in the slots of `held` (plot * 100 + slot).
struct Fixture {
  // One key per plot and slot: slot 15 of plot 2 is 215. The keys stay distinct as long as slots
  // are below 100.
  std::set<int> held;
  // The callback captures this and reads held, so held has to be declared first, and a Fixture
  // must stay where it was built: a copy would keep asking the old one.
  RunList runs{[this](int plot, int slot) { return held.count(plot * 100 + slot) > 0; }};

  // Puts points into the same slot of every plot and hands the list those slot numbers, as if the
  // run had been drawn everywhere. The run is left going until the test calls Ended or Stopped.
  const RunRecord& Begin(const io::ParameterSet& set, int slot, RegulatorProblem problem = Problem(5, 5)) {
    for (int plot = 0; plot < RunPlotCount; ++plot) held.insert(plot * 100 + slot);
    return runs.Begin(set, problem, 7, Predicting(2.5), nullptr, {slot, slot, slot, slot}, {});
  }
  void Clear(int plot) {
    // The points go before the list is told, so that the callback already answers false for this
    // plot when the list asks. Integer division recovers the plot: 215 / 100 is 2.
    std::erase_if(held, [plot](int key) { return key / 100 == plot; });
    runs.PlotCleared(plot, 0);
  }
  std::vector<int> Numbers() const {
    std::vector<int> numbers;
    for (const RunRecord& run : runs.Records()) numbers.push_back(run.number);
    return numbers;
  }
};

TEST(RunChanges, NameWhatDiffersFromTheRunBefore) {
  const struct {
    io::ParameterSet before, now;
    const char* text;
  } cases[] = {
      {With({}), With({}), "bez zmian"},
      {With({}), With({{"R", "0.05"}}), "R=0.05"},
      // In the fields' order, whatever the order of typing.
      {With({}), With({{"Tk", "2"}, {"R", "0.05"}}), "R=0.05, Tk=2"},
      // The texts as typed: "1,5" is not "1.5", and an emptied field shows empty.
      {With({{"R", "1.5"}}), With({{"R", "1,5"}}), "R=1,5"},
      {With({}), With({{"Q22", ""}}), "Q22="},
      {With({}), With({}, RegulatorMode::Tracking), "Nadążanie"},
      {With({}, RegulatorMode::Tracking), With({{"a", "1"}}, RegulatorMode::Tracking, io::ReferenceShape::Exp),
       "a=1, z(t)=a(1-exp(-bt))+c"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    RunRecord before, now;
    before.parameters = c.before;
    now.parameters = c.now;
    EXPECT_EQ(DescribeChanges(&before, now, Language()), c.text);
    // With no run before, the text is a dash, which keeps a first run apart from one that repeats
    // its predecessor.
    EXPECT_EQ(DescribeChanges(nullptr, now, Language()), "—");
  }
  // The amplitude is a member of its own, outside the fields map, so the cases above do not reach
  // it.
  RunRecord before, now;
  now.parameters.amplitude = "2.5";
  EXPECT_EQ(DescribeChanges(&before, now, Language()), "amplitude=2.5");
}

TEST(RunChanges, TheDisturbancesGivenAreListedInOrder) {
  RunRecord run;
  // Each entry is a time, then the button, its on or off state and the amplitude. Switching off
  // drops the amplitude from the text, even the 1 given for RandomX, and an impulse shows no on or
  // off word.
  run.disturbances = {{0, {DisturbanceButton::RandomU, true, 1}},
                      {0.5, {DisturbanceButton::DiracX, true, 2}},
                      {1.25, {DisturbanceButton::StepU, true, -0.5}},
                      {2, {DisturbanceButton::StepU, false, 0}},
                      {3, {DisturbanceButton::RandomX, false, 1}}};
  EXPECT_EQ(DescribeDisturbances(run, Language()),
            "t=0: Los. U wł. 1; t=0.5: Dirac X 2; t=1.25: Skok U -0.5; t=2: Skok U wył.; t=3: Los. X wył.");
}

TEST(RunRows, CarryTheFiguresOfEachRunAndLeaveOutWhatIsNone) {
  Fixture f;
  f.Begin(With({}), 0);
  // The figures stand in the order peak of |u|, its time, settling time, overshoot. With J = 3.25
  // and J* = 2.5 the difference cell must read 0.75.
  f.runs.Ended(3.25, 10, {1.5, 0.25, 2, RunRecord::None});
  f.Begin(With({{"Tr", "10"}}), 1, Problem(5, 10));
  f.runs.Ended(4, 20, {1, 0.5, RunRecord::None, 12.5});
  f.Begin(With({{"Tr", "10"}}), 2, Problem(5, 10));
  // The first argument here is the time of stopping, not a J, so this run's J stays empty.
  f.runs.Stopped(0.75, 3, {1, 0.5, RunRecord::None, RunRecord::None});
  // Choose takes the run's number, not its index: number 2 is rows[1].
  f.runs.Choose(2);

  const std::vector<RunRow> rows = RunRows(f.runs, Language());
  ASSERT_EQ(rows.size(), 3u);
  using C = RunColumn;
  const auto cell = [&](int row, RunColumn column) { return rows[row].cells[static_cast<int>(column)]; };
  EXPECT_EQ(cell(0, C::Changes), "—");
  EXPECT_EQ(cell(0, C::J), "3.25");
  EXPECT_EQ(cell(0, C::JStar), "2.5");
  EXPECT_EQ(cell(0, C::JDifference), "0.75");
  EXPECT_EQ(cell(0, C::SettlingTime), "2");
  EXPECT_EQ(cell(0, C::Overshoot), "");
  EXPECT_EQ(cell(0, C::End), "do końca");
  // Over [0, Tr] with Tr != Tk the difference means nothing: left out, with why.
  EXPECT_EQ(cell(1, C::Changes), "Tr=10");
  EXPECT_EQ(cell(1, C::JDifference), "");
  EXPECT_EQ(rows[1].toolTips[static_cast<int>(C::JDifference)], "J* obejmuje [0, Tk], J(u) obejmuje [0, Tr]");
  EXPECT_EQ(cell(1, C::Overshoot), "12.5");
  // Changes are counted from the run just before, not from the first: Tr is 10 in both of the last
  // two runs.
  EXPECT_EQ(cell(2, C::Changes), "bez zmian");
  EXPECT_EQ(cell(2, C::J), "");
  EXPECT_EQ(cell(2, C::End), "zatrzymany przy t=0.75");
  EXPECT_EQ(rows[0].j, "3.25");
  EXPECT_EQ(rows[2].j, "");
  // J* is handed over at Begin, so a stopped run still has it.
  EXPECT_EQ(rows[2].jStar, "2.5");
  EXPECT_TRUE(rows[1].chosen);
  EXPECT_FALSE(rows[0].chosen);
  EXPECT_EQ(rows[1].color, RunColor(2));
}

TEST(RunsCsv, IsOneQuotedHeaderAndOneRowPerRunWithCrLf) {
  Fixture f;
  f.Begin(With({{"R", "1,5"}, {"A11", "say \"hi\""}}), 0);
  // 0.1 + 0.2 is not the double nearest to 0.3, so the file has to write 17 digits to keep it.
  // None and 0 side by side check that a missing figure becomes an empty field while a true zero
  // is written.
  f.runs.Ended(0.1 + 0.2, 10, {1.5, 0.25, RunRecord::None, 0});
  // Never ended, so its line has J* but neither J nor measures.
  f.Begin(With({}, RegulatorMode::Tracking, io::ReferenceShape::Linear), 1);

  const std::string csv = RunsCsv(f.runs);
  std::vector<std::string> lines;
  // Cuts the text at each CR LF. Text after the last one would find no further end and fail the
  // assertion, so the loop finishes only when the file ends in CR LF.
  for (std::size_t at = 0; at < csv.size();) {
    const std::size_t end = csv.find("\r\n", at);
    ASSERT_NE(end, std::string::npos) << "every line ends in CR LF";
    lines.push_back(csv.substr(at, end - at));
    at = end + 2;
  }
  ASSERT_EQ(lines.size(), 3u);
  // Searching backwards from position 0 can match only at the start, which makes this a prefix
  // test.
  EXPECT_EQ(lines[0].rfind("\"number\",\"A11\",\"A12\",", 0), 0u) << lines[0];
  EXPECT_NE(lines[0].find(",\"R\","), std::string::npos);
  EXPECT_EQ(lines[0].substr(lines[0].find(",\"amplitude\"")),
            ",\"amplitude\",\"mode\",\"reference\",\"J\",\"Jstar\",\"peakU\",\"tPeakU\",\"settlingTime\","
            "\"overshoot\"");
  // The texts quoted, a quote doubled; numbers as the driver writes them, none empty.
  EXPECT_EQ(lines[1].rfind("1,\"say \"\"hi\"\"\",\"1\",", 0), 0u) << lines[1];
  // The quotes keep the decimal comma from splitting the field in two.
  EXPECT_NE(lines[1].find(",\"1,5\","), std::string::npos);
  EXPECT_EQ(lines[1].substr(lines[1].find(",\"state\"")),
            ",\"state\",\"sine\",0.30000000000000004,2.5,1.5,0.25,,0");
  EXPECT_EQ(lines[2].substr(lines[2].find(",\"tracking\"")), ",\"tracking\",\"linear\",,2.5,,,,");
}

TEST(RunList, RunsLeaveAsTheirCurvesGo) {
  Fixture f;
  f.Begin(With({}), 0);
  f.runs.Ended(1, 0, {});
  f.Begin(With({}), 1);
  f.runs.Ended(1, 0, {});
  EXPECT_EQ(f.Numbers(), (std::vector<int>{1, 2}));

  // Gone from three plots, the runs stay for the fourth.
  for (int plot : {0, 1, 2}) f.Clear(plot);
  EXPECT_EQ(f.Numbers(), (std::vector<int>{1, 2}));
  f.Clear(3);
  EXPECT_TRUE(f.runs.Records().empty());

  // Numbers go on after a plot's "Wyczyść", and start again after "X".
  EXPECT_EQ(f.Begin(With({}), 1).number, 3);
  f.runs.Clear();
  EXPECT_EQ(f.Numbers(), (std::vector<int>{1})) << "a run going stays, as the first";
  EXPECT_EQ(f.runs.Records()[0].color, RunColor(1));
  f.runs.Ended(1, 0, {});
  // The slots still hold points here, yet the list empties: Clear spares a run for being under
  // way, not for having curves.
  f.runs.Clear();
  EXPECT_TRUE(f.runs.Records().empty());
  EXPECT_EQ(f.Begin(With({}), 0).number, 1);
}

TEST(RunList, ARunTakingOverEverySlotOfAnotherReplacesIt) {
  // A "Nie" to a full plot's question: the next run draws on into the last slot.
  Fixture f;
  f.Begin(With({}), 15);
  f.runs.Ended(1, 0, {});
  // The callback answers the same as before, since these keys are already held. Only the slots
  // passed to Begin show that run 1 has none left of its own.
  f.Begin(With({}), 15);
  EXPECT_EQ(f.Numbers(), (std::vector<int>{2}));
}

TEST(RunList, ARemovedRunGoesAndTheChoiceWithIt) {
  Fixture f;
  f.Begin(With({}), 0);
  f.runs.Remove(1);
  EXPECT_EQ(f.Numbers(), (std::vector<int>{1})) << "a run going cannot be removed";
  f.runs.Ended(1, 0, {});
  f.Begin(With({}), 1);
  f.runs.Ended(1, 0, {});
  f.runs.Choose(1);
  // Makes sure the choice was taken, or the null expected after the removal would prove nothing.
  ASSERT_NE(f.runs.Chosen(), nullptr);
  f.runs.Remove(1);
  EXPECT_EQ(f.Numbers(), (std::vector<int>{2}));
  EXPECT_EQ(f.runs.Chosen(), nullptr);
  // Only run 2 is left, so a number counted from the list's size would be 2 again.
  EXPECT_EQ(f.Begin(With({}), 2).number, 3) << "the numbers are not given again";
}

}  // namespace
}  // namespace ostrel
