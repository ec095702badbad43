#include "qt/desktop_face.hpp"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QInputDialog>
#include <QLabel>

#include <algorithm>

#include "qt/analysis_window.hpp"
#include "qt/file_dialogs.hpp"
#include "qt/guide_window.hpp"
#include "qt/main_window.hpp"
#include "qt/menu_bar_view.hpp"
#include "qt/plot_picture.hpp"
#include "qt/plot_widget.hpp"
#include "qt/run_list_window.hpp"
#include "qt/ui_text.hpp"
#include "qt/window_place.hpp"

namespace ostrel::qt {

void DesktopFace::CloseAnalysisWindow() {
  delete m_analysisWindow;
  m_analysisWindow = nullptr;
}

void DesktopFace::ChooseFile(const FileRequest& request, FileChosen chosen) {
  QStringList filters;
  for (const FileType& type : request.types) filters << ToQString(type.name);
  FileDialogRequest dialog;
  dialog.save = request.save;
  dialog.filters = filters.join(QStringLiteral(";;"));
  dialog.directory = ToQString(request.folder);
  dialog.fileName = ToQString(request.suggestedName);
  const std::optional<FileChoice> choice = qt::ChooseFile(&m_window, dialog);
  if (!choice) {
    chosen(std::nullopt);
    return;
  }
  ChosenFile file;
  file.path = ToUtf8(choice->path);
  file.type = static_cast<std::size_t>(std::max<qsizetype>(0, filters.indexOf(choice->filter)));
  chosen(std::move(file));
}

void DesktopFace::Download(std::string_view, std::string_view) {
  // Never asked: the desktop answers every file request with a path, and the
  // commands write the file there themselves.
}

std::string DesktopFace::LayoutPicture(const std::vector<pictures::PlacedPlot>& plots,
                                      std::string_view text, pictures::Format format) {
  const QByteArray bytes = qt::LayoutPicture(plots, text, format);
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

std::string DesktopFace::PlotPng(ui::PlotClient& plot, int width, int height, double scale) {
  const QByteArray bytes = qt::PlotPicture(plot, QSize(width, height), scale, pictures::Format::Png);
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

void DesktopFace::CopyPng(std::string png, std::function<void(bool copied)> copied) {
  QImage image;
  const bool read = image.loadFromData(reinterpret_cast<const uchar*>(png.data()),
                                       static_cast<int>(png.size()), "PNG");
  if (read) QGuiApplication::clipboard()->setImage(image);
  copied(read);
}

void DesktopFace::CopyText(std::string text, std::function<void(bool copied)> copied) {
  QGuiApplication::clipboard()->setText(ToQString(text));
  copied(true);
}

void DesktopFace::AskText(const TextRequest& request, TextEntered entered) {
  QInputDialog dialog(&m_window);
  dialog.setObjectName(QStringLiteral("textRequest"));
  dialog.setWindowTitle(ToQString(request.title));
  dialog.setLabelText(ToQString(request.label));
  dialog.setInputMode(QInputDialog::TextInput);
  // Wide enough for an address to be seen whole where it is short.
  dialog.resize(std::max(dialog.sizeHint().width(), 560), dialog.sizeHint().height());
  if (dialog.exec() == QDialog::Accepted) entered(ToUtf8(dialog.textValue()));
  else entered(std::nullopt);
}

void DesktopFace::RepaintPlots() {
  for (QWidget* widget : QApplication::allWidgets())
    if (auto* plot = qobject_cast<PlotWidget*>(widget)) plot->update();
}

void DesktopFace::CloseWindow() { m_window.reject(); }

void DesktopFace::ShowGuide(std::string_view title, std::string_view html) {
  const bool first = !m_guideWindow;
  if (first) {
    m_guideWindow = new GuideWindow(
        [this](const QString& href) { m_window.Commands().FollowGuideLink(ToUtf8(href)); }, &m_window);
  }
  m_guideWindow->Show(ToQString(title), ToQString(html));
  if (first) PlaceBesideMain(*m_guideWindow, m_window, GuideWindowSize);
}

void DesktopFace::ShowSetup(const SetupShown& shown) {
  m_window.setWindowTitle(ToQString(shown.caption));
  QLabel* line = m_window.SetupLine();
  line->setText(ToQString(shown.line));
  line->setToolTip(ToQString(shown.toolTip));
  // The client area gives the line its height, and takes it back.
  line->setVisible(!shown.line.empty());
}

void DesktopFace::ShowAnalysisWindow() {
  // A child of the main window, so that the main window's modality leaves it usable.
  const bool first = !m_analysisWindow;
  if (first) {
    const COstrelDlg& dlg = m_window.Dlg();
    m_analysisWindow = new AnalysisWindow(dlg.Engine(), dlg.Runs(), m_presentation, &m_window);
  }
  m_analysisWindow->show();
  // Placed once shown, where the window manager has framed the main window; later
  // openings keep the place the user left it in.
  if (first) PlaceBesideMain(*m_analysisWindow, m_window, AnalysisView::PreferredSize);
  m_analysisWindow->raise();
  m_analysisWindow->activateWindow();
}

void DesktopFace::ShowRunList(bool asked) {
  const bool first = !m_runListWindow;
  if (first) m_runListWindow = new RunListWindow(m_window.Commands().RunList(), &m_window);
  // Opened by itself as a run begins, it leaves the keyboard where the user is.
  m_runListWindow->setAttribute(Qt::WA_ShowWithoutActivating, !asked);
  m_runListWindow->show();
  if (first) PlaceBesideMain(*m_runListWindow, m_window, RunListWindowSize);
  m_runListWindow->raise();
  if (asked) m_runListWindow->activateWindow();
}

void DesktopFace::RunsChanged() {
  if (m_runListWindow) m_runListWindow->Refresh();
  // It may show the run chosen.
  if (m_analysisWindow && m_analysisWindow->isVisible()) m_analysisWindow->Follow();
}

void DesktopFace::CommandsChanged() {
  if (MenuBarView* menus = m_window.Menus()) menus->Update();
}

}  // namespace ostrel::qt
