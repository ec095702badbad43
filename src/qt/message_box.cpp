#include "qt/message_box.hpp"

#include <QMessageBox>

#include "qt/ui_text.hpp"

namespace ostrel::qt {
namespace {

QMessageBox::Icon ToQtIcon(platform::MessageIcon icon) {
  switch (icon) {
    case platform::MessageIcon::Warning: return QMessageBox::Warning;
    case platform::MessageIcon::Question: return QMessageBox::Question;
    case platform::MessageIcon::Error: return QMessageBox::Critical;
    case platform::MessageIcon::Information: return QMessageBox::Information;
  }
  return QMessageBox::NoIcon;
}

}  // namespace

platform::MessageResult ShowMessageBox(QWidget* parent, std::string_view text,
                                       std::string_view caption, platform::MessageIcon icon,
                                       platform::MessageButtons buttons) {
  const bool yesNo = buttons != platform::MessageButtons::Ok;
  QMessageBox box(ToQtIcon(icon), ToQString(caption), ToQString(text),
                  yesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok, parent);
  box.setTextFormat(Qt::PlainText);  // a file name is shown as it is
  if (yesNo)
    box.setDefaultButton(buttons == platform::MessageButtons::YesNoDefaultNo ? QMessageBox::No
                                                                             : QMessageBox::Yes);
  const int answer = box.exec();
  if (!yesNo) return platform::MessageResult::Ok;
  return answer == QMessageBox::Yes ? platform::MessageResult::Yes : platform::MessageResult::No;
}

}  // namespace ostrel::qt
