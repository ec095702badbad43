// The plot's window on Qt.

#include "qt/plot_widget.hpp"

#include <QAbstractSlider>
#include <QAction>
#include <QFileDialog>
#include <QMenu>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QResizeEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionFocusRect>

#include <utility>

#include "form/ids.hpp"
#include "plot/plot_menu.hpp"
#include "qt/message_box.hpp"
#include "qt/qt_canvas.hpp"
#include "qt/ui_text.hpp"

namespace ostrel::qt {
namespace {

// One hook for all plot widgets, created empty on first use. It is returned by reference so that
// SetSaveDialogHook can replace it in place.
PlotWidget::SaveDialogHook& SaveHook() {
  static PlotWidget::SaveDialogHook hook;
  return hook;
}

}  // namespace

// The language is copied into the member, because the default argument is a temporary that ends
// with the call. No plot is bound yet: until Bind, painting gives plain white and the input
// handlers leave events to QWidget.
PlotWidget::PlotWidget(QWidget* parent, const Language& language) : QWidget(parent), m_language(language) {
  // The paint covers the whole client area: nothing is erased before it.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAutoFillBackground(false);
  setCursor(Qt::CrossCursor);
  // Without tracking, move events come only while a button is held, and the plot would not hear of
  // a pointer just passing over it.
  setMouseTracking(true);
  // Right-button events come to this widget itself; the menu opens on the release.
  setContextMenuPolicy(Qt::PreventContextMenu);
  // Tab reaches it, and Shift+F10 or the menu key opens its menu; a click leaves
  // the focus where it was.
  setFocusPolicy(Qt::TabFocus);

  m_hScroll = new QScrollBar(Qt::Horizontal, this);
  m_vScroll = new QScrollBar(Qt::Vertical, this);
  for (QScrollBar* bar : {m_hScroll, m_vScroll}) {
    const ui::ScrollBar which =
        bar == m_hScroll ? ui::ScrollBar::Horizontal : ui::ScrollBar::Vertical;
    bar->setObjectName(bar == m_hScroll ? QStringLiteral("plotHScroll")
                                        : QStringLiteral("plotVScroll"));
    bar->setRange(0, 100);
    bar->hide();
    // actionTriggered reports what is done on the bar itself; setRange and setValue do not raise
    // it, so positions the plot writes do not come back to it as scroll requests.
    connect(bar, &QAbstractSlider::actionTriggered, this,
            [this, which](int action) { OnScrollAction(which, action); });
    connect(bar, &QAbstractSlider::sliderReleased, this,
            [this, which] { OnScrollReleased(which); });
  }
}

PlotWidget::~PlotWidget() {
  // Another widget may have bound the plot since, and its link must stay. The plot is read here,
  // so it must still be alive when the widget goes.
  if (m_plot && m_plot->Host() == this) m_plot->Attach(nullptr);
}

// A different plot bound before is released first, but only if this widget is still its host.
// Binding the same plot again just attaches it again.
void PlotWidget::Bind(ui::PlotClient& plot) {
  if (m_plot && m_plot != &plot && m_plot->Host() == this) m_plot->Attach(nullptr);
  // Set before Attach, so that a host call made from inside Attach already finds the new plot.
  m_plot = &plot;
  plot.Attach(this);
  update();
}

ui::PlotClient* PlotWidget::Plot() const { return m_plot; }

QScrollBar* PlotWidget::ScrollBarOf(ui::ScrollBar bar) const {
  return bar == ui::ScrollBar::Horizontal ? m_hScroll : m_vScroll;
}

// --- drawing ---

void PlotWidget::Render(QPainter& target) {
  const QRect client = rect();
  if (!m_plot) {
    target.fillRect(client, Qt::white);
    return;
  }
  // The drawing rectangle leaves out the scroll-bar strips while zoomed in; the
  // bars cover their strips, and the corner between them is left white.
  const QRect drawing = ToQRect(m_plot->DrawingRect(ClientRect()));
  if (drawing != client) {
    // Nothing is erased before the paint, so these parts must be filled here. With a client of 300
    // by 200 and a drawing of 284 by 184 at the origin, the region is a strip 16 wide on the right
    // and one 16 high along the bottom.
    const QRegion outside = QRegion(client).subtracted(QRegion(drawing));
    for (const QRect& part : outside) target.fillRect(part, Qt::white);
  }
  // The order of these two objects matters. The canvas is destroyed first and ends its painter on
  // the image; then the destructor of memDC copies the finished image to target.
  CMemDC memDC(target, drawing);
  QtCanvas canvas(memDC);
  m_plot->Paint(canvas);
}

void PlotWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  Render(painter);
  // The focus is the window's, never the picture's.
  if (hasFocus()) {
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    focus.rect = rect().adjusted(1, 1, -1, -1);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
  }
}

