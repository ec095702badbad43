// ostrel-sim as a whole process: its output, its files and its exit status.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "io/setup_link.hpp"
#include "support/files.hpp"
#include "support/run_program.hpp"

namespace {

using ostrel::test::ReadFile;
using Result = ostrel::test::ProgramResult;

// Starts the ostrel-sim executable as a separate process and compares what it leaves behind: exit
// status, standard output, standard error and files. A test builds its options as one string,
// RunSim puts the program's path in front, and the returned Result carries the status and the two
// texts. The strings contain quotes and redirections such as >/dev/full, so they count on a shell
// reading them. Files go into the fixture's folder, and runs within a test often build on one
// another, as when one run saves a file that the next loads. A closed pipe and a terminal cannot
// be had this way, so those two tests fork the program themselves.
Result RunSim(const std::string& args) {
  return ostrel::test::RunProgram(std::string(OSTREL_SIM_PATH) + " " + args);
}

class DriverTest : public ::testing::Test {
 protected:
  // gtest builds a new fixture object for each test, so the folder belongs to one test and the
  // runs inside that test share it.
  ostrel::test::TempFolder dir{"ostrel-sim-test"};
};

TEST_F(DriverTest, DefaultRunAsJson) {
  const Result r = RunSim("--json");
  ASSERT_EQ(r.status, 0);
  // The comma is part of the match, so 200000 is the whole number and not the start of a longer
  // one.
  EXPECT_NE(r.out.find("\"samples\":200000,"), std::string::npos) << r.out;
  // In steps of 5/200000 = 0.000025 this is 200001 steps, one more than the samples counted. The
  // text is cut short on purpose: the last digits, which carry the accumulated rounding, stay
  // open.
  EXPECT_NE(r.out.find("\"t\":5.00002499999"), std::string::npos) << r.out;
  // The doubled backslashes look for a backslash and a t, which is how JSON writes a tab; a raw
  // tab in the output would not match.
  EXPECT_NE(r.out.find("\"status\":\"\\t\\tt=5.0000\\t\\tJ(u)=0.413059\""), std::string::npos) << r.out;
  // Both braces are in the match, so these four plots have to be the whole list, in this order.
  EXPECT_NE(r.out.find("\"points\":{\"1012\":1961,\"1013\":1961,\"1020\":1961,\"1021\":1961}"),
            std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\"riccatiLast\":[2.00002549"), std::string::npos) << r.out;
  // No reference is followed in the default mode, so the table is null here; the tracking test
  // below expects an array in its place.
  EXPECT_NE(r.out.find("\"tracking0\":null"), std::string::npos) << r.out;
  // With the closing brace in the match, error has to be the last member of its object.
  EXPECT_NE(r.out.find("\"error\":null}"), std::string::npos) << r.out;
}

TEST_F(DriverTest, TrackingReportsTheFeedForwardTable) {
  const Result r = RunSim("--json --mode=tracking --reference=exp --a=1 --b=2 --Tk=1 --Tr=1");
  ASSERT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("\"tracking0\":["), std::string::npos) << r.out;
  // Plot 1020 is not shown in the tracking mode, so it collects no points.
  EXPECT_NE(r.out.find("\"1020\":0"), std::string::npos) << r.out;
}

// One command line and the status it must end with. The cases together fix the meaning of the
// numbers: 0 done, 1 the run was refused, 2 the command line or a parameter file is unusable, 3 an
// output could not be written, 4 the run ended in a value that is not finite, 5 a request was not
// carried out.
struct ExitCase {
  // Becomes the end of the gtest name, so it must be unique in the list and made of letters and
  // digits.
  const char* name;
  const char* args;
  int status;
};

// Has no folder of its own: the cases get by with device files and with paths under a directory
// that is expected not to exist.
class DriverExitTest : public ::testing::TestWithParam<ExitCase> {};

TEST_P(DriverExitTest, ExitStatus) { EXPECT_EQ(RunSim(GetParam().args).status, GetParam().status); }

