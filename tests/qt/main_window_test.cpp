// The Qt main window on the offscreen platform: the form built from the dialog
// template, the Backend operations on real widgets, the events a user causes, whole
// runs started from the window, the check messages, mode switching, resizing, the
// keys that close or do not close the window, and the about box.

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>
#include <QWindow>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "form/dialog_template.hpp"
#include "form/ids.hpp"
#include "form/tab_order.hpp"
#include "headless/headless_window.hpp"
#include "mainwindow/ostrel_dlg.hpp"
#include "mainwindow/run_to_end.hpp"
#include "qt/about_dialog.hpp"
#include "qt/form_widgets.hpp"
#include "qt/main_window.hpp"
#include "qt/plot_widget.hpp"
#include "qt/ui_text.hpp"

namespace ostrel::qt {
namespace {

using ui::Rect;

bool ProcessUntil(const std::function<bool()>& done, int timeoutMs) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    QTest::qWait(5);
  }
  return true;
}

// Watches for modal boxes, dialogs and popup menus while a test acts, records
// what they show and closes them as a user would.
class ModalWatcher {
 public:
  struct Box {
    QString text, title;
    QMessageBox::Icon icon;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton;
    QStringList buttonTexts;  // sorted
  };
  struct Dialog {
    QString title;
    QStringList labels;
    QStringList buttons;
    bool iconShown = false;
    QSize size;
  };

  ModalWatcher() {
    QObject::connect(&m_timer, &QTimer::timeout, [this] { Poll(); });
    m_timer.start(10);
  }

  // The button a message box gets; Ok (or Yes) unless told.
  QMessageBox::StandardButton answer = QMessageBox::NoButton;
  // The item a popup menu gets chosen (by its text); none: the menu is closed.
  QString menuChoice;

  std::vector<Box> boxes;
  std::vector<Dialog> dialogs;
  std::vector<QStringList> menus;

 private:
  void Poll() {
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
      QStringList items;
      QAction* chosen = nullptr;
      for (QAction* action : menu->actions()) {
        items << action->text();
        if (action->text() == menuChoice) chosen = action;
      }
      menus.push_back(items);
      if (chosen) {
        menu->setActiveAction(chosen);
        QTest::keyClick(menu, Qt::Key_Return);
      } else {
        menu->close();
      }
      return;
    }
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      QStringList texts;
      for (const QAbstractButton* button : box->buttons()) texts << button->text();
      texts.sort();
      boxes.push_back({box->text(), box->windowTitle(), box->icon(), box->standardButtons(),
                       box->standardButton(box->defaultButton()), texts});
      QMessageBox::StandardButton press = answer;
      if (press == QMessageBox::NoButton)
        press = box->standardButtons() & QMessageBox::Yes ? QMessageBox::Yes : QMessageBox::Ok;
      if (QAbstractButton* button = box->button(press)) button->click();
      else box->reject();
    } else if (auto* dialog = qobject_cast<CAboutDlg*>(modal)) {
      Dialog seen{dialog->windowTitle(), {}, {}, false, dialog->size()};
      for (QLabel* label : dialog->findChildren<QLabel*>()) {
        if (!label->text().isEmpty()) seen.labels << label->text();
        if (!label->pixmap().isNull()) seen.iconShown = true;
      }
      for (QPushButton* button : dialog->findChildren<QPushButton*>())
        seen.buttons << button->text() + (button->isDefault() ? "*" : "");
      dialogs.push_back(seen);
      QTest::keyClick(dialog, Qt::Key_Escape);
    }
  }

  QTimer m_timer;
};

// Receives the window's events instead of the logic, for the backend's own tests.
class Recorder : public ui::EventSink {
 public:
  explicit Recorder(const MainWindow& window) : m_window(window) {}
  void OnClicked(int id) override {
    events.push_back("click " + std::to_string(id) + (m_window.Dlg().Form().Checked(id) ? " checked" : ""));
  }
  void OnEditChanged(int id) override {
    events.push_back("edit " + std::to_string(id) + " " + m_window.Dlg().Form().Text(id));
  }
  void OnSelectionChanged(int id) override {
    events.push_back("select " + std::to_string(id) + " " +
                     std::to_string(m_window.Dlg().Form().Selection(id)));
  }
  void OnSpinStep(int id, int position) override {
    events.push_back("spin " + std::to_string(id) + " " + std::to_string(position));
  }
  void OnTimer(int id) override { events.push_back("timer " + std::to_string(id)); }

  std::vector<std::string> events;

 private:
  const MainWindow& m_window;
};

class MainWindowTest : public ::testing::Test {
 protected:
  MainWindowTest() { Open(); }

  void Open() {
    window.reset();  // one main window at a time, as in the program
    window = std::make_unique<MainWindow>();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  }

  QLineEdit* Edit(int id) { return qobject_cast<QLineEdit*>(window->Control(id)); }
  QPushButton* Button(int id) { return qobject_cast<QPushButton*>(window->Control(id)); }
  QComboBox* List(int id) { return qobject_cast<QComboBox*>(window->Control(id)); }
  std::string Status() { return window->Dlg().Form().Text(ids::StatusLine); }
  std::string GetText(int id) { return window->Dlg().Form().Text(id); }

  // Replaces an edit's text by typing, as a user does: select all, then type.
  void Type(int id, const QString& text) {
    QLineEdit* edit = Edit(id);
    ASSERT_NE(edit, nullptr) << id;
    ASSERT_TRUE(edit->isEnabled()) << id;
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty()) QTest::keyClick(edit, Qt::Key_Backspace);
    else QTest::keyClicks(edit, text);
  }

  // Picks an item of a drop-down list with the keyboard.
  void Choose(int id, int index) {
    QComboBox* list = List(id);
    ASSERT_NE(list, nullptr);
    list->setFocus();
    while (list->currentIndex() < index) QTest::keyClick(list, Qt::Key_Down);
    while (list->currentIndex() > index) QTest::keyClick(list, Qt::Key_Up);
  }

  void Click(int id) { QTest::mouseClick(window->Control(id), Qt::LeftButton); }

  // Until the sweeps of a Start are finished and the run has begun.
  bool SweepsDone() {
    return ProcessUntil([this] { return !window->Dlg().Scheduler().IsPreparing(); }, 10000);
  }

  bool RunToEnd(int timeoutMs) {
    return ProcessUntil([this] { return !window->Dlg().Scheduler().IsRunning(); }, timeoutMs);
  }

  std::size_t Points(int plotId) {
    const Wykres& plot = window->Dlg().Plots().Plot(plotId);
    return plot.Curves().CurrentCurve() < 0 ? 0 : plot.Curves().Curve(plot.Curves().CurrentCurve()).size();
  }

  std::map<int, Rect> Places() {
    std::map<int, Rect> places;
    for (const form::ControlTemplate& c : form::MainFormControls())
      if (c.id >= 0) places[c.id] = *window->Backend().ChildRect(c.id);
    return places;
  }

  void ResizeBy(int dx, int dy) {
    const QSize wanted = window->size() + QSize(dx, dy);
    window->resize(wanted);
    ASSERT_TRUE(ProcessUntil([&] { return window->size() == wanted; }, 2000));
  }

  std::unique_ptr<MainWindow> window;
};

