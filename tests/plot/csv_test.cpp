// The CSV text of the current curve and saving it to a file.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "form/ids.hpp"
#include "headless/headless_backend.hpp"
#include "plot/csv.hpp"
#include "plot/plot_menu.hpp"
#include "plot/wykres.hpp"
#include "support/files.hpp"

namespace ostrel {
namespace {

namespace fs = std::filesystem;
using headless::HeadlessPlotHost;

using test::ReadFile;

// Binary mode keeps the "\r\n" in the text as it is, where text mode on Windows would write
// "\r\r\n". The stream is a temporary, so the file is closed by the end of the statement.
void WriteText(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// A fresh folder for each test, removed afterwards.
struct CsvFixture : ::testing::Test {
  void SetUp() override { plot.Attach(&host); }
  // Leaves three points in a curve of its own, which is where the rows numbered 0 to 2 in the
  // expected texts come from.
  void AddExample() {
    plot.NewCurve();
    plot.AddPoint(0, 0, false);
    plot.AddPoint(0.05, -1.9, false);
    plot.AddPoint(0.1, -1.8, false);
  }

  test::TempFolder dir{"ostrel-plot"};
  // Declared before the plot, so it is built first and destroyed last: the plot is attached to it
  // and must not outlive it.
  HeadlessPlotHost host;
  Wykres plot;
};

TEST_F(CsvFixture, ThreePointExampleInBothVariants) {
  AddExample();
  plot.AddReferencePoint(0.05, 7.5, false);  // never written
  // The first column is the point's index from 0, not a time. With ';' between fields the decimal
  // mark is a comma, so 0.05 becomes "0,05".
  EXPECT_EQ(CurveCsv(plot.Curves(), ';'), "t;X1;X2\r\n0;0;0\r\n1;0,05;-1,9\r\n2;0,1;-1,8\r\n");
  // With ',' as the separator the decimal mark stays a point, otherwise "0,05" would read as two
  // fields.
  EXPECT_EQ(CurveCsv(plot.Curves(), ','), "t,X1,X2\r\n0,0,0\r\n1,0.05,-1.9\r\n2,0.1,-1.8\r\n");
}

TEST_F(CsvFixture, NumbersAsPercentG) {
  plot.NewCurve();
  plot.AddPoint(0.00001, 1234567, false);
  plot.AddPoint(123456, -0.000123456789, false);
  plot.AddPoint(1e300, 2.5e-300, false);
  // Six significant digits: 1234567 needs seven and becomes 1.23457e+006, while 123456 just fits.
  // 0.00001 is below 1e-4 and so takes an exponent, which has at least three digits here.
  EXPECT_EQ(CurveCsv(plot.Curves(), ','),
            "t,X1,X2\r\n0,1e-005,1.23457e+006\r\n1,123456,-0.000123457\r\n"
            "2,1e+300,2.5e-300\r\n");
  EXPECT_EQ(CurveCsv(plot.Curves(), ';'),
            "t;X1;X2\r\n0;1e-005;1,23457e+006\r\n1;123456;-0,000123457\r\n"
            "2;1e+300;2,5e-300\r\n");
}

TEST_F(CsvFixture, OnlyTheCurrentCurveAndHeaderAloneWhenEmpty) {
  EXPECT_EQ(CurveCsv(plot.Curves(), ','), "t,X1,X2\r\n");  // no curve started
  AddExample();
  plot.NewCurve();
  EXPECT_EQ(CurveCsv(plot.Curves(), ';'), "t;X1;X2\r\n");  // a new run's curve, still empty
  // Rows are numbered within the curve, so this point is row 0 although the earlier curve had
  // three.
  plot.AddPoint(3, 4, false);
  EXPECT_EQ(CurveCsv(plot.Curves(), ','), "t,X1,X2\r\n0,3,4\r\n");
  plot.Clear();
  EXPECT_EQ(CurveCsv(plot.Curves(), ','), "t,X1,X2\r\n");
}

// A highlighted run's curve is the one saved, whichever curve is current.
TEST_F(CsvFixture, TheHighlightedCurveWhereOneIsHighlighted) {
  AddExample();
  plot.NewCurve();
  plot.AddPoint(1, 2, false);
  // Slot 0 holds the example; the current curve is slot 1.
  plot.Curves().SetHighlighted(0);
  EXPECT_EQ(CurveCsv(plot.Curves(), ','), "t,X1,X2\r\n0,0,0\r\n1,0.05,-1.9\r\n2,0.1,-1.8\r\n");
  host.saveFileName = dir.Path("highlighted.csv").string();
  plot.OnCommand(plotcmd::Save);
  EXPECT_EQ(ReadFile(dir.Path("highlighted.csv")), "t;X1;X2\r\n0;0;0\r\n1;0,05;-1,9\r\n2;0,1;-1,8\r\n");
  plot.OnLButtonDblClk();  // a double click saves the same
  EXPECT_EQ(ReadFile(dir.Path("highlighted.csv")), "t;X1;X2\r\n0;0;0\r\n1;0,05;-1,9\r\n2;0,1;-1,8\r\n");
  // -1 means no highlight, so the choice falls back to the current curve.
  plot.Curves().SetHighlighted(-1);
  EXPECT_EQ(CurveCsv(plot.Curves(), ','), "t,X1,X2\r\n0,1,2\r\n");
  // A highlighted slot that holds nothing yet gives the header alone.
  plot.Curves().SetHighlighted(5);
  // An empty slot is not a failure: the save succeeds.
  ASSERT_TRUE(plot.ExportCSV(dir.Path("empty.csv").string(), ',').ok);
  EXPECT_EQ(ReadFile(dir.Path("empty.csv")), "t,X1,X2\r\n");
}

TEST_F(CsvFixture, SaveCommandsAskForANameAndWriteTheFile) {
  AddExample();
  const struct {
    int command;
    const char* initialName;
    const char* filter;
    const char* contents;
  } cases[] = {
      {plotcmd::Save, "Ostrel 2003",
       "Arkusz CSV (rozdzielany średnikami)|*.csv|Tekst|*.txt|Wszystkie pliki|*.*||",
       "t;X1;X2\r\n0;0;0\r\n1;0,05;-1,9\r\n2;0,1;-1,8\r\n"},
      {plotcmd::SaveCsv, "Ostrel 2000",
       "Arkusz CSV (rozdzielany przecinkami)|*.csv|Tekst|*.txt|Wszystkie pliki|*.*||",
       "t,X1,X2\r\n0,0,0\r\n1,0.05,-1.9\r\n2,0.1,-1.8\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.initialName);
    const fs::path path = dir.Path(std::string(c.initialName) + ".csv");
    // Emptied on each pass, so that the count of one below belongs to this command alone.
    host.saveDialogs.clear();
    // Set before the command, because the host answers the dialog with this name while the command
    // runs.
    host.saveFileName = path.string();
    plot.OnCommand(c.command);
    ASSERT_EQ(host.saveDialogs.size(), 1u);
    EXPECT_EQ(host.saveDialogs[0].defaultExtension, "csv");
    EXPECT_EQ(host.saveDialogs[0].initialName, c.initialName);
    EXPECT_EQ(host.saveDialogs[0].filter, c.filter);
    EXPECT_EQ(ReadFile(path), c.contents);
  }
  // Saving again replaces the whole file.
  plot.NewCurve();
  // The host still holds the last case's name, so this goes over "Ostrel 2000.csv". The new curve
  // is empty, and any row left from before would show after the header.
  plot.OnCommand(plotcmd::SaveCsv);
  EXPECT_EQ(ReadFile(dir.Path("Ostrel 2000.csv")), "t,X1,X2\r\n");
  EXPECT_TRUE(host.messages.empty());
}

TEST_F(CsvFixture, CancelWritesNothing) {
  AddExample();
  // An empty optional is the answer of a cancelled dialog.
  host.saveFileName.reset();
  plot.OnCommand(plotcmd::Save);
  plot.OnLButtonDblClk();
  // Both ways of saving did ask, so the folder is empty because of the cancel.
  EXPECT_EQ(host.saveDialogs.size(), 2u);
  EXPECT_TRUE(fs::is_empty(dir.Path()));
  EXPECT_TRUE(host.messages.empty());
}

TEST_F(CsvFixture, ASaveAnsweredLaterWritesWhenTheAnswerComes) {
  AddExample();
  host.deferAnswers = true;
  host.saveFileName = dir.Path("later.csv").string();
  plot.OnCommand(plotcmd::SaveCsv);
  EXPECT_TRUE(fs::is_empty(dir.Path()));
  ASSERT_EQ(host.pendingSaves.size(), 1u);
  // Calling the kept callback plays the user's answer; until then the command has written nothing.
  host.pendingSaves.front()(host.saveFileName);
  EXPECT_EQ(ReadFile(dir.Path("later.csv")), "t,X1,X2\r\n0,0,0\r\n1,0.05,-1.9\r\n2,0.1,-1.8\r\n");
  // A cancel that comes later writes nothing.
  plot.OnCommand(plotcmd::Save);
  host.pendingSaves.back()(std::nullopt);
  // The one entry is later.csv from the first answer.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 1);
}

TEST_F(CsvFixture, FailedSaveLeavesWhatStoodThereAndShowsTheBox) {
  AddExample();
  // A folder with something in it stands at the chosen name: it cannot be replaced.
  const fs::path path = dir.Path("wyniki.csv");
  fs::create_directories(path);
  WriteText(path / "keep.txt", "old contents\r\n");

  host.saveFileName = path.string();
  plot.OnCommand(plotcmd::Save);
  EXPECT_EQ(ReadFile(path / "keep.txt"), "old contents\r\n");
  // Only the folder wyniki.csv itself: no partly written file is left beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 1);
  ASSERT_EQ(host.messages.size(), 1u);
  const headless::RecordedMessage& box = host.messages[0];
  const std::string start = "Błąd przy zapisie pliku: '" + path.string() + "'\n(";
  EXPECT_EQ(box.text.substr(0, start.size()), start);
  EXPECT_EQ(box.text.back(), ')');
  // The search starts after the opening text, which already holds the path, so a match must lie in
  // the description.
  EXPECT_NE(box.text.find(path.string(), start.size()), std::string::npos);  // the description
  EXPECT_EQ(box.caption, "ExportCSV");
  EXPECT_EQ(box.icon, ui::MessageIcon::Error);
  EXPECT_EQ(box.buttons, ui::MessageButtons::Ok);
  EXPECT_EQ(host.messageOwners[0], ui::MessageOwner::None);
  // The plot is as it was.
  EXPECT_EQ(plot.Curves().Curve(0).size(), 3u);

  // No folder at all: the result says so too.
  const fs::path missing = dir.Path("missing") / "x.csv";
  const io::WriteResult result = plot.ExportCSV(missing.string(), ',');
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.error, "Nie można zapisać " + missing.string() + ": nie ma takiego pliku ani folderu");
  // One box from the failed command and one from this direct call, which reports in both ways: by
  // box and by result.
  EXPECT_EQ(host.messages.size(), 2u);
  EXPECT_FALSE(fs::exists(dir.Path("missing")));
}

TEST_F(CsvFixture, LongFailureDescriptionIsCutWithoutSplittingACharacter) {
  AddExample();
  std::string name;
  // Each "ż" is two bytes in UTF-8, so the name alone gives 200 bytes and the whole description
  // passes 255.
  for (int i = 0; i < 100; ++i) name += "ż";
  const std::string path = (dir.Path("missing") / (name + ".csv")).string();
  const io::WriteResult result = plot.ExportCSV(path, ';');
  ASSERT_FALSE(result.ok);
  ASSERT_GT(result.error.size(), 255u);

  ASSERT_EQ(host.messages.size(), 1u);
  const std::string start = "Błąd przy zapisie pliku: '" + path + "'\n(";
  const std::string& text = host.messages[0].text;
  ASSERT_EQ(text.substr(0, start.size()), start);
  // Drops the closing bracket, leaving just the description as shown.
  const std::string shown = text.substr(start.size(), text.size() - start.size() - 1);
  EXPECT_LE(shown.size(), 255u);
  // The limit is 255 bytes. Where it would fall inside a two-byte letter, the cut moves back by
  // one, to 254.
  EXPECT_GE(shown.size(), 254u);
  EXPECT_EQ(result.error.substr(0, shown.size()), shown);
  // The first byte left out must begin a character. UTF-8 continuation bytes have the form
  // 10xxxxxx: a cut inside "ż" (C5 BC) would leave BC, and BC & C0 is 80.
  EXPECT_NE(static_cast<unsigned char>(result.error[shown.size()]) & 0xC0, 0x80);
}

TEST_F(CsvFixture, ExportWithoutHostWritesTheFile) {
  Wykres hostless;
  hostless.NewCurve();
  hostless.AddPoint(0.5, 2, false);
  const fs::path path = dir.Path("bez okna.csv");
  // The path is given, so no dialog is needed and a plot with no host can still save.
  hostless.ExportCSV(path.string(), ',');
  EXPECT_EQ(ReadFile(path), "t,X1,X2\r\n0,0.5,2\r\n");
}

}  // namespace
}  // namespace ostrel
