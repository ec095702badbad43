/*
 * Shows a QMessageBox built from the core's icon, button set and labels, and turns the pressed
 * button back into the core's result. The call blocks in exec until the box is closed.
 */
#include "qt/message_box.hpp"

#include <QAbstractButton>
#include <QMessageBox>

#include "qt/ui_text.hpp"

namespace ostrel::qt {
namespace {

QMessageBox::Icon ToQtIcon(ui::MessageIcon icon) {
  switch (icon) {
    case ui::MessageIcon::Warning: return QMessageBox::Warning;
    case ui::MessageIcon::Question: return QMessageBox::Question;
    case ui::MessageIcon::Error: return QMessageBox::Critical;
    case ui::MessageIcon::Information: return QMessageBox::Information;
  }
  // Reached only by a value outside the enumerators listed above.
  return QMessageBox::NoIcon;
}

}  // namespace

ui::MessageResult ShowMessageBox(QWidget* parent, std::string_view text,
                                       std::string_view caption, ui::MessageIcon icon,
                                       ui::MessageButtons buttons, const Language& language) {
  // Every button set other than Ok is treated as a Yes and No pair.
  const bool yesNo = buttons != ui::MessageButtons::Ok;
  QMessageBox box(ToQtIcon(icon), ToQString(caption), ToQString(text),
                  yesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok, parent);
  box.setTextFormat(Qt::PlainText);  // a file name is shown as it is
  if (yesNo)
    box.setDefaultButton(buttons == ui::MessageButtons::YesNoDefaultNo ? QMessageBox::No
                                                                             : QMessageBox::Yes);
  // The buttons say what the core says in the language given, with the first
  // letter as the mnemonic.
  for (const ui::ButtonLabel& label : ui::ButtonLabels(buttons, language)) {
    // The label's result picks the Qt button to rename, so the order of the labels does not
    // matter.
    const QMessageBox::StandardButton standard = label.result == ui::MessageResult::Yes ? QMessageBox::Yes
                                                 : label.result == ui::MessageResult::No ? QMessageBox::No
                                                                                         : QMessageBox::Ok;
    if (QAbstractButton* button = box.button(standard))
      button->setText(QLatin1Char('&') + ToQString(label.text));
  }
  const int answer = box.exec();
  // With a single button there is nothing to tell apart, however the box was closed.
  if (!yesNo) return ui::MessageResult::Ok;
  // Anything but Yes counts as No, so dismissing the question never agrees to it.
  return answer == QMessageBox::Yes ? ui::MessageResult::Yes : ui::MessageResult::No;
}

}  // namespace ostrel::qt
