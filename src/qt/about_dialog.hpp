#pragma once
// CAboutDlg: the about box, "O Ostrel": the program icon, "Ostrel 1.05" and "OK".

#include <QDialog>

namespace ostrel::qt {

class CAboutDlg : public QDialog {
  Q_OBJECT

 public:
  explicit CAboutDlg(QWidget* parent = nullptr);
};

}  // namespace ostrel::qt
