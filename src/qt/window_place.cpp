/*
 * Asks the core for an outer rectangle, takes the frame's margins off it and sets the rest as the
 * window's geometry.
 */
#include "qt/window_place.hpp"

#include <QScreen>
#include <QWindow>

#include "qt/ui_text.hpp"

namespace ostrel::qt {

void PlaceBesideMain(QWidget& window, const QWidget& mainWindow, ui::Size wanted) {
  const QScreen* screen = mainWindow.screen();
  if (!screen) return;
  const QWindow* handle = mainWindow.windowHandle();
  const QMargins frame = handle ? handle->frameMargins() : QMargins();
  const QRect outer = ToQRect(
      ui::PlaceBesideMain(ToRect(screen->availableGeometry()), ToRect(mainWindow.frameGeometry()), wanted));
  // With 8-pixel sides an outer width of 400 leaves 384; a minimum of 450 then raises it only to
  // 400.
  QRect inner = outer.marginsRemoved(frame);
  // A window manager keeps a window no smaller than its layout needs.
  inner.setSize(inner.size().expandedTo(window.minimumSizeHint()).boundedTo(outer.size()));
  window.setGeometry(inner);
}

}  // namespace ostrel::qt
