// The shipped examples (examples/*.ostrel), each run in the driver: its J(u) is the
// figure recorded here when the example was made.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "support/run_program.hpp"

namespace {

namespace fs = std::filesystem;

// Walks the examples folder, runs the simulator with --json --load on each .ostrel file and
// compares the J of the parsed summary with the table. The two are checked both ways: a file
// without a table entry stops the test, and the final size comparison catches an entry whose file
// is gone.
TEST(Examples, EachRunsInTheDriverToItsRecordedPerformanceIndex) {
  struct Figure {
    double J;
    bool tracking;  // a sine enters: the last bits may differ between machines
  };
  const std::map<std::string, Figure> recorded = {
      {"1-podwojny-integrator.ostrel", {0.4130593039216362, false}},
      {"2-wahadlo-odwrocone.ostrel", {0.4301256717288861, false}},
      {"3-oscylator-slabo-tlumiony.ostrel", {1.3927463531484439, false}},
      {"4-obiekt-inny-niz-model.ostrel", {0.523449957258832, false}},
      {"5-stabilizacja-wyjscia.ostrel", {4.239797834432636, false}},
      {"6-nadazanie-za-sinusem.ostrel", {0.030150267318621037, true}},
      {"7-krotki-horyzont.ostrel", {1.0553162327862056, false}},
  };
  std::map<std::string, Figure> seen;
  for (const fs::directory_entry& entry : fs::directory_iterator(OSTREL_EXAMPLES_DIR)) {
    if (entry.path().extension() != ".ostrel") continue;
    const std::string name = entry.path().filename().string();
    SCOPED_TRACE(name);
    // The last argument turns exceptions off: output that is not JSON gives a discarded value,
    // which fails is_object below instead of throwing.
    const nlohmann::json summary = nlohmann::json::parse(
        ostrel::test::RunProgram(std::string(OSTREL_SIM_PATH) + " --json --load='" +
                                 entry.path().string() + "'")
            .out,
        nullptr, false);
    ASSERT_TRUE(summary.is_object());
    EXPECT_TRUE(summary["error"].is_null()) << summary["error"];
    ASSERT_TRUE(summary["J"].is_number()) << "J(u) is not finite";
    const double J = summary["J"].get<double>();
    seen[name] = {J, false};
    const auto figure = recorded.find(name);
    ASSERT_NE(figure, recorded.end()) << "an example without a recorded J(u): " << J;
    // The tolerance is relative, about 3e-14 for the recorded 0.03015; the other figures must
    // match to the last bit.
    if (figure->second.tracking)
      EXPECT_NEAR(J, figure->second.J, 1e-12 * figure->second.J);
    else
      EXPECT_EQ(J, figure->second.J);
  }
  EXPECT_EQ(seen.size(), recorded.size());
}

}  // namespace
