#include "qt/about_dialog.hpp"

#include <QLabel>
#include <QPushButton>

#include "form/dialog_template.hpp"
#include "qt/form_widgets.hpp"
#include "qt/ui_text.hpp"
#include "version.hpp"

namespace ostrel::qt {

CAboutDlg::CAboutDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint) {
  const form::DialogTemplate& mainForm = form::MainForm();
  setWindowTitle(tr("O Ostrel"));
  setFont(DialogFont(mainForm.fontFace, mainForm.fontPoints));
  const DialogUnits units = DialogUnitsOf(font());
  setFixedSize(units.X(228), units.Y(68));
  setModal(true);

  // The icon keeps its own 32-pixel size at its place, as an icon control does.
  auto* icon = new QLabel(this);
  icon->setObjectName(QStringLiteral("aboutIcon"));
  icon->setPixmap(ProgramIcon().pixmap(32, 32));
  icon->setGeometry(units.X(11), units.Y(17), 32, 32);

  auto* version = new QLabel(QStringLiteral("Ostrel ") + ToQString(DisplayVersion), this);
  version->setTextFormat(Qt::PlainText);
  version->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  version->setGeometry(ToQRect(units.Rect(41, 10, 119, 8)));

  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setGeometry(ToQRect(units.Rect(171, 21, 50, 16)));
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  ok->setFocus();
}

}  // namespace ostrel::qt
