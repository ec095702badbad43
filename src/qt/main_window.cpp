#include "qt/main_window.hpp"

#include <QAbstractButton>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <utility>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

#include "form/dialog_template.hpp"
#include "form/form_fields.hpp"
#include "form/ids.hpp"
#include "form/minimum_size.hpp"
#include "form/tab_order.hpp"
#include "qt/about_dialog.hpp"
#include "qt/analysis_window.hpp"
#include "qt/message_box.hpp"
#include "qt/plot_widget.hpp"
#include "qt/run_list_window.hpp"
#include "qt/settings.hpp"
#include "qt/window_place.hpp"
#include "qt/ui_text.hpp"

namespace ostrel::qt {
namespace {

using form::ControlKind;

// On Windows the about item is in the system menu, where the window manager does
// not own it; elsewhere F1 and the background menu offer it.
#ifdef Q_OS_WIN
constexpr bool kAboutInSystemMenu = true;
#else
constexpr bool kAboutInSystemMenu = false;
#endif

// The thin grey bracket font. Its size is the height of the character cell (the
// line from ascent to descent), 48 pixels for the two-row brackets, 24 for the others.
QFont BracketFont(int cellHeight) {
  QFont font(QStringLiteral("Arial"));
  font.setWeight(QFont::Thin);
  font.setPixelSize(cellHeight);
  const QFontMetrics metrics(font);
  const int natural = metrics.ascent() + metrics.descent();
  if (natural > 0 && natural != cellHeight)
    font.setPixelSize(std::max(1, (cellHeight * cellHeight + natural / 2) / natural));
  return font;
}

// Static controls let the mouse through to what lies under them, as the
// platform's static controls do; the "X" control is the one that takes clicks.
void MakeStatic(QWidget* widget) {
  widget->setAttribute(Qt::WA_TransparentForMouseEvents);
  widget->setFocusPolicy(Qt::NoFocus);
}

}  // namespace

MainWindow::MainWindow(QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint) {
  const form::DialogTemplate& form = form::MainForm();
  setWindowTitle(ToQString(form.caption));
  setWindowIcon(ProgramIcon());
  setFont(DialogFont(form.fontFace, form.fontPoints));
  m_units = DialogUnitsOf(font());

  // The menu bar on top, the form's client area under it.
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  m_menuBar = new QMenuBar(this);
  layout->setMenuBar(m_menuBar);
  m_setupLine = new QLabel(this);
  m_setupLine->setObjectName(QStringLiteral("setupLine"));
  m_setupLine->setTextFormat(Qt::PlainText);
  m_setupLine->setContentsMargins(6, 2, 6, 3);
  m_setupLine->hide();
  layout->addWidget(m_setupLine);
  m_client = new QWidget(this);
  m_client->setObjectName(QStringLiteral("clientArea"));
  layout->addWidget(m_client);

  CreateControls();
  // The form's logic comes before the menus its commands work on; it hears of the
  // window's events once the window is sized.
  m_dlg = std::make_unique<COstrelDlg>(*this);
  CreateMenus();
  UpdateMinimumSize();
  layout->activate();  // the window's minimum: the client area's and the menu bar's
  const int menuHeight = minimumHeight() - m_client->minimumHeight();
  const QSize client(m_units.X(form.cx), m_units.Y(form.cy));
  m_client->resize(client);
  resize(client.width(), client.height() + menuHeight);
  m_client->installEventFilter(this);

  m_sink = m_dlg.get();
  // The first size notice comes as the window is created, before the form opens.
  m_dlg->OnSize(SizeKind::Restored, m_client->width(), m_client->height());
  m_dlg->OnInitDialog();
}

MainWindow::~MainWindow() {
  // The analysis window looks at the run engine: it goes first.
  delete m_analysisWindow;
  m_analysisWindow = nullptr;
  NotifyDestroy();
  m_sink = nullptr;
  for (auto& [id, timer] : m_timers) timer->stop();
  // The plots' windows go before the plots they show.
  for (int id : PlotPanel::PlotIds) {
    delete PlotControl(id);
    m_controls.erase(id);
  }
  m_commands.reset();
  m_dlg.reset();
}

void MainWindow::CreateControls() {
  QWidget* const parent = m_client;
  QWidget* previous = nullptr;
  std::vector<QGroupBox*> groups;
  const auto controls = form::MainFormControls();
  const std::vector<ui::Rect> places = form::PlaceControls(m_units);
  for (std::size_t i = 0; i < controls.size(); ++i) {
    const form::ControlTemplate& c = controls[i];
    const QRect place = ToQRect(places[i]);
    const QString text = CoreText(c.text);
    const int id = c.id;
    QWidget* widget = nullptr;
    switch (c.kind) {
      case ControlKind::Edit:
      case ControlKind::EditRightAligned:
      case ControlKind::EditReadOnly: {
        auto* edit = new QLineEdit(text, parent);
        if (c.kind == ControlKind::EditRightAligned) edit->setAlignment(Qt::AlignRight);
        if (c.kind == ControlKind::EditReadOnly) {
          edit->setReadOnly(true);
          QPalette palette = edit->palette();
          palette.setColor(QPalette::Base, palette.color(QPalette::Window));
          edit->setPalette(palette);
        }
        connect(edit, &QLineEdit::textChanged, this,
                [this, id] { if (m_sink) m_sink->OnEditChanged(id); });
        widget = edit;
        break;
      }
      case ControlKind::Label:
      case ControlKind::Bracket: {
        auto* label = new QLabel(text, parent);
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        if (c.kind == ControlKind::Bracket) {
          label->setFont(BracketFont(form::IsLargeBracket(id) ? 48 : 24));
          QPalette palette = label->palette();
          palette.setColor(QPalette::WindowText, QColor(140, 140, 140));
          label->setPalette(palette);
        }
        MakeStatic(label);
        widget = label;
        break;
      }
      case ControlKind::LabelBorder: {
        auto* status = new StatusLine(parent);
        status->SetText(text);
        MakeStatic(status);
        widget = status;
        break;
      }
      case ControlKind::LabelNotify: {
        auto* label = new NotifyLabel(text, parent);
        connect(label, &NotifyLabel::clicked, this,
                [this, id] { if (m_sink) m_sink->OnClicked(id); });
        widget = label;
        break;
      }
      case ControlKind::Group: {
        auto* group = new QGroupBox(text, parent);
        MakeStatic(group);
        groups.push_back(group);
        widget = group;
        break;
      }
      case ControlKind::Push:
      case ControlKind::Toggle: {
        auto* button = new QPushButton(text, parent);
        button->setAutoDefault(false);
        button->setDefault(false);
        button->setCheckable(c.kind == ControlKind::Toggle);
        connect(button, &QPushButton::clicked, this,
                [this, id] { if (m_sink) m_sink->OnClicked(id); });
        widget = button;
        break;
      }
      case ControlKind::List: {
        auto* list = new DropDownList(parent);
        connect(list, &QComboBox::activated, this,
                [this, id] { if (m_sink) m_sink->OnSelectionChanged(id); });
        widget = list;
        break;
      }
      case ControlKind::Plot:
        widget = new PlotWidget(parent);
        break;
      case ControlKind::Spin: {
        auto* spin = new UpDownControl(parent);
        // It sits on the right end of the edit before it, already narrowed for it.
        if (auto* buddy = qobject_cast<QLineEdit*>(previous)) spin->AttachBuddy(buddy);
        connect(spin, &UpDownControl::stepped, this,
                [this, id](int position) { if (m_sink) m_sink->OnSpinStep(id, position); });
        widget = spin;
        break;
      }
      case ControlKind::EtchedLine: {
        auto* line = new QFrame(parent);
        line->setFrameShape(QFrame::VLine);
        line->setFrameShadow(QFrame::Sunken);
        MakeStatic(line);
        widget = line;
        break;
      }
    }
    widget->setGeometry(place);
    widget->setObjectName(id >= 0 ? QStringLiteral("control%1").arg(id) : QString());
    if (id >= 0) m_controls[id] = widget;
    previous = widget;
  }
  // Group boxes lie under the controls they frame.
  for (QGroupBox* group : groups) group->lower();

  // A control's tooltip is its name for a screen reader too.
  for (const form::ControlTemplate& control : form::MainFormControls()) {
    const std::string_view tip = form::ToolTip(control.id);
    if (QWidget* widget = Control(control.id); widget && !tip.empty()) {
      widget->setToolTip(CoreText(tip));
      widget->setAccessibleName(CoreText(tip));
    }
  }
  // Tab follows what the form is about, not the order it was laid out in.
  QWidget* before = nullptr;
  for (int id : form::TabOrder()) {
    QWidget* widget = Control(id);
    if (!widget) continue;
    if (before) QWidget::setTabOrder(before, widget);
    before = widget;
  }
}

QWidget* MainWindow::Control(int id) const {
  const auto it = m_controls.find(id);
  return it == m_controls.end() ? nullptr : it->second;
}

PlotWidget* MainWindow::PlotControl(int id) const { return qobject_cast<PlotWidget*>(Control(id)); }

UpDownControl* MainWindow::AmplitudeSpin() const {
  return qobject_cast<UpDownControl*>(Control(ids::AmplitudeSpin));
}

// --- Backend ---

std::string MainWindow::GetText(int id) const {
  QString text;
  const QWidget* widget = Control(id);
  if (auto* edit = qobject_cast<const QLineEdit*>(widget)) text = edit->text();
  else if (auto* status = qobject_cast<const StatusLine*>(widget)) text = status->Text();
  else if (auto* label = qobject_cast<const QLabel*>(widget)) text = label->text();
  else if (auto* button = qobject_cast<const QAbstractButton*>(widget)) text = button->text();
  else if (auto* list = qobject_cast<const QComboBox*>(widget)) text = list->currentText();
  else if (auto* group = qobject_cast<const QGroupBox*>(widget)) text = group->title();
  return text.toStdString();
}

void MainWindow::SetText(int id, std::string_view utf8) {
  const QString text = ToQString(utf8);
  QWidget* widget = Control(id);
  if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
    // Setting an edit's text always counts as a change, even to the same text.
    if (edit->text() == text) {
      if (m_sink) m_sink->OnEditChanged(id);
    } else {
      edit->setText(text);
      // A text longer than its box shows its beginning (a number's sign and first
      // digits), not its end, where Qt leaves the cursor.
      edit->setCursorPosition(0);
    }
  } else if (auto* status = qobject_cast<StatusLine*>(widget)) {
    status->SetText(text);
  } else if (auto* label = qobject_cast<QLabel*>(widget)) {
    label->setText(text);
  } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
    button->setText(text);
  } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
    group->setTitle(text);
  }
}

