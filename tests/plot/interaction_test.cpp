// The context menu's check marks and commands, the pointer readout and the double click.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mainwindow/ostrel_dlg.hpp"
#include "platform/fake_backend.hpp"
#include "platform/ids.hpp"
#include "plot/wykres.hpp"
#include "recording_canvas.hpp"

namespace ostrel {
namespace {

using platform::FakePlotHost;
using platform::Rect;

bool operator==(const Wykres::MenuChecks& a, const Wykres::MenuChecks& b) {
  return a.line == b.line && a.points == b.points && a.axes == b.axes && a.grid == b.grid &&
         a.labels == b.labels;
}

TEST(PlotMenu, CheckMarksFollowTheCommands) {
  struct Case {
    const char* name;
    std::vector<int> commands;
    Wykres::MenuChecks checks;  // line, points, axes, grid, labels
  };
  const Case cases[] = {
      {"new plot", {}, {true, false, true, false, false}},
      {"Punktowy", {ids::CmdPoints}, {false, true, true, false, false}},
      {"Punktowy twice", {ids::CmdPoints, ids::CmdPoints}, {false, true, true, false, false}},
      {"back to Liniowy", {ids::CmdPoints, ids::CmdLine}, {true, false, true, false, false}},
      {"Osie", {ids::CmdAxes}, {true, false, false, false, false}},
      {"Siatka", {ids::CmdGrid}, {true, false, true, true, false}},
      {"Opisy", {ids::CmdLabels}, {true, false, true, false, true}},
      {"each switch twice",
       {ids::CmdAxes, ids::CmdGrid, ids::CmdLabels, ids::CmdAxes, ids::CmdGrid, ids::CmdLabels},
       {true, false, true, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakePlotHost host;
    Wykres plot;
    plot.Attach(&host);
    const int before = host.invalidations;
    for (int command : c.commands) plot.OnCommand(command);
    EXPECT_TRUE(plot.ContextMenuChecks() == c.checks);
    EXPECT_EQ(host.invalidations, before + static_cast<int>(c.commands.size()));
  }
}

TEST(PlotMenu, SwitchesChangeThePicture) {
  FakePlotHost host;
  Wykres plot;
  plot.Attach(&host);
  plot.NewCurve();
  plot.AddPoint(1, 0.5, false);
  plot.AddPoint(2, 1, false);
  auto draw = [&] {
    test::RecordingCanvas canvas;
    plot.Paint(canvas);
    return canvas;
  };
  EXPECT_TRUE(draw().LinesIn(test::kGrey).empty());
  plot.OnCommand(ids::CmdGrid);
  plot.OnCommand(ids::CmdLabels);
  plot.OnCommand(ids::CmdAxes);
  plot.OnCommand(ids::CmdPoints);
  const test::RecordingCanvas canvas = draw();
  EXPECT_FALSE(canvas.LinesIn(test::kGrey).empty());
  EXPECT_FALSE(canvas.Of(test::Op::Text).empty());
  EXPECT_EQ(canvas.LinesIn(test::kBlue).size(), canvas.Of(test::Op::Text).size() +
                                                     canvas.Of(test::Op::Box).size() - 1);
  EXPECT_TRUE(canvas.LinesIn(test::kGreen).empty());
  EXPECT_EQ(canvas.Of(test::Op::Pixel).size(), 2u);
}

TEST(PlotMenu, ClearActsOnItsOwnPlotOnly) {
  FakePlotHost hostA, hostB;
  Wykres a, b;
  a.Attach(&hostA);
  b.Attach(&hostB);
  for (Wykres* p : {&a, &b}) {
    p->NewCurve();
    p->AddPoint(1, -1, false);
  }
  a.OnCommand(ids::CmdClear);
  EXPECT_TRUE(a.Curve(0).empty());
  EXPECT_EQ(a.m_minY, 0.0);
  EXPECT_EQ(b.Curve(0).size(), 1u);
  EXPECT_EQ(b.m_minY, -1.0);
}

// The readout reaches the main window's status line through its single instance.
TEST(PlotReadout, PointerPositionGoesToTheStatusLine) {
  platform::FakeBackend backend;
  COstrelDlg window(backend);
  FakePlotHost host{Rect{0, 0, 200, 100}};
  Wykres plot;
  plot.Attach(&host);
  plot.NewCurve();
  plot.AddPoint(5, 1, false);
  plot.AddPoint(0, -2, false);
  test::RecordingCanvas canvas;
  plot.Paint(canvas);

  const struct {
    int px, py;
    const char* readout;
  } cases[] = {
      {100, 50, "(2.5000, -0.5510)"},
      {1, 32, "(0.0000, 0.0000)"},
      {199, 0, "(5.0000, 0.9796)"},
  };
  for (const auto& c : cases) {
    const int before = host.invalidations;
    plot.OnMouseMove(c.px, c.py);
    EXPECT_EQ(backend.GetText(ids::StatusLine).substr(0, std::string(c.readout).size() + 2),
              std::string(c.readout) + "\t\t");
    EXPECT_EQ(host.invalidations, before + 1);
  }
}

TEST(PlotReadout, WithoutMainWindowOnlyRepaints) {
  ASSERT_EQ(Singleton<COstrelDlg>::GetInstance(), nullptr);
  FakePlotHost host;
  Wykres plot;
  plot.Attach(&host);
  const int before = host.invalidations;
  plot.OnMouseMove(10, 10);
  EXPECT_EQ(host.invalidations, before + 1);
}

TEST(PlotDoubleClick, SavesWithSemicolons) {
  FakePlotHost host;
  Wykres plot;
  plot.Attach(&host);
  plot.OnLButtonDblClk();  // the user cancels
  ASSERT_EQ(host.saveDialogs.size(), 1u);
  EXPECT_EQ(host.saveDialogs[0].initialName, "Ostrel 2003");
  EXPECT_EQ(host.saveDialogs[0].filter,
            "Arkusz CSV (rozdzielany średnikami)|*.csv|Tekst|*.txt|Wszystkie pliki|*.*||");
}

}  // namespace
}  // namespace ostrel
