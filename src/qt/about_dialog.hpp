#pragma once
// CAboutDlg: the about box of form::AboutBox(), "O Ostrel": the program icon,
// "Ostrel 1.05" and "OK", in the main form's dialog font.

#include <QDialog>

namespace ostrel::qt {

class CAboutDlg : public QDialog {
  Q_OBJECT

 public:
  explicit CAboutDlg(QWidget* parent = nullptr);
};

}  // namespace ostrel::qt