Rect Moved(Rect r, int dl, int dt, int dr, int db) {
  return {r.left + dl, r.top + dt, r.right + dr, r.bottom + db};
}

// --- the form ---

TEST_F(MainWindowTest, ControlsStandAtTheirTemplatePlacesInDialogUnitsOfTheDialogFont) {
  const DialogUnits& u = window->Units();
  // The dialog font is served by DejaVu Sans; its base units decide every place.
  EXPECT_EQ(u.baseX, DialogUnitsOf(DialogFont("MS Shell Dlg", 8)).baseX);
  EXPECT_GT(u.baseX, 3);
  EXPECT_GT(u.baseY, 8);
  // The form's client area lies under the menu bar, the window around both.
  EXPECT_EQ(window->ClientArea()->size(), QSize(u.X(523), u.Y(330)));
  const int menuBar = window->MenuBar()->height();
  EXPECT_GT(menuBar, 10);
  EXPECT_EQ(window->ClientArea()->geometry(), QRect(0, menuBar, u.X(523), u.Y(330)));
  EXPECT_EQ(window->size(), QSize(u.X(523), u.Y(330) + menuBar));
  EXPECT_EQ(window->windowTitle(), "Ostrel Halvik 2006");

  for (const form::ControlTemplate& c : form::MainFormControls()) {
    if (c.id < 0 || c.kind == form::ControlKind::Spin || c.id == ids::Amplitude ||
        c.kind == form::ControlKind::List)
      continue;
    EXPECT_EQ(*window->Backend().ChildRect(c.id),
              (Rect{u.X(c.x), u.Y(c.y), u.X(c.x) + u.X(c.cx), u.Y(c.y) + u.Y(c.cy)}))
        << "control " << c.id;
  }
  // A closed list is as tall as an edit; its dropped-down height is not its size.
  for (int id : {ids::ModeList, ids::FunctionList})
    EXPECT_EQ(window->Backend().ChildRect(id)->Height(), u.Y(12)) << id;

  // The up-down control sits on the amplitude edit's right end, narrowing it.
  const Rect edit = *window->Backend().ChildRect(ids::Amplitude);
  const Rect spin = *window->Backend().ChildRect(ids::AmplitudeSpin);
  EXPECT_EQ(edit.left, u.X(405));
  EXPECT_EQ(spin.left, edit.right);
  EXPECT_EQ(spin.right, u.X(405) + u.X(37));
  EXPECT_EQ(spin.Width(), u.X(11));
  EXPECT_EQ(spin.top, edit.top);
  EXPECT_EQ(spin.Height(), edit.Height());

  // Kinds of controls.
  EXPECT_TRUE(Edit(ids::Amplitude)->alignment() & Qt::AlignRight);
  EXPECT_TRUE(Edit(ids::Y01)->isReadOnly());
  EXPECT_FALSE(Edit(ids::A11)->isReadOnly());
  for (int id : {ids::Pause, ids::StepU, ids::StepX, ids::RandomU, ids::RandomX})
    EXPECT_TRUE(Button(id)->isCheckable()) << id;
  for (int id : {ids::Start, ids::Stop, ids::DiracU, ids::DiracX}) {
    EXPECT_FALSE(Button(id)->isCheckable()) << id;
    EXPECT_FALSE(Button(id)->autoDefault()) << id;
  }

  // Group boxes lie under the controls inside them: a click on an edit reaches it.
  const QPoint insideQ11 = window->Control(ids::Q11)->geometry().center();
  EXPECT_EQ(window->ClientArea()->childAt(insideQ11), window->Control(ids::Q11));
}

// Every widget shows its control as the form's model holds it: its text, its
// enabled and shown states, a toggle's mark, a list's items and choice, the
// up-down control's place, a field's mark and tooltip.
void ExpectWidgetsShowTheModel(const MainWindow& window) {
  const form::FormModel& model = window.Dlg().Form();
  for (const form::ControlTemplate& c : form::MainFormControls()) {
    if (c.id < 0) continue;
    const QWidget* widget = window.Control(c.id);
    ASSERT_NE(widget, nullptr) << c.id;
    EXPECT_EQ(widget->isEnabled(), model.Enabled(c.id)) << c.id;
    EXPECT_EQ(!widget->isHidden(), model.Visible(c.id)) << c.id;
    if (const auto* edit = qobject_cast<const QLineEdit*>(widget)) {
      EXPECT_EQ(ToUtf8(edit->text()), model.Text(c.id)) << c.id;
      EXPECT_EQ(ToUtf8(edit->accessibleDescription()), model.Note(c.id)) << c.id;
      if (model.Marked(c.id)) {
        EXPECT_EQ(ToUtf8(edit->toolTip()), model.ToolTip(c.id)) << c.id;
      }
    } else if (const auto* list = qobject_cast<const QComboBox*>(widget)) {
      ASSERT_EQ(list->count(), static_cast<int>(model.Items(c.id).size())) << c.id;
      for (int i = 0; i < list->count(); ++i) EXPECT_EQ(ToUtf8(list->itemText(i)), model.Items(c.id)[i]);
      EXPECT_EQ(list->currentIndex(), model.Selection(c.id)) << c.id;
    } else if (const auto* spin = qobject_cast<const UpDownControl*>(widget)) {
      EXPECT_EQ(spin->Position(), model.SpinPosition(c.id));
      EXPECT_EQ(spin->Low(), model.SpinLow(c.id));
      EXPECT_EQ(spin->High(), model.SpinHigh(c.id));
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
      EXPECT_EQ(ToUtf8(button->text()), model.Text(c.id)) << c.id;
      if (button->isCheckable()) {
        EXPECT_EQ(button->isChecked(), model.Checked(c.id)) << c.id;
      }
    } else if (const auto* status = qobject_cast<const StatusLine*>(widget)) {
      EXPECT_EQ(ToUtf8(status->Text()), model.Text(c.id));
    }
  }
}

TEST_F(MainWindowTest, EveryWidgetFollowsTheFormsModel) {
  ExpectWidgetsShowTheModel(*window);
  // Changes of every kind, by the logic and by the user.
  Type(ids::R, "0,5");
  Type(ids::Q12, "3");
  Choose(ids::ModeList, 2);
  Click(ids::StepU);
  QTest::mouseClick(window->AmplitudeSpin()->UpButton(), Qt::LeftButton);
  ExpectWidgetsShowTheModel(*window);
  EXPECT_TRUE(window->Dlg().Form().Marked(ids::R));
  EXPECT_TRUE(window->Dlg().Form().Checked(ids::StepU));
}