void MainWindow::EnableControl(int id, bool enable) {
  if (QWidget* widget = Control(id)) widget->setEnabled(enable);
}

bool MainWindow::IsControlEnabled(int id) const {
  const QWidget* widget = Control(id);
  return widget && widget->isEnabled();
}

void MainWindow::ShowControl(int id, bool show) {
  if (QWidget* widget = Control(id)) widget->setVisible(show);
}

bool MainWindow::IsControlVisible(int id) const {
  // Visible as a child of the window, whether or not the window is shown yet.
  const QWidget* widget = Control(id);
  return widget && !widget->isHidden();
}

void MainWindow::MarkField(int id, std::string_view note) {
  auto* edit = qobject_cast<QLineEdit*>(Control(id));
  if (!edit) return;
  const QString text = ToQString(note);
  const bool marked = !edit->styleSheet().isEmpty();
  if (edit->accessibleDescription() == text && marked == !text.isEmpty()) return;
  static const QString kRedFrame = QStringLiteral("QLineEdit { border: 1px solid #d00000; }");
  edit->setStyleSheet(text.isEmpty() ? QString() : kRedFrame);
  edit->setAccessibleDescription(text);
  QString tip = CoreText(form::ToolTip(id));
  if (!text.isEmpty()) tip += (tip.isEmpty() ? QString() : QStringLiteral("\n")) + text;
  edit->setToolTip(tip);
}

