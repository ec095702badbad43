// The main window's commands and its menu bar, the shipped examples, and what the
// window remembers between sessions.

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QRegion>
#include <QScreen>

#include "qt/main_window.hpp"
#include "qt/menu_bar_view.hpp"
#include "qt/settings.hpp"
#include "qt/ui_text.hpp"

namespace ostrel::qt {
namespace {

// The empty name is tested first because QDir takes it as the current directory.
bool HasExamples(const QString& folder) {
  return !folder.isEmpty() &&
         !QDir(folder).entryList({QStringLiteral("*.ostrel")}, QDir::Files).isEmpty();
}

}  // namespace

void MainWindow::CreateMenus() {
  // The face and the form's logic must exist by now, as both are dereferenced. The files object
  // comes before the commands that are given it, and the commands get their examples before the
  // menu bar view is built on them.
  m_files = std::make_unique<DesktopFiles>(*m_face, settings::User(), m_presentation.language);
  m_commands = std::make_unique<WindowCommands>(*m_dlg, m_presentation, *m_face, settings::User(), *m_files,
                                                Face::Desktop);
  m_commands->SetExamples(ExamplesIn(ToUtf8(ExamplesDirectory())));
  m_menus = new MenuBarView(*m_menuBar, *m_commands);
}

QAction* MainWindow::CommandAction(int command) const { return m_menus->CommandAction(command); }

QMenu* MainWindow::Submenu(int command) const { return m_menus->Submenu(command); }

QString MainWindow::ExamplesDirectory() {
  return ExamplesDirectoryFor(QCoreApplication::applicationDirPath());
}

QString MainWindow::ExamplesDirectoryFor(const QString& programFolder) {
  // A program in /usr/bin gives /usr/bin/../share/ostrel/examples, returned cleaned as
  // /usr/share/ostrel/examples.
  const QString installed =
      QDir(programFolder).absoluteFilePath(QStringLiteral("../share/ostrel/examples"));
  if (HasExamples(installed)) return QDir::cleanPath(installed);
#ifdef OSTREL_SOURCE_EXAMPLES_DIR
  const QString source = QString::fromUtf8(OSTREL_SOURCE_EXAMPLES_DIR);
  if (HasExamples(source)) return source;
#endif
  return {};
}

// --- the session ---

bool MainWindow::FitsOnScreens(const QRect& place, const QList<QRect>& screens) {
  // An empty rectangle would leave nothing after the subtraction below and so count as fitting.
  if (place.isEmpty()) return false;
  QRegion available;
  for (const QRect& screen : screens) available += screen;
  // Whatever part no screen covers remains, so a window across two adjoining screens passes, and
  // with no screens none does.
  return QRegion(place).subtracted(available).isEmpty();
}

void MainWindow::RestoreSession() {
  // Speed and plot size come first, so the early returns for a missing or unfitting place don't
  // skip them.
  m_commands->RestoreSpeed();
  m_commands->RestorePlotSize();

  const std::optional<settings::WindowPlace> place = settings::LoadWindowPlace();
  if (!place) return;
  // Only a place that lies wholly on today's screens: a screen may be gone, or
  // smaller than it was.
  QList<QRect> screens;
  for (const QScreen* screen : QGuiApplication::screens()) screens << screen->availableGeometry();
  if (!FitsOnScreens(place->geometry, screens)) return;
  // The normal geometry is set before maximizing, so that leaving the maximized state returns to
  // it.
  setGeometry(place->geometry);
  if (place->maximized) setWindowState(windowState() | Qt::WindowMaximized);
}

}  // namespace ostrel::qt