TEST_F(MainWindowTest, OpensWithTheInitialFormOnItsWidgets) {
  EXPECT_EQ(Status(), "Nacisnij Start");
  EXPECT_EQ(List(ids::ModeList)->count(), 3);
  EXPECT_EQ(List(ids::ModeList)->currentText(), "Stabilizacja stanu");
  EXPECT_EQ(List(ids::ModeList)->itemText(1), "Stabilizacja wyjścia");
  EXPECT_EQ(List(ids::ModeList)->itemText(2), "Nadążanie");
  EXPECT_EQ(List(ids::FunctionList)->currentText(), "z(t)=a sin(bt)+c");
  EXPECT_EQ(window->AmplitudeSpin()->Position(), 10);
  EXPECT_EQ(window->AmplitudeSpin()->Low(), -1000);
  EXPECT_EQ(window->AmplitudeSpin()->High(), 1000);

  for (int id : {ids::C11, ids::C12, ids::FunctionList, ids::ParamA, ids::ParamB, ids::ParamC,
                 ids::Pause, ids::Stop})
    EXPECT_FALSE(window->Control(id)->isEnabled()) << id;
  for (int id : {ids::Q12, ids::Q21, ids::Q22, ids::F12, ids::Start, ids::ModeList})
    EXPECT_TRUE(window->Control(id)->isEnabled()) << id;
  EXPECT_EQ(QApplication::focusWidget(), window->Control(ids::A11));

  // Every plot host became the window of its plot.
  for (int id : {ids::PlotPhaseOrOutput, ids::PlotU, ids::PlotX1, ids::PlotX2})
    EXPECT_EQ(window->Dlg().Plots().Plot(id).Host(), window->PlotControl(id)) << id;
  EXPECT_EQ(window->Dlg().Plots().Plot(ids::PlotPhaseOrOutput).m_title, "x2(x1)");
}

TEST_F(MainWindowTest, ToolTipsNameTheElementsAndPlotsListsAndStaticsHaveNone) {
  const std::map<int, QString> tips = {
      {ids::Q21, "Q21"},
      {ids::Ar12, "Ar12"},
      {ids::Y01, "Y01"},
      {ids::ParamC, "c"},
      {ids::Amplitude, "Amplituda zakłóceń"},
      {ids::ModeList, "Tryb regulatora"},
      {ids::RandomX, "Włancza losowe zakłócenia stanu"},
      {ids::StepU, "Włancza zakłócenia Sterowania skokiem"},
      {ids::Tk, "Czas końcowy"},
      {ids::ClearAll, "Czyści wszystkie wykresy"},
      {ids::Pause, "Wstrzymuje / wznawia symulację"},
  };
  for (const auto& [id, tip] : tips) EXPECT_EQ(window->Control(id)->toolTip(), tip) << id;
  for (int id : {ids::PlotX1, ids::PlotU, ids::FunctionList, ids::AmplitudeSpin,
                 ids::StatusLine, ids::FirstBracket, ids::LastBracket})
    EXPECT_TRUE(window->Control(id)->toolTip().isEmpty()) << id;
}

// A field typed as the form does not read it gets a red frame, and says what it
// was read as in its accessible description and after its tooltip.
TEST_F(MainWindowTest, AFieldThatDoesNotReadAsTypedIsFramedInRedAndSaysWhatItReadAs) {
  QLineEdit* r = Edit(ids::R);
  const QColor frame(0xd0, 0, 0);
  const auto framed = [&] {
    const QImage image = r->grab().toImage();
    return image.pixelColor(0, image.height() / 2) == frame && image.pixelColor(image.width() - 1, 1) == frame;
  };
  EXPECT_FALSE(framed());
  Type(ids::R, "1,5");
  EXPECT_TRUE(framed());
  EXPECT_EQ(r->accessibleDescription(), "Odczytano jako 1; ułamki pisz z kropką: 1.5");
  EXPECT_EQ(r->toolTip(), "R\nOdczytano jako 1; ułamki pisz z kropką: 1.5");
  Type(ids::R, "1.5");
  EXPECT_FALSE(framed());
  EXPECT_EQ(r->accessibleDescription(), "");
  EXPECT_EQ(r->toolTip(), "R");
  // Empty, then filled by the program itself: the mark follows the text.
  Type(ids::Tk, "");
  EXPECT_EQ(Edit(ids::Tk)->accessibleDescription(), "Odczytano jako 1");
  window->Dlg().Form().SetText(ids::Tk, "5");
  EXPECT_EQ(Edit(ids::Tk)->accessibleDescription(), "");
}

// Tab walks the form in the core's order, passing over what is disabled; the "X"
// is a button Space presses, a plot opens its menu with Shift+F10, and each
// control's tooltip is its accessible name.
TEST_F(MainWindowTest, TheKeyboardWalksTheFormInTheCoresOrderAndReachesTheXAndThePlots) {
  std::vector<int> expected;
  for (int id : form::TabOrder())
    if (window->Dlg().Form().Enabled(id) && window->Dlg().Form().Visible(id)) expected.push_back(id);
  Edit(ids::A11)->setFocus();
  std::vector<int> walked{window->Backend().FocusedControl()};
  for (std::size_t i = 1; i < expected.size(); ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    walked.push_back(window->Backend().FocusedControl());
  }
  EXPECT_EQ(walked, expected);
  EXPECT_EQ(window->Control(ids::R)->accessibleName(), "R");
  EXPECT_EQ(window->Control(ids::Tk)->accessibleName(), "Czas końcowy");

  // The "X" is a button: Space clears the plots.
  Wykres& u = window->Dlg().Plots().Plot(ids::PlotU);
  u.NewCurve();
  u.AddPoint(0, 1, false);
  window->Control(ids::ClearAll)->setFocus();
  QTest::keyClick(window->Control(ids::ClearAll), Qt::Key_Space);
  EXPECT_FALSE(window->Dlg().Plots().HoldCurves());
  EXPECT_TRUE(qobject_cast<QAbstractButton*>(window->Control(ids::ClearAll)));

  // Shift+F10 on a focused plot opens its menu at the plot.
  QWidget* plot = window->Control(ids::PlotU);
  plot->setFocus(Qt::TabFocusReason);
  QMenu* opened = nullptr;
  QPoint at;
  QTimer close;
  QObject::connect(&close, &QTimer::timeout, [&] {
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
      opened = menu;
      at = menu->pos();
      menu->close();
    }
  });
  close.start(10);
  QTest::keyClick(plot, Qt::Key_F10, Qt::ShiftModifier);
  close.stop();
  ASSERT_NE(opened, nullptr);
  EXPECT_TRUE(QRect(plot->mapToGlobal(QPoint(0, 0)), plot->size()).contains(at));
}

TEST_F(MainWindowTest, BracketsAreThinGreyGlyphsTwoRowsTallOrOne) {
  // Height of the ink of a bracket, and whether all of it is grey (never black).
  auto ink = [&](int id) {
    const QImage image = window->Control(id)->grab().toImage();
    const QRgb background = window->palette().color(QPalette::Window).rgb();
    int top = image.height(), bottom = -1, darkest = 255;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        const QRgb pixel = image.pixel(x, y);
        if (qGray(pixel) >= qGray(background) - 20) continue;
        top = std::min(top, y);
        bottom = std::max(bottom, y);
        darkest = std::min(darkest, qGray(pixel));
      }
    return std::pair{bottom - top + 1, darkest};
  };
  for (int id = ids::FirstBracket; id <= ids::LastBracket; ++id) {
    const QWidget* bracket = window->Control(id);
    EXPECT_EQ(bracket->palette().color(QPalette::WindowText), QColor(140, 140, 140)) << id;
    EXPECT_EQ(bracket->font().weight(), QFont::Thin) << id;
    const QFontMetrics metrics(bracket->font());
    const int cell = form::IsLargeBracket(id) ? 48 : 24;
    EXPECT_NEAR(metrics.ascent() + metrics.descent(), cell, 1) << id;
    const auto [height, darkest] = ink(id);
    EXPECT_GE(darkest, 110) << "bracket " << id << " is drawn darker than grey";
  }
  // Ink of the two-row bracket of A against the one-row bracket of C.
  const int large = ink(1054).first, small = ink(1052).first;
  EXPECT_GT(large, small * 17 / 10);
  EXPECT_LT(large, small * 23 / 10);
}