// --- the mouse ---

void PlotWidget::mouseMoveEvent(QMouseEvent* event) {
  if (m_plot) {
    const QPoint p = event->position().toPoint();
    m_plot->OnMouseMove(p.x(), p.y());
  }
  QWidget::mouseMoveEvent(event);
}

void PlotWidget::leaveEvent(QEvent* event) {
  if (m_plot) m_plot->OnMouseLeave();
  QWidget::leaveEvent(event);
}

void PlotWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton && m_plot) {
    ShowContextMenu(event->globalPosition().toPoint());
    event->accept();
    return;
  }
  QWidget::mouseReleaseEvent(event);
}

void PlotWidget::keyPressEvent(QKeyEvent* event) {
  const bool menuKey = event->key() == Qt::Key_Menu ||
                       (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier);
  if (menuKey && m_plot) {
    // A key press has no pointer position, so the menu opens at the middle of the widget.
    ShowContextMenu(mapToGlobal(rect().center()));
    event->accept();
    return;
  }
  // Left and Right move a time plot's cursor; with a modifier they are not the plot's.
  const bool arrow = event->key() == Qt::Key_Left || event->key() == Qt::Key_Right;
  // Qt sets the keypad modifier for arrows on the number pad, and on macOS for the ordinary arrow
  // keys too; it must not count as a modifier held down.
  const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
  if (arrow && modifiers == Qt::NoModifier && m_plot) {
    m_plot->OnKey(event->key() == Qt::Key_Left ? ui::Key::Left : ui::Key::Right);
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

void PlotWidget::focusInEvent(QFocusEvent* event) {
  // The focus frame is drawn in paintEvent, so a change of focus needs a repaint to show or remove
  // it.
  update();
  QWidget::focusInEvent(event);
}

void PlotWidget::focusOutEvent(QFocusEvent* event) {
  update();
  QWidget::focusOutEvent(event);
}

void PlotWidget::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && m_plot) {
    m_plot->OnLButtonDblClk();
    event->accept();
    return;
  }
  QWidget::mouseDoubleClickEvent(event);
}

QMenu* PlotWidget::BuildContextMenu(QWidget* parent) const {
  auto* menu = new QMenu(parent);
  // Without a plot the caller still gets a menu to own, only an empty one.
  if (!m_plot) return menu;
  for (const ui::MenuItem& item : m_plot->ContextMenu()) {
    if (item.IsSeparator()) {
      menu->addSeparator();
      continue;
    }
    QAction* action = menu->addAction(ToQString(item.text));
    action->setData(item.command);
    action->setCheckable(item.checkable);
    action->setChecked(item.checked);
  }
  return menu;
}

void PlotWidget::ShowContextMenu(const QPoint& globalPos) {
  if (!m_plot) return;
  QMenu* menu = BuildContextMenu(this);
  QAction* chosen = menu->exec(globalPos);
  // exec returns null when the menu is closed without a choice; 0 stands for that, so an item
  // whose command is 0 does nothing. The id is read now because the chosen action is deleted with
  // the menu.
  const int command = chosen ? chosen->data().toInt() : 0;
  delete menu;
  // The command runs after the menu has gone, as a command message would.
  if (command != 0 && m_plot) m_plot->OnCommand(command);
}

