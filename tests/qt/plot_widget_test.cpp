// The plot on Qt: the canvas's pixels, the widget's picture, menu, scroll bars,
// save dialog, files and message boxes, on the offscreen platform.

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <csignal>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <utility>
#include <vector>

#ifdef __linux__
#include <sys/resource.h>
#endif

#include "form/ids.hpp"
#include "headless/headless_backend.hpp"
#include "mainwindow/ostrel_dlg.hpp"
#include "plot/plot_menu.hpp"
#include "plot/wykres.hpp"
#include "qt/plot_widget.hpp"
#include "qt/qt_canvas.hpp"
#include "text/number.hpp"
#include "ui/plot_font_metrics.hpp"

namespace ostrel::qt {
namespace {

using ui::Color;
using ui::PenStyle;
using ui::TextAlign;

// These carry no alpha byte, whereas QImage::pixel returns 0xffrrggbb for an opaque image. They
// match only values that went through At.
constexpr QRgb kWhite = 0xffffff, kBlue = 0x0000ff, kGreen = 0x008000, kRed = 0xff0000,
               kGrey = 0xc0c0c0;

// Masks the alpha byte away: an opaque red pixel, 0xffff0000, becomes 0xff0000 and equals kRed.
QRgb At(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xffffffu; }

// A new QImage has undefined contents, so the fill is what makes white mean "not drawn on" in
// InkBox and PixelsOf.
QImage WhiteImage(int w, int h) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(Qt::white);
  return image;
}

// Matches the colour exactly, so the blended edge pixels of smoothed text are not counted. The set
// makes comparisons independent of drawing order and of pixels drawn twice.
std::set<std::pair<int, int>> PixelsOf(const QImage& image, QRgb color) {
  std::set<std::pair<int, int>> pixels;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (At(image, x, y) == color) pixels.insert({x, y});
  return pixels;
}

// The bounding box of everything that is not white; empty when nothing is.
QRect InkBox(const QImage& image) {
  // A default QRect is null, and uniting it with a pixel gives just that pixel, so the first ink
  // found starts the box without a special case. QRect's right() and bottom() are the last ink
  // column and row, not one past them.
  QRect box;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (At(image, x, y) != kWhite) box |= QRect(x, y, 1, 1);
  return box;
}

// Calls attempt every few milliseconds from the event loop (so also inside a modal
// loop or a menu) until it returns true, for at most about twenty seconds.
void Poll(std::function<bool()> attempt, int triesLeft = 2000) {
  // Each try arms a new single-shot timer of 10 ms, which nested event loops run as well; 2000
  // retries make about 20 seconds. Giving up is silent, so callers check a flag that attempt sets.
  // Whatever attempt captures by reference must outlive the polling.
  QTimer::singleShot(10, [attempt = std::move(attempt), triesLeft] {
    if (!attempt() && triesLeft > 0) Poll(attempt, triesLeft - 1);
  });
}

// The record of one message box. A shown that is still false means no box came before Poll gave
// up; parent is kept for comparing, not for use.
struct SeenBox {
  bool shown = false;
  QString title, text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QMessageBox::StandardButtons buttons;
  QWidget* parent = nullptr;
};

// Answers the next message box with the given button and records what it showed.
void AnswerNextBox(SeenBox& seen, QMessageBox::StandardButton answer) {
  // Must be called before the code that opens the box, since that code blocks in the box's own
  // event loop until the click. The answer has to be one of the box's standard buttons, and seen
  // has to live until the box is answered.
  Poll([&seen, answer] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return false;
    // Read before the click, because the click ends the modal loop and with it possibly the box.
    // The members are set in the order SeenBox declares them.
    seen = {true, box->windowTitle(), box->text(), box->icon(), box->standardButtons(),
            box->parentWidget()};
    box->button(answer)->click();
    return true;
  });
}

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  // The marker text keeps a file that cannot be opened apart from an empty one, so a comparison
  // with expected contents fails readably.
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// --- the canvas ---

struct Line {
  int x0, y0, x1, y1;
};

// Checks the line rule by geometry rather than against stored pictures: the number of pixels, the
// start lit, the end unlit, each pixel within half a pixel of the ideal line, and no two pixels on
// one step.
TEST(QtCanvasTest, LineLightsOnePixelPerStepNearestTheLineAndLeavesOutTheLast) {
  const Line lines[] = {
      {2, 5, 12, 5},  {12, 5, 2, 5},   {5, 2, 5, 12},   {5, 12, 5, 2},   // along the axes
      {1, 1, 9, 9},   {9, 9, 1, 1},    {1, 9, 9, 1},    {9, 1, 1, 9},    // diagonals
      {0, 0, 17, 5},  {17, 5, 0, 0},   {3, 0, 8, 20},   {8, 20, 3, 0},   // shallow, steep
      {0, 10, 19, 3}, {4, 19, 11, 0},  {0, 0, 1, 0},    {0, 0, 2, 1},    // short ones
  };
  for (const Line& l : lines) {
    SCOPED_TRACE(testing::Message() << "(" << l.x0 << "," << l.y0 << ")->(" << l.x1 << ","
                                    << l.y1 << ")");
    // The image holds the largest coordinate of the table, 20, and the one-pixel extension drawn
    // further down. The canvas gets its own block so that it is gone before the pixels are read.
    QImage image = WhiteImage(24, 24);
    {
      QtCanvas canvas(image);
      canvas.SetPen(PenStyle::Solid, {255, 0, 0}, 1);
      canvas.MoveTo(l.x0, l.y0);
      canvas.LineTo(l.x1, l.y1);
    }
    const auto lit = PixelsOf(image, kRed);
    const int dx = l.x1 - l.x0, dy = l.y1 - l.y0;
    // The major axis is the one with the longer extent, and x wins a tie. For (3,0)->(8,20) dx is
    // 5 and dy 20, so y is the major axis and 20 pixels are expected, rows 0 to 19.
    const bool xMajor = std::abs(dx) >= std::abs(dy);
    const int steps = std::max(std::abs(dx), std::abs(dy));
    EXPECT_EQ(static_cast<int>(lit.size()), steps);
    EXPECT_TRUE(lit.count({l.x0, l.y0}));
    EXPECT_FALSE(lit.count({l.x1, l.y1}));
    std::set<int> majors;
    // Measures the distance along the minor axis. For (3,0)->(8,20) the slope is 5/20 = 0.25, so
    // at y = 10 the ideal x is 5.5 and both 5 and 6 pass. The divisor is the longer extent, so a
    // zero-length line must not enter the table.
    for (const auto& [x, y] : lit) {
      const int a = xMajor ? x : y, b = xMajor ? y : x;
      const int a0 = xMajor ? l.x0 : l.y0, b0 = xMajor ? l.y0 : l.x0;
      const double slope = xMajor ? double(dy) / dx : double(dx) / dy;
      EXPECT_LE(std::fabs(b - (b0 + (a - a0) * slope)), 0.5) << "pixel " << x << "," << y;
      majors.insert(a);
    }
    // With as many pixels as steps, as many different major coordinates mean that no step has two
    // pixels and none is skipped.
    EXPECT_EQ(static_cast<int>(majors.size()), steps) << "one pixel per step";
    // The pen has moved to the end: the next line starts there.
    QImage again = WhiteImage(24, 24);
    {
      QtCanvas canvas(again);
      canvas.SetPen(PenStyle::Solid, {255, 0, 0}, 1);
      canvas.MoveTo(l.x0, l.y0);
      canvas.LineTo(l.x1, l.y1);
      // A line of one step lights just its start. The first line left (x1, y1) white, as checked
      // above, so red there can only come from this second line starting at the first one's end.
      canvas.LineTo(l.x1 + 1, l.y1);
    }
    EXPECT_EQ(At(again, l.x1, l.y1), kRed);
  }
}

