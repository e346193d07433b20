/*
 * Centres a top-level window on its screen or makes it topmost, without changing its size.
 */
#include "common/widgets/window_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace orv {

void centreOnScreen(QWidget *window)
{
    QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) {
        return;
    }
    const QRect area = screen->availableGeometry();
    const QSize frame = window->frameSize().isValid() ? window->frameSize() : window->size();
    // In an area of 1920 by 1040 at (0, 0) the centre is (959, 519), so a 400 by 300 frame moves
    // to (759, 369).
    window->move(area.center() - QPoint(frame.width() / 2, frame.height() / 2));
}

void makeTopmost(QWidget *window)
{
    if (window->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) {
        window->raise();
        return;
    }
    const QRect geometry = window->geometry();
    // Read before the flag changes, because that hides the window.
    const bool visible = window->isVisible();
    window->setWindowFlag(Qt::WindowStaysOnTopHint, true); // hides the window
    window->setGeometry(geometry);
    if (visible) {
        window->show();
    }
    window->raise();
}

} // namespace orv
