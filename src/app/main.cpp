// Ostrel: the application. COstrelApp prepares Qt, names the settings place and
// shows the main window where the last session left it; when the window closes,
// the program ends.

#include <QApplication>
#include <QStringList>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <utility>

#include "qt/form_widgets.hpp"
#include "qt/main_window.hpp"
#include "qt/settings.hpp"
#include "qt/translations.hpp"
#include "version.hpp"

namespace {

bool EnvironmentSet(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

// One clear line instead of Qt's abort when there is no display to open.
void SayNoDisplay() {
  if (EnvironmentSet("DISPLAY") || EnvironmentSet("WAYLAND_DISPLAY")) {
    const char* display = std::getenv("DISPLAY");
    std::fprintf(stderr, "ostrel: no display available: cannot open the display \"%s\"\n",
                 display && *display ? display : std::getenv("WAYLAND_DISPLAY"));
  } else {
    std::fputs("ostrel: no display available: start it in a graphical session "
               "(DISPLAY or WAYLAND_DISPLAY is not set)\n",
               stderr);
  }
  std::fflush(stderr);
}

bool DisplayMissing() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
  return !EnvironmentSet("QT_QPA_PLATFORM") && !EnvironmentSet("DISPLAY") &&
         !EnvironmentSet("WAYLAND_DISPLAY");
#else
  return false;
#endif
}

// While Qt starts its platform plugin, messages wait: a display that is named but
// cannot be reached ends the program with the one line, not with the plugin's
// complaints and an abort. Otherwise the waiting messages are printed afterwards.
QStringList g_startupMessages;

void StartupMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtFatalMsg) {
    SayNoDisplay();
    // What Qt found, after the messages that led to it, for whoever looks further.
    for (const QString& earlier : std::as_const(g_startupMessages))
      std::fprintf(stderr, "  %s\n", qPrintable(earlier));
    std::fprintf(stderr, "  %s\n", qPrintable(message));
    std::fflush(stderr);
    std::_Exit(1);
  }
  g_startupMessages.append(message);
}

class COstrelApp : public QApplication {
 public:
  COstrelApp(int& argc, char** argv) : QApplication(argc, argv) {}

  // Shows the main window modally and returns when it has closed.
  int InitInstance() {
    // The settings place: the window's place, the speed, the language, the last
    // folders and the recent files are kept there.
    setOrganizationName(QStringLiteral("Halvik"));
    setApplicationName(QStringLiteral("Ostrel"));
    setWindowIcon(ostrel::qt::ProgramIcon());
    ostrel::qt::InstallTranslations(ostrel::qt::settings::EffectiveLanguage());

    ostrel::qt::MainWindow window;
    window.RestoreSession();
    window.show();
    window.exec();
    return 0;
  }
};

}  // namespace

int main(int argc, char** argv) {
  // Answered without a display, before Qt starts.
  if (argc == 2 && std::string_view(argv[1]) == "--version") {
    std::printf("ostrel %.*s\n", static_cast<int>(ostrel::Version.size()), ostrel::Version.data());
    return 0;
  }
  if (DisplayMissing()) {
    SayNoDisplay();
    return 1;
  }
  QtMessageHandler previous = qInstallMessageHandler(StartupMessages);
  COstrelApp app(argc, argv);
  qInstallMessageHandler(previous);
  for (const QString& message : std::as_const(g_startupMessages))
    std::fprintf(stderr, "%s\n", qPrintable(message));
  return app.InitInstance();
}
