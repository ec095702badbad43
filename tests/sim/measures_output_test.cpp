// The run's measures in ostrel-sim's JSON against the same measures worked out
// here from its samples file, as any reader of t,x1,x2,u and of the options of the
// run could work them out.
//
// The comparison is exact: the samples file and the JSON both write the shortest
// decimal that reads back as the same double, and std::from_chars and the JSON
// parser read it back exactly, so this test works on the driver's own doubles.
// In the tracking mode z(t) is evaluated by this process's sin and exp, the same
// library as the driver's on the same machine.

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "regulator/zfun.hpp"
#include "support/files.hpp"
#include "support/run_program.hpp"

namespace {

constexpr double None = std::numeric_limits<double>::quiet_NaN();

struct Record {
  double t, x1, x2, u;
};

// The rows of a samples file; false when one of them does not read as four numbers.
bool ReadSamples(const std::string& text, std::vector<Record>& rows) {
  std::string_view rest(text);
  const std::string_view header = "t,x1,x2,u\n";
  if (rest.substr(0, header.size()) != header) return false;
  rest.remove_prefix(header.size());
  while (!rest.empty()) {
    Record r{};
    double* fields[] = {&r.t, &r.x1, &r.x2, &r.u};
    for (int i = 0; i < 4; ++i) {
      const auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), *fields[i]);
      if (ec != std::errc() || end == rest.data() + rest.size() || *end != (i < 3 ? ',' : '\n'))
        return false;
      rest.remove_prefix(static_cast<std::size_t>(end - rest.data()) + 1);
    }
    rows.push_back(r);
  }
  return true;
}

struct DriverRun {
  const char* name;
  const char* options;  // besides the ones below, which the test reads too
  int mode;             // 0 state, 1 output, 2 tracking
  double X01, X02, C1, C2;
  int shape;  // reference: 0 linear, 1 sine, 2 exp
  double a, b, c;
  bool settles, overshootDefined;  // which measures the run has, so none passes unseen
};

std::string Options(const DriverRun& run) {
  static const char* const modes[] = {"state", "output", "tracking"};
  static const char* const shapes[] = {"linear", "sine", "exp"};
  const auto number = [](double v) {
    std::ostringstream text;
    text << v;
    return text.str();
  };
  std::string options = std::string(run.options) + " --mode=" + modes[run.mode] +
                        " --X01=" + number(run.X01) + " --X02=" + number(run.X02) +
                        " --C11=" + number(run.C1) + " --C12=" + number(run.C2);
  if (run.mode == 2)
    options += std::string(" --reference=") + shapes[run.shape] + " --a=" + number(run.a) +
               " --b=" + number(run.b) + " --c=" + number(run.c);
  return options;
}

struct Measures {
  double peakU = None, tPeakU = None, settlingTime = None, overshoot = None;
};

// The measures from the rows: the record at t = 0 (X0) and then every sample.
Measures Recompute(const DriverRun& run, const std::vector<Record>& rows) {
  std::unique_ptr<ostrel::ZFun> z = ostrel::MakeReferenceFunction(run.shape);
  z->a = run.a;
  z->b = run.b;
  z->c = run.c;
  std::vector<Record> records{{0, run.X01, run.X02, 0}};
  records.insert(records.end(), rows.begin(), rows.end());
  std::vector<double> s;
  for (const Record& r : records) {
    const double y = run.C1 * r.x1 + run.C2 * r.x2;
    s.push_back(run.mode == 0 ? r.x1 : run.mode == 1 ? y : y - z->Evaluate(r.t));
  }

  Measures m;
  if (rows.empty()) return m;
  m.peakU = -1;
  for (const Record& r : rows) {
    if (std::abs(r.u) > m.peakU) {
      m.peakU = std::abs(r.u);
      m.tPeakU = r.t;
    }
  }
  double largest = 0;
  for (double v : s) largest = std::max(largest, std::abs(v));
  const double band = 0.02 * largest;
  // From the end back to the last record outside the band.
  std::size_t k = s.size();
  while (k > 0 && std::abs(s[k - 1]) <= band) --k;
  if (k < s.size()) m.settlingTime = records[k].t;
  if (run.mode != 2 && s[0] != 0) {
    double past = 0;
    for (double v : s) past = std::max(past, s[0] > 0 ? -v : v);
    m.overshoot = 100 * past / std::abs(s[0]);
  }
  return m;
}

