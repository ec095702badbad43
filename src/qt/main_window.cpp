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
#include "qt/form_view.hpp"
#include "qt/analysis_window.hpp"
#include "qt/message_box.hpp"
#include "qt/plot_widget.hpp"
#include "qt/run_list_window.hpp"
#include "qt/settings.hpp"
#include "qt/translations.hpp"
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

}  // namespace

MainWindow::MainWindow(QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint),
      m_presentation{UiLanguage(), {}} {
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

  m_formView = new FormView(m_client, m_units, m_presentation.language);
  m_backend = new DesktopBackend(*this, *m_formView, m_presentation.language);
  m_face = std::make_unique<DesktopFace>(*this, m_presentation);
  // The form's logic comes before the menus its commands work on; it hears of the
  // window's events once the window is sized.
  m_dlg = std::make_unique<COstrelDlg>(*m_backend, m_presentation);
  m_formView->Bind(m_dlg->Form());
  CreateMenus();
  UpdateMinimumSize();
  layout->activate();  // the window's minimum: the client area's and the menu bar's
  const int menuHeight = minimumHeight() - m_client->minimumHeight();
  const QSize client(m_units.X(form.cx), m_units.Y(form.cy));
  m_client->resize(client);
  resize(client.width(), client.height() + menuHeight);
  m_client->installEventFilter(this);

  m_backend->SetSink(m_dlg.get());
  // The first size notice comes as the window is created, before the form opens.
  m_dlg->OnSize(SizeKind::Restored, m_client->width(), m_client->height());
  m_dlg->OnInitDialog();
}

MainWindow::~MainWindow() {
  // The analysis window looks at the run engine: it goes first.
  m_face->CloseAnalysisWindow();
  NotifyDestroy();
  m_backend->SetSink(nullptr);
  m_backend->StopTimers();
  // The plots' windows go before the plots they show, the widgets' binding before
  // the form.
  m_formView->DeletePlots();
  m_formView->Unbind();
  m_commands.reset();
  m_dlg.reset();
}

QWidget* MainWindow::Control(int id) const { return m_formView->Control(id); }

PlotWidget* MainWindow::PlotControl(int id) const { return m_formView->PlotControl(id); }

UpDownControl* MainWindow::AmplitudeSpin() const { return m_formView->AmplitudeSpin(); }

void MainWindow::SetEventSink(ui::EventSink* sink) {
  m_backend->SetSink(sink);
  m_dlg->Form().SetSink(sink);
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