TEST_F(MainWindowTest, StatusLineExpandsItsTabsToTabStops) {
  auto* status = qobject_cast<StatusLine*>(window->Control(ids::StatusLine));
  ASSERT_NE(status, nullptr);
  EXPECT_GT(status->frameWidth(), 0);
  // The right end of the ink of a text on the status line.
  auto inkEnd = [&](const QString& text) {
    status->SetText(text);
    const QImage image = status->grab().toImage();
    int end = -1;
    for (int x = status->frameWidth(); x < image.width() - status->frameWidth(); ++x)
      for (int y = status->frameWidth(); y < image.height() - status->frameWidth(); ++y)
        if (qGray(image.pixel(x, y)) < 100) end = x;
    return end;
  };
  const int tab = status->TabStop();
  EXPECT_EQ(tab, 8 * window->Units().baseX);
  EXPECT_LT(inkEnd("x"), tab);
  // Two tabs put what follows at the second stop, and the next field two stops on.
  const int glyph = 2 * window->Units().baseX;  // wider than one letter
  EXPECT_GE(inkEnd("x\t\ty"), 2 * tab);
  EXPECT_LT(inkEnd("x\t\ty"), 2 * tab + glyph);
  EXPECT_GE(inkEnd("x\t\ty\t\tz"), 4 * tab);
  EXPECT_LT(inkEnd("x\t\ty\t\tz"), 4 * tab + glyph);
}

// --- the Backend operations and the events that reach the logic ---

TEST_F(MainWindowTest, ControlEventsReachTheLogicAsThePlatformDeliversThem) {
  Recorder recorder(*window);
  window->SetEventSink(&recorder);

  // An edit's text: typing and setting alike fire; setting the text it holds
  // changes nothing.
  Type(ids::R, "7");
  window->Dlg().Form().SetText(ids::R, "8");
  window->Dlg().Form().SetText(ids::R, "8");
  window->Dlg().Form().SetText(ids::StatusLine, "abc");  // not an edit: nothing
  EXPECT_EQ(window->Dlg().Form().Text(ids::StatusLine), "abc");
  // A list: programmatic selection is silent, the user's choice is not.
  window->Dlg().Form().Select(ids::ModeList, 2);
  EXPECT_EQ(window->Dlg().Form().Selection(ids::ModeList), 2);
  Choose(ids::ModeList, 1);
  // A toggle's mark has flipped when the click arrives; a disabled button is silent.
  Click(ids::StepX);
  Click(ids::StepX);
  window->Dlg().Form().SetEnabled(ids::DiracU, false);
  Click(ids::DiracU);
  Click(ids::ClearAll);  // the "X" label reports clicks
  Click(ids::Start);
  // The up-down control: arrow buttons and the arrow keys of its edit; at the end
  // of the range a step keeps the position and still reports.
  QTest::mouseClick(window->AmplitudeSpin()->UpButton(), Qt::LeftButton);
  QTest::keyClick(Edit(ids::Amplitude), Qt::Key_Down);
  QTest::keyClick(Edit(ids::Amplitude), Qt::Key_Down);
  window->Dlg().Form().SetSpinPosition(ids::AmplitudeSpin, 1000);
  QTest::mouseClick(window->AmplitudeSpin()->UpButton(), Qt::LeftButton);
  window->Dlg().Form().SetSpinPosition(ids::AmplitudeSpin, -1000);
  QTest::mouseClick(window->AmplitudeSpin()->DownButton(), Qt::LeftButton);

  const std::vector<std::string> expected = {
      "edit 1030 7",      "edit 1030 8",   "select 1037 1",
      "click 1023 checked", "click 1023", "click 1063", "click 1014",  "spin 1028 11",
      "spin 1028 10", "spin 1028 9",     "spin 1028 1000", "spin 1028 -1000"};
  EXPECT_EQ(recorder.events, expected);
  window->SetEventSink(&window->Dlg());
}

TEST_F(MainWindowTest, TimersDeliverTheirIdentifierAndRestartOrStopOnRequest) {
  Recorder recorder(*window);
  window->SetEventSink(&recorder);
  // Starting again restarts with the new period: a long first period never shows.
  window->Backend().StartTimer(7, 100000);
  window->Backend().StartTimer(7, 5);
  EXPECT_TRUE(ProcessUntil([&] { return recorder.events.size() >= 2; }, 5000));
  EXPECT_EQ(recorder.events.front(), "timer 7");
  window->Backend().StopTimer(7);
  window->Backend().StopTimer(7);  // stopping a stopped timer does nothing
  EXPECT_FALSE(window->Backend().IsTimerRunning(7));
  recorder.events.clear();
  QTest::qWait(60);
  EXPECT_TRUE(recorder.events.empty());
  window->SetEventSink(&window->Dlg());
}

TEST_F(MainWindowTest, MessageBoxesAreModalWithTheGivenCaptionIconAndButtons) {
  using ui::MessageButtons;
  using ui::MessageIcon;
  using ui::MessageResult;
  struct Case {
    MessageIcon icon;
    MessageButtons buttons;
    QMessageBox::StandardButton press;
    QMessageBox::Icon shown;
    QMessageBox::StandardButton defaultButton;
    MessageResult result;
  };
  const Case cases[] = {
      {MessageIcon::Warning, MessageButtons::Ok, QMessageBox::Ok, QMessageBox::Warning,
       QMessageBox::Ok, MessageResult::Ok},
      {MessageIcon::Question, MessageButtons::YesNo, QMessageBox::Yes, QMessageBox::Question,
       QMessageBox::Yes, MessageResult::Yes},
      {MessageIcon::Question, MessageButtons::YesNo, QMessageBox::No, QMessageBox::Question,
       QMessageBox::Yes, MessageResult::No},
      {MessageIcon::Question, MessageButtons::YesNoDefaultNo, QMessageBox::Yes,
       QMessageBox::Question, QMessageBox::No, MessageResult::Yes},
      {MessageIcon::Question, MessageButtons::YesNoDefaultNo, QMessageBox::No,
       QMessageBox::Question, QMessageBox::No, MessageResult::No},
      {MessageIcon::Error, MessageButtons::Ok, QMessageBox::Ok, QMessageBox::Critical,
       QMessageBox::Ok, MessageResult::Ok},
  };
  for (const Case& c : cases) {
    ModalWatcher watcher;
    watcher.answer = c.press;
    std::optional<MessageResult> result;
    window->Backend().Ask({"Wyczyścić wykres ?", "Ostrel", c.icon, c.buttons},
                [&](MessageResult answer) { result = answer; });
    EXPECT_EQ(result, c.result);  // the box is modal: the answer came before Ask returned
    ASSERT_EQ(watcher.boxes.size(), 1u);
    EXPECT_EQ(watcher.boxes[0].text, "Wyczyścić wykres ?");
    EXPECT_EQ(watcher.boxes[0].title, "Ostrel");
    EXPECT_EQ(watcher.boxes[0].icon, c.shown);
    EXPECT_EQ(watcher.boxes[0].buttons, c.buttons == MessageButtons::Ok
                                            ? QMessageBox::StandardButtons(QMessageBox::Ok)
                                            : QMessageBox::Yes | QMessageBox::No);
    // The buttons' texts are the core's, in the language in use.
    const QStringList texts = c.buttons == MessageButtons::Ok ? QStringList{"&OK"}
                                                              : QStringList{"&Nie", "&Tak"};
    EXPECT_EQ(watcher.boxes[0].buttonTexts, texts);
    if (c.buttons != MessageButtons::Ok) {
      EXPECT_EQ(watcher.boxes[0].defaultButton, c.defaultButton);
    }
  }
}

