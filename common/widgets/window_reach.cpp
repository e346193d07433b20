/*
 * Restores and activates windows, and ties a modal dialog to its parent's window. A DialogKeeper
 * filters the events of both: minimising the dialog minimises the window, and the window's return
 * queues bringBack, which restores the dialog through showActive.
 */
#include "common/widgets/window_reach.h"

#include <QDialog>
#include <QEvent>
#include <QPointer>

namespace orv {

namespace {

class DialogKeeper : public QObject {
public:
    explicit DialogKeeper(QDialog *dialog) : QObject(dialog), dialog_(dialog)
    {
        dialog->installEventFilter(this);
        watchWindow();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == dialog_) {
            if (event->type() == QEvent::ParentChange) {
                watchWindow();
            } else if (event->type() == QEvent::WindowStateChange && isOpenModal() &&
                       dialog_->isMinimized() && window_ && !window_->isMinimized()) {
                window_->showMinimized();
            }
        } else if (watched == window_ && isOpenModal() &&
                   (event->type() == QEvent::WindowActivate ||
                    (event->type() == QEvent::WindowStateChange && !window_->isMinimized()))) {
            // After the window's own change has gone through.
            QMetaObject::invokeMethod(this, &DialogKeeper::bringBack, Qt::QueuedConnection);
        }
        // The keeper only watches; each event still reaches its widget.
        return false;
    }

private:
    bool isOpenModal() const { return dialog_->isVisible() && dialog_->isModal(); }

    void watchWindow()
    {
        // Without this, a dialog given a new parent would still follow its old window.
        if (window_) {
            window_->removeEventFilter(this);
        }
        window_ = dialog_->parentWidget() ? dialog_->parentWidget()->window() : nullptr;
        if (window_) {
            window_->installEventFilter(this);
        }
    }

    void bringBack()
    {
        // Tested again because the call was queued: the dialog may have closed, or the window been
        // minimised, since then.
        if (isOpenModal() && dialog_->isMinimized() && !(window_ && window_->isMinimized())) {
            showActive(dialog_);
        }
    }

    QDialog *dialog_; // the parent
    // Becomes null if the window is destroyed first.
    QPointer<QWidget> window_;
};

} // namespace

void showActive(QWidget *window)
{
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}

// The dialog owns the keeper as its child and deletes it.
void keepWithItsWindow(QDialog *dialog) { new DialogKeeper(dialog); }

} // namespace orv
