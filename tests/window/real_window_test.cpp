// The main window on a real X display under a window manager: maximising and
// restoring, a resize far larger than a plot and back, the smallest size the
// window manager allows, minimising; where the analysis window opens. Run by
// under_openbox.sh, on a large screen and on a projector's 1024x768.

#include <QApplication>
#include <QImage>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "form/dialog_template.hpp"
#include "form/ids.hpp"
#include "qt/analysis_window.hpp"
#include "qt/main_window.hpp"
#include "qt/plot_widget.hpp"

namespace ostrel::qt {
namespace {

using ui::Rect;

// These plots get a curve in SetUp and are compared by picture as well as by place.
constexpr int kPlots[] = {ids::PlotPhaseOrOutput, ids::PlotU, ids::PlotX1, ids::PlotX2};

// Runs the event loop in 10 ms waits between calls to done, so that the window manager's answers
// can arrive. The condition is tested before the clock, so one that already holds succeeds even
// with a timeout of 0. It may be called many times, which Settle relies on to count polls.
bool ProcessUntil(const std::function<bool()>& done, int timeoutMs) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    QTest::qWait(10);
  }
  return true;
}

class RealWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window = std::make_unique<MainWindow>();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    // The window manager has taken the window once it has a frame.
    ASSERT_TRUE(ProcessUntil([&] { return window->windowHandle()->frameMargins().top() > 0; },
                             10000))
        << "no window manager framed the window";
    ASSERT_TRUE(Settle());
    // A curve in every plot, so that each picture shows where its plot stands.
    for (int id : kPlots) {
      Wykres& plot = window->Dlg().Plots().Plot(id);
      plot.NewCurve();
      // 201 points with x from 0 to 10. The plot's id shifts the phase of the sine, so plots with
      // different ids get different curves and a swapped picture would show up.
      for (int i = 0; i <= 200; ++i) plot.AddPoint(i * 0.05, std::sin(i * 0.05 + id), true);
    }
    QTest::qWait(50);
  }

  // Waits until a window's outer rectangle has stayed the same for a while.
  static bool Settle(const QWidget& w) {
    QRect last = w.frameGeometry();
    int still = 0;
    return ProcessUntil(
        [&] {
          if (w.frameGeometry() != last) {
            last = w.frameGeometry();
            still = 0;
          }
          return ++still > 20;
        },
        10000);
  }
  bool Settle() { return Settle(*window); }

  std::map<int, Rect> Places() const {
    std::map<int, Rect> places;
    for (const form::ControlTemplate& c : form::MainFormControls())
      if (c.id >= 0) places[c.id] = *window->Backend().ChildRect(c.id);
    return places;
  }

  std::map<int, QImage> Pictures() const {
    std::map<int, QImage> pictures;
    // grab() renders the widget itself instead of copying the screen, so a window lying on top
    // does not alter the picture.
    for (int id : kPlots) pictures[id] = window->PlotControl(id)->grab().toImage();
    return pictures;
  }

  // Every control inside the client area, every plot with room to draw in.
  void ExpectWholeForm() const {
    const QRect client = window->ClientArea()->rect();
    for (const auto& [id, place] : Places()) {
      const QRect shown = window->Control(id)->geometry();
      EXPECT_TRUE(client.contains(shown))
          << "control " << id << " at " << shown.x() << "," << shown.y() << " "
          << shown.width() << "x" << shown.height() << " in " << client.width() << "x"
          << client.height();
    }
    for (int id : kPlots) {
      EXPECT_GT(window->Backend().ChildRect(id)->Width(), 0) << id;
      EXPECT_GT(window->Backend().ChildRect(id)->Height(), 0) << id;
    }
  }

  std::unique_ptr<MainWindow> window;
};

