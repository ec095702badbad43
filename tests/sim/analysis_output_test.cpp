// The regulator analysis as ostrel-sim reports it: the predicted cost against the
// cost of whole undisturbed runs, the JSON object with and without a steady state,
// and the CSV table of P(t) and K(t).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/files.hpp"
#include "support/run_program.hpp"

namespace {

using Json = nlohmann::json;

ostrel::test::ProgramResult RunSim(const std::string& args) {
  return ostrel::test::RunProgram(std::string(OSTREL_SIM_PATH) + " " + args);
}

Json RunJson(const std::string& args, int expectedStatus = 0) {
  const ostrel::test::ProgramResult r = RunSim("--json " + args);
  EXPECT_EQ(r.status, expectedStatus) << args;
  return Json::parse(r.out);
}

// Every pole pair of the analysis, by its place in the object.
std::vector<std::pair<std::string, Json>> PolePairs(const Json& a) {
  std::vector<std::pair<std::string, Json>> pairs = {{"plant", a["openLoopPoles"]["plant"]},
                                                      {"model", a["openLoopPoles"]["model"]},
                                                      {"frozen", a["frozenPoles0"]}};
  if (!a["are"].is_null()) pairs.emplace_back("are", a["are"]["poles"]);
  return pairs;
}

struct CostCase {
  const char* name;
  const char* args;
};

class PredictedCostTest : public ::testing::TestWithParam<CostCase> {};

// With the plant equal to the model, no disturbance and Tr = Tk the run is the
// optimal control of the design problem: the J(u) it measures is the optimum J*
// that the design predicts.
TEST_P(PredictedCostTest, IsWithinOnePercentOfAnUndisturbedRun) {
  const Json out = RunJson(GetParam().args);
  const double J = out["J"].get<double>();
  const double predicted = out["analysis"]["predictedJ"].get<double>();
  ASSERT_GT(J, 0);
  EXPECT_NEAR(predicted, J, 0.01 * J) << "J* = " << predicted << ", J(u) = " << J;
}

INSTANTIATE_TEST_SUITE_P(
    Modes, PredictedCostTest,
    ::testing::Values(
        CostCase{"State", ""},
        CostCase{"StateOscillatingPlant", "--A21=-4 --Ar21=-4 --X01=1 --Tk=3 --Tr=3"},
        CostCase{"Output", "--mode=output"},
        CostCase{"TrackingSine", "--mode=tracking --reference=sine"},
        CostCase{"TrackingExponential", "--mode=tracking --reference=exp --a=1 --b=2 --c=0.5 --Q11=3"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AnalysisJson, PolePairsAreSortedAndTheSteadyStateIsGiven) {
  // An oscillating plant (poles +-2j) under a model that differs from it.
  const Json a = RunJson("--A21=-4 --Ar21=-1 --Tk=1 --Tr=1")["analysis"];
  EXPECT_EQ(a["openLoopPoles"]["plant"], Json::parse("[[0.0, -2.0], [0.0, 2.0]]"));
  EXPECT_EQ(a["openLoopPoles"]["model"], Json::parse("[[0.0, -1.0], [0.0, 1.0]]"));
  for (const auto& [name, pair] : PolePairs(a)) {
    SCOPED_TRACE(name);
    ASSERT_EQ(pair.size(), 2u);
    const std::pair first{pair[0][0].get<double>(), pair[0][1].get<double>()};
    const std::pair second{pair[1][0].get<double>(), pair[1][1].get<double>()};
    EXPECT_LE(first, second);
  }
  ASSERT_TRUE(a["are"].is_object());
  EXPECT_EQ(a["are"]["P"].size(), 4u);
  EXPECT_EQ(a["are"]["K"].size(), 2u);
  for (const Json& pole : a["are"]["poles"]) EXPECT_LT(pole[0].get<double>(), 0);
  EXPECT_EQ(a["P0"].size(), 4u);
  EXPECT_EQ(a["K0"].size(), 2u);
}

// Br = 0 under an unstable model: no stabilising solution exists; the finite
// horizon's figures are there all the same.
TEST(AnalysisJson, NoStabilisingSolutionIsNull) {
  const Json a = RunJson("--Br2=0 --Ar21=2 --Tk=1 --Tr=1")["analysis"];
  EXPECT_TRUE(a["are"].is_null());
  EXPECT_TRUE(a["P0"].is_array());
  EXPECT_TRUE(a["predictedJ"].is_number());
  EXPECT_EQ(a["openLoopPoles"]["model"][1][0].get<double>(), std::sqrt(2.0));
}

TEST(AnalysisJson, ARefusedStartHasNone) {
  EXPECT_TRUE(RunJson("--R=0", 1)["analysis"].is_null());
}

class AnalysisCsvTest : public ::testing::Test {
 protected:
  static std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
      lines.push_back(text.substr(start, end - start));
    EXPECT_EQ(start, text.size()) << "the last line ends in CR LF";
    return lines;
  }
  static std::vector<double> Numbers(const std::string& line) {
    std::vector<double> numbers;
    std::istringstream fields(line);
    for (std::string field; std::getline(fields, field, ',');) numbers.push_back(std::strtod(field.c_str(), nullptr));
    return numbers;
  }

  ostrel::test::TempFolder dir{"ostrel-analysis-test"};
};

TEST_F(AnalysisCsvTest, EveryTwoHundredthEntryThenTheTerminalRow) {
  const auto path = dir.Path("analysis.csv");
  const Json out = RunJson("--Tk=0.001 --Tr=0.001 --analysis=" + path.string());
  const std::vector<std::string> lines = Lines(ostrel::test::ReadFile(path));
  ASSERT_EQ(lines.size(), 1u + 1000 + 1);
  EXPECT_EQ(lines[0], "t,P11,P12,P21,P22,K1,K2");
  EXPECT_EQ(std::count(lines[1].begin(), lines[1].end(), ','), 6);

  // Row k = 0 holds P(0) and K(0) to the last bit.
  const std::vector<double> first = Numbers(lines[1]);
  EXPECT_EQ(first[0], 0);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(first[1 + i], out["analysis"]["P0"][i].get<double>()) << i;
  for (int i = 0; i < 2; ++i) EXPECT_EQ(first[5 + i], out["analysis"]["K0"][i].get<double>()) << i;
  // t = k*h with h = Tk/200000: 200 h = 1e-6, written with 17 digits and a
  // three-digit exponent.
  EXPECT_TRUE(std::regex_search(lines[2], std::regex(R"(^(1e-006|9\.9{4,}\d*e-007|1\.0{4,}\d*e-006),)")))
      << lines[2];
  EXPECT_EQ(Numbers(lines[1000])[0], 199800 * (0.001 / 200000));
  // The last row: t = Tk, P(Tk) = F = [2 0; 0 1], K = invR Br' F = 2 [0 10] F.
  EXPECT_EQ(lines.back(), "0.001,2,0,0,1,0,20");
}

TEST_F(AnalysisCsvTest, UnwritableOrRefusedWritesNothing) {
  EXPECT_EQ(RunSim("--Tk=0.1 --Tr=0.1 --analysis=" + (dir.Path("no-such-folder") / "a.csv").string()).status, 3);
  const auto refused = dir.Path("refused.csv");
  EXPECT_EQ(RunSim("--R=0 --analysis=" + refused.string()).status, 1);
  EXPECT_FALSE(std::filesystem::exists(refused));
  EXPECT_EQ(RunSim("--analysis=").status, 2);
}

}  // namespace
