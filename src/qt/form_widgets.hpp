#pragma once
// Small pieces of the Qt form: dialog units, the program icon, and the controls
// that Qt has no exact match for (the up-down control beside the amplitude edit,
// the framed status line with tab stops, the clickable label, the drop-down list
// that the wheel turns only under the focus).

#include <QAbstractButton>
#include <QComboBox>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QString>
#include <QWidget>

#include <string_view>

#include "form/dialog_units.hpp"

class QFont;
class QLineEdit;
class QToolButton;

namespace ostrel::qt {

using form::DialogUnits;

// The dialog units of a font, from its metrics.
DialogUnits DialogUnitsOf(const QFont& font);

// The dialog font of a template: face and point size, at the screen's logical DPI
// (the pixel height rounded as the platform rounds a point size).
QFont DialogFont(std::string_view face, int points);

// The program icon in its 16, 32 and 48 pixel pictures.
QIcon ProgramIcon();

// Up-down control: two stacked arrow buttons beside a buddy edit. It shows a
// position within a range, which the form's model keeps and moves: each press of
// an arrow (or of Up or Down in the buddy) is told as a step, and the position it
// comes to is set back. It never writes its buddy's text.
class UpDownControl : public QWidget {
  Q_OBJECT

 public:
  explicit UpDownControl(QWidget* parent = nullptr);

  void SetRange(int low, int high);
  void SetPosition(int position);
  int Position() const { return m_position; }
  int Low() const { return m_low; }
  int High() const { return m_high; }

  // One step asked for: +1 towards the high end of the range (the up arrow), -1
  // towards the low.
  void Step(int delta);

  // The Up and Down keys in the buddy edit step the control too.
  void AttachBuddy(QLineEdit* buddy);

  QToolButton* UpButton() const { return m_up; }
  QToolButton* DownButton() const { return m_down; }

 signals:
  void arrowPressed(int delta);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QToolButton* m_up;
  QToolButton* m_down;
  int m_low = 0;
  int m_high = 100;
  int m_position = 0;
};

// The framed status line: one line of text whose tab characters advance to the
// next tab stop (every eight average characters), so tab-separated fields stand apart.
class StatusLine : public QFrame {
  Q_OBJECT

 public:
  explicit StatusLine(QWidget* parent = nullptr);

  void SetText(const QString& text);
  const QString& Text() const { return m_text; }
  // Distance between tab stops, in pixels.
  int TabStop() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString m_text;
};

// A text that reports a click: drawn as a static text is, at its top left, but a
// real button, which the keyboard reaches by Tab and presses with Space, and which
// a screen reader names as one.
class NotifyLabel : public QAbstractButton {
  Q_OBJECT

 public:
  explicit NotifyLabel(const QString& text, QWidget* parent = nullptr);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// A drop-down list that the mouse wheel turns only while the list has the focus;
// otherwise the wheel passes it by, so a list under the pointer keeps its choice.
// A click or Tab gives it the focus, the wheel does not.
class DropDownList : public QComboBox {
  Q_OBJECT

 public:
  explicit DropDownList(QWidget* parent = nullptr);

 protected:
  void wheelEvent(QWheelEvent* event) override;
};

}  // namespace ostrel::qt