// /nonexistent-dir makes the opening of a file fail, while /dev/full opens normally and fails when
// bytes are written, so both moments of failure are covered. The tiny Tk values differ too:
// 10000/1e-6 = 1e10 is a finite count, but 10000/1e-310 is beyond the largest double, about
// 1.8e308, and becomes infinite. Amplitudes 1e309 and 1e400 are out of range for the same reason.
// The event cases stand on either side of a run that ends at 0.1: 0.04 is reached, 0.2 is not.
INSTANTIATE_TEST_SUITE_P(
    Cases, DriverExitTest,
    ::testing::Values(ExitCase{"RRefused", "--R=0", 1},
                      ExitCase{"UnknownLanguage", "--lang=de", 2},
                      ExitCase{"QRefused", "--mode=output --Q11=-1", 1},
                      ExitCase{"NeverEnds", "--Tk=20000", 1},
                      ExitCase{"NeverEndsTinyTk", "--Tk=1e-6 --Tr=1e-6", 1},
                      ExitCase{"NeverEndsDenormalTk", "--Tk=1e-310 --Tr=1e-310", 1},
                      ExitCase{"NotFinite", "--X02=1e200 --Tr=0.5", 4},
                      ExitCase{"NotFiniteAndUnwritable",
                               "--X02=1e200 --Tr=0.5 --samples=/nonexistent-dir/s.csv", 3},
                      ExitCase{"EmptySamplesPath", "--samples=", 2},
                      ExitCase{"CurveDialectWithoutPath", "--curve=1012::comma", 2},
                      ExitCase{"EmptyLoadPath", "--load=", 2},
                      ExitCase{"MissingParameterFile", "--load=/nonexistent-dir/p.ostrel", 2},
                      ExitCase{"UnwritableParameterFile", "--save-params=/nonexistent-dir/p.ostrel --Tk=0.1 --Tr=0.1", 3},
                      ExitCase{"UnknownOption", "--bogus", 2},
                      ExitCase{"UnknownMode", "--mode=fast", 2},
                      ExitCase{"EventTimeNotANumber", "--event=soon:dirac-u", 2},
                      ExitCase{"UnknownEventAction", "--event=1:jump", 2},
                      ExitCase{"UnknownPlot", "--curve=999:x.csv", 2},
                      ExitCase{"NegativeSeed", "--seed=-1", 2},
                      ExitCase{"Help", "--help", 0},
                      ExitCase{"UnwritableSamples", "--samples=/nonexistent-dir/s.csv --Tk=0.1 --Tr=0.1", 3},
                      ExitCase{"UnwritableStandardOutput", "--json --Tk=0.1 --Tr=0.1 >/dev/full", 3},
                      ExitCase{"UnwritableHelp", "--help >/dev/full", 3},
                      // A request the run could not carry out.
                      ExitCase{"RandomAmplitudeOutOfRange",
                               "--random-u --random-x --amplitude=1e309 --seed=1 --Tk=0.1 --Tr=0.1", 5},
                      ExitCase{"EventAmplitudeOutOfRange",
                               "--random-u --event=0.05:amplitude=1e400 --seed=1 --Tk=0.1 --Tr=0.1", 5},
                      ExitCase{"EventNeverReached", "--event=0.2:dirac-u --Tk=0.1 --Tr=0.1", 5},
                      ExitCase{"EventWithinTheRun", "--event=0.04:dirac-u --Tk=0.1 --Tr=0.1", 0},
                      // Two outputs, one file; devices are exempt.
                      ExitCase{"OneFileTwice",
                               "--samples=/nonexistent-dir/twice.csv --analysis=/nonexistent-dir/./twice.csv", 2},
                      ExitCase{"OneFileForACurveAndTheParameters",
                               "--curve=1013:/nonexistent-dir/x/../twice.csv "
                               "--save-params=/nonexistent-dir/twice.csv", 2},
                      ExitCase{"DevNullTwice", "--samples=/dev/null --curve=1012:/dev/null --Tk=0.1 --Tr=0.1", 0},
                      // Which status wins: 3 over 1, 4 and 5; 4 over 5; a refused run applies nothing.
                      ExitCase{"UnwritableOverRefused", "--R=0 --save-params=/dev/full", 3},
                      ExitCase{"UnwritableOverDropped",
                               "--event=0.2:dirac-u --Tk=0.1 --Tr=0.1 --analysis=/nonexistent-dir/a.csv", 3},
                      ExitCase{"NotFiniteOverDropped", "--X02=1e200 --Tr=0.5 --event=9:dirac-u", 4},
                      ExitCase{"RefusedOverDropped", "--R=0 --event=9:dirac-u", 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DriverTest, RefusedStartReportsItsMessage) {
  // Text that holds no number is refused with the words used for R=0, and the JSON is still
  // printed although the status is 1.
  const Result r = RunSim("--json --R=abc");
  EXPECT_EQ(r.status, 1);
  // The message is Polish because no --lang was given.
  EXPECT_NE(r.out.find("\"error\":\"R powinno być dodatnie\""), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\"riccati0\":null"), std::string::npos) << r.out;
}

TEST_F(DriverTest, ARunThatCanNeverEndIsRefusedBeforeItsSweeps) {
  // One value from each end: a Tk so large that a tick advances nothing, and one so small that a
  // tick would have too much to do.
  for (const char* args : {"--json --Tk=20000", "--json --Tk=1e-310 --Tr=1e-310"}) {
    const Result r = RunSim(args);
    EXPECT_EQ(r.status, 1) << args;
    // Only the common beginning is matched, since the two reasons go on differently;
    // MessagesNameWhatIsWrong checks their full wording.
    EXPECT_NE(r.out.find("\"error\":\"the run cannot end by itself"), std::string::npos) << r.out;
    // Null here and in analysis shows that the refusal came before either was computed.
    EXPECT_NE(r.out.find("\"riccati0\":null"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"analysis\":null"), std::string::npos) << r.out;
  }
}

TEST_F(DriverTest, WritesSamplesAndCurves) {
  const auto samples = dir.Path("samples.csv"), curve = dir.Path("u.csv"),
             phase = dir.Path("phase.csv");
  // A curve option is PLOT:FILE with an optional :comma or :semicolon at the end. One curve is
  // left without it to show the default.
  const Result r = RunSim("--Tk=0.1 --Tr=0.1 --samples=" + samples.string() + " --curve=1013:" +
                       curve.string() + " --curve=1012:" + phase.string() + ":comma");
  ASSERT_EQ(r.status, 0) << r.out;

  const std::string s = ReadFile(samples);
  // rfind from position 0 can match only at the start, so this reads as "starts with". The first
  // row is at 0.1/200000 = 5e-07: the samples file leaves out t = 0, while the curves below begin
  // there.
  EXPECT_EQ(s.rfind("t,x1,x2,u\n5e-07,", 0), 0u) << s.substr(0, 80);
  // One header line and 199999 rows; counting newlines also requires the last row to end in one.
  EXPECT_EQ(std::count(s.begin(), s.end(), '\n'), 1 + 199999);

  const std::string u = ReadFile(curve);
  // Without a dialect the separator is a semicolon, and lines end in CRLF. The count below still
  // works because each CRLF holds one newline.
  EXPECT_EQ(u.rfind("t;X1;X2\r\n0;0;", 0), 0u) << u.substr(0, 40);
  EXPECT_EQ(std::count(u.begin(), u.end(), '\n'), 1 + 1961);
  const std::string p = ReadFile(phase);
  EXPECT_EQ(p.rfind("t,X1,X2\r\n0,0,-2\r\n", 0), 0u) << p.substr(0, 40);
}

TEST_F(DriverTest, EventsChangeTheRun) {
  const auto plain = RunSim("--json --Tk=1 --Tr=1");
  // Both events fall at the same time; the amplitude is given first, ahead of the step that is to
  // use it.
  const auto stepped = RunSim("--json --Tk=1 --Tr=1 --event=0.5:amplitude=3 --event=0.5:step-u");
  // The same command is run twice with random disturbances. The fixed seed is what lets the two
  // outputs be compared byte for byte.
  const auto same = RunSim("--json --Tk=1 --Tr=1 --event=0.5:step-u --event=0.6:step-u "
                        "--random-x --seed=5");
  const auto again = RunSim("--json --Tk=1 --Tr=1 --event=0.5:step-u --event=0.6:step-u "
                         "--random-x --seed=5");
  // Checked before the comparison: a failed run would also print something different, and the
  // inequality below would then prove nothing.
  ASSERT_EQ(plain.status, 0);
  ASSERT_EQ(stepped.status, 0);
  EXPECT_NE(plain.out, stepped.out);
  EXPECT_EQ(same.out, again.out);
}

TEST_F(DriverTest, MessagesNameWhatIsWrong) {
  struct Case {
    const char* args;
    const char* message;
  };
  const Case cases[] = {
      {"--Tk=20000", "ostrel-sim: the run cannot end by itself: with Tk=20000 above 10000 a tick "
                     "advances no grid interval (10000/Tk < 1)\n"},
      {"--Tk=1e-6 --Tr=1e-6", "ostrel-sim: the run cannot end by itself: with Tk=1e-06 a tick would "
                              "work 10000/Tk=1e+10 grid intervals, more than a tick can count (2^31)\n"},
      {"--Tr=1e304", "ostrel-sim: Start refused: Tr jest za duże: iloczyn 200000·Tr (Tr=1e+304) "
                     "wychodzi poza zakres liczb\n"},
      {"--Tr=1e300 --Tk=1e-300", "ostrel-sim: Start refused: Tr jest za duże w stosunku do Tk: "
                                 "za dużo próbek\n"},
      {"--X02=1e200 --Tr=0.5", "ostrel-sim: the run ended with a value that is not finite: "
                               "J(u)=-nan, x1=3.631834312947505e+198, x2=-2.568717020269418e+198\n"},
      {"--samples=", "ostrel-sim: samples needs a file path: '--samples='\n(see ostrel-sim --help)\n"},
      {"'--mode=\x1b[2J'", "ostrel-sim: mode must be state, output or tracking: '--mode=\\u001B[2J'\n"
                           "(see ostrel-sim --help)\n"},
      {"--curve=1012::comma", "ostrel-sim: curve needs a file path before its :comma or :semicolon: "
                              "'--curve=1012::comma'\n(see ostrel-sim --help)\n"},
      // The messages the driver shares with the window, in the language asked for.
      {"--lang=en --R=0", "ostrel-sim: Start refused: R should be positive\n"},
      {"--lang=en --Tr=1e300 --Tk=1e-300", "ostrel-sim: Start refused: Tr is too large for Tk: "
                                           "too many samples\n"},
      {"--lang=en --lang=pl --R=0", "ostrel-sim: Start refused: R powinno być dodatnie\n"},
      {"--lang=de", "ostrel-sim: lang must be pl or en: '--lang=de'\n(see ostrel-sim --help)\n"},
      {"--help >/dev/full", "ostrel-sim: cannot write to standard output (brak miejsca na urządzeniu)\n"},
      {"--lang=en --help >/dev/full",
       "ostrel-sim: cannot write to standard output (no space left on the device)\n"},
  };
  // The whole of standard error is compared, so an extra line fails the test as surely as a wrong
  // word.
  for (const Case& c : cases) EXPECT_EQ(RunSim(c.args).err, c.message) << c.args;
}

TEST_F(DriverTest, ARefusedOrEndlessRunTouchesNoOutputFile) {
  // One output exists beforehand and two do not, so the test sees both an overwritten file and a
  // newly created one.
  const auto kept = dir.Path("kept.csv"), curve = dir.Path("curve.csv"),
             samples = dir.Path("samples.csv");
  // The temporary stream is destroyed at the end of the statement, which puts the text on disk
  // before the driver starts.
  std::ofstream(kept) << "earlier run\n";
  for (const char* data : {"--R=0", "--Tk=20000"}) {
    const Result r = RunSim(std::string(data) + " --samples=" + samples.string() + " --curve=1013:" +
                            kept.string() + " --curve=1020:" + curve.string() + ":comma");
    EXPECT_EQ(r.status, 1) << data;
    EXPECT_EQ(ReadFile(kept), "earlier run\n") << data;
    EXPECT_FALSE(std::filesystem::exists(curve)) << data;
    EXPECT_FALSE(std::filesystem::exists(samples)) << data;
  }
}

// A link fills the form as --load fills it from the file the link carries, in the
// order of the command line; with --save-params it gives that very file back.
TEST_F(DriverTest, ALinkFillsTheFormAsItsFileWouldAndGivesItBack) {
  const auto file = dir.Path("made.ostrel");
  ASSERT_EQ(RunSim("--quiet --mode=output --R=0.05 --Tk=0.5 --Tr=0.5 --save-params=" + file.string()).status, 0);
  // The link is made from the bytes the driver itself wrote, so the test does not depend on the
  // layout of the format.
  const std::string bytes = ReadFile(file);
  // The parameters travel after #p= in the URL-safe alphabet of letters, digits, '-' and '_', so
  // the shell takes the link as one word without quotes.
  const std::string link = "https://example.org/ostrel/?lang=en#p=" + ostrel::io::Base64UrlEncode(bytes);
  const auto again = dir.Path("again.ostrel");
  const Result linked = RunSim("--json --quiet --link=" + link + " --save-params=" + again.string());
  ASSERT_EQ(linked.status, 0) << linked.err;
  // Equal bytes, not just equal values: saving after loading must reproduce the file exactly.
  EXPECT_EQ(ReadFile(again), bytes);
  EXPECT_EQ(linked.out, RunSim("--json --quiet --load=" + file.string()).out);
  // Later options override it, as they override a file.
  EXPECT_EQ(RunSim("--json --quiet --link=" + link + " --R=2").out,
            RunSim("--json --quiet --load=" + file.string() + " --R=2").out);

  // '+' belongs to ordinary Base64; the URL-safe alphabet has '-' in its place, so this text
  // cannot be read.
  const Result damaged = RunSim("--json --quiet --link=https://example.org/#p=Zm9v+A");
  EXPECT_EQ(damaged.status, 2);
  EXPECT_EQ(damaged.out, "");
  // A link has no path to show, so the message puts the word link where a file's name would stand.
  EXPECT_EQ(damaged.err, "ostrel-sim: Nie można otworzyć pliku parametrów 'link':\n"
                         "link jest uszkodzony: jego zapis nie daje się odczytać\n");
  // A link that carries no parameters at all is an error as well, not an empty form.
  EXPECT_EQ(RunSim("--quiet --link=https://example.org/").status, 2);
}

// A field that does not read as typed runs as the form reads it, and the driver
// says so once per field, whichever option filled it last.
TEST_F(DriverTest, AFieldThatDoesNotReadAsTypedIsNamedOnceAndRunsAsRead) {
  // R is given twice and only the later text counts. 1,5 is read up to the comma, as 1; ,5 has no
  // digit before the comma and also ends up as 1. X01=0.5 reads as typed and is not mentioned.
  const Result comma = RunSim("--json --quiet --R=2 --R=1,5 --Tk=0.5 --Tr=,5 --X01=0.5");
  ASSERT_EQ(comma.status, 0) << comma.err;
  EXPECT_EQ(comma.err,
            "ostrel-sim: R: Odczytano jako 1; ułamki pisz z kropką: 1.5\n"
            "ostrel-sim: Tr: Odczytano jako 1; ułamki pisz z kropką: .5\n");
  // The same run typed with the values that were read: it gives the same JSON and has nothing to
  // report.
  const Result read = RunSim("--json --quiet --R=1 --Tk=0.5 --Tr=1 --X01=0.5");
  EXPECT_EQ(comma.out, read.out);
  EXPECT_EQ(read.err, "");
  EXPECT_EQ(RunSim("--json --quiet --lang=en --R=1,5 --Tk=0.5 --Tr=0.5").err,
            "ostrel-sim: R: Read as 1; write fractions with a point: 1.5\n");
}

TEST_F(DriverTest, AParameterFileGivesTheRunOfItsOptionsAndLaterOptionsOverrideIt) {
  // A21 is typed with a comma on purpose, so that the text in the field and the number read from
  // it differ.
  const std::string setup = "--mode=tracking --reference=exp --A21=-1,5 --B2=2 --Q11=4 --a=1 --Tk=0.5 --Tr=0.5";
  const auto file = dir.Path("setup.ostrel");
  const Result direct = RunSim("--json " + setup + " --save-params=" + file.string());
  ASSERT_EQ(direct.status, 0) << direct.err;
  const std::string saved = ReadFile(file);
  // The file keeps the text as typed, not the number read from it, so loading it repeats the same
  // reading.
  EXPECT_NE(saved.find("\"A21\": \"-1,5\""), std::string::npos) << saved;

  const Result loaded = RunSim("--json --load=" + file.string());
  ASSERT_EQ(loaded.status, 0) << loaded.err;
  EXPECT_EQ(loaded.out, direct.out);

  // A field after the file overrides it; one before it is overridden.
  const Result after = RunSim("--json --load=" + file.string() + " --Q11=9");
  const Result changed = RunSim("--json " + setup + " --Q11=9");
  EXPECT_EQ(after.out, changed.out);
  // Guards the comparison above: if Q11=9 changed nothing, that equality would hold even with the
  // option ignored.
  EXPECT_NE(after.out, direct.out);
  // The options before --load try to change a field and the mode, and the file overrides both.
  EXPECT_EQ(RunSim("--json --Q11=9 --mode=state --load=" + file.string()).out, direct.out);

  // A file that cannot be used stops the driver before anything runs.
  const auto broken = dir.Path("broken.ostrel");
  // Well formed JSON with a known format and version, so the unknown mode alone is what gets it
  // refused.
  std::ofstream(broken) << R"({"format": "ostrel-parameters", "version": 1, "mode": "fast"})";
  const Result refused = RunSim("--load=" + broken.string());
  EXPECT_EQ(refused.status, 2);
  EXPECT_EQ(refused.out, "");
  EXPECT_EQ(refused.err, "ostrel-sim: Nie można otworzyć pliku parametrów '" + broken.string() +
                             "':\nnieznany tryb 'fast' (znane: state, output, tracking)\n");
}

TEST_F(DriverTest, AnEmptyParameterFileIsRefused) {
  const auto empty = dir.Path("empty.ostrel"), blank = dir.Path("blank.ostrel");
  // Creates a file of zero bytes. The call on the stream matters: without it the statement would
  // be parsed as the declaration of a variable named empty.
  std::ofstream(empty).flush();
  // Line breaks and spaces alone count as an empty file and get the same message.
  std::ofstream(blank) << "\n  \n";
  for (const auto& path : {empty, blank}) {
    const Result r = RunSim("--load=" + path.string());
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "ostrel-sim: Nie można otworzyć pliku parametrów '" + path.string() +
                         "':\nplik jest pusty\n");
  }
}