// --- the form in a user's hands ---

TEST_F(MainWindowTest, TypingMirrorsQAndRecomputesY0AndTheSpinnerWritesTheAmplitude) {
  Type(ids::Q12, "3");
  EXPECT_EQ(Edit(ids::Q21)->text(), "3");
  Type(ids::Q21, "0.25");
  EXPECT_EQ(Edit(ids::Q12)->text(), "0.25");
  Type(ids::F12, "4");
  EXPECT_EQ(Edit(ids::F21)->text(), "0");
  Type(ids::X01, "0.5");
  EXPECT_EQ(Edit(ids::Y01)->text(), "3");
  // A readout longer than its box shows its beginning, not its end.
  Type(ids::X01, "-123456789");
  EXPECT_EQ(Edit(ids::Y01)->text(), "-1.23457e+009");
  EXPECT_GT(Edit(ids::Y01)->fontMetrics().horizontalAdvance(Edit(ids::Y01)->text()),
            Edit(ids::Y01)->width());
  EXPECT_EQ(Edit(ids::Y01)->cursorPosition(), 0);

  QTest::mouseClick(window->AmplitudeSpin()->UpButton(), Qt::LeftButton);
  EXPECT_EQ(Edit(ids::Amplitude)->text(), "1.1");
  QTest::keyClick(Edit(ids::Amplitude), Qt::Key_Down);
  QTest::keyClick(Edit(ids::Amplitude), Qt::Key_Down);
  EXPECT_EQ(Edit(ids::Amplitude)->text(), "0.9");
}

TEST_F(MainWindowTest, ARunStartedFromTheFilledFormRunsToItsEndAndShowsJ) {
  Type(ids::Tk, "0.5");
  Type(ids::Tr, "0.5");
  Type(ids::X02, "-1");
  Type(ids::R, "0.25");
  Click(ids::Start);
  ASSERT_TRUE(SweepsDone());
  EXPECT_TRUE(window->Backend().IsTimerRunning(ids::RunTimer));
  EXPECT_FALSE(Button(ids::Start)->isEnabled());
  EXPECT_TRUE(Button(ids::Pause)->isEnabled());
  EXPECT_TRUE(Button(ids::Stop)->isEnabled());
  EXPECT_FALSE(List(ids::ModeList)->isEnabled());  // locked while a run goes

  ASSERT_TRUE(RunToEnd(20000));
  EXPECT_TRUE(Button(ids::Start)->isEnabled());
  EXPECT_FALSE(Button(ids::Pause)->isEnabled());
  EXPECT_TRUE(List(ids::ModeList)->isEnabled());
  EXPECT_FALSE(window->Backend().IsTimerRunning(ids::RunTimer));
  for (int id : {ids::PlotPhaseOrOutput, ids::PlotU, ids::PlotX1, ids::PlotX2})
    EXPECT_GT(Points(id), 10u) << id;
  const std::string status = Status();
  EXPECT_EQ(status.rfind("\t\tt=0.5000\t\tJ(u)=", 0), 0u) << status;

  // The same form on the headless backend gives the same line to the last digit.
  headless::HeadlessWindow headlessWindow;
  COstrelDlg& headless = headlessWindow.dlg;
  for (auto [id, text] : {std::pair{ids::Tk, "0.5"}, {ids::Tr, "0.5"}, {ids::X02, "-1"},
                          {ids::R, "0.25"}})
    headlessWindow.form.Type(id, text);
  headlessWindow.form.Click(ids::Start);
  ostrel::RunToEnd(headless);
  ASSERT_FALSE(headless.Scheduler().IsRunning());
  EXPECT_EQ(status, headlessWindow.form.Text(ids::StatusLine));
}

TEST_F(MainWindowTest, ADefaultRunEndsWithTheKnownPerformanceIndex) {
  Click(ids::Start);
  ASSERT_TRUE(RunToEnd(60000));
  EXPECT_EQ(Status(), "\t\tt=5.0000\t\tJ(u)=0.413059");
}

// Tk=1e-5 with Tr=1e-3 makes the whole run one tick of 10^9 grid intervals (about
// half a minute of work): the window serves its events between slices of it, so a
// Stop clicked while it goes ends it at once, long before the run's end.
TEST_F(MainWindowTest, ATickOfAWholeRunLeavesTheWindowAliveAndStopEndsIt) {
  Type(ids::Tk, "1e-5");
  Type(ids::Tr, "1e-3");
  const COstrelDlg& dlg = window->Dlg();
  // Clicks Stop as soon as the window serves an event while the run has begun.
  std::uint32_t samplesAtStop = 0;
  QTimer stopper;
  QObject::connect(&stopper, &QTimer::timeout, [&] {
    if (!dlg.Scheduler().IsRunning() || dlg.Engine().State().sampleCount == 0) return;
    samplesAtStop = dlg.Engine().State().sampleCount;
    stopper.stop();
    Click(ids::Stop);
  });
  Click(ids::Start);
  stopper.start(10);
  ASSERT_TRUE(ProcessUntil([&] { return !dlg.Scheduler().IsRunning(); }, 60000));
  EXPECT_GT(samplesAtStop, 0u);
  EXPECT_EQ(dlg.Engine().State().sampleCount, samplesAtStop);
  EXPECT_LT(dlg.Engine().State().t, 1e-4);
  EXPECT_TRUE(Button(ids::Start)->isEnabled());
  EXPECT_FALSE(window->Backend().IsTimerRunning(ids::RunTimer));
  EXPECT_FALSE(window->Backend().IsTimerRunning(ids::ContinueTimer));
}

