// The main window's menus, rendered from the core's tables of commands, and what
// the commands ask of the desktop: file dialogs, raster pictures, the analysis
// window, closing; and what the window remembers between sessions.

#include <QAction>
#include <QApplication>
#include <QActionGroup>
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRegion>
#include <QScreen>

#include <algorithm>

#include "qt/file_dialogs.hpp"
#include "qt/guide_window.hpp"
#include "qt/main_window.hpp"
#include "qt/plot_picture.hpp"
#include "qt/plot_widget.hpp"
#include "qt/settings.hpp"
#include "qt/ui_text.hpp"
#include "qt/window_place.hpp"

namespace ostrel::qt {
namespace {

bool HasExamples(const QString& folder) {
  return !folder.isEmpty() &&
         !QDir(folder).entryList({QStringLiteral("*.ostrel")}, QDir::Files).isEmpty();
}

bool AllCheckable(const std::vector<CommandItem>& items) {
  return std::all_of(items.begin(), items.end(),
                     [](const CommandItem& item) { return item.checkable; });
}

}  // namespace

void MainWindow::CreateMenus() {
  m_files = std::make_unique<DesktopFiles>(*this, settings::User());
  m_commands = std::make_unique<WindowCommands>(*m_dlg, *this, settings::User(), *m_files, Face::Desktop);
  m_commands->SetExamples(ExamplesIn(ToUtf8(ExamplesDirectory())));
  for (const CommandItem& menu : m_commands->MenuBar()) {
    if (!menu.ExistsIn(Face::Desktop)) continue;
    QMenu* bar = m_menuBar->addMenu(ToQString(menu.text));
    m_menus[menu.command] = bar;
    AddMenuItems(bar, menu.items);
  }
}

void MainWindow::AddMenuItems(QMenu* menu, const std::vector<CommandItem>& items) {
  // A list of check marks is one choice out of several.
  QActionGroup* group = AllCheckable(items) ? new QActionGroup(menu) : nullptr;
  for (const CommandItem& item : items) {
    if (!item.ExistsIn(Face::Desktop)) continue;
    if (item.IsSeparator()) {
      menu->addSeparator();
      continue;
    }
    if (item.IsSubmenu()) {
      QMenu* submenu = menu->addMenu(ToQString(item.text));
      submenu->setToolTipsVisible(true);
      m_menus[item.command] = submenu;
      // The lists that change while the window is open are filled as they open.
      if (item.command == cmd::RecentMenu || item.command == cmd::ExamplesMenu)
        connect(submenu, &QMenu::aboutToShow, this,
                [this, command = item.command] { RefillMenu(command); });
      AddMenuItems(submenu, item.items);
      continue;
    }
    QAction* action = menu->addAction(ToQString(item.text));
    if (!item.shortcut.empty())
      action->setShortcut(QKeySequence(ToQString(item.shortcut), QKeySequence::PortableText));
    action->setToolTip(item.toolTip.empty() ? QString() : ToQString(item.toolTip));
    action->setCheckable(item.checkable);
    action->setChecked(item.checked);
    action->setEnabled(item.enabled);
    action->setData(item.command);
    if (group) group->addAction(action);
    connect(action, &QAction::triggered, this,
            [this, command = item.command] { m_commands->Run(command); });
    m_actions[item.command] = action;
  }
}

void MainWindow::RefillMenu(int command) {
  QMenu* menu = Submenu(command);
  const std::optional<CommandItem> item = m_commands->Find(command);
  if (!menu || !item) return;
  for (QAction* action : menu->actions()) {
    m_actions.erase(action->data().toInt());
    // The action may be the one being triggered: it goes once its signal is done.
    menu->removeAction(action);
    action->deleteLater();
  }
  AddMenuItems(menu, item->items);
}

void MainWindow::CommandsChanged() { UpdateActions(m_commands->MenuBar()); }

void MainWindow::UpdateActions(const std::vector<CommandItem>& items) {
  for (const CommandItem& item : items) {
    if (QAction* action = CommandAction(item.command)) {
      action->setChecked(item.checked);
      action->setEnabled(item.enabled);
    }
    UpdateActions(item.items);
  }
}

QAction* MainWindow::CommandAction(int command) const {
  const auto it = m_actions.find(command);
  return it == m_actions.end() ? nullptr : it->second;
}

QMenu* MainWindow::Submenu(int command) const {
  const auto it = m_menus.find(command);
  return it == m_menus.end() ? nullptr : it->second;
}

QString MainWindow::ExamplesDirectory() {
  return ExamplesDirectoryFor(QCoreApplication::applicationDirPath());
}

QString MainWindow::ExamplesDirectoryFor(const QString& programFolder) {
  const QString installed =
      QDir(programFolder).absoluteFilePath(QStringLiteral("../share/ostrel/examples"));
  if (HasExamples(installed)) return QDir::cleanPath(installed);
#ifdef OSTREL_SOURCE_EXAMPLES_DIR
  const QString source = QString::fromUtf8(OSTREL_SOURCE_EXAMPLES_DIR);
  if (HasExamples(source)) return source;
#endif
  return {};
}

// --- WindowFace ---

void MainWindow::ChooseFile(const FileRequest& request, FileChosen chosen) {
  QStringList filters;
  for (const FileType& type : request.types) filters << ToQString(type.name);
  FileDialogRequest dialog;
  dialog.save = request.save;
  dialog.filters = filters.join(QStringLiteral(";;"));
  dialog.directory = ToQString(request.folder);
  dialog.fileName = ToQString(request.suggestedName);
  const std::optional<FileChoice> choice = qt::ChooseFile(this, dialog);
  if (!choice) {
    chosen(std::nullopt);
    return;
  }
  ChosenFile file;
  file.path = ToUtf8(choice->path);
  file.type = static_cast<std::size_t>(std::max<qsizetype>(0, filters.indexOf(choice->filter)));
  chosen(std::move(file));
}

void MainWindow::Download(std::string_view, std::string_view) {
  // Never asked: the desktop answers every file request with a path, and the
  // commands write the file there themselves.
}

std::string MainWindow::LayoutPicture(const std::vector<pictures::PlacedPlot>& plots,
                                      std::string_view text, pictures::Format format) {
  const QByteArray bytes = qt::LayoutPicture(plots, text, format);
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

std::string MainWindow::PlotPng(ui::PlotClient& plot, int width, int height, double scale) {
  const QByteArray bytes = qt::PlotPicture(plot, QSize(width, height), scale, pictures::Format::Png);
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

void MainWindow::CopyPng(std::string png, std::function<void(bool copied)> copied) {
  QImage image;
  const bool read = image.loadFromData(reinterpret_cast<const uchar*>(png.data()),
                                       static_cast<int>(png.size()), "PNG");
  if (read) QGuiApplication::clipboard()->setImage(image);
  copied(read);
}

void MainWindow::CopyText(std::string text, std::function<void(bool copied)> copied) {
  QGuiApplication::clipboard()->setText(ToQString(text));
  copied(true);
}

void MainWindow::AskText(const TextRequest& request, TextEntered entered) {
  QInputDialog dialog(this);
  dialog.setObjectName(QStringLiteral("textRequest"));
  dialog.setWindowTitle(ToQString(request.title));
  dialog.setLabelText(ToQString(request.label));
  dialog.setInputMode(QInputDialog::TextInput);
  // Wide enough for an address to be seen whole where it is short.
  dialog.resize(std::max(dialog.sizeHint().width(), 560), dialog.sizeHint().height());
  if (dialog.exec() == QDialog::Accepted) entered(ToUtf8(dialog.textValue()));
  else entered(std::nullopt);
}

void MainWindow::RepaintPlots() {
  for (QWidget* widget : QApplication::allWidgets())
    if (auto* plot = qobject_cast<PlotWidget*>(widget)) plot->update();
}

void MainWindow::CloseWindow() { reject(); }

void MainWindow::ShowGuide(std::string_view title, std::string_view html) {
  const bool first = !m_guideWindow;
  if (first) {
    m_guideWindow = new GuideWindow(
        [this](const QString& href) { m_commands->FollowGuideLink(ToUtf8(href)); }, this);
  }
  m_guideWindow->Show(ToQString(title), ToQString(html));
  if (first) PlaceBesideMain(*m_guideWindow, *this, GuideWindowSize);
}

void MainWindow::ShowSetup(const SetupShown& shown) {
  setWindowTitle(ToQString(shown.caption));
  m_setupLine->setText(ToQString(shown.line));
  m_setupLine->setToolTip(ToQString(shown.toolTip));
  // The client area gives the line its height, and takes it back.
  m_setupLine->setVisible(!shown.line.empty());
}

// --- the session ---

bool MainWindow::FitsOnScreens(const QRect& place, const QList<QRect>& screens) {
  if (place.isEmpty()) return false;
  QRegion available;
  for (const QRect& screen : screens) available += screen;
  return QRegion(place).subtracted(available).isEmpty();
}

void MainWindow::RestoreSession() {
  m_commands->RestoreSpeed();
  m_commands->RestorePlotSize();

  const std::optional<settings::WindowPlace> place = settings::LoadWindowPlace();
  if (!place) return;
  // Only a place that lies wholly on today's screens: a screen may be gone, or
  // smaller than it was.
  QList<QRect> screens;
  for (const QScreen* screen : QGuiApplication::screens()) screens << screen->availableGeometry();
  if (!FitsOnScreens(place->geometry, screens)) return;
  setGeometry(place->geometry);
  if (place->maximized) setWindowState(windowState() | Qt::WindowMaximized);
}

}  // namespace ostrel::qt
