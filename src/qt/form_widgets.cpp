/*
 * Turns a font into dialog units and pixel sizes, loads the program icon, and implements small
 * controls that keep little state of their own. In the up-down control, arrow clicks and filtered
 * key presses meet in Step, which only emits a signal; the stored position changes when
 * SetPosition is called. The status line measures its tab stops from the current font at each
 * paint, so a font change needs no extra call.
 */
#include "qt/form_widgets.hpp"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QTextOption>
#include <QToolButton>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>


// The resources live in a static library: name them once so the linker keeps them.
static void InitOstrelResources() { Q_INIT_RESOURCE(resources); }

namespace ostrel::qt {

DialogUnits DialogUnitsOf(const QFont& font) {
  const QFontMetrics metrics(font);
  return DialogUnits::FromFontMetrics(
      metrics.horizontalAdvance(QString::fromLatin1(form::FontMetricsLetters)), metrics.height());
}

QFont DialogFont(std::string_view face, int points) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const double dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
  QFont font(QString::fromUtf8(face.data(), static_cast<qsizetype>(face.size())));
  // At 96 DPI, 8 points give 8 * 96 / 72 = 10.67, rounded to 11 pixels. The lower bound of 1 is
  // there because Qt rejects a pixel size of zero or less.
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(points * dpi / 72.0))));
  return font;
}

QIcon ProgramIcon() {
  InitOstrelResources();
  QIcon icon;
  for (int size : {16, 32, 48})
    icon.addFile(QStringLiteral(":/icons/ostrel_%1.png").arg(size), QSize(size, size));
  return icon;
}

// --- UpDownControl ---

UpDownControl::UpDownControl(QWidget* parent)
    : QWidget(parent), m_up(new QToolButton(this)), m_down(new QToolButton(this)) {
  for (QToolButton* button : {m_up, m_down}) {
    // Without focus of their own, the arrows leave the caret in the buddy edit when clicked.
    // Auto-repeat makes a held button emit clicked again and again, so each repeat is one more
    // step.
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoRepeat(true);
    button->setAutoRaise(false);
  }
  m_up->setArrowType(Qt::UpArrow);
  m_down->setArrowType(Qt::DownArrow);
  connect(m_up, &QToolButton::clicked, this, [this] { Step(+1); });
  connect(m_down, &QToolButton::clicked, this, [this] { Step(-1); });
}

// Only stores the limits: neither the position nor a later step is clamped here, so the receiver
// of arrowPressed has to keep to the range.
void UpDownControl::SetRange(int low, int high) {
  m_low = low;
  m_high = high;
}

void UpDownControl::SetPosition(int position) { m_position = position; }

void UpDownControl::Step(int delta) { emit arrowPressed(delta); }

void UpDownControl::AttachBuddy(QLineEdit* buddy) { buddy->installEventFilter(this); }

bool UpDownControl::eventFilter(QObject* watched, QEvent* event) {
  // The filter sees the key before the edit does. While the control is disabled the key goes on to
  // the edit; otherwise Up and Down are consumed.
  if (event->type() == QEvent::KeyPress && isEnabled()) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
      Step(key->key() == Qt::Key_Up ? +1 : -1);
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void UpDownControl::resizeEvent(QResizeEvent*) {
  // The lower button takes the odd pixel: a height of 21 splits into 10 and 11, leaving no gap.
  const int upperHeight = height() / 2;
  m_up->setGeometry(0, 0, width(), upperHeight);
  m_down->setGeometry(0, upperHeight, width(), height() - upperHeight);
}

// --- StatusLine ---

StatusLine::StatusLine(QWidget* parent) : QFrame(parent) {
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
  setLineWidth(1);
}

void StatusLine::SetText(const QString& text) {
  if (text == m_text) return;
  m_text = text;
  update();
}

int StatusLine::TabStop() const { return DialogUnitsOf(font()).TabStop(); }

void StatusLine::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  QPainter painter(this);
  QTextOption option(Qt::AlignLeft | Qt::AlignTop);
  option.setWrapMode(QTextOption::NoWrap);
  option.setTabStopDistance(TabStop());
  painter.setPen(palette().color(QPalette::WindowText));
  painter.drawText(QRectF(contentsRect().adjusted(1, 0, 0, 0)), m_text, option);
}

// --- NotifyLabel ---

NotifyLabel::NotifyLabel(const QString& text, QWidget* parent) : QAbstractButton(parent) {
  setText(text);
  setFocusPolicy(Qt::StrongFocus);
}

QSize NotifyLabel::sizeHint() const { return fontMetrics().size(Qt::TextSingleLine, text()); }

void NotifyLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  style()->drawItemText(&painter, rect(), Qt::AlignLeft | Qt::AlignTop, palette(), isEnabled(), text(),
                        QPalette::WindowText);
  // QAbstractButton paints nothing itself, so the keyboard focus would be invisible without this
  // frame.
  if (hasFocus()) {
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
  }
}

// --- DropDownList ---

DropDownList::DropDownList(QWidget* parent) : QComboBox(parent) {
  // Replaces the combo box's default wheel focus, with which turning the wheel would give the list
  // the focus before wheelEvent tests for it.
  setFocusPolicy(Qt::StrongFocus);
}

void DropDownList::wheelEvent(QWheelEvent* event) {
  if (!hasFocus()) {
    // An ignored wheel event goes on to the parent widget.
    event->ignore();
    return;
  }
  QComboBox::wheelEvent(event);
}

}  // namespace ostrel::qt