bool MainWindow::IsChecked(int id) const {
  const auto* button = qobject_cast<const QAbstractButton*>(Control(id));
  return button && button->isChecked();
}

void MainWindow::SetChecked(int id, bool checked) {
  if (auto* button = qobject_cast<QAbstractButton*>(Control(id))) button->setChecked(checked);
}

void MainWindow::AddComboItem(int id, std::string_view text) {
  if (auto* list = qobject_cast<QComboBox*>(Control(id))) list->addItem(ToQString(text));
}

void MainWindow::SelectComboItem(int id, int index) {
  if (auto* list = qobject_cast<QComboBox*>(Control(id))) {
    const QSignalBlocker quiet(list);
    list->setCurrentIndex(index);
  }
}

int MainWindow::ComboSelection(int id) const {
  const auto* list = qobject_cast<const QComboBox*>(Control(id));
  return list ? list->currentIndex() : -1;
}

void MainWindow::SetSpinRange(int id, int low, int high) {
  if (auto* spin = qobject_cast<UpDownControl*>(Control(id))) spin->SetRange(low, high);
}

void MainWindow::SetSpinPosition(int id, int position) {
  if (auto* spin = qobject_cast<UpDownControl*>(Control(id))) spin->SetPosition(position);
}

void MainWindow::Ask(const ui::Question& question, ui::Answered answered) {
  const ui::MessageResult answer =
      ShowMessageBox(this, question.text, question.caption, question.icon, question.buttons);
  if (answered) answered(answer);
}

