#include "qt/translations.hpp"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>
#include <string>

#include "qt/ui_text.hpp"
#include "text/translate.hpp"

namespace ostrel::qt {
namespace {

// The translators in effect; they stay installed for the life of the application.
std::unique_ptr<QTranslator> g_window;
std::unique_ptr<QTranslator> g_core;
std::unique_ptr<QTranslator> g_qt;
QString g_language = QStringLiteral("pl");

std::string TranslateCoreText(std::string_view source) {
  // The lookup wants a terminated string.
  const std::string text(source);
  return ToUtf8(QCoreApplication::translate(TranslationContext, text.c_str()));
}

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
  Remove(g_core);
  Remove(g_qt);
  g_language = QStringLiteral("pl");
}

QString InstallTranslations(const QString& language) {
  RemoveTranslations();
  if (language == QLatin1String("en")) {
    g_window = Load(QStringLiteral("ostrel_en"), TranslationFolders());
    g_core = Load(QStringLiteral("ostrel_core_en"), TranslationFolders());
    // Half a translation would mix the languages.
    if (g_window && g_core) {
      g_language = language;
    } else {
      Remove(g_window);
      Remove(g_core);
    }
  }
  // Qt speaks English by itself.
  if (g_language != QLatin1String("en"))
    g_qt = Load(QStringLiteral("qtbase_") + g_language,
                {QLibraryInfo::path(QLibraryInfo::TranslationsPath)});
  SetTranslator(&TranslateCoreText);
  return g_language;
}

QString UiLanguage() { return g_language; }

}  // namespace ostrel::qt