TEST_F(DriverTest, UnknownKeysOfAParameterFileAreNamedOnceAndLeaveTheStatusAlone) {
  const auto extra = dir.Path("extra.ostrel");
  // One unknown key at the top level and one inside fields; the message names the second with its
  // path, fields.Tz.
  std::ofstream(extra) << R"({"format": "ostrel-parameters", "version": 1, "colour": "red",
                             "fields": {"Tk": "0.5", "Tr": "0.5", "Tz": "1"}})";
  // The file runs as it would without its unknown keys; the exit status is what the
  // run makes it.
  const Result loaded = RunSim("--json --load=" + extra.string());
  EXPECT_EQ(loaded.status, 0);
  EXPECT_EQ(loaded.out, RunSim("--json --Tk=0.5 --Tr=0.5").out);
  EXPECT_EQ(loaded.err, "ostrel-sim: W pliku parametrów '" + extra.string() +
                            "' pominięto nieznane klucze:\ncolour, fields.Tz\n");
  // The notice about the keys comes first and the refusal after it. The status is 1, from the
  // refused run alone.
  const Result refused = RunSim("--lang=en --load=" + extra.string() + " --R=0");
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err, "ostrel-sim: Unknown keys of the parameter file '" + extra.string() +
                             "' were left out:\ncolour, fields.Tz\n"
                             "ostrel-sim: Start refused: R should be positive\n");
}