// --- PlotHost ---

void PlotWidget::Invalidate() { update(); }

bool PlotWidget::IsVisible() const { return isVisible(); }

ui::Rect PlotWidget::ClientRect() const { return {0, 0, width(), height()}; }

void PlotWidget::Ask(ui::MessageOwner owner, const ui::Question& question, ui::Answered answered) {
  // A question of the plot's is modal to the top-level window the widget sits in; otherwise the
  // box has no owner.
  QWidget* parent = owner == ui::MessageOwner::Plot ? window() : nullptr;
  const ui::MessageResult answer =
      ShowMessageBox(parent, question.text, question.caption, question.icon, question.buttons, m_language);
  // An empty callback is allowed: the question is still shown and its answer dropped.
  if (answered) answered(answer);
}

void PlotWidget::ShowScrollBars(bool show) {
  m_hScroll->setVisible(show);
  m_vScroll->setVisible(show);
}

void PlotWidget::SetScrollRange(ui::ScrollBar bar, int minimum, int maximum) {
  ui::ScrollInfo& range =
      bar == ui::ScrollBar::Horizontal ? m_hRange : m_vRange;
  // Kept apart from the bar, since Qt raises an upper end that lies below the lower one. For 0 to
  // -1 the bar holds 0 to 0, while GetScrollInfo still reports -1.
  range.minimum = minimum;
  range.maximum = maximum;
  QScrollBar* scroll = ScrollBarOf(bar);
  // A new range can force the bar's value to move; the blocker keeps the signals of that change
  // from going out.
  const QSignalBlocker blocker(scroll);
  scroll->setRange(minimum, maximum);
}

void PlotWidget::SetScrollPosition(ui::ScrollBar bar, int position) {
  QScrollBar* scroll = ScrollBarOf(bar);
  const QSignalBlocker blocker(scroll);
  // Qt limits the value to the bar's range, so the range has to be set first: with 0 to 100, a
  // position of 120 becomes 100.
  scroll->setValue(position);  // the slider's position goes with it
}

// The range comes from the stored copy, the page and position from the bar itself.
ui::ScrollInfo PlotWidget::GetScrollInfo(ui::ScrollBar bar) const {
  ui::ScrollInfo info = bar == ui::ScrollBar::Horizontal ? m_hRange : m_vRange;
  const QScrollBar* scroll = ScrollBarOf(bar);
  info.page = scroll->pageStep();
  // While an action is under way the value is still the one before it.
  info.position = scroll->value();
  return info;
}

void PlotWidget::MoveScrollBar(ui::ScrollBar bar, const ui::Rect& rect) {
  ScrollBarOf(bar)->setGeometry(ToQRect(rect));
}

void PlotWidget::SetScrollPage(ui::ScrollBar bar, int page) {
  QScrollBar* scroll = ScrollBarOf(bar);
  const QSignalBlocker blocker(scroll);
  // The page step also sets the length of the thumb.
  scroll->setPageStep(page);
}

// Translates a slider action into the plot's scroll request. Say the value is 40 and the single
// step 1: after a click on the arrow sliderPosition is 41 while the value is still 40, and the
// plot gets LineDown with 41. If it writes back 50, the bar ends at 50, because Qt takes the value
// from the slider's position once this handler returns; if it writes nothing, Qt's own 41 stands.
void PlotWidget::OnScrollAction(ui::ScrollBar bar, int action) {
  if (!m_plot) return;
  QScrollBar* scroll = ScrollBarOf(bar);
  ui::ScrollRequest request;
  switch (action) {
    case QAbstractSlider::SliderSingleStepAdd: request = ui::ScrollRequest::LineDown; break;
    case QAbstractSlider::SliderSingleStepSub: request = ui::ScrollRequest::LineUp; break;
    case QAbstractSlider::SliderPageStepAdd: request = ui::ScrollRequest::PageDown; break;
    case QAbstractSlider::SliderPageStepSub: request = ui::ScrollRequest::PageUp; break;
    case QAbstractSlider::SliderToMinimum: request = ui::ScrollRequest::Top; break;
    case QAbstractSlider::SliderToMaximum: request = ui::ScrollRequest::Bottom; break;
    case QAbstractSlider::SliderMove: request = ui::ScrollRequest::ThumbTrack; break;
    default: return;
  }
  // Qt has already moved the slider by its own steps; the plot decides the
  // position and writes it back through SetScrollPosition.
  const int thumb = scroll->sliderPosition();
  m_plot->OnScroll(bar, request, thumb);
}

