// Parameter files: the text written, read back, and every way a file is refused.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "io/parameter_file.hpp"
#include "support/files.hpp"
#include "text/translate.hpp"

namespace ostrel::io {
namespace {

namespace fs = std::filesystem;

// Takes a parameter set through its text form and back, first in memory with FormatParameters and
// ParseParameters, then through the calls that also know a file's name, and last on disk. The set
// built here gives its own values for fields, mode, shape, amplitude and descriptions, so a part
// lost on the way shows up as an inequality. ParseParameters gives a bare problem;
// ParseParameterFile and ReadParameterFile put it in a message naming the file, and unknown keys
// go to a separate notice. The expected texts are Polish where a default Language is passed.
ParameterSet Unusual() {
  ParameterSet set = InitialParameters();
  set.fields["A11"] = "1,5";          // kept as typed, not as read
  // The leading blank and the trailing letter must survive: a field is stored as text, whether or
  // not it reads as a number.
  set.fields["Q12"] = " -0.25e1 x";
  // An empty text is a value too. A writer that skipped it would leave the reader to fill in the
  // initial text instead.
  set.fields["Tk"] = "";
  // The quotes, the line break and the backslash each need an escape in JSON.
  set.fields["c"] = "\"cudzysłów\"\n\\";
  set.mode = RegulatorMode::Tracking;
  set.reference = ReferenceShape::Exp;
  set.amplitude = "2,5";
  set.descriptionPl = "Wahadło odwrócone";
  set.descriptionEn = "Inverted pendulum";
  return set;
}

TEST(ParameterFile, WritesEveryStoredFieldAndReadsTheSameSetBack) {
  const ParameterSet set = Unusual();
  const std::string text = FormatParameters(set);
  const ParameterParse back = ParseParameters(text, Language());
  // Stops the test here, as the next line dereferences the optional.
  ASSERT_TRUE(back.parameters) << back.problem;
  EXPECT_EQ(*back.parameters, set);

  // The fixed parts, the names, and what is left out.
  EXPECT_EQ(text.rfind("{\n  \"format\": \"ostrel-parameters\",\n  \"version\": 1,\n", 0), 0u) << text;
  EXPECT_NE(text.find("\"mode\": \"tracking\""), std::string::npos);
  EXPECT_NE(text.find("\"reference\": \"exp\""), std::string::npos);
  EXPECT_NE(text.find("\"A11\": \"1,5\""), std::string::npos);
  EXPECT_NE(text.find("\"Wahadło odwrócone\""), std::string::npos);  // UTF-8, not \u escapes
  // These two names are known to the form but are not stored in a file.
  for (const char* absent : {"\"Q21\"", "\"Y01\""})
    EXPECT_EQ(text.find(absent), std::string::npos) << absent;
  EXPECT_EQ(InitialParameters().fields.size(), 29u);  // A..Tr and a, b, c less Q21
}

TEST(ParameterFile, MissingPartsTakeTheInitialTextsAndUnknownKeysAreLeftOut) {
  // Q21, Y01 and amplitude name fields of the form: known keys, though a file does
  // not set them.
  const ParameterParse parsed = ParseParameters(R"({
      "format": "ostrel-parameters", "version": 1, "future": {"x": [1, 2]},
      "fields": {"B2": "3", "Q21": "7", "Y01": "9", "amplitude": "8", "zz": 1}})", Language());
  ASSERT_TRUE(parsed.parameters) << parsed.problem;
  ParameterSet expected = InitialParameters();
  expected.fields["B2"] = "3";
  EXPECT_EQ(*parsed.parameters, expected);
  // The "8" stood under "fields", where it has no effect; the amplitude is read from the top
  // level.
  EXPECT_EQ(expected.amplitude, "1.0");
  EXPECT_EQ(expected.mode, RegulatorMode::StateStabilization);
  EXPECT_EQ(expected.reference, ReferenceShape::Sine);
  // The keys come sorted, with those inside "fields" given by their path. "future" counts once,
  // without its inner "x". The number under "zz" is no error, since the rule that a value must be
  // text holds for known keys.
  EXPECT_EQ(parsed.unknownKeys, (std::vector<std::string>{"fields.zz", "future"}));
  // A file as the program writes it holds none.
  EXPECT_TRUE(ParseParameters(FormatParameters(Unusual()), Language()).unknownKeys.empty());
}

TEST(ParameterFile, AFileWithUnknownKeysOpensAndNamesThemOnce) {
  // Left open after the comma: each case adds its own keys and the closing brace.
  const std::string head = R"({"format": "ostrel-parameters", "version": 1, )";
  std::string many = head + R"("fields": {"A11": "1")";
  // Adds twelve keys, "ka" to "kl". The notice lists the first ten, up to "kj", and then gives the
  // total.
  for (char c = 'a'; c < 'a' + 12; ++c) many += std::string(", \"k") + c + "\": 0";
  many += "}}";
  // Forty letters of two bytes each. After the one-byte "x", a cut at 64 bytes would split a
  // letter, so the expected key keeps 1 + 62 = 63 bytes, that is "x" and 31 whole letters.
  std::string polish;
  for (int i = 0; i < 40; ++i) polish += "ż";
  struct Case {
    std::string text;
    std::string keys;  // as the notice lists them; empty for no notice
    bool several;
  };
  // The English checks after the loop pick cases 1 and 2 by position, so a new case must not be
  // put before them.
  const Case cases[] = {
      {head + R"("mode": "output"})", "", false},
      {head + R"("Mode": "output"})", "Mode", false},
      {head + R"("zzz": 1, "fields": {"Tk": "2", "tk": "3"}, "aaa": null})", "aaa, fields.tk, zzz",
       true},
      // Many keys, or a long one, cannot swell the message; control characters are shown.
      {many, "fields.ka, fields.kb, fields.kc, fields.kd, fields.ke, fields.kf, fields.kg, "
             "fields.kh, fields.ki, fields.kj, … (razem 12)",
       true},
      {head + "\"" + std::string(100, 'x') + "\": 1}", std::string(64, 'x') + "…", false},
      // Cut before a character, not within it.
      {head + "\"x" + polish + "\": 1}", "x" + polish.substr(0, 62) + "…", false},
      {head + "\"\\u001b[2J\": 1}", "\\u001B[2J", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The text is passed in, so "p.ostrel" serves as a name for the messages and no such file is
    // needed.
    const ParameterLoad load = ParseParameterFile("p.ostrel", c.text, Language());
    ASSERT_TRUE(load.parameters) << load.message;
    // Unknown keys do not refuse the file: the parameters are there, the message stays empty and
    // the notice alone speaks of them.
    EXPECT_EQ(load.message, "");
    const std::string frame = c.several ? "W pliku parametrów 'p.ostrel' pominięto nieznane klucze:\n"
                                        : "W pliku parametrów 'p.ostrel' pominięto nieznany klucz:\n";
    EXPECT_EQ(load.notice, c.keys.empty() ? "" : frame + c.keys);
  }

  const Language english = Language::English();
  EXPECT_EQ(ParseParameterFile("p.ostrel", cases[2].text, english).notice,
            "Unknown keys of the parameter file 'p.ostrel' were left out:\naaa, fields.tk, zzz");
  EXPECT_EQ(ParseParameterFile("p.ostrel", cases[1].text, english).notice,
            "An unknown key of the parameter file 'p.ostrel' was left out:\nMode");
  EXPECT_TRUE(ParseParameterFile("p.ostrel", many, english).notice.ends_with(", … (12 in all)"));
}

TEST(ParameterFile, EachMalformedTextNamesItsProblem) {
  struct Case {
    const char* text;
    const char* problem;
  };
  const Case cases[] = {
      // Nothing, or only white space (after a byte order mark, as some editors write).
      {"", "plik jest pusty"},
      {" \n\t\r\n  ", "plik jest pusty"},
      {"\xEF\xBB\xBF\n", "plik jest pusty"},
      {"\n \x0C", "błędny zapis JSON (wiersz 2, kolumna 2)"},
      {"{\n  \"format\": \"ostrel-parameters\",\n  \"version\": 1,,\n}", "błędny zapis JSON (wiersz 3, kolumna 16)"},
      {R"({"format": 2e2222, "version": 1})", "liczba poza zakresem liczb zmiennoprzecinkowych"},
      {"[1]", "to nie jest plik parametrów programu Ostrel"},
      {R"({"version": 1})", "to nie jest plik parametrów programu Ostrel"},
      {R"({"format": "ostrel-csv", "version": 1})", "to nie jest plik parametrów programu Ostrel"},
      {R"({"format": "ostrel-parameters"})", "brak numeru wersji formatu"},
      {R"({"format": "ostrel-parameters", "version": "1"})", "brak numeru wersji formatu"},
      {R"({"format": "ostrel-parameters", "version": 2})",
       "plik zapisała nowsza wersja programu (format w wersji 2, ta wersja czyta 1)"},
      {R"({"format": "ostrel-parameters", "version": 0})", "nieznana wersja formatu: 0"},
      {R"({"format": "ostrel-parameters", "version": 1, "mode": "fast"})",
       "nieznany tryb 'fast' (znane: state, output, tracking)"},
      {R"({"format": "ostrel-parameters", "version": 1, "mode": 2})", "wartość 'mode' nie jest tekstem"},
      {R"({"format": "ostrel-parameters", "version": 1, "reference": "cos"})",
       "nieznany kształt funkcji 'cos' (znane: linear, sine, exp)"},
      // A terminal's control sequence or a reordering mark is shown, not obeyed.
      {R"({"format": "ostrel-parameters", "version": 1, "mode": "\u001b[31mfast"})",
       "nieznany tryb '\\u001B[31mfast' (znane: state, output, tracking)"},
      {R"({"format": "ostrel-parameters", "version": 1, "reference": "\u202ecos"})",
       "nieznany kształt funkcji '\\u202Ecos' (znane: linear, sine, exp)"},
      {R"({"format": "ostrel-parameters", "version": 1, "amplitude": 1.0})",
       "wartość 'amplitude' nie jest tekstem"},
      {R"({"format": "ostrel-parameters", "version": 1, "fields": []})", "wartość 'fields' nie jest obiektem"},
      {R"({"format": "ostrel-parameters", "version": 1, "fields": {"R": "1", "Tk": 5}})",
       "wartość 'Tk' nie jest tekstem"},
      {R"({"format": "ostrel-parameters", "version": 1, "fields": {"a": null}})",
       "wartość 'a' nie jest tekstem"},
      {R"({"format": "ostrel-parameters", "version": 1, "description": "x"})",
       "wartość 'description' nie jest obiektem"},
      {R"({"format": "ostrel-parameters", "version": 1, "description": {"en": ["x"]}})",
       "wartość 'description.en' nie jest tekstem"},
  };
  for (const Case& c : cases) {
    const ParameterParse parsed = ParseParameters(c.text, Language());
    EXPECT_FALSE(parsed.parameters) << c.text;
    EXPECT_EQ(parsed.problem, c.problem) << c.text;
  }
}

// GoogleTest builds a new fixture object for each test, so the tests do not share a folder.
class ParameterFileOnDisk : public ::testing::Test {
 protected:
  std::string Write(const std::string& name, const std::string& text) {
    const fs::path path = dir.Path(name);
    // Binary mode keeps the bytes as given, which the exact size limit and the "\r\n" case rely
    // on. The stream is a temporary and closes at the end of this statement, so the file is
    // complete before its path is returned.
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
  }
  test::TempFolder dir{"ostrel-params"};
};

TEST_F(ParameterFileOnDisk, ReadsUpToOneMegabyteAndNamesTheFileOfEveryRefusal) {
  // A valid file padded with blanks to exactly the limit is read; one byte more is not.
  std::string text = FormatParameters(Unusual());
  // This pads only while the formatted set is shorter than the limit; a longer one would be cut
  // and no longer parse. Blanks after the closing brace are valid JSON.
  text.resize(ParameterFileMaxBytes, ' ');
  const ParameterLoad whole = ReadParameterFile(Write("limit.ostrel", text), Language());
  ASSERT_TRUE(whole.parameters) << whole.message;
  EXPECT_EQ(*whole.parameters, Unusual());

  struct Case {
    std::string path;
    const char* problem;
  };
  // The files are written while this array is built, before the loop reads them. The big one
  // differs from the file just accepted by a single blank, so its size alone can refuse it. The
  // CSV text fails at column 2 because its "t" could still begin "true", but the semicolon could
  // not follow. Case 2, the missing file, is used again below by its position.
  const Case cases[] = {
      {Write("big.ostrel", text + " "), "plik jest większy niż 1 MB"},
      {dir.Path().string(), "to nie jest zwykły plik"},
      {dir.Path("none.ostrel").string(), "nie można go odczytać (nie ma takiego pliku ani folderu)"},
      {Write("blank.ostrel", "\n\n"), "plik jest pusty"},
      {Write("csv.ostrel", "t;X1;X2\r\n"), "błędny zapis JSON (wiersz 1, kolumna 2)"},
  };
  for (const Case& c : cases) {
    const ParameterLoad load = ReadParameterFile(c.path, Language());
    EXPECT_FALSE(load.parameters) << c.path;
    EXPECT_EQ(load.message, "Nie można otworzyć pliku parametrów '" + c.path + "':\n" + c.problem);
  }
  // The system's reason in the language given.
  const ParameterLoad missing = ReadParameterFile(cases[2].path, Language::English());
  EXPECT_EQ(missing.message, "Cannot open the parameter file '" + cases[2].path +
                                 "':\nit cannot be read (no such file or folder)");
}

TEST_F(ParameterFileOnDisk, SavesWholeAndNamesTheFileWhenItCannot) {
  const std::string path = dir.Path("saved.ostrel").string();
  ASSERT_TRUE(WriteParameterFile(path, Unusual(), Language()));
  // Reading through the public reader checks that what was saved is a file the program itself
  // accepts.
  const ParameterLoad load = ReadParameterFile(path, Language());
  ASSERT_TRUE(load.parameters) << load.message;
  EXPECT_EQ(*load.parameters, Unusual());

  // The parent folder does not exist, and the writer is expected to fail rather than create it.
  const std::string bad = (dir.Path("no-such-folder") / "x.ostrel").string();
  const WriteResult failed = WriteParameterFile(bad, Unusual(), Language());
  EXPECT_FALSE(failed);
  // A search from position 0 that must match at 0 tests the beginning of the message. The system's
  // reason after the line break is left open.
  EXPECT_EQ(failed.error.rfind("Nie można zapisać pliku parametrów '" + bad + "':\n", 0), 0u)
      << failed.error;
}

}  // namespace
}  // namespace ostrel::io
