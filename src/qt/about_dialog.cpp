/*
 * Builds the about box from the form's templates, without a layout. Places come in dialog units,
 * which depend on the font, so the font is set first, then measured, and everything after it is
 * placed in the resulting pixels. The labels and the button are children of the dialog and are
 * deleted with it.
 */
#include "qt/about_dialog.hpp"

#include <QLabel>
#include <QPushButton>

#include "form/about_box.hpp"
#include "form/dialog_template.hpp"
#include "qt/form_widgets.hpp"
#include "qt/ui_text.hpp"

namespace ostrel::qt {

CAboutDlg::CAboutDlg(QWidget* parent, const Language& language)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint) {
  const form::AboutBoxTemplate& box = form::AboutBox();
  const form::DialogTemplate& mainForm = form::MainForm();
  setWindowTitle(CoreText(language, box.caption));
  setFont(DialogFont(mainForm.fontFace, mainForm.fontPoints));
  const DialogUnits units = DialogUnitsOf(font());
  const auto place = [&units](const form::DluRect& r) {
    return ToQRect(units.Rect(r.x, r.y, r.cx, r.cy));
  };
  // The children have fixed places, so a resized dialog would not move them.
  setFixedSize(units.X(box.cx), units.Y(box.cy));
  setModal(true);

  // The icon keeps its own 32-pixel size at its place, as an icon control does.
  auto* icon = new QLabel(this);
  icon->setObjectName(QStringLiteral("aboutIcon"));
  icon->setPixmap(ProgramIcon().pixmap(32, 32));
  icon->setGeometry(units.X(box.iconX), units.Y(box.iconY), 32, 32);

  auto* version = new QLabel(ToQString(form::AboutText()), this);
  // Plain text, so that Qt does not guess whether the string is markup.
  version->setTextFormat(Qt::PlainText);
  version->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  version->setGeometry(place(box.text));

  auto* ok = new QPushButton(ToQString(box.buttonText), this);
  ok->setGeometry(place(box.button));
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  ok->setFocus();
}

}  // namespace ostrel::qt