const DriverRun kRuns[] = {
    // An impulse in x halfway: the peak of u is there, x1 passes zero and settles.
    {"StateImpulse", "--Tk=2 --Tr=2 --amplitude=3 --event=0.5:dirac-x", 0, 1, -3, 0, 0, 0, 0, 0, 0,
     true, true},
    // x1 starts at zero and is still out of the band when the horizon ends.
    {"StateFromZero", "", 0, 0, 1, 0, 0, 0, 0, 0, 0, false, false},
    {"Output", "", 1, 1, 0, 1, 0, 0, 0, 0, 0, true, true},
    // y(0) < 0, and a step in u late in the run: no settling, a large overshoot.
    {"OutputStepU", "--Tk=2 --Tr=2 --amplitude=10 --event=1:step-u", 1, -1, 1, 1, 0.5, 0, 0, 0, 0,
     false, true},
    {"TrackingLinear", "", 2, 1, 0, 1, 0, 0, 0.5, -1, 0, true, false},
    // Still out of the band at the horizon's end.
    {"TrackingSine", "", 2, 0, 0, 1, 0, 1, 1, 2, 0.5, false, false},
    {"TrackingExp", "", 2, 1, 0, 1, 0.5, 2, 1, 2, 0.5, true, false},
};

void PrintTo(const DriverRun& run, std::ostream* os) { *os << run.name; }

class MeasuresOutputTest : public ::testing::TestWithParam<DriverRun> {};

TEST_P(MeasuresOutputTest, AreTheMeasuresOfTheSamplesFile) {
  const DriverRun& run = GetParam();
  const ostrel::test::TempFolder folder("ostrel-measures");
  const std::string samplesPath = folder.Path("samples.csv").string();
  const std::string options = Options(run);
  const ostrel::test::ProgramResult r = ostrel::test::RunProgram(
      std::string(OSTREL_SIM_PATH) + " --json --samples='" + samplesPath + "' " + options);
  ASSERT_EQ(r.status, 0) << options << '\n' << r.err;
  std::vector<Record> rows;
  ASSERT_TRUE(ReadSamples(ostrel::test::ReadFile(samplesPath), rows)) << options;
  ASSERT_FALSE(rows.empty());
  for (const Record& row : rows)
    ASSERT_TRUE(std::isfinite(row.x1) && std::isfinite(row.x2) && std::isfinite(row.u));

  const Measures want = Recompute(run, rows);
  const nlohmann::json measures = nlohmann::json::parse(r.out).at("measures");
  ASSERT_TRUE(measures.is_object()) << r.out;
  const std::pair<const char*, double> expected[] = {{"peakU", want.peakU},
                                                     {"tPeakU", want.tPeakU},
                                                     {"settlingTime", want.settlingTime},
                                                     {"overshoot", want.overshoot}};
  for (const auto& [key, value] : expected) {
    SCOPED_TRACE(key);
    // Non-finite as null.
    if (std::isnan(value)) EXPECT_TRUE(measures.at(key).is_null()) << measures;
    else EXPECT_EQ(measures.at(key).get<double>(), value) << measures;
  }
  EXPECT_EQ(!std::isnan(want.settlingTime), run.settles) << measures;
  EXPECT_EQ(!std::isnan(want.overshoot), run.overshootDefined) << measures;
}

INSTANTIATE_TEST_SUITE_P(Runs, MeasuresOutputTest, ::testing::ValuesIn(kRuns),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