void MainWindow::StartTimer(int timerId, int periodMs) {
  QTimer*& timer = m_timers[timerId];
  if (!timer) {
    timer = new QTimer(this);
    timer->setTimerType(Qt::PreciseTimer);
    connect(timer, &QTimer::timeout, this,
            [this, timerId] { if (m_sink) m_sink->OnTimer(timerId); });
  }
  timer->start(periodMs);  // restarts a running timer
}

void MainWindow::StopTimer(int timerId) {
  const auto it = m_timers.find(timerId);
  if (it != m_timers.end()) it->second->stop();
}

bool MainWindow::IsTimerRunning(int timerId) const {
  const auto it = m_timers.find(timerId);
  return it != m_timers.end() && it->second->isActive();
}

void MainWindow::InvalidateWindow(bool) {
  // The whole window with its children; the background is always repainted.
  update();
}

std::optional<ui::Rect> MainWindow::ChildRect(int id) const {
  const QWidget* widget = Control(id);
  if (!widget) return std::nullopt;
  return ToRect(widget->geometry());
}

void MainWindow::SetChildRect(int id, const ui::Rect& rect) {
  // setGeometry leaves a hidden child hidden.
  if (QWidget* widget = Control(id))
    widget->setGeometry(rect.left, rect.top, rect.Width(), rect.Height());
}

void MainWindow::BindPlot(int id, ui::PlotClient& plot) {
  if (PlotWidget* widget = PlotControl(id)) widget->Bind(plot);
}

void MainWindow::SetFocus(int id) {
  if (id == ids::WindowItself) setFocus(Qt::OtherFocusReason);
  else if (QWidget* widget = Control(id)) widget->setFocus(Qt::OtherFocusReason);
}

int MainWindow::FocusedControl() const {
  const QWidget* focused = focusWidget();
  if (!focused || focused == this) return ids::WindowItself;
  for (const auto& [id, widget] : m_controls)
    if (widget == focused || widget->isAncestorOf(focused)) return id;
  return ids::WindowItself;
}

void MainWindow::ShowAnalysisWindow() {
  // A child of the main window, so that the main window's modality leaves it usable.
  const bool first = !m_analysisWindow;
  if (first) m_analysisWindow = new AnalysisWindow(m_dlg->Engine(), m_dlg->Runs(), this);
  m_analysisWindow->show();
  // Placed once shown, where the window manager has framed the main window; later
  // openings keep the place the user left it in.
  if (first) PlaceBesideMain(*m_analysisWindow, *this, AnalysisView::PreferredSize);
  m_analysisWindow->raise();
  m_analysisWindow->activateWindow();
}

void MainWindow::ShowRunList(bool asked) {
  const bool first = !m_runListWindow;
  if (first) m_runListWindow = new RunListWindow(m_commands->RunList(), this);
  // Opened by itself as a run begins, it leaves the keyboard where the user is.
  m_runListWindow->setAttribute(Qt::WA_ShowWithoutActivating, !asked);
  m_runListWindow->show();
  if (first) PlaceBesideMain(*m_runListWindow, *this, RunListWindowSize);
  m_runListWindow->raise();
  if (asked) m_runListWindow->activateWindow();
}

void MainWindow::RunsChanged() {
  if (m_runListWindow) m_runListWindow->Refresh();
  // It may show the run chosen.
  if (m_analysisWindow && m_analysisWindow->isVisible()) m_analysisWindow->Follow();
}

void MainWindow::ShowAboutBox() {
  CAboutDlg about(this);
  about.exec();
}

// --- window events ---

void MainWindow::done(int result) {
  // The logic lets go of the run before the window goes away.
  NotifyDestroy();
  settings::SaveWindowPlace({normalGeometry(), isMaximized()});
  QDialog::done(result);
}

void MainWindow::NotifyDestroy() {
  if (m_destroyNotified || !m_dlg) return;
  m_destroyNotified = true;
  m_dlg->OnDestroy();
}

