// Parameter files in the main window: opening fills the form as typing would,
// a file that cannot be used changes nothing, and a run in progress refuses it.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <typeinfo>

#include "form/dialog_template.hpp"
#include "form/form_fields.hpp"
#include "support/dlg_fixture.hpp"
#include "support/files.hpp"

namespace ostrel {
namespace {

namespace fs = std::filesystem;

// The fixture puts a temporary folder beside the headless window, so a test can write a parameter
// file, open it and compare two snapshots of the form.
class ParameterFileTest : public testing::DlgFixture {
 protected:
  // The stream is a temporary that closes at the end of its statement, so the text is on disk
  // before the path is returned. Binary mode keeps the bytes as given, which the size case below
  // relies on.
  std::string Write(const std::string& name, const std::string& text) {
    const fs::path path = dir / name;
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
  }

  // Everything of the form a file could change: texts, enables, visibility, lists.
  std::map<std::string, std::string> Form() {
    // The keys join a property and a control id, such as "text 12", so a failed comparison of two
    // snapshots names the control that differs.
    std::map<std::string, std::string> state;
    for (const form::ControlTemplate& c : form::MainFormControls()) {
      if (c.id < 0) continue;
      const std::string id = std::to_string(c.id);
      state["text " + id] = form.Text(c.id);
      state["enabled " + id] = form.Enabled(c.id) ? "1" : "0";
      state["visible " + id] = form.Visible(c.id) ? "1" : "0";
      // A control without a rectangle adds no key, so gaining or losing one also makes two
      // snapshots differ.
      if (const auto rect = backend.ChildRect(c.id))
        state["rect " + id] = std::to_string(rect->left) + "," + std::to_string(rect->right);
    }
    state["mode"] = std::to_string(form.Selection(ids::ModeList));
    state["function"] = std::to_string(form.Selection(ids::FunctionList));
    state["title"] = dlg.Plots().Plot(ids::PlotPhaseOrOutput).m_title;
    return state;
  }

  // This must stay above dir: members are initialised in the order they are declared, and dir
  // reads folder.Path().
  test::TempFolder folder{"ostrel-dlg-params"};
  const fs::path dir = folder.Path();
};

TEST_F(ParameterFileTest, OpeningFillsTheFormAsTypingAndChoosingWouldAndStartsNothing) {
  const std::string path = Write("tracking.ostrel", R"({
      "format": "ostrel-parameters", "version": 1, "mode": "output", "reference": "linear",
      "amplitude": "0,5",
      "fields": {"C11": "2", "C12": "0,5", "X01": "3", "X02": "4", "Q12": "0.7", "a": "1,5",
                 "Tk": "1"}})");
  form.Type(ids::A11, "9");  // not in the file: back to its initial text
  ASSERT_TRUE(dlg.Files().Open(path));

  EXPECT_EQ(form.Text(ids::A11), "0");
  EXPECT_EQ(form.Text(ids::C12), "0,5");
  EXPECT_EQ(form.Text(ids::Q21), "0.7");  // the mirror
  // With C12 read as 0.5 the sum would be 3*2 + 4*0.5 = 8. The 6 shows that the comma text is kept
  // in its field while its number counts as 0.
  EXPECT_EQ(form.Text(ids::Y01), "6");    // 3*2 + 4*0 ("0,5" reads as 0)
  EXPECT_EQ(form.Text(ids::Amplitude), "0,5");
  EXPECT_EQ(form.Text(ids::Tk), "1");
  // The output mode's layout and enables, with the linear function chosen.
  EXPECT_EQ(dlg.Mode(), RegulatorMode::OutputStabilization);
  EXPECT_EQ(form.Selection(ids::ModeList), 1);
  EXPECT_FALSE(form.Visible(ids::PlotX1));
  EXPECT_EQ(dlg.Plots().Plot(ids::PlotPhaseOrOutput).m_title, "y(t)");
  EXPECT_TRUE(form.Enabled(ids::C11));
  EXPECT_FALSE(form.Enabled(ids::Q22));
  EXPECT_FALSE(form.Enabled(ids::FunctionList));
  EXPECT_FALSE(form.Enabled(ids::ParamC));
  EXPECT_EQ(form.Selection(ids::FunctionList), 0);
  // The assertion ends the test on a null pointer, because typeid on a dereferenced null pointer
  // to a polymorphic type throws. The next line then compares exact types, so a class derived from
  // Z_atb would not pass.
  ASSERT_NE(dlg.Reference(), nullptr);
  EXPECT_EQ(typeid(*dlg.Reference()), typeid(Z_atb));
  EXPECT_FALSE(dlg.Scheduler().IsRunning());
  EXPECT_FALSE(backend.IsTimerRunning(ids::RunTimer));
  EXPECT_TRUE(backend.messages.empty());

