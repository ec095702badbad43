// The context menu's check marks and commands, the pointer readout and the double click.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "form/ids.hpp"
#include "headless/headless_window.hpp"
#include "mainwindow/ostrel_dlg.hpp"
#include "plot/plot_menu.hpp"
#include "plot/wykres.hpp"
#include "recording_canvas.hpp"

namespace ostrel {
namespace {

using headless::HeadlessPlotHost;
using ui::Rect;

// The check marks of the six checkable items, in menu order.
struct MenuChecks {
  // The order matters, because the expected rows further down fill these members by position.
  bool line, points, axes, grid, labels, legend;
  friend bool operator==(const MenuChecks&, const MenuChecks&) = default;
};

// Reads the marks from a freshly built context menu, so the result is the plot's state at the
// moment of the call. A switch whose item is absent from the menu reads as false.
MenuChecks ChecksOf(const Wykres& plot) {
  MenuChecks checks{};
  for (const ui::MenuItem& item : plot.ContextMenu()) {
    switch (item.command) {
      case plotcmd::Line: checks.line = item.checked; break;
      case plotcmd::Points: checks.points = item.checked; break;
      case plotcmd::Axes: checks.axes = item.checked; break;
      case plotcmd::Grid: checks.grid = item.checked; break;
      case plotcmd::Labels: checks.labels = item.checked; break;
      case plotcmd::Legend: checks.legend = item.checked; break;
      // Separators and plain commands land here and must carry no mark. The expectation is
      // non-fatal, so the remaining items are still read.
      default: EXPECT_FALSE(item.checked) << item.text;
    }
  }
  return checks;
}

TEST(PlotMenu, ItemsInOrderWithSeparators) {
  Wykres plot;
  std::vector<std::string> shown;
  // One string per entry, so that a single comparison covers order, texts, separators and
  // checkability: "-" for a separator, a trailing "*" for an item that can be checked. "Osie*" is
  // thus the checkable item Osie.
  for (const ui::MenuItem& item : plot.ContextMenu())
    shown.push_back(item.IsSeparator() ? "-" : std::string(item.text) + (item.checkable ? "*" : ""));
  const std::vector<std::string> expected{
      "Liniowy*", "Punktowy*", "-", "Osie*", "Siatka*", "Opisy*", "Legenda*", "-", "Wyczyść", "-",
      "Zapisz", "Zapisz CSV", "-", "Powiększ", "Dopasuj", "Pomniejsz", "-",
      "Kopiuj obraz", "Zapisz obraz…"};
  EXPECT_EQ(shown, expected);
}

TEST(PlotMenu, PictureCommandsGoToThePictureHandler) {
  Wykres plot;
  plot.OnCommand(plotcmd::CopyPicture);  // without a window: nothing to do
  std::vector<int> requests;
  plot.SetPictureHandler([&](int command) { requests.push_back(command); });
  plot.OnCommand(plotcmd::CopyPicture);
  plot.OnCommand(plotcmd::SavePicture);
  // The plot handles Grid itself, so it must not show up among the handler's requests.
  plot.OnCommand(plotcmd::Grid);
  EXPECT_EQ(requests, (std::vector<int>{plotcmd::CopyPicture, plotcmd::SavePicture}));
}

TEST(PlotMenu, CheckMarksFollowTheCommands) {
  struct Case {
    const char* name;
    std::vector<int> commands;
    MenuChecks checks;  // line, points, axes, grid, labels, legend
  };
  // Line and Points exclude each other: choosing one clears the other, and choosing Points again
  // leaves it on. The other four are independent switches that flip each time, so two presses
  // restore the mark.
  const Case cases[] = {
      {"new plot", {}, {true, false, true, false, true, true}},
      {"Punktowy", {plotcmd::Points}, {false, true, true, false, true, true}},
      {"Punktowy twice", {plotcmd::Points, plotcmd::Points}, {false, true, true, false, true, true}},
      {"back to Liniowy", {plotcmd::Points, plotcmd::Line}, {true, false, true, false, true, true}},
      {"Osie", {plotcmd::Axes}, {true, false, false, false, true, true}},
      {"Siatka", {plotcmd::Grid}, {true, false, true, true, true, true}},
      {"Opisy", {plotcmd::Labels}, {true, false, true, false, false, true}},
      {"Legenda", {plotcmd::Legend}, {true, false, true, false, true, false}},
      {"each switch twice",
       {plotcmd::Axes, plotcmd::Grid, plotcmd::Labels, plotcmd::Legend, plotcmd::Axes, plotcmd::Grid,
        plotcmd::Labels, plotcmd::Legend},
       {true, false, true, false, true, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Declared before the plot so that it is destroyed after it, as the plot is given a pointer to
    // this host.
    HeadlessPlotHost host;
    Wykres plot;
    plot.Attach(&host);
    // Counted from here, so a repaint requested while attaching does not matter.
    const int before = host.invalidations;
    for (int command : c.commands) plot.OnCommand(command);
    EXPECT_TRUE(ChecksOf(plot) == c.checks);
    // One repaint request per command, even when the command changes no mark: "Punktowy twice"
    // expects two.
    EXPECT_EQ(host.invalidations, before + static_cast<int>(c.commands.size()));
  }
}

TEST(PlotMenu, SwitchesChangeThePicture) {
  HeadlessPlotHost host;
  Wykres plot;
  plot.Attach(&host);
  plot.NewCurve();
  plot.AddPoint(1, 0.5, false);
  plot.AddPoint(2, 1, false);
  // Each call paints on a canvas of its own, so the operations recorded before and after the
  // commands never mix.
  auto draw = [&] {
    test::RecordingCanvas canvas;
    plot.Paint(canvas);
    return canvas;
  };
  const test::RecordingCanvas before = draw();
  EXPECT_TRUE(before.LinesIn(test::kGrey).empty());
  EXPECT_FALSE(before.Of(test::Op::Text).empty());  // the numbers are on by default
  plot.OnCommand(plotcmd::Grid);
  plot.OnCommand(plotcmd::Labels);
  plot.OnCommand(plotcmd::Axes);
  // Points takes the place of the joined line, which is why the green lines are gone below and
  // each of the two data points leaves one pixel.
  plot.OnCommand(plotcmd::Points);
  const test::RecordingCanvas canvas = draw();
  EXPECT_FALSE(canvas.LinesIn(test::kGrey).empty());
  EXPECT_TRUE(canvas.Of(test::Op::Text).empty());
  EXPECT_TRUE(canvas.LinesIn(test::kBlue).empty());
  EXPECT_TRUE(canvas.LinesIn(test::kGreen).empty());
  EXPECT_EQ(canvas.Of(test::Op::Pixel).size(), 2u);
}

TEST(PlotMenu, ClearActsOnItsOwnPlotOnly) {
  HeadlessPlotHost hostA, hostB;
  Wykres a, b;
  a.Attach(&hostA);
  b.Attach(&hostB);
  // Both plots get the same data, so a difference after the command can come from the command
  // alone.
  for (Wykres* p : {&a, &b}) {
    p->NewCurve();
    p->AddPoint(1, -1, false);
  }
  a.OnCommand(plotcmd::Clear);
  // Clear empties the curve but keeps it in the list, so index 0 is still valid.
  EXPECT_TRUE(a.Curves().Curve(0).empty());
  EXPECT_EQ(a.Curves().m_minY, 0.0);
  EXPECT_EQ(b.Curves().Curve(0).size(), 1u);
  EXPECT_EQ(b.Curves().m_minY, -1.0);
}

// Clear starts the vertical bounds again, and the horizontal ones of a plot whose
// horizontal axis is not time; Dopasuj fits those axes to what the plot holds.
TEST(PlotMenu, ClearAndFitActOnTheBoundsThatAreNotTime) {
  for (const bool time : {true, false}) {
    SCOPED_TRACE(time ? "time" : "state");
    HeadlessPlotHost host;
    Wykres plot;
    plot.Attach(&host);
    plot.Curves().SetHorizontalIsTime(time);
    plot.NewCurve();
    plot.AddPoint(-40000, 30, false);  // a kick
    plot.AddPoint(2, 1, false);
    plot.OnCommand(plotcmd::Clear);
    // Of the bounds widened by the kick, time keeps its -40000 while a state axis goes back to 0.
    // The upper vertical bound drops from 30 to 0 in both cases.
    EXPECT_EQ(plot.Curves().m_minX, time ? -40000.0 : 0.0);
    EXPECT_EQ(plot.Curves().m_maxY, 0.0);

    // A reference that a new curve dropped leaves its bounds until Dopasuj.
    plot.AddReferencePoint(-7, 40, false);
    plot.NewCurve();
    plot.AddPoint(3, -1, false);
    // The 40 comes from the dropped reference; the one point now held has y = -1.
    EXPECT_EQ(plot.Curves().m_maxY, 40.0);
    plot.OnCommand(plotcmd::Fit);
    EXPECT_EQ(plot.Curves().m_minX, time ? -40000.0 : 0.0);  // 0 stays inside
    // Reached two ways: on a time axis the new point pushes the earlier 2 up to 3, on a state axis
    // Fit takes 3 from the held point.
    EXPECT_EQ(plot.Curves().m_maxX, 3.0);
    EXPECT_EQ(plot.Curves().m_minY, -1.0);
    // The held point lies at -1, yet the upper bound falls from 40 to 0 and no lower, since 0 is
    // kept inside vertically too.
    EXPECT_EQ(plot.Curves().m_maxY, 0.0);

    // Nothing held: the last bounds stay.
    plot.OnCommand(plotcmd::Clear);
    plot.AddPoint(5, 5, false);
    plot.OnCommand(plotcmd::Clear);
    plot.OnCommand(plotcmd::Fit);
    EXPECT_EQ(plot.Curves().m_maxY, 0.0);
    // A cleared state axis restarts with an upper bound of 0.001, not 0, while a time axis keeps
    // the 5 of the point just cleared.
    EXPECT_EQ(plot.Curves().m_maxX, time ? 5.0 : 0.001);
  }
}

// The readout goes to the plot's readout handler; the main window's plots show it
// on the status line.
TEST(PlotReadout, PointerPositionGoesToTheStatusLine) {
  headless::HeadlessWindow window;
  headless::HeadlessBackend& backend = window.backend;
  form::FormModel& form = window.form;
  Wykres& plot = window.dlg.Plots().Plot(ids::PlotU);
  headless::HeadlessPlotHost& host = backend.PlotHostOf(ids::PlotU);
  host.client = Rect{0, 0, 200, 100};
  plot.NewCurve();
  plot.AddPoint(5, 1, false);
  plot.AddPoint(0, -2, false);
  test::RecordingCanvas canvas;
  // The pointer is mapped through the layout of a drawing, so the plot is painted at the new
  // client size before any mouse move.
  plot.Paint(canvas);

  // The values span 0 to 5 across and -2 to 1 upwards. Column 100 gives (100 - 1) * 5 / 198 = 2.5.
  // Zero lies on row 32 and 98 pixels cover the 3 units, so row 50 gives -18 * 3 / 98 = -0.5510
  // and row 0 gives 32 * 3 / 98 = 0.9796.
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
    // Compares just the readout and the two tabs that end its field; the two extra characters are
    // those tabs. What follows on the line is not checked here.
    EXPECT_EQ(form.Text(ids::StatusLine).substr(0, std::string(c.readout).size() + 2),
              std::string(c.readout) + "\t\t");
    EXPECT_EQ(host.invalidations, before + 1);
  }
}

TEST(PlotReadout, LeavingThePlotTakesTheReadoutOffTheStatusLine) {
  headless::HeadlessWindow window;
  form::FormModel& form = window.form;
  Wykres& plot = window.dlg.Plots().Plot(ids::PlotU);
  const std::string initial = form.Text(ids::StatusLine);
  plot.OnMouseLeave();  // no readout shown: the status line stays
  EXPECT_EQ(form.Text(ids::StatusLine), initial);
  plot.OnMouseMove(10, 10);
  EXPECT_EQ(form.Text(ids::StatusLine).front(), '(');
  plot.OnMouseLeave();
  // The readout's field becomes empty but its two tabs stay, so the time and J(u) keep their
  // places.
  EXPECT_EQ(form.Text(ids::StatusLine), "\t\tt=0.0000\t\tJ(u)=0");
}

TEST(PlotReadout, WithoutHandlerOnlyRepaints) {
  HeadlessPlotHost host;
  Wykres plot;
  plot.Attach(&host);
  const int before = host.invalidations;
  plot.OnMouseMove(10, 10);
  EXPECT_EQ(host.invalidations, before + 1);

  std::vector<std::string> readouts;
  // The text arrives as a view, so it is copied into a string to outlive the call.
  plot.SetReadoutHandler([&](std::string_view text) { readouts.emplace_back(text); });
  plot.OnMouseMove(10, 10);
  // The move made before the handler was set is not delivered later, and a second move to the same
  // point is still reported.
  EXPECT_EQ(readouts.size(), 1u);
}

TEST(PlotDoubleClick, SavesWithSemicolons) {
  HeadlessPlotHost host;
  Wykres plot;
  plot.Attach(&host);
  plot.OnLButtonDblClk();  // the user cancels
  // Fatal on purpose: the lines below index the first dialog, which must exist.
  ASSERT_EQ(host.saveDialogs.size(), 1u);
  EXPECT_EQ(host.saveDialogs[0].initialName, "Ostrel 2003");
  // Pairs of description and pattern separated by bars, closed by a double bar; the
  // semicolon-separated CSV comes first.
  EXPECT_EQ(host.saveDialogs[0].filter,
            "Arkusz CSV (rozdzielany średnikami)|*.csv|Tekst|*.txt|Wszystkie pliki|*.*||");
}

}  // namespace
}  // namespace ostrel