// Ends a drag: the moves went out as ThumbTrack, and the release sends the final position once as
// ThumbPosition.
void PlotWidget::OnScrollReleased(ui::ScrollBar bar) {
  if (!m_plot) return;
  m_plot->OnScroll(bar, ui::ScrollRequest::ThumbPosition,
                   ScrollBarOf(bar)->sliderPosition());
}

void PlotWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The widget already has its new size here, so a plot that asks for ClientRect during OnSize
  // gets the same numbers.
  if (m_plot) m_plot->OnSize(width(), height());
}

// --- the save dialog and the file ---

void PlotWidget::SetSaveDialogHook(SaveDialogHook hook) { SaveHook() = std::move(hook); }

QString PlotWidget::ConvertFilter(std::string_view filter) {
  QStringList parts = ToQString(filter).split(QLatin1Char('|'));
  QStringList filters;
  // Takes the parts in pairs of name and patterns. "Data|*.csv;*.txt||" splits into "Data",
  // "*.csv;*.txt" and two empty parts: the first pair gives "Data (*.csv *.txt)", and the empty
  // name at index 2 ends the loop. A last name with no patterns after it is left out.
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    if (parts[i].isEmpty()) break;  // "||" ends the list
    QString patterns = parts[i + 1];
    patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
    filters << parts[i] + QStringLiteral(" (") + patterns.trimmed() + QLatin1Char(')');
  }
  return filters.join(QStringLiteral(";;"));
}

void PlotWidget::AskSaveFileName(const ui::SaveDialogOptions& options,
                                 ui::SaveFileChosen chosen) {
  // Called for a cancel too, with nullopt. It is not tested first, so the caller must pass a
  // callable.
  chosen(ChooseSaveFileName(options));
}

std::optional<std::string> PlotWidget::ChooseSaveFileName(const ui::SaveDialogOptions& options) {
  const QString nameFilters = ConvertFilter(options.filter);
  // With a hook set no dialog is created, and its answer is returned as it stands.
  if (SaveHook()) return SaveHook()(this, nameFilters, options);

  // No title of our own: the platform's title of a save dialog stands.
  QFileDialog dialog(window());
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  // AnyFile lets the user name a file that does not exist yet.
  dialog.setFileMode(QFileDialog::AnyFile);
  // Added when the typed name has no extension: "run" becomes "run.csv" for a default of "csv".
  dialog.setDefaultSuffix(ToQString(options.defaultExtension));
  // Splits what ConvertFilter joined. An empty filter gives an empty list, and the dialog then
  // keeps its own default.
  const QStringList filters = nameFilters.split(QStringLiteral(";;"), Qt::SkipEmptyParts);
  if (!filters.isEmpty()) {
    dialog.setNameFilters(filters);
    dialog.selectNameFilter(filters.front());
  }
  dialog.selectFile(ToQString(options.initialName));
  // The question before an existing file is replaced is on unless switched off.
  dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QStringList chosen = dialog.selectedFiles();
  // An accepted dialog without a file is treated like a cancel, which also keeps front() off an
  // empty list.
  if (chosen.isEmpty()) return std::nullopt;
  return ToUtf8(chosen.front());
}

}  // namespace ostrel::qt
