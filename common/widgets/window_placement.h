#pragma once

class QWidget;

namespace orv {

// Places a top-level window at the centre of the screen it is on.
void centreOnScreen(QWidget *window);

// Keeps a top-level window above all windows that are not topmost, keeping its geometry.
void makeTopmost(QWidget *window);

} // namespace orv
