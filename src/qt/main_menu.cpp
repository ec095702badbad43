// The main window's menu bar: parameter files, the examples, the plots' export,
// the language, the about box; and what the window remembers between sessions.

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QRegion>
#include <QScreen>

#include <vector>

#include "io/file_writer.hpp"
#include "io/parameter_file.hpp"
#include "qt/file_dialogs.hpp"
#include "qt/main_window.hpp"
#include "qt/message_box.hpp"
#include "qt/plot_picture.hpp"
#include "qt/plot_widget.hpp"
#include "qt/settings.hpp"
#include "qt/translations.hpp"
#include "qt/ui_text.hpp"

namespace ostrel::qt {
namespace {

QString ParameterFilters() {
  return MainWindow::tr("Parametry Ostrel (*.ostrel)") + QStringLiteral(";;") +
         MainWindow::tr("Wszystkie pliki (*)");
}

QString ExportFilters() {
  return MainWindow::tr("Obraz PNG (*.png)") + QStringLiteral(";;") +
         MainWindow::tr("Rysunek SVG (*.svg)") + QStringLiteral(";;") +
         MainWindow::tr("Dokument PDF (*.pdf)");
}

QAction* AddCommand(QMenu* menu, const QString& text, const QKeySequence& shortcut) {
  QAction* action = menu->addAction(text);
  if (!shortcut.isEmpty()) action->setShortcut(shortcut);
  return action;
}

// The speeds of the "Szybkość" menu: the run's speed and the item's text.
struct SpeedItem {
  RunSpeed speed;
  const char* text;
};
constexpr SpeedItem kSpeeds[] = {
    {RunSpeed::Quarter, "×0.25"}, {RunSpeed::Half, "×0.5"}, {RunSpeed::Normal, "×1"},
    {RunSpeed::Double, "×2"},     {RunSpeed::Five, "×5"},   {RunSpeed::Ten, "×10"},
    {RunSpeed::Instant, nullptr},
};

bool HasExamples(const QString& folder) {
  return !folder.isEmpty() &&
         !QDir(folder).entryList({QStringLiteral("*.ostrel")}, QDir::Files).isEmpty();
}

}  // namespace

void MainWindow::CreateMenus() {
  QMenu* file = m_menuBar->addMenu(tr("&Plik"));
  m_openAction = AddCommand(file, tr("&Otwórz parametry…"), QKeySequence(Qt::CTRL | Qt::Key_O));
  connect(m_openAction, &QAction::triggered, this, &MainWindow::OpenParametersDialog);
  m_saveAction = AddCommand(file, tr("&Zapisz parametry…"), QKeySequence(Qt::CTRL | Qt::Key_S));
  connect(m_saveAction, &QAction::triggered, this, &MainWindow::SaveParametersDialog);
  m_recentMenu = file->addMenu(tr("Os&tatnie"));
  connect(m_recentMenu, &QMenu::aboutToShow, this, &MainWindow::FillRecentMenu);
  FillRecentMenu();
  m_examplesMenu = file->addMenu(tr("&Przykłady"));
  m_examplesMenu->setToolTipsVisible(true);
  FillExamplesMenu();
  file->addSeparator();
  m_exportAction = AddCommand(file, tr("&Eksportuj wykresy…"), {});
  connect(m_exportAction, &QAction::triggered, this, &MainWindow::ExportPlotsDialog);
  file->addSeparator();
  m_quitAction = AddCommand(file, tr("Za&kończ"), QKeySequence(Qt::CTRL | Qt::Key_Q));
  connect(m_quitAction, &QAction::triggered, this, &MainWindow::Quit);

  QMenu* view = m_menuBar->addMenu(tr("&Widok"));
  QAction* analysis = AddCommand(view, tr("&Analiza regulatora"), QKeySequence(Qt::Key_F2));
  connect(analysis, &QAction::triggered, this, &MainWindow::ShowAnalysisWindow);
  view->addSeparator();
  m_speedMenu = view->addMenu(tr("&Szybkość"));
  m_speedGroup = new QActionGroup(this);
  for (const SpeedItem& item : kSpeeds) {
    QAction* action = m_speedMenu->addAction(item.text ? QString::fromUtf8(item.text)
                                                       : tr("&Natychmiast"));
    action->setCheckable(true);
    action->setData(ToQString(UserSettings::SpeedName(item.speed)));
    // The window opens at the normal speed; the session may change it.
    action->setChecked(item.speed == RunSpeed::Normal);
    m_speedGroup->addAction(action);
    connect(action, &QAction::triggered, this, [this, speed = item.speed] { ChooseSpeed(speed); });
  }
  m_languageMenu = view->addMenu(tr("&Język"));
  m_languageGroup = new QActionGroup(this);
  const QString language = settings::EffectiveLanguage();
  // Each language is named in itself.
  for (const auto& [code, name] : {std::pair{"pl", "&Polski"}, std::pair{"en", "&English"}}) {
    QAction* action = m_languageMenu->addAction(QString::fromUtf8(name));
    action->setCheckable(true);
    action->setData(QString::fromLatin1(code));
    action->setChecked(language == QLatin1String(code));
    m_languageGroup->addAction(action);
    connect(action, &QAction::triggered, this,
            [this, code = QString::fromLatin1(code)] { ChooseLanguage(code); });
  }

  QMenu* help = m_menuBar->addMenu(tr("Pomo&c"));
  m_aboutAction = AddCommand(help, tr("&O Ostrel…"), QKeySequence(Qt::Key_F1));
  connect(m_aboutAction, &QAction::triggered, this,
          [this] { m_dlg->OnSysCommand(ids::AboutCommand); });
}

QAction* MainWindow::CommandAction(Command command) const {
  switch (command) {
    case Command::Open: return m_openAction;
    case Command::Save: return m_saveAction;
    case Command::Export: return m_exportAction;
    case Command::Quit: return m_quitAction;
    case Command::About: return m_aboutAction;
  }
  return nullptr;
}

// --- parameter files ---

void MainWindow::FillRecentMenu() {
  m_recentMenu->clear();
  const QStringList files = settings::RecentFiles();
  if (files.isEmpty()) {
    m_recentMenu->addAction(tr("(brak)"))->setEnabled(false);
    return;
  }
  int number = 0;
  for (const QString& path : files) {
    QAction* action = m_recentMenu->addAction(QStringLiteral("&%1 %2").arg(++number).arg(
        QDir::toNativeSeparators(path)));
    connect(action, &QAction::triggered, this, [this, path] { OpenParameters(path); });
  }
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

void MainWindow::FillExamplesMenu() {
  m_examplesMenu->clear();
  const QString folder = ExamplesDirectory();
  const QStringList names =
      folder.isEmpty() ? QStringList()
                       : QDir(folder).entryList({QStringLiteral("*.ostrel")}, QDir::Files, QDir::Name);
  for (const QString& name : names) {
    const QString path = QDir(folder).absoluteFilePath(name);
    const io::ParameterLoad load = io::ReadParameterFile(ToUtf8(path));
    if (!load.parameters) continue;
    // The description's first line names the example; the rest says more.
    const std::string& description =
        UiLanguage() == QLatin1String("en") && !load.parameters->descriptionEn.empty()
            ? load.parameters->descriptionEn
            : load.parameters->descriptionPl;
    const QString text = ToQString(description);
    const qsizetype end = text.indexOf(QLatin1Char('\n'));
    QString title = end < 0 ? text : text.left(end);
    if (title.isEmpty()) title = QFileInfo(name).completeBaseName();
    // A literal '&' in a title stays one.
    QAction* action = m_examplesMenu->addAction(QString(title).replace(QLatin1Char('&'), QStringLiteral("&&")));
    if (end >= 0) action->setToolTip(text.mid(end + 1));
    connect(action, &QAction::triggered, this, [this, path] { OpenParameters(path, false); });
  }
  if (m_examplesMenu->isEmpty()) m_examplesMenu->addAction(tr("(brak przykładów)"))->setEnabled(false);
}

bool MainWindow::OpenParameters(const QString& path, bool remember) {
  const FileOutcome opened = m_dlg->OpenParameterFile(ToUtf8(path));
  if (opened) {
    if (remember) {
      settings::AddRecentFile(path);
      m_lastParameterFile = path;
    }
  } else if (!QFileInfo::exists(path)) {
    settings::RemoveRecentFile(path);
  }
  return opened.ok;
}

void MainWindow::OpenParametersDialog() {
  // A run in progress refuses before a file is chosen, not after.
  if (!m_dlg->MayOpenParameterFile()) return;
  FileDialogRequest request;
  request.filters = ParameterFilters();
  request.directory = settings::LastFolder(settings::Folder::Parameters);
  const std::optional<FileChoice> choice = ChooseFile(this, request);
  if (!choice) return;
  settings::RememberFolderOf(settings::Folder::Parameters, choice->path);
  OpenParameters(choice->path);
}

void MainWindow::SaveParametersDialog() {
  FileDialogRequest request;
  request.save = true;
  request.filters = ParameterFilters();
  request.directory = settings::LastFolder(settings::Folder::Parameters);
  request.fileName = m_lastParameterFile.isEmpty() ? QStringLiteral("Ostrel.ostrel")
                                                   : QFileInfo(m_lastParameterFile).fileName();
  const std::optional<FileChoice> choice = ChooseFile(this, request);
  if (!choice) return;
  settings::RememberFolderOf(settings::Folder::Parameters, choice->path);
  if (m_dlg->SaveParameterFile(ToUtf8(choice->path))) {
    settings::AddRecentFile(choice->path);
    m_lastParameterFile = choice->path;
  }
}

// --- pictures of the plots ---

void MainWindow::ExportPlotsDialog() {
  FileDialogRequest request;
  request.save = true;
  request.filters = ExportFilters();
  request.directory = settings::LastFolder(settings::Folder::Pictures);
  request.fileName = QStringLiteral("Ostrel.png");
  const std::optional<FileChoice> choice = ChooseFile(this, request);
  if (!choice) return;
  settings::RememberFolderOf(settings::Folder::Pictures, choice->path);

  // The visible plots where they stand, in the client area's coordinates.
  std::vector<pictures::PlacedPlot> plots;
  for (int id : PlotPanel::PlotIds) {
    const PlotWidget* widget = PlotControl(id);
    if (!widget || widget->isHidden()) continue;
    plots.push_back({&m_dlg->Plots().Plot(id), ToRect(widget->geometry())});
  }
  const QByteArray bytes =
      LayoutPicture(plots, m_dlg->PictureText(), FormatFor(choice->path, choice->filter));
  const io::WriteResult written =
      bytes.isEmpty()
          ? io::WriteResult{false, ToUtf8(tr("nie udało się narysować obrazu")), false}
          : io::WriteWholeFile(ToUtf8(choice->path),
                                     std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  if (!written) {
    const QString message = tr("Nie można zapisać wykresów '%1':\n%2")
                                .arg(Shown(choice->path), ToQString(written.error));
    ShowMessageBox(this, ToUtf8(message), AppName, ui::MessageIcon::Error, ui::MessageButtons::Ok);
  }
}

// --- closing, the language, the session ---

void MainWindow::Quit() {
  // As Escape: asked first while the plots hold curves.
  m_dlg->OnEscape([this] { reject(); });
}

void MainWindow::ChooseLanguage(const QString& language) {
  settings::SetLanguage(language);
  if (language != UiLanguage()) {
    ShowMessageBox(this, ToUtf8(tr("Język zmieni się po ponownym uruchomieniu programu.")), AppName,
                ui::MessageIcon::Information, ui::MessageButtons::Ok);
  }
}

bool MainWindow::FitsOnScreens(const QRect& place, const QList<QRect>& screens) {
  if (place.isEmpty()) return false;
  QRegion available;
  for (const QRect& screen : screens) available += screen;
  return QRegion(place).subtracted(available).isEmpty();
}

void MainWindow::ChooseSpeed(RunSpeed speed) {
  m_dlg->Scheduler().SetSpeed(speed);
  settings::User().SetSpeed(speed);
  const QString name = ToQString(UserSettings::SpeedName(speed));
  for (QAction* action : m_speedGroup->actions())
    if (action->data().toString() == name) action->setChecked(true);
}

void MainWindow::RestoreSession() {
  if (const std::optional<RunSpeed> speed = settings::User().Speed()) ChooseSpeed(*speed);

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
