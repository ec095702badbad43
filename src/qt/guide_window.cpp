/*
 * Builds a find row above a text browser and handles its searches and links. Enter, Shift+Enter
 * and typing all end in FindNext, which works from the browser's text cursor, so that cursor is
 * the search's only position. Clicked links reach LinkClicked, which either scrolls within the
 * text or hands the address to the callback given at construction.
 */
#include "qt/guide_window.hpp"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>

#include "mainwindow/window_commands.hpp"
#include "qt/form_widgets.hpp"

namespace ostrel::qt {

GuideWindow::GuideWindow(std::function<void(const QString& href)> followed, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint),
      m_followed(std::move(followed)) {
  setWindowIcon(ProgramIcon());
  setModal(false);
  setObjectName(QStringLiteral("guideWindow"));

  auto* label = new QLabel(tr("&Znajdź:"), this);
  m_find = new QLineEdit(this);
  m_find->setObjectName(QStringLiteral("guideFind"));
  m_find->setClearButtonEnabled(true);
  label->setBuddy(m_find);
  m_notFound = new QLabel(this);
  m_notFound->setTextFormat(Qt::PlainText);
  auto* findRow = new QHBoxLayout;
  findRow->addWidget(label);
  findRow->addWidget(m_find, 1);
  findRow->addWidget(m_notFound);

  m_browser = new QTextBrowser(this);
  m_browser->setObjectName(QStringLiteral("guideText"));
  // Links are the window's to follow: anchors here, examples in the form.
  m_browser->setOpenLinks(false);
  connect(m_browser, &QTextBrowser::anchorClicked, this, &GuideWindow::LinkClicked);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(findRow);
  layout->addWidget(m_browser, 1);

  // Enter finds the next place, Shift+Enter the one before; typing finds from the
  // start of the selection, so the match grows with the text.
  connect(m_find, &QLineEdit::returnPressed, this, [this] { FindNext(false); });
  connect(m_find, &QLineEdit::textEdited, this, [this] {
    QTextCursor cursor = m_browser->textCursor();
    // After a match the cursor stands at its end. When "ste" grows to "step", searching from there
    // would skip the current match; going back to its start finds it again.
    cursor.setPosition(cursor.selectionStart());
    m_browser->setTextCursor(cursor);
    FindNext(false);
  });
  m_find->installEventFilter(this);
  resize(GuideWindowSize.width, GuideWindowSize.height);
}

void GuideWindow::Show(const QString& title, const QString& html) {
  setWindowTitle(title);
  // setHtml rebuilds the document and loses the scroll place and the selection, so it runs only
  // for changed text.
  if (html != m_html) {
    m_html = html;
    m_browser->setHtml(html);
  }
  show();
  // A guide that is already open may lie behind other windows, where show() alone would leave it.
  raise();
  activateWindow();
}

bool GuideWindow::FindNext(bool backward) {
  const QString text = m_find->text();
  m_notFound->clear();
  if (text.isEmpty()) return false;
  const QTextDocument::FindFlags flags = backward ? QTextDocument::FindBackward : QTextDocument::FindFlags();
  if (m_browser->find(text, flags)) return true;
  // Round from the other end.
  QTextCursor cursor = m_browser->textCursor();
  // The second search covers the whole text, so a guide with a single match selects that same
  // match again and still returns true.
  cursor.movePosition(backward ? QTextCursor::End : QTextCursor::Start);
  m_browser->setTextCursor(cursor);
  if (m_browser->find(text, flags)) return true;
  m_notFound->setText(tr("Nie znaleziono"));
  return false;
}

bool GuideWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_find && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
        key->modifiers().testFlag(Qt::ShiftModifier)) {
      FindNext(true);
      // Consuming the key keeps the edit from emitting returnPressed, which would search forward
      // straight after the backward search.
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void GuideWindow::LinkClicked(const QUrl& link) {
  // "#topic" has only a fragment and scrolls here; "page#topic" also has a path and goes to the
  // callback, which must not be empty.
  if (link.scheme().isEmpty() && link.path().isEmpty() && link.hasFragment()) {
    m_browser->scrollToAnchor(link.fragment());
    return;
  }
  m_followed(link.toString());
}

}  // namespace ostrel::qt