TEST(QtCanvasTest, ClippingAtTheImageEdgeKeepsEveryPixelAndTheDotPattern) {
  // The same lines on a small image and on a large one around it agree pixel for
  // pixel over the small one, solid and dotted alike.
  const Line lines[] = {{-20, 3, 30, 8}, {5, -30, 2, 40}, {-7, -7, 15, 15},
                        {12, -3, -9, 11}, {-40, 9, 49, 0}, {9, 25, 0, -31}};
  for (const PenStyle style : {PenStyle::Solid, PenStyle::Dot}) {
    for (const Line& l : lines) {
      SCOPED_TRACE(testing::Message() << (style == PenStyle::Dot ? "dotted " : "solid ") << "("
                                      << l.x0 << "," << l.y0 << ")->(" << l.x1 << "," << l.y1
                                      << ")");
      // The large image covers -55 to 64 in both directions, which takes in the end points of the
      // six lines, so nothing is clipped there and it serves as the reference.
      QImage small = WhiteImage(10, 10), large = WhiteImage(120, 120);
      {
        QtCanvas onSmall(small);
        // The second argument is the logical point shown at the image's top left corner, so
        // logical (0, 0) lands on pixel (55, 55); hence the + 55 in the comparison below.
        QtCanvas onLarge(large, QPoint(-55, -55));
        for (QtCanvas* canvas : {&onSmall, &onLarge}) {
          canvas->SetPen(style, {0, 0, 255}, 1);
          canvas->MoveTo(l.x0, l.y0);
          canvas->LineTo(l.x1, l.y1);
        }
      }
      int lit = 0;
      for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) {
          // Dots count from the line's true start, not from the edge where it enters. The dotted
          // line from x = -20 lights -20, -17, ... -2, 1, 4, 7 as it crosses; a pattern restarted
          // at the edge would light 0, 3, 6, 9.
          EXPECT_EQ(At(small, x, y), At(large, x + 55, y + 55)) << x << "," << y;
          lit += At(small, x, y) == kBlue;
        }
      }
      // Two blank images would agree too. The line from (-7,-7) to (15,15) runs through the whole
      // diagonal of the small image, so here at least some pixels must be lit, even dotted: 2, 5
      // and 8.
      if (l.x0 == -7) {
        EXPECT_GT(lit, 0) << "the diagonal crosses the small image";
      }
    }
  }
}

TEST(QtCanvasTest, LinesFarBeyondTheImageEndAndDrawTheirVisiblePart) {
  QImage image = WhiteImage(50, 50);
  {
    QtCanvas canvas(image);
    canvas.SetPen(PenStyle::Solid, {0, 0, 255}, 1);
    // The extent from INT_MIN to INT_MAX is 4294967295, more than an int holds, and as many single
    // steps would take far too long. The line still has to hit (k, k) exactly.
    canvas.MoveTo(INT_MIN, INT_MIN);
    canvas.LineTo(INT_MAX, INT_MAX);
    canvas.MoveTo(INT_MIN, 10);
    canvas.LineTo(INT_MAX, 10);
    canvas.MoveTo(-1000000000, 40);
    canvas.LineTo(1000000000, 40);
  }
  for (int k = 0; k < 50; ++k) {
    EXPECT_EQ(At(image, k, k), kBlue) << k;
    EXPECT_EQ(At(image, k, 10), kBlue) << k;
    EXPECT_EQ(At(image, k, 40), kBlue) << k;
  }
  // The exact count also rules out stray pixels: 150 for three lines, less (10, 10) and (40, 40),
  // which the diagonal shares with the horizontal lines.
  EXPECT_EQ(PixelsOf(image, kBlue).size(), 50u * 3 - 2);  // two crossings of the diagonal
}

TEST(QtCanvasTest, DottedPenLightsEveryThirdPixelFromTheStart) {
  QImage image = WhiteImage(20, 20);
  {
    QtCanvas canvas(image);
    canvas.SetPen(PenStyle::Dot, {192, 192, 192}, 1);
    canvas.MoveTo(0, 0);
    canvas.LineTo(13, 0);  // lights 0, 3, 6, 9, 12
    // A new line starts the pattern afresh. The first one used 13 pixels, so a pattern carried on
    // would light (19, 17) first instead of (19, 19).
    canvas.MoveTo(19, 19);
    canvas.LineTo(19, 9);  // upwards: 19, 16, 13, 10
  }
  EXPECT_EQ(PixelsOf(image, kGrey), (std::set<std::pair<int, int>>{
                                        {0, 0}, {3, 0}, {6, 0}, {9, 0}, {12, 0},
                                        {19, 19}, {19, 16}, {19, 13}, {19, 10}}));
}