TEST_F(DriverTest, AnOutputReachedThroughALinkIsTheFileItself) {
  const auto file = dir.Path("run.csv"), link = dir.Path("link.csv"), dangling = dir.Path("later.csv");
  std::ofstream(file) << "earlier\n";
  std::filesystem::create_symlink(file, link);
  // The link's target does not exist yet, so sameness has to be decided from where the link leads,
  // not from an existing file.
  std::filesystem::create_symlink(dir.Path("not-yet.csv"), dangling);
  struct Case {
    std::string args;
    int status;
  };
  // The order of the cases matters. The first two are refused because both options lead to one
  // file, existing or not yet made. The third crosses the links, so its outputs are different
  // files; it runs and writes the analysis through the link into run.csv.
  const Case cases[] = {
      {"--samples=" + file.string() + " --analysis=" + link.string(), 2},
      {"--analysis=" + dangling.string() + " --samples=" + dir.Path("not-yet.csv").string(), 2},
      {"--analysis=" + link.string() + " --samples=" + dangling.string() + " --Tk=0.1 --Tr=0.1", 0},
  };
  for (const Case& c : cases) {
    const Result r = RunSim(c.args);
    EXPECT_EQ(r.status, c.status) << c.args << '\n' << r.err;
  }
  // Refused before anything ran: the file stands as it was.
  EXPECT_EQ(ReadFile(file).substr(0, 2), "t,");
  // The path quoted is the link as it was given, not the file it leads to.
  const Result refused = RunSim("--samples=" + file.string() + " --curve=1012:" + link.string());
  EXPECT_EQ(refused.err, "ostrel-sim: --samples and --curve=1012 name the same file: '" +
                             link.string() + "'\n(see ostrel-sim --help)\n");
}

