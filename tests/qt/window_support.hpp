#pragma once
// Helpers of the tests that drive the whole main window: waiting for the event
// loop, answering message boxes as a user would, and the file dialogs' stand-in.

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <functional>
#include <optional>
#include <vector>

#include "qt/file_dialogs.hpp"

namespace ostrel::qt::test {

inline bool ProcessUntil(const std::function<bool()>& done, int timeoutMs) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    QTest::qWait(5);
  }
  return true;
}

// Records every message box while it lives and presses a button: the one given,
// else Ok (or Yes).
class BoxAnswerer {
 public:
  struct Box {
    QString text;
    QMessageBox::Icon icon;
  };
  explicit BoxAnswerer(QMessageBox::StandardButton answer = QMessageBox::NoButton)
      : m_answer(answer) {
    QObject::connect(&m_timer, &QTimer::timeout, [this] { Poll(); });
    m_timer.start(10);
  }
  std::vector<Box> boxes;
  // Titles of the other modal dialogs (the about box), closed as Escape would.
  std::vector<QString> dialogs;

 private:
  void Poll() {
    QWidget* modal = QApplication::activeModalWidget();
    auto* box = qobject_cast<QMessageBox*>(modal);
    if (!box) {
      if (auto* dialog = qobject_cast<QDialog*>(modal); dialog && dialog->parentWidget()) {
        dialogs.push_back(dialog->windowTitle());
        dialog->reject();
      }
      return;
    }
    boxes.push_back({box->text(), box->icon()});
    QMessageBox::StandardButton press = m_answer;
    if (press == QMessageBox::NoButton)
      press = box->standardButtons() & QMessageBox::Yes ? QMessageBox::Yes : QMessageBox::Ok;
    if (QAbstractButton* button = box->button(press)) button->click();
    else box->reject();
  }
  QMessageBox::StandardButton m_answer;
  QTimer m_timer;
};

// Stands in for the file dialogs while it lives: records each request and
// answers with the next choice (nothing: the user cancels).
class DialogStandIn {
 public:
  DialogStandIn() {
    SetFileDialogHook([this](QWidget*, const FileDialogRequest& request) {
      requests.push_back(request);
      std::optional<FileChoice> choice;
      if (!choices.empty()) {
        choice = choices.front();
        choices.erase(choices.begin());
      }
      return choice;
    });
  }
  ~DialogStandIn() { SetFileDialogHook({}); }
  DialogStandIn(const DialogStandIn&) = delete;
  DialogStandIn& operator=(const DialogStandIn&) = delete;

  std::vector<FileDialogRequest> requests;
  std::vector<std::optional<FileChoice>> choices;
};

}  // namespace ostrel::qt::test