TEST(QtCanvasTest, PixelsFillsAndEmptyLinesStayInsideTheImage) {
  QImage image = WhiteImage(10, 10);
  {
    QtCanvas canvas(image, QPoint(100, 200));  // the image shows (100, 200) to (109, 209)
    canvas.SetPixel(100, 200, {255, 0, 0});
    canvas.SetPixel(109, 209, {255, 0, 0});
    // One point just beyond each side: left, right, above and below. Blue is used for nothing else
    // that could show, so a single blue pixel at the end means that one of them leaked in.
    for (auto [x, y] : {std::pair{99, 200}, {110, 205}, {105, 199}, {105, 210}})
      canvas.SetPixel(x, y, {0, 0, 255});
    // Right and bottom are exclusive. Of columns 95 to 101 and rows 195 to 202 the image shows 100
    // to 101 and 200 to 202, which become pixels 0 to 1 and 0 to 2.
    canvas.FillRect({95, 195, 102, 203}, {0, 128, 0});  // the image's corner 2 x 3
    canvas.SetPen(PenStyle::Solid, {0, 0, 255}, 1);
    canvas.MoveTo(105, 205);
    canvas.LineTo(105, 205);  // a line to its own start draws nothing
  }
  // The red pixel at (100, 200) is missing here because the green fill, drawn after it, covers it.
  EXPECT_EQ(PixelsOf(image, kRed), (std::set<std::pair<int, int>>{{9, 9}}));
  EXPECT_EQ(PixelsOf(image, kGreen),
            (std::set<std::pair<int, int>>{{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 2}, {1, 2}}));
  EXPECT_TRUE(PixelsOf(image, kBlue).empty());
}

TEST(QtCanvasTest, TextOutHangsTheTextBelowAndRightOfItsPointInBlack) {
  QImage image = WhiteImage(120, 60);
  {
    QtCanvas canvas(image);
    canvas.TextOut(30, 20, "-1.8");
  }
  const QRect ink = InkBox(image);
  ASSERT_FALSE(ink.isEmpty());
  // The metrics are taken for the image as paint device, so that they use its resolution, as the
  // drawing does.
  const int height = QFontMetrics(PlotFont(), &image).height();
  // The limits leave room for the glyph's own side bearing and for a smoothed edge that reaches
  // one pixel to the left of the point.
  EXPECT_GE(ink.left(), 29);
  EXPECT_LE(ink.left(), 33);
  EXPECT_GE(ink.top(), 20);
  EXPECT_LT(ink.bottom(), 20 + height);
  // Black text on no background: the darkest ink is near black and grey.
  int darkest = 255;
  for (int y = ink.top(); y <= ink.bottom(); ++y)
    for (int x = ink.left(); x <= ink.right(); ++x) darkest = std::min(darkest, qGray(image.pixel(x, y)));
  EXPECT_LT(darkest, 80);
}

TEST(QtCanvasTest, DrawTextAlignsAtTheTopClipsToTheBoxAndBreaksLines) {
  // The four numbers are left, top, right and bottom, not a width and height: the middle is at x =
  // (20 + 100) / 2 = 60, which the centred text is held to below.
  const ui::Rect box{20, 10, 100, 40};
  struct Case {
    TextAlign align;
    const char* text;
  };
  std::vector<QRect> inks;
  for (const Case c : {Case{TextAlign::Left, "0.3"}, Case{TextAlign::Center, "0.3"},
                       Case{TextAlign::Right, "0.3"}}) {
    QImage image = WhiteImage(120, 60);
    {
      QtCanvas canvas(image);
      canvas.DrawText(box, c.text, c.align);
    }
    inks.push_back(InkBox(image));
    ASSERT_FALSE(inks.back().isEmpty());
    EXPECT_GE(inks.back().top(), 10);
    EXPECT_LT(inks.back().top(), 16) << "top-aligned";
  }
  EXPECT_LE(inks[0].left(), 22);
  EXPECT_GE(inks[2].right(), 96);
  EXPECT_LE(std::abs(inks[1].center().x() - 60), 2);
  EXPECT_LT(inks[0].right(), inks[1].left() + 10);

  // A text too long for its box stays inside it.
  QImage clipped = WhiteImage(120, 60);
  {
    QtCanvas canvas(clipped);
    // The box is 20 by 6 pixels, too narrow for thirteen digits and too low for a line of text, so
    // both directions of clipping are put to the test.
    canvas.DrawText({40, 20, 60, 26}, "1234567890123", TextAlign::Right);
  }
  const QRect ink = InkBox(clipped);
  ASSERT_FALSE(ink.isEmpty());
  EXPECT_TRUE(QRect(40, 20, 20, 6).contains(ink)) << ink.x() << "," << ink.y() << " "
                                                  << ink.width() << "x" << ink.height();

  // One line per line break: the second line starts a line's height lower.
  QImage twoLines = WhiteImage(120, 60), oneLine = WhiteImage(120, 60);
  {
    QtCanvas a(twoLines), b(oneLine);
    a.DrawText({0, 0, 120, 60}, "x1\nx2", TextAlign::Center);
    b.DrawText({0, 0, 120, 60}, "x1", TextAlign::Center);
  }
  const int lineHeight = QFontMetrics(PlotFont(), &oneLine).height();
  // Both pictures start with the same line at the top, so the difference of their lowest ink is
  // the height of the added line. Two pixels of slack allow for glyph shapes and rounding.
  EXPECT_GE(InkBox(twoLines).bottom() - InkBox(oneLine).bottom(), lineHeight - 2);
  EXPECT_LE(InkBox(twoLines).width(), InkBox(oneLine).width() + 2) << "no joining of lines";
}