// The sweeps of a Start go on threads of their own: the status line tells how far
// they are, only Stop is to be pressed, and Stop leaves the last run as it was.
TEST_F(MainWindowTest, StopDuringTheSweepsLeavesTheLastRun) {
  COstrelDlg& dlg = window->Dlg();
  Type(ids::Tr, "0.5");
  Click(ids::Start);
  ASSERT_TRUE(SweepsDone());
  ASSERT_TRUE(RunToEnd(20000));
  const std::string status = Status();
  const std::size_t points = Points(ids::PlotX1);
  const double predicted = dlg.Engine().Analysis().predictedJ;

  Type(ids::Tk, "2");
  Click(ids::Start);
  ASSERT_TRUE(dlg.Scheduler().IsPreparing());
  // The sweeps' threads may be some way on by the time the line is read.
  const std::string preparing = Status();
  const std::string prefix = "\t\tObliczanie regulatora… ";
  ASSERT_TRUE(preparing.starts_with(prefix)) << preparing;
  const std::string percent = preparing.substr(prefix.size());
  ASSERT_TRUE(percent.ends_with('%')) << preparing;
  const int figure = std::stoi(percent);
  EXPECT_TRUE(figure >= 0 && figure <= 100 && std::to_string(figure) + "%" == percent) << preparing;
  EXPECT_FALSE(Button(ids::Start)->isEnabled());
  EXPECT_FALSE(Button(ids::Pause)->isEnabled());
  EXPECT_TRUE(Button(ids::Stop)->isEnabled());
  Click(ids::Stop);
  EXPECT_FALSE(dlg.Scheduler().IsRunning());
  EXPECT_TRUE(Button(ids::Start)->isEnabled());
  QTest::qWait(300);  // longer than the sweeps take
  EXPECT_EQ(Status(), status);
  EXPECT_EQ(Points(ids::PlotX1), points);
  EXPECT_EQ(dlg.Engine().Starts(), 1u);
  EXPECT_EQ(dlg.Engine().Problem().Tk, 5);
  EXPECT_EQ(dlg.Engine().Analysis().predictedJ, predicted);
}

// As fast as the machine can: the run ends with its known figures, and the window
// goes on serving clicks meanwhile, so Pause holds the run and Stop ends it.
TEST_F(MainWindowTest, AtInstantADefaultRunEndsAndPauseAndStopWork) {
  COstrelDlg& dlg = window->Dlg();
  dlg.Scheduler().SetSpeed(RunSpeed::Instant);
  Click(ids::Start);
  EXPECT_FALSE(window->Backend().IsTimerRunning(ids::RunTimer));
  ASSERT_TRUE(RunToEnd(60000));
  EXPECT_EQ(Status(), "\t\tt=5.0000\t\tJ(u)=0.413059");

  Click(ids::Start);
  ASSERT_TRUE(SweepsDone());
  ASSERT_TRUE(ProcessUntil([&] { return dlg.Engine().State().sampleCount > 0; }, 10000));
  Click(ids::Pause);
  ASSERT_TRUE(dlg.Scheduler().IsRunning());
  const std::uint32_t paused = dlg.Engine().State().sampleCount;
  QTest::qWait(100);
  EXPECT_EQ(dlg.Engine().State().sampleCount, paused);
  Click(ids::Pause);
  ASSERT_TRUE(ProcessUntil([&] { return dlg.Engine().State().sampleCount > paused; }, 10000));
  Click(ids::Stop);
  EXPECT_FALSE(dlg.Scheduler().IsRunning());
  EXPECT_LT(dlg.Engine().State().sampleCount, 200000u);
  const std::uint32_t stopped = dlg.Engine().State().sampleCount;
  QTest::qWait(50);
  EXPECT_EQ(dlg.Engine().State().sampleCount, stopped);
}