void MainWindow::ReportSize() {
  if (!m_dlg) return;
  const Qt::WindowStates state = windowState();
  const SizeKind kind = state & Qt::WindowMinimized   ? SizeKind::Minimized
                        : state & Qt::WindowMaximized ? SizeKind::Maximized
                                                      : SizeKind::Restored;
  m_dlg->OnSize(kind, m_client->width(), m_client->height());
}

void MainWindow::resizeEvent(QResizeEvent* event) {
  // The client area's own resize reports the size (eventFilter).
  QDialog::resizeEvent(event);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_client && event->type() == QEvent::Resize) ReportSize();
  return QDialog::eventFilter(watched, event);
}

void MainWindow::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  if (event->type() == QEvent::WindowStateChange) ReportSize();
}

void MainWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  UpdateMinimumSize();
#ifdef Q_OS_WIN
  // The system menu ends with a separator and the about item.
  if (!m_windowMenuExtended) {
    m_windowMenuExtended = true;
    if (HMENU menu = GetSystemMenu(reinterpret_cast<HWND>(winId()), FALSE)) {
      // The background menu's about item, which Windows keeps here instead.
      const std::wstring item =
          ToQString(m_commands->BackgroundMenu(false).back().text).toStdWString();
      AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
      AppendMenuW(menu, MF_STRING, ids::AboutCommand, item.c_str());
    }
  }
#endif
}

bool MainWindow::nativeEvent(const QByteArray& eventType, void* message, qintptr* result) {
#ifdef Q_OS_WIN
  const auto* msg = static_cast<const MSG*>(message);
  if (msg->message == WM_SYSCOMMAND && (msg->wParam & 0xFFF0) == ids::AboutCommand) {
    m_dlg->OnSysCommand(static_cast<int>(msg->wParam));
    *result = 0;
    return true;
  }
#endif
  return QDialog::nativeEvent(eventType, message, result);
}

void MainWindow::moveEvent(QMoveEvent* event) {
  QDialog::moveEvent(event);
  // The window manager tells the frame's size once the window is placed.
  UpdateMinimumSize();
}

void MainWindow::UpdateMinimumSize() {
  // The client area's minimum: the whole form's width, and what the smallest
  // whole window leaves inside the frame. The layout adds the menu bar's height
  // to make the window's.
  const QWindow* handle = windowHandle();
  const QMargins frame = handle ? handle->frameMargins() : QMargins();
  const form::ClientSize minimum = form::MinimumClientSize(m_units,
                                               frame.left() + frame.right(),
                                               frame.top() + frame.bottom());
  const QSize client(minimum.width, minimum.height);
  if (m_client->minimumSize() != client) m_client->setMinimumSize(client);
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    // Enter presses the push button that has the focus and otherwise does nothing:
    // it never closes the window (and with it every plot of the session).
    if (auto* button = qobject_cast<QPushButton*>(focusWidget());
        button && button->isEnabled() && button->isVisible())
      button->click();
    event->accept();
    return;
  }
  if (event->matches(QKeySequence::Cancel)) {
    // Escape closes the window once the logic agrees (it asks while the plots
    // hold curves); the close box goes through reject() without asking.
    event->accept();
    m_dlg->OnEscape([this] { reject(); });
    return;
  }
  QDialog::keyPressEvent(event);
}

void MainWindow::contextMenuEvent(QContextMenuEvent* event) {
  // Only the form's background has the window menu; controls (the plots with
  // their own menu, the buttons) keep right clicks to themselves.
  const QPoint inClient = m_client->mapFrom(this, event->pos());
  if (event->reason() != QContextMenuEvent::Keyboard &&
      (!m_client->rect().contains(inClient) || m_client->childAt(inClient))) {
    event->ignore();
    return;
  }
  ShowWindowMenu(event->globalPos());
  event->accept();
}

void MainWindow::ShowWindowMenu(const QPoint& globalPos) {
  QMenu menu(this);
  for (const CommandItem& item : m_commands->BackgroundMenu(kAboutInSystemMenu)) {
    if (item.IsSeparator()) {
      menu.addSeparator();
      continue;
    }
    QAction* action = menu.addAction(ToQString(item.text));
    action->setShortcut(QKeySequence(ToQString(item.shortcut), QKeySequence::PortableText));
    action->setData(item.command);
  }
  if (const QAction* chosen = menu.exec(globalPos)) m_commands->Run(chosen->data().toInt());
}

}  // namespace ostrel::qt