TEST(CMemDCTest, DrawsOffScreenInTheTargetsCoordinatesAndCopiesOnlyItsRectangle) {
  QImage target(60, 60, QImage::Format_RGB32);
  // Red tells three cases apart: red was never touched, white is the off-screen background copied
  // over it, and blue or green was drawn.
  target.fill(Qt::red);
  {
    QPainter painter(&target);
    // Covers columns 10 to 39 and rows 20 to 34. Objects are destroyed in reverse order, so the
    // canvas goes first, then memDC, which copies its picture, and the painter it copies through
    // goes last.
    CMemDC memDC(painter, QRect(10, 20, 30, 15));
    QtCanvas canvas(memDC);
    canvas.SetPixel(10, 20, {0, 0, 255});
    canvas.SetPixel(5, 5, {0, 0, 255});  // outside the rectangle: never shown
    canvas.SetPen(PenStyle::Solid, {0, 128, 0}, 1);
    canvas.MoveTo(0, 30);
    canvas.LineTo(59, 30);
    // Nothing reaches the target before the CMemDC ends.
    EXPECT_EQ(At(target, 10, 20), kRed);
  }
  EXPECT_EQ(At(target, 10, 20), kBlue);
  EXPECT_EQ(At(target, 5, 5), kRed);
  EXPECT_EQ(At(target, 25, 25), kWhite);
  for (int x = 0; x < 60; ++x)
    EXPECT_EQ(At(target, x, 30), x >= 10 && x < 40 ? kGreen : kRed) << x;
  EXPECT_EQ(At(target, 25, 19), kRed);
  EXPECT_EQ(At(target, 25, 35), kRed);
}

// --- the widget ---

class PlotWidgetTest : public testing::Test {
 protected:
  // The hook belongs to the class, not to one widget, and the tests install lambdas that refer to
  // their local variables. Left in place it would call into a finished test.
  void TearDown() override { PlotWidget::SetSaveDialogHook({}); }

  // A shown 200 x 100 plot window bound to plot.
  void Open(int w = 200, int h = 100) {
    // Many expected coordinates rest on the default 200 x 100. An assertion that fails here ends
    // only this helper, not the test that called it.
    widget.resize(w, h);
    widget.Bind(plot);
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
  }

  // Grabbing paints the widget at once, without waiting for the event loop. That paint also brings
  // plot.View() up to date, so tests take a picture before they ask for rows, columns or the
  // origin.
  QImage Picture() { return widget.grab().toImage(); }

  // The three-point curve of the CSV examples.
  void ThreePoints() {
    // The false in each call asks for no repaint. The fractions are there for the CSV tests, where
    // 0.05 and -1.9 show which decimal separator was written.
    plot.NewCurve();
    plot.AddPoint(0, 0, false);
    plot.AddPoint(0.05, -1.9, false);
    plot.AddPoint(0.1, -1.8, false);
  }

  // Opens the context menu by a right-button click and chooses the item text
  // (nothing: closes the menu with Escape).
  void ChooseFromMenu(const QString& text) {
    bool found = false;
    // Armed before the click, because the menu runs its own event loop and the click returns only
    // when the menu has closed. That is also why found can be read right after it.
    Poll([&found, text] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (!menu) return false;
      for (QAction* action : menu->actions()) {
        if (action->text() == text) {
          menu->setActiveAction(action);
          found = true;
        }
      }
      // Return triggers the action highlighted above, so the choice takes the route of a user's
      // key press rather than a direct call of the command.
      QTest::keyClick(menu, text.isEmpty() ? Qt::Key_Escape : Qt::Key_Return);
      return true;
    });
    QTest::mouseClick(&widget, Qt::RightButton, {}, QPoint(50, 50));
    if (!text.isEmpty()) {
      EXPECT_TRUE(found) << text.toStdString();
    }
  }

  // The order matters: members are destroyed in reverse, so the widget goes first and can still
  // detach itself from a living plot.
  Wykres plot;
  PlotWidget widget;
};

TEST_F(PlotWidgetTest, BindsThePlotAndLetsGoOfItWhenDestroyed) {
  Wykres other;
  {
    PlotWidget window;
    window.resize(200, 100);
    window.Bind(other);
    EXPECT_EQ(other.Host(), &window);
    EXPECT_EQ(window.Plot(), &other);
    EXPECT_EQ(window.cursor().shape(), Qt::CrossCursor);
    for (auto bar : {ui::ScrollBar::Horizontal, ui::ScrollBar::Vertical}) {
      // The window is never shown in this test, so isVisible would be false whatever the bar's
      // state. isVisibleTo tells whether the bar would show along with its window.
      EXPECT_FALSE(window.ScrollBarOf(bar)->isVisibleTo(&window));
      EXPECT_EQ(window.GetScrollInfo(bar).maximum, 100);
      // The pointer keeps the crosshair over the bars too.
      EXPECT_EQ(window.ScrollBarOf(bar)->cursor().shape(), Qt::CrossCursor);
    }
    // The bars are 18 pixels thick and leave the corner between them free: 200 - 18 = 182 and 100
    // - 18 = 82.
    EXPECT_EQ(window.ScrollBarOf(ui::ScrollBar::Horizontal)->geometry(),
              QRect(0, 82, 182, 18));
    EXPECT_EQ(window.ScrollBarOf(ui::ScrollBar::Vertical)->geometry(),
              QRect(182, 0, 18, 82));
  }
  EXPECT_EQ(other.Host(), nullptr);
}

TEST_F(PlotWidgetTest, PicturePutsAxesCurvesReferenceAndBackgroundWhereTheyBelong) {
  Open();
  plot.m_title = "x1(t)";
  plot.m_showLabels = false;  // the numbers have their own tests
  // The bounds are set by hand and the points stay within them, so the rows are known: value 0 at
  // row 32, -1 at row 64 and 0.5 at row 15.
  plot.Curves().m_minY = -2;
  plot.Curves().m_maxY = 1;
  plot.Curves().m_maxX = 5;
  plot.NewCurve();
  plot.AddPoint(0, -1, false);
  plot.AddPoint(5, -1, false);
  plot.NewCurve();  // also the second curve is green
  plot.AddPoint(0, -1.5, false);
  plot.AddPoint(5, -1.5, false);
  plot.AddReferencePoint(0, 0.5, false);
  plot.AddReferencePoint(5, 0.5, false);

  const QImage image = Picture();
  ASSERT_EQ(image.size(), QSize(200, 100));
  ASSERT_EQ(plot.View().m_originX, 1);
  ASSERT_EQ(plot.View().m_originY, 32);
  const int curve0 = plot.View().ToRow(-1), curve1 = plot.View().ToRow(-1.5), reference = plot.View().ToRow(0.5);
  EXPECT_EQ(curve0, 64);
  EXPECT_EQ(reference, 15);
  for (int x = 40; x < 190; x += 7) {
    EXPECT_EQ(At(image, x, 32), kBlue) << x;  // horizontal axis
    EXPECT_EQ(At(image, x, curve0), kGreen) << x;
    EXPECT_EQ(At(image, x, curve1), kGreen) << x;
    EXPECT_EQ(At(image, x, reference), kRed) << x;
  }
  // Curves over the axes.
  EXPECT_EQ(At(image, 1, curve0), kGreen);
  // Below the title: the axes, the curves (a pixel short of their end) and white.
  const int end = plot.View().ToColumn(5);
  for (int y = 20; y < 100; ++y) {
    for (int x = 0; x < 200; ++x) {
      // Builds the expected colour in drawing order: the axes first, then the curves over them.
      // The curves start on the axis column, and end itself is left out because a line does not
      // light its last pixel.
      QRgb want = x == 1 || y == 32 ? kBlue : kWhite;
      if ((y == curve0 || y == curve1) && x >= 1 && x < end) want = kGreen;
      // A fatal assertion, so that a shifted picture reports its first wrong pixel and not up to
      // 16000 of them.
      ASSERT_EQ(At(image, x, y), want) << x << "," << y;
    }
  }
  // The title: text pixels (neither white nor a line's colour) centred at the top.
  QRect title;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 200; ++x)
      if (!std::set<QRgb>{kWhite, kBlue, kRed}.count(At(image, x, y))) title |= QRect(x, y, 1, 1);
  ASSERT_FALSE(title.isEmpty());
  EXPECT_LE(std::abs(title.center().x() - 100), 3);
}

