#pragma once
// The language of the window. Polish is the language the program is written in;
// the window's own English comes from the compiled translation ostrel_en.qm, looked
// for beside the installed program (share/ostrel/translations) and then in the
// build tree, the core's from its catalogue (text/catalogue.hpp). Qt's own texts
// (the buttons of message boxes, the file dialogs) come from Qt's translations for
// the language.

#include <QString>

#include "text/translate.hpp"

namespace ostrel::qt {

// Installs the translations of "pl" or "en" in place of any installed before. Returns the language now in effect: Polish
// when the English translation cannot be found.
QString InstallTranslations(const QString& language);

// Removes every translation installed: the texts show as they are written.
void RemoveTranslations();

// The language installed last, which a main window made now speaks, in its core's
// texts too; Polish before any.
Language UiLanguage();

// Where ostrel_en.qm is looked for, first to last.
QStringList TranslationFolders();

}  // namespace ostrel::qt
