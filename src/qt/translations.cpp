#include "qt/translations.hpp"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>
#include <string>

#include "qt/ui_text.hpp"

namespace ostrel::qt {
namespace {

// The translators in effect; they stay installed for the life of the application.
std::unique_ptr<QTranslator> g_window;
std::unique_ptr<QTranslator> g_qt;
QString g_installed = QStringLiteral("pl");

void Remove(std::unique_ptr<QTranslator>& translator) {
  if (translator) QCoreApplication::removeTranslator(translator.get());
  translator.reset();
}

std::unique_ptr<QTranslator> Load(const QString& name, const QStringList& folders) {
  auto translator = std::make_unique<QTranslator>();
  for (const QString& folder : folders)
    if (translator->load(name, folder) && QCoreApplication::installTranslator(translator.get()))
      return translator;
  return nullptr;
}

}  // namespace

QStringList TranslationFolders() {
  QStringList folders{QDir(QCoreApplication::applicationDirPath())
                          .absoluteFilePath(QStringLiteral("../share/ostrel/translations"))};
#ifdef OSTREL_BUILD_TRANSLATIONS_DIR
  folders.append(QString::fromUtf8(OSTREL_BUILD_TRANSLATIONS_DIR));
#endif
  return folders;
}

void RemoveTranslations() {
  Remove(g_window);
  Remove(g_qt);
  g_installed = QStringLiteral("pl");
}

QString InstallTranslations(const QString& language) {
  RemoveTranslations();
  // The core's texts come from its own catalogue, the window's from ostrel_en.qm:
  // without the file the window stays Polish, and so does the core, so that the
  // languages do not mix.
  if (language == QLatin1String("en")) {
    g_window = Load(QStringLiteral("ostrel_en"), TranslationFolders());
    if (g_window) g_installed = language;
  }
  // Qt speaks English by itself.
  if (g_installed != QLatin1String("en"))
    g_qt = Load(QStringLiteral("qtbase_") + g_installed,
                {QLibraryInfo::path(QLibraryInfo::TranslationsPath)});
  return g_installed;
}

Language UiLanguage() { return Language::FromCode(ToUtf8(g_installed)).value_or(Language()); }

}  // namespace ostrel::qt
