// The plots and the status line following the window's size.

#include <algorithm>
#include <map>

#include "support/dlg_fixture.hpp"

namespace ostrel {
namespace {

using testing::DlgFixture;
using ui::Rect;

constexpr int kResized[] = {ids::PlotX1, ids::PlotX2, ids::PlotPhaseOrOutput, ids::PlotU,
                            ids::StatusLine};

class LayoutTest : public DlgFixture {
 protected:
  static constexpr int kWidth = 800, kHeight = 540;

  LayoutTest() {
    dlg.OnSize(SizeKind::Restored, kWidth, kHeight);  // the first notification only records
    before = Snapshot();
  }

  std::map<int, Rect> Snapshot() const {
    std::map<int, Rect> rects;
    for (int id : kResized) rects[id] = *backend.ChildRect(id);
    rects[ids::A11] = *backend.ChildRect(ids::A11);
    return rects;
  }

  // The edges of a control moved by (left, top, right, bottom) since the snapshot.
  Rect Moved(int id) const {
    const Rect now = *backend.ChildRect(id), was = before.at(id);
    return {now.left - was.left, now.top - was.top, now.right - was.right, now.bottom - was.bottom};
  }

  std::map<int, Rect> before;
};

TEST(FirstSizeTest, OnlyRecordsTheSize) {
  headless::HeadlessWindow window;
  headless::HeadlessBackend& backend = window.backend;
  COstrelDlg& dlg = window.dlg;
  const Rect plot = *backend.ChildRect(ids::PlotU);
  const int invalidations = backend.windowInvalidations;
  dlg.OnSize(SizeKind::Restored, 1234, 987);
  EXPECT_EQ(*backend.ChildRect(ids::PlotU), plot);
  EXPECT_EQ(backend.windowInvalidations, invalidations);
  // The next notification measures from the recorded size.
  dlg.OnSize(SizeKind::Restored, 1236, 987);
  EXPECT_EQ(backend.ChildRect(ids::PlotU)->right, plot.right + 2);
}

TEST_F(LayoutTest, GridLayoutSharesTheGrowthBetweenColumnsAndRows) {
  dlg.OnSize(SizeKind::Restored, kWidth + 100, kHeight + 60);
  EXPECT_EQ(Moved(ids::PlotX1), (Rect{0, 0, 50, 30}));
  EXPECT_EQ(Moved(ids::PlotX2), (Rect{0, 30, 50, 60}));
  EXPECT_EQ(Moved(ids::PlotPhaseOrOutput), (Rect{50, 0, 100, 30}));
  EXPECT_EQ(Moved(ids::PlotU), (Rect{50, 30, 100, 60}));
  EXPECT_EQ(Moved(ids::StatusLine), (Rect{0, 60, 100, 60}));
  EXPECT_EQ(Moved(ids::A11), (Rect{0, 0, 0, 0}));
}

TEST_F(LayoutTest, HalvesTruncateTowardZero) {
  dlg.OnSize(SizeKind::Restored, kWidth + 101, kHeight);
  EXPECT_EQ(Moved(ids::PlotX1), (Rect{0, 0, 50, 0}));
  EXPECT_EQ(Moved(ids::PlotPhaseOrOutput), (Rect{50, 0, 101, 0}));
  dlg.OnSize(SizeKind::Restored, kWidth, kHeight);
  EXPECT_EQ(Snapshot(), before);
  dlg.OnSize(SizeKind::Restored, kWidth - 101, kHeight);
  EXPECT_EQ(Moved(ids::PlotX1), (Rect{0, 0, -50, 0}));
  EXPECT_EQ(Moved(ids::PlotPhaseOrOutput), (Rect{-50, 0, -101, 0}));
}

TEST_F(LayoutTest, TwoSmallStepsDifferFromOneLargeStep) {
  dlg.OnSize(SizeKind::Restored, kWidth + 1, kHeight);
  dlg.OnSize(SizeKind::Restored, kWidth + 2, kHeight);
  EXPECT_EQ(Moved(ids::PlotX1), (Rect{0, 0, 0, 0}));
  EXPECT_EQ(Moved(ids::PlotPhaseOrOutput), (Rect{0, 0, 2, 0}));
}

TEST_F(LayoutTest, MaximiseAndRestoreReturnEveryEdge) {
  dlg.OnSize(SizeKind::Maximized, 1917, 1003);
  EXPECT_NE(Snapshot(), before);
  dlg.OnSize(SizeKind::Restored, kWidth, kHeight);
  EXPECT_EQ(Snapshot(), before);
}

// A platform keeps no size below zero: a control written with a negative width or
// height comes back from it with zero.
class ClampingBackend : public headless::HeadlessBackend {
 public:
  void SetChildRect(int id, const Rect& rect) override {
    Rect kept = rect;
    kept.right = std::max(kept.left, kept.right);
    kept.bottom = std::max(kept.top, kept.bottom);
    HeadlessBackend::SetChildRect(id, kept);
  }
};

TEST(ClampingPlatformTest, AGrowthAndAShrinkLargerThanAPlotReturnEveryEdge) {
  ClampingBackend backend;
  ui::Presentation presentation;
  COstrelDlg dlg(backend, presentation);
  backend.SetSink(&dlg);
  dlg.OnInitDialog();
  dlg.OnSize(SizeKind::Restored, 800, 540);
  std::map<int, Rect> before;
  for (int id : kResized) before[id] = *backend.ChildRect(id);
  dlg.OnSize(SizeKind::Maximized, 1900, 1000);
  dlg.OnSize(SizeKind::Restored, 800, 540);
  for (int id : kResized) EXPECT_EQ(*backend.ChildRect(id), before.at(id)) << id;
}

TEST_F(LayoutTest, MinimisingMovesNothing) {
  dlg.OnSize(SizeKind::Minimized, 0, 0);
  EXPECT_EQ(Snapshot(), before);
  dlg.OnSize(SizeKind::Restored, kWidth, kHeight);
  EXPECT_EQ(Snapshot(), before);
}

TEST_F(LayoutTest, WideLayoutGivesTheWholeGrowthToTheVisiblePlots) {
  form.Choose(ids::ModeList, 1);
  before = Snapshot();
  dlg.OnSize(SizeKind::Restored, kWidth + 100, kHeight);
  EXPECT_EQ(Moved(ids::PlotPhaseOrOutput), (Rect{0, 0, 100, 0}));
  EXPECT_EQ(Moved(ids::PlotU), (Rect{0, 0, 100, 0}));
  // The hidden plots are resized all the same.
  EXPECT_EQ(Moved(ids::PlotX1), (Rect{0, 0, 50, 0}));
  EXPECT_FALSE(form.Visible(ids::PlotX1));
}

TEST_F(LayoutTest, ReturningToTheGridAfterAResizeInTheWideLayout) {
  // Resizing in the wide layout and switching back lands where resizing in the
  // grid layout would have: the right column starts where the left one ends.
  form.Choose(ids::ModeList, 1);
  dlg.OnSize(SizeKind::Restored, kWidth + 200, kHeight);
  form.Choose(ids::ModeList, 0);
  const Rect left = *backend.ChildRect(ids::PlotX1);
  const Rect right = *backend.ChildRect(ids::PlotPhaseOrOutput);
  EXPECT_NEAR(right.left - left.right, before.at(ids::PlotPhaseOrOutput).left - before.at(ids::PlotX1).right, 2);
}

}  // namespace
}  // namespace ostrel
