#pragma once
// A window of the program's own placed as the core places it beside the main
// window (ui::PlaceBesideMain), on the main window's screen.

#include <QWidget>

#include "ui/window_place.hpp"

namespace ostrel::qt {

// Places the shown window beside the main window, or over as little of it as the
// screen allows, wholly on the screen, at most the outer size wanted. Its own frame
// is taken to be as wide as the main window's: on X11 a window's frame is known only
// once the window manager has framed it.
void PlaceBesideMain(QWidget& window, const QWidget& mainWindow, ui::Size wanted);

}  // namespace ostrel::qt