TEST_F(PlotWidgetTest, GridAndNumbersDrawAndNonFiniteDataDrawsInBoundedTime) {
  Open();
  plot.m_showGrid = true;
  plot.m_showLabels = true;
  plot.NewCurve();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // The NaN point splits the curve in two: one piece at 0.5 for x from 0 to 1, the other at -0.5
  // for x from 3 to 5. The checks below probe inside each piece and, at x = 2, inside the gap.
  for (auto [x, y] : {std::pair{0.0, 0.5}, {1.0, 0.5}, {nan, nan}, {3.0, -0.5}, {5.0, -0.5}})
    plot.AddPoint(x, y, false);
  plot.Curves().m_minY = -1;
  plot.Curves().m_maxY = 1;

  QImage image = Picture();
  EXPECT_FALSE(PixelsOf(image, kGrey).empty()) << "the dotted grid";
  const int upper = plot.View().ToRow(0.5), lower = plot.View().ToRow(-0.5);
  EXPECT_EQ(At(image, plot.View().ToColumn(0.5), upper), kGreen);
  EXPECT_EQ(At(image, plot.View().ToColumn(4.0), lower), kGreen);
  // No line across the NaN: the middle of the gap is not green.
  for (int y = 0; y < 100; ++y) EXPECT_NE(At(image, plot.View().ToColumn(2.0), y), kGreen) << y;

  // An infinite point makes a bound infinite: the picture still comes, the axes
  // and the finite points with it.
  plot.AddPoint(2, std::numeric_limits<double>::infinity(), false);
  ASSERT_TRUE(std::isinf(plot.Curves().m_maxY));
  image = Picture();
  EXPECT_FALSE(PixelsOf(image, kBlue).empty());
  EXPECT_FALSE(PixelsOf(image, kGreen).empty());
}

// A negative y number keeps its minus sign: the whole text is drawn right of the
// axis, as wide as the same text drawn alone.
TEST_F(PlotWidgetTest, NegativeYNumberIsDrawnWhole) {
  Open(200, 300);
  plot.m_style = PlotStyle::Points;  // two pixels at the corners, none across the numbers
  plot.NewCurve();
  plot.AddPoint(0, -0.085, false);
  plot.AddPoint(5, 0.001, false);
  const QImage image = Picture();
  // The first tick below zero. Its text is checked first, because without a minus sign the width
  // comparison would prove nothing.
  const double tick = -plot.View().m_stepY;
  const std::string text = FormatG(tick);
  ASSERT_EQ(text, "-0.01");

  QImage alone = WhiteImage(120, 30);
  {
    QtCanvas canvas(alone);
    // Gives the reference width. If the axis or a clip cut off the minus sign in the plot, the ink
    // there would be narrower by the width of that sign.
    canvas.TextOut(10, 5, text);
  }
  const QRect want = InkBox(alone);

  // The text's ink in the number's rows, right of the axis; the tick mark and the axis are blue.
  const int row = plot.View().ToRow(tick), height = ui::PlotTextHeight(1);
  QRect ink;
  // The rows are a text line's height centred on the tick. The columns start one before the first
  // one allowed below, so a number that sits too close to the axis is found and fails instead of
  // being cut off by the search.
  for (int y = row - height / 2; y < row - height / 2 + height; ++y)
    for (int x = plot.View().m_originX + 6; x < 200; ++x)
      if (At(image, x, y) != kWhite && At(image, x, y) != kBlue) ink |= QRect(x, y, 1, 1);
  ASSERT_FALSE(ink.isEmpty());
  EXPECT_LE(std::abs(ink.width() - want.width()), 1) << ink.width() << " vs " << want.width();
  EXPECT_GE(ink.left(), plot.View().m_originX + 7);
}

TEST_F(PlotWidgetTest, RepaintRequestsOfABurstOfPointsMergeIntoOnePaint) {
  struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
      paints += event->type() == QEvent::Paint;
      // False lets the event go on to the widget, so counting does not stop the painting.
      return false;
    }
  } counter;
  Open();
  plot.NewCurve();
  // Delivers the paints still pending from opening the window, so that they are not counted as
  // part of the burst.
  QCoreApplication::processEvents();
  widget.installEventFilter(&counter);
  for (int i = 0; i < 500; ++i) plot.AddPoint(i * 0.01, std::sin(i * 0.01), true);
  EXPECT_EQ(counter.paints, 0) << "adding a point never draws by itself";
  // One round would do for a single merged paint; the further rounds give a surplus one the chance
  // to turn up and be counted.
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  EXPECT_EQ(counter.paints, 1);
  widget.removeEventFilter(&counter);
}