TEST_F(DriverTest, WhatTheRunCouldNotDoIsSaidOnce) {
  // Both random disturbances depend on the amplitude, but the field is at fault once and is named
  // once.
  const Result amplitude = RunSim("--random-u --random-x --amplitude=1e309 --seed=1 --Tk=0.1 --Tr=0.1");
  EXPECT_EQ(amplitude.err, "ostrel-sim: Wartość pola amplitude jest poza zakresem\n");
  const Result late = RunSim("--Tk=0.1 --Tr=0.1 --event=0.2:dirac-u --event=0.3:amplitude=2");
  // These are separate requests, so each gets its own line. The end time is printed in full, with
  // the rounding gathered over the steps.
  EXPECT_EQ(late.err,
            "ostrel-sim: --event=0.2:dirac-u was not applied: the run ended at t=0.10000000000008967\n"
            "ostrel-sim: --event=0.3:amplitude=2 was not applied: the run ended at t=0.10000000000008967\n");
}

TEST_F(DriverTest, AReaderThatHasGoneIsAFailedWrite) {
  int ends[2];
  // The reading end is closed before the fork, so neither process holds it. Had the child
  // inherited a copy, its output could have gone into the pipe's buffer and counted as written.
  ASSERT_EQ(::pipe(ends), 0);
  ::close(ends[0]);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // The child only rearranges descriptors and calls exec. If exec fails it leaves with _exit(127),
  // so it never goes on running the tests in a second process.
  if (child == 0) {
    ::dup2(ends[1], STDOUT_FILENO);
    // Keeps the driver's complaint about the failed write out of the test's own output.
    const int devNull = ::open("/dev/null", O_WRONLY);
    ::dup2(devNull, STDERR_FILENO);
    // As a shell starts it: with SIGPIPE's default, which would end it silently.
    ::signal(SIGPIPE, SIG_DFL);
    ::execl(OSTREL_SIM_PATH, OSTREL_SIM_PATH, "--json", "--Tk=0.1", "--Tr=0.1", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(ends[1]);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // Fails if SIGPIPE killed the process, so the driver has to survive the signal and report the
  // write error through its status.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 3);
}

// The driver under a terminal: what it wrote there, stdout going to /dev/null.
std::string RunUnderTerminal(const std::string& args) {
  // forkpty gives the child the terminal as its standard streams and the parent the other end,
  // from which everything written there can be read.
  int master = -1;
  const pid_t child = ::forkpty(&master, nullptr, nullptr, nullptr);
  // gtest's ASSERT macros need a function returning void, so a failure comes back as text that the
  // caller's comparisons will reject.
  if (child < 0) return "forkpty failed";
  if (child == 0) {
    // The redirection leaves only standard error on the terminal. With exec the shell is replaced
    // by the driver, so the process waited for below is the driver itself.
    const std::string command = std::string("exec '") + OSTREL_SIM_PATH + "' " + args + " >/dev/null";
    ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  std::string seen;
  char buffer[4096];
  for (;;) {
    // Reading goes on until the terminal closes and only then is the child waited for; the other
    // way round, a child blocked on a full terminal buffer would never end.
    const ssize_t n = ::read(master, buffer, sizeof buffer);
    if (n > 0) seen.append(buffer, static_cast<std::size_t>(n));
    else if (n < 0 && errno == EINTR) continue;
    else break;  // EIO once the child has closed the terminal
  }
  ::close(master);
  ::waitpid(child, nullptr, 0);
  return seen;
}

TEST_F(DriverTest, ALongRunShowsItsProgressOnATerminalOnly) {
  // About two seconds of work: the line comes after the first second.
  const std::string longRun = "--Tk=1 --Tr=10";
  const std::string shown = RunUnderTerminal(longRun);
  // The carriage return in front is what lets each update be drawn over the one before.
  EXPECT_NE(shown.find("\rt="), std::string::npos) << shown;
  // The 10 is the Tr given above, the time the run is heading for.
  EXPECT_NE(shown.find(" of 10 ["), std::string::npos) << shown;
  EXPECT_NE(shown.find(" s left"), std::string::npos) << shown;
  // Erased at the end: the last thing written is a line of spaces, back at its start.
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.back(), '\r');
  // The search starts one character before the final return, to find the one that opened the
  // erasing line. In "\rt=1\r   \r", nine characters long, it finds position 4.
  const std::size_t erase = shown.rfind('\r', shown.size() - 2);
  ASSERT_NE(erase, std::string::npos);
  // From there the first character that is not a space must be the last one: position 8 in that
  // example, which is size - 1.
  EXPECT_EQ(shown.find_first_not_of(' ', erase + 1), shown.size() - 1) << shown.substr(erase);

  EXPECT_EQ(RunUnderTerminal(longRun + " --quiet"), "");
  // RunSim captures standard error, so it is not a terminal and no progress line may appear, even
  // without --quiet.
  const Result redirected = RunSim(longRun);
  EXPECT_EQ(redirected.status, 0);
  EXPECT_EQ(redirected.err, "");
}

}  // namespace
