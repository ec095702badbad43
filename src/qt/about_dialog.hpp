#pragma once
// CAboutDlg: the about box of form::AboutBox(), "O Ostrel": the program icon,
// "Ostrel 1.05" and "OK", in the main form's dialog font.

#include <QDialog>

#include "text/translate.hpp"

namespace ostrel::qt {

class CAboutDlg : public QDialog {
  Q_OBJECT

 public:
  // Its caption is in the language given.
  CAboutDlg(QWidget* parent, const Language& language);
};

}  // namespace ostrel::qt