TEST_F(PlotWidgetTest, ContextMenuHasTheItemsOfThePopupWithTheChecksOfThePlot) {
  Open();
  struct Item {
    const char* text;
    int id;
  };
  // The ids are written as plain numbers while the switch below uses the plotcmd names, so the
  // test also holds those names to their values. Id 0 marks a separator.
  const Item expected[] = {{"Liniowy", 32772}, {"Punktowy", 32773}, {"", 0},
                           {"Osie", 32775},    {"Siatka", 32778},   {"Opisy", 32785},
                           {"Legenda", 32788}, {"", 0},            {"Wyczyść", 32774},  {"", 0},
                           {"Zapisz", 32776},  {"Zapisz CSV", 32777}, {"", 0},
                           {"Powiększ", 32781}, {"Dopasuj", 32784}, {"Pomniejsz", 32782},
                           {"", 0},            {"Kopiuj obraz", 32786}, {"Zapisz obraz…", 32787}};
  struct State {
    PlotStyle style;
    bool axes, grid, labels;
  };
  // Between them the three states switch each of the style, axes, grid and labels both ways, in
  // combinations that would reveal a check tied to the wrong setting.
  for (const State s : {State{PlotStyle::Line, true, false, false},
                        State{PlotStyle::Points, false, true, true},
                        State{PlotStyle::Line, false, true, false}}) {
    plot.m_style = s.style;
    plot.m_showAxes = s.axes;
    plot.m_showGrid = s.grid;
    plot.m_showLabels = s.labels;
    // The menu built for each state is owned here and freed at the end of the round.
    std::unique_ptr<QMenu> menu(widget.BuildContextMenu(&widget));
    const QList<QAction*> actions = menu->actions();
    // Fatal, because the loop below indexes expected by the position of the action.
    ASSERT_EQ(actions.size(), static_cast<qsizetype>(std::size(expected)));
    for (qsizetype i = 0; i < actions.size(); ++i) {
      const QAction* a = actions[i];
      SCOPED_TRACE(expected[i].text);
      EXPECT_EQ(a->isSeparator(), expected[i].id == 0);
      if (a->isSeparator()) continue;
      EXPECT_EQ(a->text(), QString::fromUtf8(expected[i].text));
      EXPECT_EQ(a->data().toInt(), expected[i].id);
      bool checked = false;
      switch (expected[i].id) {
        case plotcmd::Line: checked = s.style == PlotStyle::Line; break;
        case plotcmd::Points: checked = s.style == PlotStyle::Points; break;
        case plotcmd::Axes: checked = s.axes; break;
        case plotcmd::Grid: checked = s.grid; break;
        case plotcmd::Labels: checked = s.labels; break;
        // The test leaves the legend setting alone, so it is expected on in all three states.
        // Items that fall to default are plain commands and must not carry a check.
        case plotcmd::Legend: checked = true; break;
        default: break;
      }
      EXPECT_EQ(a->isChecked(), checked);
    }
  }
}

TEST_F(PlotWidgetTest, RightClickOpensTheMenuAndTheChosenCommandReachesThePlot) {
  Open();
  plot.NewCurve();
  plot.AddPoint(0, 0, false);
  plot.AddPoint(0.001, 0.001, false);

  ChooseFromMenu(QString());  // closed without a choice
  EXPECT_EQ(plot.m_style, PlotStyle::Line);

  ChooseFromMenu(QStringLiteral("Punktowy"));
  EXPECT_EQ(plot.m_style, PlotStyle::Points);
  // In points style the two points are two green pixels.
  EXPECT_EQ(PixelsOf(Picture(), kGreen).size(), 2u);

  ChooseFromMenu(QStringLiteral("Siatka"));
  EXPECT_TRUE(plot.m_showGrid);
  ChooseFromMenu(QStringLiteral("Siatka"));
  EXPECT_FALSE(plot.m_showGrid);
}

TEST_F(PlotWidgetTest, ZoomShowsTheBarsAndTheirActionsScrollThePlot) {
  Open();
  plot.Curves().m_minY = -2;
  plot.Curves().m_maxY = 1;
  plot.Curves().m_maxX = 5;
  Picture();  // the drawing at zoom 1 whose scales the ranges use
  plot.OnCommand(plotcmd::ZoomIn);
  QScrollBar* h = widget.ScrollBarOf(ui::ScrollBar::Horizontal);
  QScrollBar* v = widget.ScrollBarOf(ui::ScrollBar::Vertical);
  ASSERT_TRUE(h->isVisible());
  ASSERT_TRUE(v->isVisible());
  EXPECT_EQ(h->maximum(), 99);
  EXPECT_EQ(v->maximum(), 49);

  // The drawing leaves the strips to the bars; the corner between them is white.
  const QImage zoomed = Picture();
  EXPECT_EQ(plot.View().m_plotRect, (ui::Rect{0, 0, 182, 82}));
  EXPECT_EQ(At(zoomed, 190, 90), kWhite);

  struct Step {
    QScrollBar* bar;
    QAbstractSlider::SliderAction action;
    int position;
  };
  // Each step starts where the one before it ended. Horizontally a page is 18, so 1 goes to 19 and
  // back to 1; the next page down stops at 0, and a step past 99 stays at 99. Vertically a page is
  // 8, from 1 to 9.
  const Step steps[] = {
      {h, QAbstractSlider::SliderSingleStepAdd, 1},  {h, QAbstractSlider::SliderSingleStepAdd, 2},
      {h, QAbstractSlider::SliderSingleStepSub, 1},  {h, QAbstractSlider::SliderPageStepAdd, 19},
      {h, QAbstractSlider::SliderPageStepSub, 1},    {h, QAbstractSlider::SliderPageStepSub, 0},
      {h, QAbstractSlider::SliderToMaximum, 99},     {h, QAbstractSlider::SliderSingleStepAdd, 99},
      {h, QAbstractSlider::SliderToMinimum, 0},      {v, QAbstractSlider::SliderSingleStepAdd, 1},
      {v, QAbstractSlider::SliderPageStepAdd, 9},    {v, QAbstractSlider::SliderToMaximum, 49},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(testing::Message() << (s.bar == h ? "horizontal " : "vertical ") << s.action);
    s.bar->triggerAction(s.action);
    EXPECT_EQ(s.bar->value(), s.position);
    // The plot's scroll offset is the negative of the bar's position: moving the bar right shifts
    // the drawing left.
    EXPECT_EQ(s.bar == h ? plot.View().m_scrollX : plot.View().m_scrollY, -s.position);
  }

  // Dragging the thumb: the plot follows while it moves and where it is let go.
  h->setSliderDown(true);
  h->setSliderPosition(40);
  EXPECT_EQ(plot.View().m_scrollX, -40);
  h->setSliderPosition(60);
  h->setSliderDown(false);
  EXPECT_EQ(plot.View().m_scrollX, -60);
  EXPECT_EQ(h->value(), 60);

  // The bars follow the window's size.
  widget.resize(300, 150);
  QCoreApplication::processEvents();
  EXPECT_EQ(h->geometry(), QRect(0, 132, 282, 18));
  EXPECT_EQ(v->geometry(), QRect(282, 0, 18, 132));

  plot.OnCommand(plotcmd::Fit);
  EXPECT_FALSE(h->isVisible());
  EXPECT_EQ(h->value(), 0);
  EXPECT_EQ(v->value(), 0);
  EXPECT_EQ(plot.View().m_scrollX, 0);
}

