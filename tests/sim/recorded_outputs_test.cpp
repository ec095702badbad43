// Today's driver against the outputs recorded in tests/golden: every CSV file byte
// for byte (by its SHA-256), the exit status, and the JSON summary as parsed
// values. The recording spelled non-finite numbers NaN and Infinity; they are
// null now, which is one intended difference. The others are what the summary has
// gained, the regulator analysis and the run's measures: they are checked by the
// driver's own tests, and here only for being there exactly when a run began. A
// case recorded anew in golden/mended (a mend changed its figures, see the README
// there) is compared against that recording instead.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>

#include <nlohmann/json.hpp>

#include "support/files.hpp"

namespace {

namespace fs = std::filesystem;

using ostrel::test::ReadFile;

nlohmann::json ParseRecorded(std::string text) {
  // Outside strings, a number token NaN, Infinity or -Infinity becomes null.
  static const std::regex nonFinite(R"(([:,\[])-?(NaN|Infinity)(?=[,\]}]))");
  return nlohmann::json::parse(std::regex_replace(text, nonFinite, "$1null"));
}

TEST(RecordedOutputs, EveryCaseGivesTheRecordedFilesAndSummary) {
  const fs::path golden = OSTREL_GOLDEN_DIR;
  const ostrel::test::TempFolder folder("ostrel-recorded");
  const fs::path& now = folder.Path();
  const std::string command = "bash '" + (golden / "record.sh").string() + "' '" + OSTREL_SIM_PATH +
                              "' '" + now.string() + "'";
  ASSERT_EQ(std::system(command.c_str()), 0);

  int cases = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(golden / "recorded")) {
    fs::path recorded = entry.path();
    const fs::path mended = golden / "mended";
    if (fs::exists(mended / recorded.filename().replace_extension(".json")))
      recorded = mended / recorded.filename();
    const fs::path fresh = now / recorded.filename();
    SCOPED_TRACE(recorded.string());
    ASSERT_TRUE(fs::exists(fresh));
    if (recorded.extension() == ".files") {
      EXPECT_EQ(ReadFile(fresh), ReadFile(recorded));
    } else {
      nlohmann::json summary = nlohmann::json::parse(ReadFile(fresh));
      for (const char* gained : {"analysis", "measures"}) {
        ASSERT_TRUE(summary.contains(gained)) << gained;
        EXPECT_EQ(summary[gained].is_object(), !summary["riccati0"].is_null()) << gained;
        summary.erase(gained);
      }
      EXPECT_EQ(summary, ParseRecorded(ReadFile(recorded)));
      ++cases;
    }
  }
  EXPECT_GT(cases, 0);
}

}  // namespace
