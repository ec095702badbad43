#pragma once
// GuideWindow: the guide ("Przewodnik") in a window of its own beside the main
// window, not modal: the core's HTML in a text browser whose links to the guide's
// anchors scroll to them and whose other links go to the window's commands (an
// example opens in the form), with a find field above it.

#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;
class QTextBrowser;
class QUrl;

namespace ostrel::qt {

class GuideWindow : public QDialog {
  Q_OBJECT

 public:
  // followed: a link that is not to one of the guide's anchors, as written there.
  GuideWindow(std::function<void(const QString& href)> followed, QWidget* parent);

  // Shows the guide's HTML under the title given; the place read stays where the
  // text is the same.
  void Show(const QString& title, const QString& html);

  QTextBrowser* Browser() const { return m_browser; }
  QLineEdit* FindField() const { return m_find; }
  // Finds the find field's text after the selection, or before it (backward),
  // going round at the end; says so when the guide does not hold it.
  bool FindNext(bool backward = false);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void LinkClicked(const QUrl& link);

  std::function<void(const QString&)> m_followed;
  QTextBrowser* m_browser = nullptr;
  QLineEdit* m_find = nullptr;
  QLabel* m_notFound = nullptr;
  QString m_html;
};

}  // namespace ostrel::qt