TEST_F(PlotWidgetTest, PointerMovesAndLeavingReachTheReadoutHandler) {
  std::string readout;
  // The text arrives as a view, so the handler copies it into a string instead of keeping the view
  // beyond the call.
  plot.SetReadoutHandler([&](std::string_view text) { readout = text; });
  Open();
  plot.Curves().m_minY = -2;
  plot.Curves().m_maxY = 1;
  plot.Curves().m_maxX = 5;
  Picture();
  QTest::mouseMove(&widget, QPoint(100, 50));
  // These numbers fit an origin at (1, 32): column 100 is 99 to its right, at 198 / 5 = 39.6
  // columns a unit, which gives 2.5; row 50 is 18 below it, at 98 / 3 rows a unit, which gives
  // -0.5510.
  EXPECT_EQ(readout, "(2.5000, -0.5510)");
  QTest::mouseMove(&widget, QPoint(plot.View().m_originX, plot.View().m_originY));
  EXPECT_EQ(readout, "(0.0000, 0.0000)");
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(&widget, &leave);
  EXPECT_EQ(readout, "");
}

TEST_F(PlotWidgetTest, SavesThroughTheDialogWriteTheCurveByteForByte) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  Open();
  ThreePoints();
  std::vector<std::pair<QString, ui::SaveDialogOptions>> dialogs;
  QString answer;
  // The hook stands in for the dialog, so nothing modal opens. It records each request and returns
  // the current answer; an empty one counts as a cancelled dialog.
  PlotWidget::SetSaveDialogHook(
      [&](QWidget* parent, const QString& filters, const ui::SaveDialogOptions& options)
          -> std::optional<std::string> {
        EXPECT_EQ(parent, &widget);
        dialogs.emplace_back(filters, options);
        if (answer.isEmpty()) return std::nullopt;
        return answer.toStdString();
      });

  // A double click is "Zapisz": semicolons and decimal commas.
  answer = dir.filePath("semicolons.csv");
  QTest::mouseDClick(&widget, Qt::LeftButton, {}, QPoint(40, 40));
  EXPECT_EQ(ReadAll(answer), QByteArray("t;X1;X2\r\n0;0;0\r\n1;0,05;-1,9\r\n2;0,1;-1,8\r\n"));

  answer = dir.filePath("commas.csv");
  ChooseFromMenu(QStringLiteral("Zapisz CSV"));
  EXPECT_EQ(ReadAll(answer), QByteArray("t,X1,X2\r\n0,0,0\r\n1,0.05,-1.9\r\n2,0.1,-1.8\r\n"));

  // A cancelled dialog writes nothing.
  answer.clear();
  plot.OnCommand(plotcmd::Save);
  // The two files are those of the saves before; the cancelled one added none. It still counts
  // among the three dialogs below.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2);

  ASSERT_EQ(dialogs.size(), 3u);
  EXPECT_EQ(dialogs[0].first,
            QString::fromUtf8("Arkusz CSV (rozdzielany średnikami) (*.csv);;Tekst (*.txt);;"
                              "Wszystkie pliki (*.*)"));
  EXPECT_EQ(dialogs[0].second.initialName, "Ostrel 2003");
  EXPECT_EQ(dialogs[0].second.defaultExtension, "csv");
  EXPECT_EQ(dialogs[1].first,
            QString::fromUtf8("Arkusz CSV (rozdzielany przecinkami) (*.csv);;Tekst (*.txt);;"
                              "Wszystkie pliki (*.*)"));
  EXPECT_EQ(dialogs[1].second.initialName, "Ostrel 2000");
}

TEST_F(PlotWidgetTest, SaveDialogIsASaveDialogWithTheFiltersNameAndDefaultExtension) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  Open();
  ui::SaveDialogOptions options;
  options.defaultExtension = "csv";
  options.initialName = "Ostrel 2003";
  // Label and pattern alternate between bars, and a double bar ends the list. The dialog is
  // expected to show each pair as "label (pattern)".
  options.filter = "Arkusz CSV (rozdzielany średnikami)|*.csv|Tekst|*.txt|Wszystkie pliki|*.*||";

  struct Seen {
    bool shown = false, save = false, confirmsOverwrite = false;
    QString suffix, filter, name;
    QStringList filters;
  } seen;
  auto answerDialog = [&](bool accept) {
    Poll([&seen, &dir, accept] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (!dialog) return false;
      seen.shown = true;
      seen.save = dialog->acceptMode() == QFileDialog::AcceptSave;
      seen.confirmsOverwrite = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
      seen.suffix = dialog->defaultSuffix();
      seen.filters = dialog->nameFilters();
      seen.filter = dialog->selectedNameFilter();
      const QStringList selected = dialog->selectedFiles();
      seen.name = selected.isEmpty() ? QString() : QFileInfo(selected.front()).fileName();
      if (accept) {
        // As a user does: into the folder, then a name typed without an extension.
        dialog->setDirectory(dir.path());
        auto* nameEdit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        // False makes Poll try again later instead of accepting without a name.
        if (!nameEdit) return false;
        nameEdit->setText(QStringLiteral("wynik"));
        // QFileDialog declares accept protected, while it is public in QDialog. The call is
        // virtual, so the file dialog's own version still runs, with its default suffix.
        static_cast<QDialog*>(dialog)->accept();
      } else {
        dialog->reject();
      }
      return true;
    });
  };

  // The dialog answers before AskSaveFileName returns.
  const auto ask = [&] {
    // The outer optional tells whether the callback ran at all, the inner one whether a name was
    // chosen. A cancelled dialog sets the outer and leaves the inner empty.
    std::optional<std::optional<std::string>> answer;
    widget.AskSaveFileName(options, [&](std::optional<std::string> path) { answer = path; });
    EXPECT_TRUE(answer.has_value());
    return answer.value_or(std::nullopt);
  };
  answerDialog(false);
  EXPECT_EQ(ask(), std::nullopt);
  ASSERT_TRUE(seen.shown);
  EXPECT_TRUE(seen.save);
  EXPECT_TRUE(seen.confirmsOverwrite);
  EXPECT_EQ(seen.suffix, "csv");
  EXPECT_EQ(seen.filters, (QStringList{QString::fromUtf8("Arkusz CSV (rozdzielany średnikami) (*.csv)"),
                                       "Tekst (*.txt)", "Wszystkie pliki (*.*)"}));
  EXPECT_EQ(seen.filter, seen.filters.value(0));
  EXPECT_EQ(seen.name, "Ostrel 2003.csv");

  answerDialog(true);
  const std::optional<std::string> chosen = ask();
  ASSERT_TRUE(chosen.has_value());
  EXPECT_EQ(QString::fromStdString(*chosen), dir.filePath("wynik.csv"));
}

