// Entry point of the widget tests: one QApplication on the offscreen platform, with
// settings of its own in a fresh folder and the Polish language pinned, so that
// neither the machine's locale nor earlier runs change what the tests see.

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>

#include "qt/settings.hpp"

int main(int argc, char** argv) {
  // Test discovery runs this program at build time without the tests' environment.
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QTemporaryDir settingsHome;
  if (!settingsHome.isValid()) return 1;
  setenv("XDG_CONFIG_HOME", settingsHome.path().toLocal8Bit().constData(), 1);
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsHome.path());
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsHome.path());
  QApplication app(argc, argv);
  ostrel::qt::settings::SetLanguage(QStringLiteral("pl"));
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
