// The form: initial texts, the automatic behaviours, the marks of fields that do
// not read as typed, the function list, mode switching, the "X" control and the
// about command.

#include <algorithm>
#include <typeinfo>

#include "form/form_fields.hpp"
#include "mainwindow/problem_reader.hpp"
#include "text/number.hpp"
#include "support/dlg_fixture.hpp"

namespace ostrel {
namespace {

using testing::DlgFixture;
using FormTest = DlgFixture;

TEST_F(FormTest, OpensWithTheInitialValues) {
  // Every field holds its initial text, but the Y0 readout, which C and X0 make.
  for (const form::FormField& field : form::FormFields()) {
    if (!field.typed) continue;
    EXPECT_EQ(form.Text(field.id), field.initialText) << field.name;
    EXPECT_FALSE(form.Marked(field.id)) << field.name;
  }
  EXPECT_EQ(form.Text(ids::Y01), "-2");
  EXPECT_EQ(form.Text(ids::Q21), form.Text(ids::Q12));
  EXPECT_EQ(form.Items(ids::ModeList),
            (std::vector<std::string>{"Stabilizacja stanu", "Stabilizacja wyjścia", "Nadążanie"}));
  EXPECT_EQ(form.Selection(ids::ModeList), 0);
  EXPECT_EQ(form.Items(ids::FunctionList),
            (std::vector<std::string>{"z(t)=a t+b", "z(t)=a sin(bt)+c", "z(t)=a(1-exp(-bt))+c"}));
  EXPECT_EQ(form.Selection(ids::FunctionList), 1);
  EXPECT_EQ(form.SpinLow(ids::AmplitudeSpin), -1000);
  EXPECT_EQ(form.SpinHigh(ids::AmplitudeSpin), 1000);
  EXPECT_EQ(form.SpinPosition(ids::AmplitudeSpin), 10);
  EXPECT_EQ(Status(), "Nacisnij Start");
  EXPECT_EQ(backend.focus, ids::A11);

  EXPECT_EQ(dlg.Plots().Plot(ids::PlotPhaseOrOutput).m_title, "x2(x1)");
  EXPECT_EQ(dlg.Plots().Plot(ids::PlotU).m_title, "u(t)");
  EXPECT_EQ(dlg.Plots().Plot(ids::PlotX1).m_title, "x1(t)");
  EXPECT_EQ(dlg.Plots().Plot(ids::PlotX2).m_title, "x2(t)");

  // The start-up reference function is a*sin(b*t)+c with 5, 2, 0.
  ASSERT_NE(dlg.Reference(), nullptr);
  EXPECT_EQ(typeid(*dlg.Reference()), typeid(Z_asinbtc));
  EXPECT_DOUBLE_EQ(dlg.Reference()->Evaluate(0.7853981633974483), 5);
}

TEST_F(FormTest, Q12AndQ21MirrorEachOtherWithoutEcho) {
  std::vector<int> texts;
  const int key = form.Observe([&](int id, form::Change change) {
    if (change == form::Change::Text) texts.push_back(id);
  });
  form.Type(ids::Q12, "3");
  form.Forget(key);
  EXPECT_EQ(form.Text(ids::Q21), "3");
  // One copy, no echo back.
  EXPECT_EQ(texts, (std::vector<int>{ids::Q12, ids::Q21}));
  form.Type(ids::Q21, "0.25");
  EXPECT_EQ(form.Text(ids::Q12), "0.25");
  form.Type(ids::F12, "7");
  EXPECT_EQ(form.Text(ids::F21), "0");
}

// Texts to type and the text Y01 must then show, which is c11 * x01 + c12 * x02 as the form
// formats it.
struct Y0Case {
  const char* c11;
  const char* c12;
  const char* x01;
  const char* x02;
  const char* y0;
};

class Y0Test : public DlgFixture, public ::testing::WithParamInterface<Y0Case> {};

TEST_P(Y0Test, FollowsX0) {
  // C takes effect at the next change of X0, so it is typed first.
  Type({{ids::C11, GetParam().c11}, {ids::C12, GetParam().c12}, {ids::X02, GetParam().x02},
        {ids::X01, GetParam().x01}});
  EXPECT_EQ(form.Text(ids::Y01), GetParam().y0);
}

// Worked through: 10 * 0.5 + 1 * -2 = 3; 0.1234567 is cut to six significant digits; "abc" reads
// as 0 and leaves 1 * -2 = -2; a small value comes out with a three-digit exponent.
INSTANTIATE_TEST_SUITE_P(Cases, Y0Test,
                         ::testing::Values(Y0Case{"10", "1", "0.5", "-2", "3"},
                                           Y0Case{"1", "0", "0.1234567", "-2", "0.123457"},
                                           Y0Case{"10", "1", "abc", "-2", "-2"},
                                           Y0Case{"1", "0", "0.00001", "0", "1e-005"}));

// A field is marked when its trimmed text is empty or the number reader stops
// before its end; the note says what the form reads it as.
struct MisreadCase {
  int id;
  const char* text;
  const char* note;  // nullptr: not marked
};

class MisreadTest : public DlgFixture, public ::testing::WithParamInterface<MisreadCase> {};

TEST_P(MisreadTest, MarksWhatDoesNotReadAsTyped) {
  const MisreadCase& c = GetParam();
  const std::optional<std::string> note = MisreadNote(c.id, c.text, Language());
  EXPECT_EQ(note.value_or("(none)"), c.note ? c.note : "(none)");
  // The window marks the field as typed, and takes the mark off a good text.
  form.Type(c.id, c.text);
  EXPECT_EQ(form.Note(c.id), c.note ? c.note : "");
  form.Type(c.id, "2");
  EXPECT_EQ(form.Note(c.id), "");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MisreadTest,
    ::testing::Values(MisreadCase{ids::R, "", "Odczytano jako 0"},
                      MisreadCase{ids::R, "   ", "Odczytano jako 0"},
                      MisreadCase{ids::R, " 1.5", nullptr},
                      MisreadCase{ids::R, "1.5 ", nullptr},
                      MisreadCase{ids::R, ".5", nullptr},
                      MisreadCase{ids::R, "1.", nullptr},
                      MisreadCase{ids::R, "+1", nullptr},
                      MisreadCase{ids::R, "1E+05", nullptr},
                      MisreadCase{ids::R, "1e999", nullptr},  // read whole, then refused by Start
                      MisreadCase{ids::R, "inf", "Odczytano jako 0"},
                      MisreadCase{ids::R, "0x10", "Odczytano jako 0"},
                      MisreadCase{ids::R, "1,5", "Odczytano jako 1; ułamki pisz z kropką: 1.5"},
                      MisreadCase{ids::X01, " -0,25 ", "Odczytano jako -0; ułamki pisz z kropką: -0.25"},
                      MisreadCase{ids::R, "2e", "Odczytano jako 2"},
                      MisreadCase{ids::R, "0.5x", "Odczytano jako 0.5"},
                      MisreadCase{ids::R, "-", "Odczytano jako 0"},
                      // A time that is not positive is read as 1.
                      MisreadCase{ids::Tk, "", "Odczytano jako 1"},
                      MisreadCase{ids::Tr, "0,5", "Odczytano jako 1; ułamki pisz z kropką: 0.5"},
                      MisreadCase{ids::Tk, "0", nullptr},
                      MisreadCase{ids::Amplitude, "1,0", "Odczytano jako 1; ułamki pisz z kropką: 1.0"}));

TEST_F(FormTest, AMarkChangesNoNumberAStartReads) {
  RegulatorProblem problem;
  problem.mode = dlg.Mode();
  Type({{ids::R, "0,5"}});
  EXPECT_NE(form.Note(ids::R), "");
  // "0,5" reads as 0.
  EXPECT_EQ(ReadProblem(form, false, problem, Language()).value_or(""), "R powinno być dodatnie");
  Type({{ids::R, "1,5"}, {ids::Tk, ""}, {ids::Tr, "0,5"}});
  ASSERT_EQ(ReadProblem(form, false, problem, Language()), std::nullopt);
  EXPECT_EQ(problem.R, 1.0);
  EXPECT_EQ(problem.Tk, 1.0);
  EXPECT_EQ(problem.Tr, 1.0);
  // A field the program fills itself is never marked.
  EXPECT_EQ(form.Note(ids::Y01), "");
}

// A screen reader hears the end of a run with its J(u) and a refused Start, and
// nothing on the way.
TEST_F(FormTest, TheEndOfARunAndARefusalAreAnnounced) {
  Type({{ids::R, "0"}});
  dlg.OnClicked(ids::Start);
  EXPECT_EQ(backend.announcements, std::vector<std::string>{"R powinno być dodatnie"});
  Type({{ids::R, "0.5"}, {ids::Tk, "0.5"}, {ids::Tr, "0.5"}});
  dlg.OnClicked(ids::Start);
  ASSERT_GT(RunToEnd(), 0);
  ASSERT_EQ(backend.announcements.size(), 2u);
  EXPECT_EQ(backend.announcements[1], "Przebieg zakończony: J(u)=" + FormatG(State().performanceIndex));
  // Stopped: no end to announce.
  dlg.OnClicked(ids::Start);
  dlg.OnClicked(ids::Stop);
  EXPECT_EQ(backend.announcements.size(), 2u);
}

TEST_F(FormTest, ChangingCAloneLeavesY0) {
  form.Type(ids::C11, "3");
  EXPECT_EQ(form.Text(ids::Y01), "-2");
}

TEST_F(FormTest, FunctionListReplacesTheReferenceAndEnablesC) {
  form.Choose(ids::ModeList, 2);
  Type({{ids::ParamA, "2"}, {ids::ParamB, "1"}, {ids::ParamC, "9"}});
  // Typing alone changes nothing until the next choice or Start.
  EXPECT_EQ(dlg.Reference()->a, 5);
  form.Choose(ids::FunctionList, 0);
  EXPECT_EQ(typeid(*dlg.Reference()), typeid(Z_atb));
  EXPECT_DOUBLE_EQ(dlg.Reference()->Evaluate(3), 7);
  EXPECT_FALSE(form.Enabled(ids::ParamC));
  form.Choose(ids::FunctionList, 2);
  EXPECT_EQ(typeid(*dlg.Reference()), typeid(Z_aexpbtc));
  EXPECT_TRUE(form.Enabled(ids::ParamC));
}

TEST_F(FormTest, ClearAllEmptiesEveryPlotAlsoDuringARun) {
  window.StartRun();
  backend.FireTimer(ids::RunTimer);
  form.Click(ids::ClearAll);
  for (int id : {ids::PlotPhaseOrOutput, ids::PlotU, ids::PlotX1, ids::PlotX2}) {
    EXPECT_EQ(dlg.Plots().Plot(id).Curves().CurrentCurve(), 0);
    EXPECT_EQ(Points(id), 0u);
  }
  backend.FireTimer(ids::RunTimer);
  EXPECT_GT(Points(ids::PlotU), 0u);
}

// 16 | 0x3 is 19, and without its low four bits it is 16 again, so the first two commands each
// open the box. The third does not, which leaves the count at two.
TEST_F(FormTest, AboutCommandIgnoresTheLowFourBits) {
  dlg.OnSysCommand(16);
  dlg.OnSysCommand(16 | 0x3);
  dlg.OnSysCommand(0xF060);  // close: the platform's business
  EXPECT_EQ(backend.aboutBoxes, 2);
}

class ModeTest : public DlgFixture {
 protected:
  ui::Rect Rect(int id) const { return *backend.ChildRect(id); }
  bool Enabled(int id) const { return form.Enabled(id); }
  bool AllEnabled(std::initializer_list<int> list, bool expected) const {
    return std::all_of(list.begin(), list.end(), [&](int id) { return Enabled(id) == expected; });
  }
};

TEST_F(ModeTest, OpensInTheGridLayoutForTheState) {
  EXPECT_TRUE(form.Visible(ids::PlotX1));
  EXPECT_TRUE(AllEnabled({ids::Q12, ids::Q21, ids::Q22, ids::F12, ids::F21, ids::F22}, true));
  EXPECT_TRUE(AllEnabled({ids::C11, ids::C12, ids::FunctionList, ids::ParamA, ids::ParamB, ids::ParamC}, false));
}

TEST_F(ModeTest, OutputAndTrackingWidenTheRightColumnAndBack) {
  const ui::Rect phase = Rect(ids::PlotPhaseOrOutput), u = Rect(ids::PlotU);
  const int w = dlg.Plots().Plot(ids::PlotPhaseOrOutput).Host()->ClientRect().Width();

  form.Choose(ids::ModeList, 1);
  EXPECT_FALSE(form.Visible(ids::PlotX1));
  EXPECT_FALSE(form.Visible(ids::PlotX2));
  EXPECT_EQ(Rect(ids::PlotPhaseOrOutput).left, phase.left - w);
  EXPECT_EQ(Rect(ids::PlotU).left, u.left - w);
  EXPECT_EQ(Rect(ids::PlotU).right, u.right);
  EXPECT_EQ(dlg.Plots().Plot(ids::PlotPhaseOrOutput).m_title, "y(t)");
  EXPECT_TRUE(AllEnabled({ids::Q12, ids::Q21, ids::Q22, ids::F12, ids::F21, ids::F22}, false));
  EXPECT_TRUE(AllEnabled({ids::Q11, ids::F11, ids::R, ids::C11, ids::C12}, true));
  EXPECT_TRUE(AllEnabled({ids::FunctionList, ids::ParamA, ids::ParamB, ids::ParamC}, false));

  form.Choose(ids::ModeList, 2);  // the layout stays
  EXPECT_EQ(Rect(ids::PlotPhaseOrOutput).left, phase.left - w);
  EXPECT_TRUE(AllEnabled({ids::FunctionList, ids::ParamA, ids::ParamB, ids::ParamC}, true));

  // Back: the left edges move right by half the widened width.
  const int wide = dlg.Plots().Plot(ids::PlotPhaseOrOutput).Host()->ClientRect().Width();
  form.Choose(ids::ModeList, 0);
  EXPECT_TRUE(form.Visible(ids::PlotX1));
  EXPECT_EQ(Rect(ids::PlotPhaseOrOutput).left, phase.left - w + wide / 2);
  EXPECT_EQ(Rect(ids::PlotU).left, u.left - w + wide / 2);
  EXPECT_EQ(dlg.Plots().Plot(ids::PlotPhaseOrOutput).m_title, "x2(x1)");
  EXPECT_TRUE(AllEnabled({ids::C11, ids::C12, ids::FunctionList, ids::ParamC}, false));
}

// The top right plot changes meaning between x2(x1) and y(t): its curves and
// bounds go; between the output and tracking modes it keeps them.
TEST_F(ModeTest, TheTopRightPlotStartsAfreshWhenItsMeaningChanges) {
  const Wykres& top = dlg.Plots().Plot(ids::PlotPhaseOrOutput);
  ASSERT_TRUE(window.StartRun());
  ASSERT_GT(RunToEnd(), 0);
  ASSERT_GT(Points(ids::PlotPhaseOrOutput), 0u);
  const std::size_t u = Points(ids::PlotU);

  form.Choose(ids::ModeList, 1);
  EXPECT_EQ(Points(ids::PlotPhaseOrOutput), 0u);
  EXPECT_EQ(top.Curves().m_minX, 0.0);
  EXPECT_TRUE(top.Curves().HorizontalIsTime());
  EXPECT_EQ(Points(ids::PlotU), u);  // the others keep theirs

  ASSERT_TRUE(window.StartRun());
  ASSERT_GT(RunToEnd(), 0);
  const std::size_t y = Points(ids::PlotPhaseOrOutput);
  ASSERT_GT(y, 0u);
  form.Choose(ids::ModeList, 2);
  EXPECT_EQ(Points(ids::PlotPhaseOrOutput), y);
  form.Choose(ids::ModeList, 0);
  EXPECT_EQ(Points(ids::PlotPhaseOrOutput), 0u);
  EXPECT_FALSE(top.Curves().HorizontalIsTime());
}

TEST_F(ModeTest, TrackingWithTheLinearShapeKeepsCDisabled) {
  form.Choose(ids::ModeList, 2);
  form.Choose(ids::FunctionList, 0);
  form.Choose(ids::ModeList, 1);
  form.Choose(ids::ModeList, 2);
  EXPECT_FALSE(Enabled(ids::ParamC));
  EXPECT_TRUE(Enabled(ids::ParamB));
}

TEST_F(ModeTest, ChoosingTheCurrentModeMovesNothing) {
  form.Choose(ids::ModeList, 1);
  const ui::Rect phase = Rect(ids::PlotPhaseOrOutput);
  form.Choose(ids::ModeList, 1);
  EXPECT_EQ(Rect(ids::PlotPhaseOrOutput), phase);
}

}  // namespace
}  // namespace ostrel