TEST_F(PlotWidgetTest, FailedSaveShowsTheErrorBoxAndLeavesTheOldFile) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  Open();
  ThreePoints();
  std::string answer;
  // The lambda refers to answer, so assigning a new path later redirects the next save without a
  // new hook.
  PlotWidget::SetSaveDialogHook([&](QWidget*, const QString&, const ui::SaveDialogOptions&)
                                    -> std::optional<std::string> { return answer; });

  // Into a folder that does not exist.
  answer = dir.filePath("brak/wynik.csv").toStdString();
  SeenBox seen;
  AnswerNextBox(seen, QMessageBox::Ok);
  plot.OnCommand(plotcmd::Save);
  ASSERT_TRUE(seen.shown);
  EXPECT_EQ(seen.title, "ExportCSV");
  // Only the start is compared, since the reason after the bracket may vary with the system.
  EXPECT_TRUE(seen.text.startsWith(QString::fromUtf8("Błąd przy zapisie pliku: '") +
                                   QString::fromStdString(answer) + "'\n("))
      << seen.text.toStdString();
  EXPECT_EQ(seen.icon, QMessageBox::Critical);
  EXPECT_EQ(seen.buttons, QMessageBox::Ok);
  EXPECT_EQ(seen.parent, nullptr) << "the box has no owner";
  EXPECT_FALSE(QFile::exists(QString::fromStdString(answer)));

#ifdef __linux__
  // Over a file that stands there, with the write failing half-way (the file-size
  // limit of the process; it holds for root as well, unlike permissions).
  const QString old = dir.filePath("stary.csv");
  {
    QFile file(old);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("stara zawartość\r\n");
  }
  answer = old.toStdString();
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit tiny = saved;
  // Only the soft limit is lowered, so the process may raise it again without special rights. Four
  // bytes is less than the CSV needs, so the write breaks off part-way.
  tiny.rlim_cur = 4;
  // Going over the limit raises SIGXFSZ, which by default ends the process. Ignored, it lets the
  // write fail with an error that the program can report.
  const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
  seen = {};
  Poll([&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return false;
    // Lifted as soon as the box appears, which is why AnswerNextBox is not used here: the limit
    // holds for any file the process writes.
    setrlimit(RLIMIT_FSIZE, &saved);
    seen = {true, box->windowTitle(), box->text(), box->icon(), box->standardButtons(), nullptr};
    box->button(QMessageBox::Ok)->click();
    return true;
  });
  plot.OnCommand(plotcmd::Save);
  // Repeated in case no box came and the poll never lifted the limit. The signal handler is
  // restored after it, so the default action is not active while the limit is still low.
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previousHandler);
  ASSERT_TRUE(seen.shown);
  EXPECT_EQ(seen.title, "ExportCSV");
  EXPECT_TRUE(seen.text.startsWith(QString::fromUtf8("Błąd przy zapisie pliku: '") + old + "'"))
      << seen.text.toStdString();
  EXPECT_EQ(ReadAll(old), QString::fromUtf8("stara zawartość\r\n").toUtf8());
  // Hidden files are listed too, so a temporary file with a leading dot would be noticed.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
            QStringList{"stary.csv"}) << "no temporary file is left behind";
#endif
}

TEST_F(PlotWidgetTest, CurveLimitQuestionIsOwnedByTheWindowAndItsAnswerCounts) {
  Open();
  // Fills the sixteen places, 0 to 15. The point then goes to the last curve and serves as the
  // mark for whether the curves were kept.
  for (int i = 0; i < 16; ++i) plot.NewCurve();
  plot.AddPoint(1, 1, false);

  SeenBox seen;
  AnswerNextBox(seen, QMessageBox::No);
  // Answering no keeps the curves and returns the index of the last one, 15, whose single point is
  // still there. Answering yes, further down, clears them and starts again at 0.
  EXPECT_EQ(plot.NewCurve(), 15);
  ASSERT_TRUE(seen.shown);
  EXPECT_EQ(seen.title, "Wykres");
  EXPECT_EQ(seen.text, QString::fromUtf8("Za dużo wykresów (Max=16)!\nWyczyścić ?"));
  EXPECT_EQ(seen.icon, QMessageBox::Question);
  EXPECT_EQ(seen.buttons, QMessageBox::Yes | QMessageBox::No);
  EXPECT_EQ(seen.parent, widget.window());
  EXPECT_EQ(plot.Curves().Curve(15).size(), 1u);

  // Resets shown, so that the check below cannot pass on what the first box left behind.
  seen = {};
  AnswerNextBox(seen, QMessageBox::Yes);
  EXPECT_EQ(plot.NewCurve(), 0);
  EXPECT_TRUE(seen.shown);
  EXPECT_TRUE(plot.Curves().Curve(15).empty());
}

}  // namespace
}  // namespace ostrel::qt
