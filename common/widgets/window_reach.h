#pragma once

class QDialog;
class QWidget;

namespace orv {

// Shows a top-level window restored (not minimised), raised and active: a hand-over must leave
// the window it hands to on the screen, whatever state that window was left in when hidden.
void showActive(QWidget *window);

// Keeps a modal dialog with the window it blocks, its parent. A window manager may minimise
// the dialog alone (some offer a minimise button it did not ask for); the window it blocks
// would then look active but take no click, with nothing on the screen to reach the dialog.
// So that window is minimised with it, and whenever the window is restored or activated the
// dialog comes back over it. Call once the dialog has its parent.
void keepWithItsWindow(QDialog *dialog);

} // namespace orv
