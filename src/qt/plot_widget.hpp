#pragma once
// PlotWidget: the Qt window of one plot (Wykres). It carries out the PlotHost
// operations on a real widget: repaint requests, the two hidden scroll bars, the
// context menu, the save dialog and message boxes.
// The drawing itself is the plot's; the widget hands it a canvas on an off-screen
// image and copies that image to the screen in one step.

#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "ui/plot_host.hpp"

class QMenu;
class QPainter;
class QPoint;
class QScrollBar;

namespace ostrel::qt {

class PlotWidget : public QWidget, public ui::PlotHost {
  Q_OBJECT

 public:
  // Its boxes' buttons are in the language given.
  explicit PlotWidget(QWidget* parent = nullptr, const Language& language = {});
  ~PlotWidget() override;

  // Makes this widget the plot's window (plot.Attach(this)).
  void Bind(ui::PlotClient& plot);
  ui::PlotClient* Plot() const;

  // The context menu with the check marks of the plot's current state; each item
  // carries its command ID as its data. The caller owns the menu.
  QMenu* BuildContextMenu(QWidget* parent) const;
  // Opens the context menu at a screen point; when it has closed, the chosen
  // command goes to the plot.
  void ShowContextMenu(const QPoint& globalPos);

  // Draws the plot as a paint event does: an off-screen image over the drawing
  // rectangle, the plot's picture on it, copied to target in one step.
  void Render(QPainter& target);

  // Stands in for the save dialog while set (tests): gets the dialog's parent, its
  // name filters in Qt's form and the options, and returns the chosen path or
  // nothing for a cancel. An empty hook brings the real dialog back.
  using SaveDialogHook = std::function<std::optional<std::string>(
      QWidget* parent, const QString& nameFilters, const ui::SaveDialogOptions& options)>;
  static void SetSaveDialogHook(SaveDialogHook hook);

  // "Name|*.csv|Tekst|*.txt||" -> "Name (*.csv);;Tekst (*.txt)"; patterns joined
  // by ';' are joined by blanks.
  static QString ConvertFilter(std::string_view filter);

  QScrollBar* ScrollBarOf(ui::ScrollBar bar) const;

  // --- PlotHost ---
  void Invalidate() override;
  bool IsVisible() const override;
  ui::Rect ClientRect() const override;
  // A modal box: the answer comes before Ask returns.
  void Ask(ui::MessageOwner owner, const ui::Question& question, ui::Answered answered) override;
  void ShowScrollBars(bool show) override;
  void SetScrollRange(ui::ScrollBar bar, int minimum, int maximum) override;
  void SetScrollPosition(ui::ScrollBar bar, int position) override;
  ui::ScrollInfo GetScrollInfo(ui::ScrollBar bar) const override;
  void MoveScrollBar(ui::ScrollBar bar, const ui::Rect& rect) override;
  void SetScrollPage(ui::ScrollBar bar, int page) override;
  // The platform's save dialog, modal: the answer comes before it returns.
  void AskSaveFileName(const ui::SaveDialogOptions& options, ui::SaveFileChosen chosen) override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  std::optional<std::string> ChooseSaveFileName(const ui::SaveDialogOptions& options);
  void OnScrollAction(ui::ScrollBar bar, int action);
  void OnScrollReleased(ui::ScrollBar bar);

  Language m_language;
  ui::PlotClient* m_plot = nullptr;
  QScrollBar* m_hScroll = nullptr;
  QScrollBar* m_vScroll = nullptr;
  // The ranges as the plot set them (a Qt bar keeps no upper end below its lower one).
  ui::ScrollInfo m_hRange{0, 100, 0, 0};
  ui::ScrollInfo m_vRange{0, 100, 0, 0};
};

}  // namespace ostrel::qt