  // Saved and opened again, the form is the same.
  const std::map<std::string, std::string> opened = Form();
  const std::string saved = (dir / "saved.ostrel").string();
  ASSERT_TRUE(dlg.Files().Save(saved));
  // Two fields and the mode are moved away from the saved state, so an Open that did nothing could
  // not pass the comparison below.
  Type({{ids::B2, "1"}, {ids::Q12, "0"}});
  form.Choose(ids::ModeList, 0);
  ASSERT_TRUE(dlg.Files().Open(saved));
  EXPECT_EQ(Form(), opened);
}

// A file whose X0 is the form's already changes no X0 text, and so tells of none:
// the Y0 readout and the marks follow the file all the same.
TEST_F(ParameterFileTest, TheReadoutAndTheMarksFollowAFileThatKeepsX0) {
  // The two files differ in C11 and R alone. With X0 = (1, 0) and C12 = 1 the readout is C11*1 +
  // 1*0, that is C11 itself: 10 from the first file, 1 from the second.
  const auto file = [&](const char* name, const char* c11, const char* r) {
    return Write(name, std::string(R"({"format": "ostrel-parameters", "version": 1, "mode": "output",
        "fields": {"C11": ")") + c11 + R"(", "C12": "1", "X01": "1", "X02": "0", "R": ")" + r + R"("}})");
  };
  ASSERT_TRUE(dlg.Files().Open(file("first.ostrel", "10", "0,5")));
  EXPECT_EQ(form.Text(ids::Y01), "10");
  // The mark comes from the decimal comma in "0,5" and goes with the point in "0.5", though the
  // file changes no X0 text.
  EXPECT_TRUE(form.Marked(ids::R));
  ASSERT_TRUE(dlg.Files().Open(file("second.ostrel", "1", "0.5")));
  EXPECT_EQ(form.Text(ids::Y01), "1");
  EXPECT_FALSE(form.Marked(ids::R));
}

TEST_F(ParameterFileTest, AFileThatCannotBeUsedShowsItsMessageAndChangesNothing) {
  // The form is moved off its initial state first, so a failed Open that reset the form would show
  // up as well as one that filled it.
  form.Choose(ids::ModeList, 2);
  Type({{ids::A11, "1,5"}, {ids::Q11, "3"}});
  const std::map<std::string, std::string> before = Form();
  // In order: text cut off in the middle, version 3, a fault in the last field, an unaccepted
  // reference, a file one byte over the limit, and a path where nothing was written. In the late
  // fault the mode and A11 are good and Tr is a number instead of a string, so it catches an Open
  // that applies values while it is still reading.
  const std::string files[] = {
      Write("broken.ostrel", R"({"format": "ostrel-parameters", "version": 1, "fields": {"A11": "2",)"),
      Write("newer.ostrel", R"({"format": "ostrel-parameters", "version": 3, "mode": "output"})"),
      Write("late-fault.ostrel", R"({"format": "ostrel-parameters", "version": 1, "mode": "output",
                                     "fields": {"A11": "2", "Tr": 1}})"),
      Write("shape.ostrel", R"({"format": "ostrel-parameters", "version": 1, "reference": "step"})"),
      Write("big.ostrel", std::string(io::ParameterFileMaxBytes + 1, ' ')),
      (dir / "missing.ostrel").string(),
  };
  for (const std::string& path : files) {
    SCOPED_TRACE(path);
    // The list is emptied for each file, so the count of one below speaks of this file alone.
    backend.messages.clear();
    const FileOutcome outcome = dlg.Files().Open(path);
    EXPECT_FALSE(outcome);
    ASSERT_EQ(backend.messages.size(), 1u);
    EXPECT_EQ(backend.messages[0].text, outcome.message);
    // The reader called on its own must give the same text, so the window passes on the reader's
    // message and does not word its own.
    EXPECT_EQ(backend.messages[0].text, io::ReadParameterFile(path, Language()).message);
    EXPECT_EQ(backend.messages[0].caption, "Ostrel");
    EXPECT_EQ(Form(), before);
  }
}

TEST_F(ParameterFileTest, ARunGoingOrPausedRefusesToOpenAFile) {
  const std::string path = Write("other.ostrel", R"({"format": "ostrel-parameters", "version": 1,
                                                     "fields": {"A11": "7"}})");
  ASSERT_TRUE(window.StartRun());
  // Both passes use the same run: the first finds it going, the second pauses it. The order
  // matters, since another Pause click would resume it.
  for (bool paused : {false, true}) {
    SCOPED_TRACE(paused ? "paused" : "running");
    if (paused) form.Click(ids::Pause);
    backend.messages.clear();
    // The snapshot is taken after the Pause click, so whatever differs later comes from Open.
    const std::map<std::string, std::string> before = Form();
    EXPECT_FALSE(dlg.Files().Open(path));
    ASSERT_EQ(backend.messages.size(), 1u);
    EXPECT_EQ(backend.messages[0].text,
              "Symulacja trwa. Zatrzymaj ją (Stop), zanim otworzysz plik parametrów.");
    EXPECT_EQ(Form(), before);
  }
  form.Click(ids::Stop);
  // The very same file opens after Stop, which shows that the run was the ground for the refusal
  // and not the file.
  EXPECT_TRUE(dlg.Files().Open(path));
  EXPECT_EQ(form.Text(ids::A11), "7");
}

}  // namespace
}  // namespace ostrel