TEST_F(RealWindowTest, EveryControlAndPlotReturnsAfterTheWindowManagerResizesAndRestores) {
  struct Case {
    const char* name;
    std::function<void(MainWindow&, QSize initial)> away, back;
  };
  const Case cases[] = {
      {"maximise, restore",
       [](MainWindow& w, QSize) { w.showMaximized(); },
       [](MainWindow& w, QSize) { w.showNormal(); }},
      {"1900x1000 and back",
       [](MainWindow& w, QSize) { w.resize(1900, 1000); },
       [](MainWindow& w, QSize initial) { w.resize(initial); }},
      {"smallest size and back",
       [](MainWindow& w, QSize) { w.resize(300, 200); },
       [](MainWindow& w, QSize initial) { w.resize(initial); }},
      {"minimise, restore",
       [](MainWindow& w, QSize) { w.showMinimized(); },
       [](MainWindow& w, QSize) { w.showNormal(); }},
  };
  // The cases share one window, so each starts from the state the one before it left and takes its
  // own size, places and pictures to compare with.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QSize initial = window->size();
    const std::map<int, Rect> places = Places();
    const std::map<int, QImage> pictures = Pictures();

    c.away(*window, initial);
    // Settle alone could succeed on the old size before the window manager has answered, so a
    // first change is awaited. Minimising may leave the size as it was, hence the second
    // condition.
    ASSERT_TRUE(ProcessUntil(
        [&] { return window->size() != initial || window->isMinimized(); }, 10000));
    ASSERT_TRUE(Settle());
    if (!window->isMinimized()) {
      // If nothing had moved, finding the same places after the way back would prove nothing.
      EXPECT_NE(Places(), places);
      ExpectWholeForm();
    }

    c.back(*window, initial);
    ASSERT_TRUE(ProcessUntil(
        [&] { return window->size() == initial && !window->isMinimized(); }, 10000));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(window->size(), initial);
    EXPECT_EQ(Places(), places);
    const std::map<int, QImage> now = Pictures();
    for (int id : kPlots) EXPECT_TRUE(now.at(id) == pictures.at(id)) << "picture of plot " << id;
  }
}

// The analysis window opens wholly on the screen, framed, at most 90% of it in
// each direction: beside the main window where the screen has room, over it where
// it has not. After a run its table of numbers needs no horizontal scroll bar.
TEST_F(RealWindowTest, TheAnalysisWindowOpensWhollyOnScreenBesideTheMainWindowOrOverIt) {
  QTest::mouseClick(window->Control(ids::Start), Qt::LeftButton);
  ASSERT_TRUE(ProcessUntil([&] { return !window->Dlg().Scheduler().IsRunning(); }, 60000));
  QTest::keyClick(window->Control(ids::A11), Qt::Key_F2);
  AnalysisWindow* analysis = window->Face().AnalysisWindowIfOpened();
  ASSERT_NE(analysis, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(analysis));
  ASSERT_TRUE(ProcessUntil([&] { return analysis->windowHandle()->frameMargins().top() > 0; }, 10000))
      << "no window manager framed the analysis window";
  ASSERT_TRUE(Settle(*analysis));

  const QRect screen = analysis->screen()->availableGeometry();
  const QRect frame = analysis->frameGeometry();
  const QRect main = window->frameGeometry();
  const auto text = [](const QRect& r) {
    return std::to_string(r.width()) + "x" + std::to_string(r.height()) + "+" + std::to_string(r.x()) + "+" +
           std::to_string(r.y());
  };
  SCOPED_TRACE("screen " + text(screen) + ", main window " + text(main) + ", analysis window " + text(frame));
  EXPECT_TRUE(screen.contains(frame));
  EXPECT_LE(frame.width(), screen.width() * 9 / 10);
  EXPECT_LE(frame.height(), screen.height() * 9 / 10);
  const bool roomBeside = main.x() + main.width() + frame.width() <= screen.x() + screen.width() ||
                          main.x() - frame.width() >= screen.x() ||
                          main.y() + main.height() + frame.height() <= screen.y() + screen.height();
  EXPECT_EQ(frame.intersects(main), !roomBeside);

  const QTableWidget* table = analysis->Table();
  EXPECT_GT(table->rowCount(), 5);
  EXPECT_EQ(table->horizontalScrollBar()->maximum(), 0);
  EXPECT_LE(table->columnWidth(0) + table->columnWidth(1), table->viewport()->width());
}

}  // namespace
}  // namespace ostrel::qt

int main(int argc, char** argv) {
  // Checked before QApplication is built, because Qt ends the process itself when it cannot reach
  // a display.
  if (!std::getenv("DISPLAY")) {
    std::fprintf(stderr, "real_window_test: needs an X display (run it by under_openbox.sh)\n");
    return 1;
  }
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