TEST_F(MainWindowTest, TheFiveChecksShowTheirWarningsInOrderAndStartNothing) {
  ModalWatcher watcher;
  auto start = [&] {
    Click(ids::Start);
    EXPECT_FALSE(window->Backend().IsTimerRunning(ids::RunTimer));
    EXPECT_TRUE(Button(ids::Start)->isEnabled());
  };
  Type(ids::R, "0");
  start();
  Type(ids::R, "0.5");
  Type(ids::Q22, "1");
  Type(ids::Q12, "2");  // Q = [1 2; 2 1]
  start();
  Type(ids::Q12, "1");
  Type(ids::Q22, "2");
  Type(ids::F22, "-0.001");
  start();
  Choose(ids::ModeList, 1);
  Type(ids::Q11, "-1");
  start();
  Type(ids::Q11, "1");
  Type(ids::F11, "-0.5");
  start();

  const std::vector<QString> expected = {
      "R powinno być dodatnie", "Macierz Q powinna być dodatnio półokreślona !",
      "Macierz F powinna być dodatnio półokreślona !", "Q nie może być ujemne",
      "F nie może być ujemne"};
  ASSERT_EQ(watcher.boxes.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(watcher.boxes[i].text, expected[i]);
    EXPECT_EQ(watcher.boxes[i].title, "Ostrel");
    EXPECT_EQ(watcher.boxes[i].icon, QMessageBox::Warning);
    EXPECT_EQ(watcher.boxes[i].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
  }
  EXPECT_EQ(Status(), "Nacisnij Start");
}

TEST_F(MainWindowTest, ModeSwitchingHidesTheLeftPlotsAndMovesTheRightOnesByThePlotWidth) {
  const std::map<int, Rect> grid = Places();
  const int w = window->PlotControl(ids::PlotPhaseOrOutput)->ClientRect().Width();

  Choose(ids::ModeList, 1);
  EXPECT_TRUE(window->PlotControl(ids::PlotX1)->isHidden());
  EXPECT_TRUE(window->PlotControl(ids::PlotX2)->isHidden());
  EXPECT_EQ(*window->Backend().ChildRect(ids::PlotPhaseOrOutput),
            Moved(grid.at(ids::PlotPhaseOrOutput), -w, 0, 0, 0));
  EXPECT_EQ(*window->Backend().ChildRect(ids::PlotU), Moved(grid.at(ids::PlotU), -w, 0, 0, 0));
  EXPECT_EQ(window->Dlg().Plots().Plot(ids::PlotPhaseOrOutput).m_title, "y(t)");
  EXPECT_FALSE(Edit(ids::Q22)->isEnabled());
  EXPECT_TRUE(Edit(ids::C11)->isEnabled());
  EXPECT_FALSE(List(ids::FunctionList)->isEnabled());

  Choose(ids::ModeList, 2);  // the layout stays
  EXPECT_EQ(*window->Backend().ChildRect(ids::PlotPhaseOrOutput),
            Moved(grid.at(ids::PlotPhaseOrOutput), -w, 0, 0, 0));
  EXPECT_TRUE(List(ids::FunctionList)->isEnabled());
  EXPECT_TRUE(Edit(ids::ParamC)->isEnabled());

  const int wide = window->PlotControl(ids::PlotPhaseOrOutput)->ClientRect().Width();
  Choose(ids::ModeList, 0);
  EXPECT_FALSE(window->PlotControl(ids::PlotX1)->isHidden());
  EXPECT_FALSE(window->PlotControl(ids::PlotX2)->isHidden());
  const int back = wide / 2;
  EXPECT_EQ(*window->Backend().ChildRect(ids::PlotPhaseOrOutput),
            Moved(grid.at(ids::PlotPhaseOrOutput), back - w, 0, 0, 0));
  EXPECT_EQ(*window->Backend().ChildRect(ids::PlotU), Moved(grid.at(ids::PlotU), back - w, 0, 0, 0));
  EXPECT_EQ(window->Dlg().Plots().Plot(ids::PlotPhaseOrOutput).m_title, "x2(x1)");
  // Nothing else moved on the way.
  std::map<int, Rect> others = Places();
  others[ids::PlotPhaseOrOutput] = grid.at(ids::PlotPhaseOrOutput);
  others[ids::PlotU] = grid.at(ids::PlotU);
  EXPECT_EQ(others, grid);
}

TEST_F(MainWindowTest, ResizingMovesThePlotsAndTheStatusLineByHalfDeltas) {
  struct Case {
    int dx, dy;
  };
  for (const Case c : {Case{100, 60}, Case{101, 0}, Case{-101, 0}, Case{0, -37}}) {
    SCOPED_TRACE(testing::Message() << "dx=" << c.dx << " dy=" << c.dy);
    Open();
    ResizeBy(200, 0);  // room to narrow: the form's own width is the smallest
    const std::map<int, Rect> before = Places();
    ResizeBy(c.dx, c.dy);
    const int hx = c.dx / 2, hy = c.dy / 2;
    std::map<int, Rect> expected = before;
    expected[ids::PlotX1] = Moved(before.at(ids::PlotX1), 0, 0, hx, hy);
    expected[ids::PlotX2] = Moved(before.at(ids::PlotX2), 0, hy, hx, c.dy);
    expected[ids::PlotPhaseOrOutput] = Moved(before.at(ids::PlotPhaseOrOutput), hx, 0, c.dx, hy);
    expected[ids::PlotU] = Moved(before.at(ids::PlotU), hx, hy, c.dx, c.dy);
    expected[ids::StatusLine] = Moved(before.at(ids::StatusLine), 0, c.dy, c.dx, c.dy);
    EXPECT_EQ(Places(), expected);
  }
}

TEST_F(MainWindowTest, InTheWideLayoutTheVisiblePlotsTakeTheWholeWidening) {
  Choose(ids::ModeList, 1);
  const std::map<int, Rect> before = Places();
  ResizeBy(100, 0);
  EXPECT_EQ(*window->Backend().ChildRect(ids::PlotPhaseOrOutput),
            Moved(before.at(ids::PlotPhaseOrOutput), 0, 0, 100, 0));
  EXPECT_EQ(*window->Backend().ChildRect(ids::PlotU), Moved(before.at(ids::PlotU), 0, 0, 100, 0));
  // The hidden left plots follow all the same and stay hidden.
  EXPECT_EQ(*window->Backend().ChildRect(ids::PlotX1), Moved(before.at(ids::PlotX1), 0, 0, 50, 0));
  EXPECT_TRUE(window->PlotControl(ids::PlotX1)->isHidden());
  // Back in the grid layout the right column starts where the same widening in
  // the grid layout puts it.
  Choose(ids::ModeList, 0);
  const Rect wideThenGrid = *window->Backend().ChildRect(ids::PlotPhaseOrOutput);
  Open();
  ResizeBy(100, 0);
  EXPECT_EQ(*window->Backend().ChildRect(ids::PlotPhaseOrOutput), wideThenGrid);
}

TEST_F(MainWindowTest, MinimisingMaximisingOrALargeResizeAndBackLeavesEveryEdgeWhereItWas) {
  const std::map<int, Rect> before = Places();
  const QSize size = window->size();
  window->showMinimized();
  ProcessUntil([&] { return window->isMinimized(); }, 2000);
  window->showNormal();
  ProcessUntil([&] { return !window->isMinimized(); }, 2000);
  EXPECT_EQ(Places(), before);

  window->showMaximized();
  ASSERT_TRUE(ProcessUntil([&] { return window->size() != size; }, 2000));
  EXPECT_NE(Places(), before);
  window->showNormal();
  ASSERT_TRUE(ProcessUntil([&] { return window->size() == size; }, 2000));
  EXPECT_EQ(Places(), before);

  // Shrinking back in one step takes more than a whole plot's width and height.
  ResizeBy(1900 - size.width(), 1000 - size.height());
  EXPECT_LT(window->PlotControl(ids::PlotPhaseOrOutput)->width(), 1900 - size.width());
  ResizeBy(size.width() - 1900, size.height() - 1000);
  EXPECT_EQ(Places(), before);
}

TEST_F(MainWindowTest, AtItsMinimumSizeTheWindowShowsTheWholeForm) {
  const QMargins frame = window->windowHandle()->frameMargins();
  const DialogUnits& u = window->Units();
  EXPECT_EQ(window->minimumWidth(),
            std::max(790 - frame.left() - frame.right(), u.X(form::MainForm().cx)));
  EXPECT_GE(window->ClientArea()->minimumHeight() + frame.top() + frame.bottom(), 400);
  // The menu bar adds its height to the smallest window.
  EXPECT_EQ(window->minimumHeight(),
            window->ClientArea()->minimumHeight() + window->MenuBar()->height());
  window->resize(300, 200);
  ASSERT_TRUE(ProcessUntil([&] { return window->size() == window->minimumSize(); }, 2000));
  const QRect client = window->ClientArea()->rect();
  for (const auto& [id, place] : Places()) {
    SCOPED_TRACE(testing::Message() << "control " << id);
    const QRect shown = window->Control(id)->geometry();
    EXPECT_TRUE(client.contains(shown)) << shown.x() << "," << shown.y() << " "
                                        << shown.width() << "x" << shown.height();
    EXPECT_GE(place.Width(), 0);
    EXPECT_GE(place.Height(), 0);
  }
}

// --- keys, closing and the about box ---

TEST_F(MainWindowTest, EnterNeverClosesTheWindowButPressesAFocusedButton) {
  Type(ids::Q11, "2");
  QTest::keyClick(Edit(ids::Q11), Qt::Key_Return);
  QTest::keyClick(Edit(ids::Q11), Qt::Key_Enter, Qt::KeypadModifier);
  QCoreApplication::processEvents();
  EXPECT_TRUE(window->isVisible());
  EXPECT_FALSE(window->Backend().IsTimerRunning(ids::RunTimer));  // nor does it start a run

  Button(ids::Start)->setFocus();
  QTest::keyClick(Button(ids::Start), Qt::Key_Return);
  ASSERT_TRUE(SweepsDone());
  EXPECT_TRUE(window->Backend().IsTimerRunning(ids::RunTimer));
  EXPECT_TRUE(window->isVisible());
}

TEST_F(MainWindowTest, StartAndStopLeaveTheFocusToTheWindowItselfUntilAClickOrTab) {
  struct Case {
    const char* name;
    int button;  // pressed with the focus on it
    bool byKey;  // Enter rather than a click
  };
  const Case cases[] = {
      {"Start clicked", ids::Start, false},
      {"Start by Enter", ids::Start, true},
      {"Stop clicked", ids::Stop, false},
      {"Stop by Enter", ids::Stop, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open();
    window->activateWindow();
    if (c.button == ids::Stop) Click(ids::Start);
    QPushButton* button = Button(c.button);
    button->setFocus();
    if (c.byKey) QTest::keyClick(button, Qt::Key_Return);
    else Click(c.button);
    ASSERT_FALSE(button->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), window.get());

    // Keys typed now change no field and switch on no disturbance.
    const std::map<int, std::string> texts = {{ids::X01, GetText(ids::X01)},
                                              {ids::A11, GetText(ids::A11)}};
    for (Qt::Key key : {Qt::Key_7, Qt::Key_Return, Qt::Key_Space, Qt::Key_Backspace}) {
      QTest::keyClick(QApplication::focusWidget(), key);
      for (const auto& [id, text] : texts) EXPECT_EQ(GetText(id), text) << id << " key " << key;
      for (int id : {ids::StepU, ids::StepX, ids::RandomU, ids::RandomX, ids::Pause})
        EXPECT_FALSE(window->Dlg().Form().Checked(id)) << id << " key " << key;
    }
    EXPECT_TRUE(window->isVisible());

    // Tab takes the focus into the form again.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), window.get());
    EXPECT_TRUE(window->isAncestorOf(QApplication::focusWidget()));
  }

  // A run that ends by itself leaves the focus where the user put it.
  Type(ids::Tk, "0.05");
  Type(ids::Tr, "0.05");
  Click(ids::Start);
  Edit(ids::A11)->setFocus();
  ASSERT_TRUE(RunToEnd(5000));
  EXPECT_EQ(QApplication::focusWidget(), Edit(ids::A11));
}

TEST_F(MainWindowTest, TheWheelTurnsOnlyAListThatHasTheFocus) {
  Choose(ids::ModeList, 2);  // tracking: the function list is enabled too
  // The function list first: a mode turned by the wheel may disable it.
  for (int id : {ids::FunctionList, ids::ModeList}) {
    for (bool focused : {false, true}) {
      SCOPED_TRACE(testing::Message() << "list " << id << (focused ? " focused" : " unfocused"));
      QComboBox* list = List(id);
      if (focused) list->setFocus();
      else Edit(ids::A11)->setFocus();
      const int before = list->currentIndex();
      const RegulatorMode mode = window->Dlg().Mode();
      const QPoint inside = list->rect().center();
      const int delta = before == 0 ? -120 : 120;  // towards an existing item
      QWheelEvent wheel(inside, list->mapToGlobal(inside), QPoint(), QPoint(0, delta),
                        Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
      QApplication::sendEvent(list, &wheel);
      QCoreApplication::processEvents();
      if (focused) {
        EXPECT_NE(list->currentIndex(), before);
        if (id == ids::ModeList) {
          EXPECT_NE(window->Dlg().Mode(), mode);
        }
      } else {
        EXPECT_EQ(list->currentIndex(), before);
        EXPECT_EQ(window->Dlg().Mode(), mode);
        EXPECT_FALSE(list->hasFocus());
      }
    }
  }
}

TEST_F(MainWindowTest, EscapeAsksFirstWhileAPlotHoldsACurveTheCloseBoxNever) {
  enum class Way { Escape, CloseBox };
  struct Case {
    const char* name;
    bool run;  // a run started: every plot holds a curve
    Way way;
    QMessageBox::StandardButton answer;
    bool asked, closes;
  };
  const Case cases[] = {
      {"Escape, empty plots", false, Way::Escape, QMessageBox::NoButton, false, true},
      {"Escape during a run, No", true, Way::Escape, QMessageBox::No, true, false},
      {"Escape during a run, Yes", true, Way::Escape, QMessageBox::Yes, true, true},
      {"close box during a run", true, Way::CloseBox, QMessageBox::No, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open();
    if (c.run) {
      Click(ids::Start);
      ASSERT_TRUE(SweepsDone());
      ASSERT_TRUE(window->Backend().IsTimerRunning(ids::RunTimer));
    }
    ModalWatcher watcher;
    watcher.answer = c.answer;
    if (c.way == Way::Escape) QTest::keyClick(Edit(ids::A11), Qt::Key_Escape);
    else window->close();
    QCoreApplication::processEvents();
    ASSERT_EQ(watcher.boxes.size(), c.asked ? 1u : 0u);
    if (c.asked) {
      const ModalWatcher::Box& box = watcher.boxes[0];
      EXPECT_EQ(box.text, "Zakończyć program? Wykresy nie zostały zapisane.");
      EXPECT_EQ(box.title, QString::fromUtf8(AppName.data(), AppName.size()));
      EXPECT_EQ(box.icon, QMessageBox::Question);
      EXPECT_EQ(box.buttons, QMessageBox::Yes | QMessageBox::No);
      EXPECT_EQ(box.defaultButton, QMessageBox::No);
    }
    EXPECT_EQ(window->isVisible(), !c.closes);
    EXPECT_EQ(window->Backend().IsTimerRunning(ids::RunTimer), c.run && !c.closes);
  }
  // A cleared plot holds no curve any more.
  Open();
  Click(ids::Start);
  Click(ids::Stop);
  Click(ids::ClearAll);
  ModalWatcher watcher;
  QTest::keyClick(Edit(ids::A11), Qt::Key_Escape);
  QCoreApplication::processEvents();
  EXPECT_TRUE(watcher.boxes.empty());
  EXPECT_FALSE(window->isVisible());
}

TEST_F(MainWindowTest, F1AndTheBackgroundMenuOpenTheAboutBox) {
#ifdef Q_OS_WIN
  GTEST_SKIP() << "on Windows the about item is in the system menu";
#endif
  ModalWatcher watcher;
  QTest::keyClick(Edit(ids::A11), Qt::Key_F1);
  ASSERT_EQ(watcher.dialogs.size(), 1u);
  const ModalWatcher::Dialog& about = watcher.dialogs[0];
  EXPECT_EQ(about.title, "O Ostrel");
  EXPECT_EQ(about.labels, QStringList{"Ostrel 1.05"});
  EXPECT_EQ(about.buttons, QStringList{"OK*"});
  EXPECT_TRUE(about.iconShown);
  const DialogUnits& u = window->Units();
  EXPECT_EQ(about.size, QSize(u.X(228), u.Y(68)));
  EXPECT_TRUE(window->isVisible());

  // A right click on the background, in a group box between its controls.
  watcher.menuChoice = "&O Ostrel...";
  const QPoint background(u.X(185), u.Y(55));
  QWidget* client = window->ClientArea();
  ASSERT_EQ(client->childAt(background), nullptr);
  QContextMenuEvent onBackground(QContextMenuEvent::Mouse, background,
                                 client->mapToGlobal(background));
  QApplication::sendEvent(client, &onBackground);
  ASSERT_EQ(watcher.menus.size(), 1u);
  EXPECT_EQ(watcher.menus[0], (QStringList{"&Analiza regulatora", "", "&O Ostrel..."}));
  EXPECT_EQ(watcher.dialogs.size(), 2u);

  // Over a plot or a button the window's menu does not open.
  for (int id : {ids::PlotX1, ids::Start}) {
    QWidget* control = window->Control(id);
    const QPoint inside = control->rect().center();
    QContextMenuEvent onControl(QContextMenuEvent::Mouse, inside, control->mapToGlobal(inside));
    QApplication::sendEvent(control, &onControl);
  }
  QTest::qWait(50);
  EXPECT_EQ(watcher.menus.size(), 1u);
  EXPECT_EQ(watcher.dialogs.size(), 2u);
}

}  // namespace
}  // namespace ostrel::qt
