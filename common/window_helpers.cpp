/*
 * Holds work back until a widget's first show or paint, and offers helpers for icons, placement,
 * background colour and window masks. The delayed work hangs on a watcher object that filters the
 * widget's events, takes itself off at the first matching one and then deletes itself. It is a
 * child of the widget, so work still waiting is dropped when the widget is destroyed.
 */
#include "window_helpers.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace orv {

namespace {

// Runs the work once, at the widget's first event of the given type: right away, or queued
// behind the handling of that event.
class FirstEventWatcher final : public QObject {
public:
    FirstEventWatcher(QWidget *widget, QEvent::Type type, bool queued, std::function<void()> work)
        : QObject(widget), type_(type), queued_(queued), work_(std::move(work))
    {
        widget->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != type_) {
            return false;
        }
        // Removed before the work runs, so that a further event of the same type can't start it
        // again.
        watched->removeEventFilter(this);
        if (queued_) {
            QMetaObject::invokeMethod(
                this,
                [this] {
                    work_();
                    deleteLater();
                },
                Qt::QueuedConnection);
        } else {
            // Moved to a local first: the work may destroy the widget, and the watcher with it, so
            // no member is touched once it starts.
            const auto work = std::move(work_);
            deleteLater();
            work();
        }
        return false;
    }

private:
    QEvent::Type type_;
    bool queued_;
    std::function<void()> work_;
};

} // namespace

void onFirstShow(QWidget *widget, std::function<void()> work)
{
    new FirstEventWatcher(widget, QEvent::Show, false, std::move(work));
}

void afterFirstPaint(QWidget *window, std::function<void()> work)
{
    // Queued: the window's children and the flush to the screen come first.
    new FirstEventWatcher(window, QEvent::Paint, true, std::move(work));
}

void setAppIconAfterFirstPaint(QWidget *window, const QString &id)
{
    // The id is captured by value, since the caller's string may be gone when the work runs.
    afterFirstPaint(window, [id] { QGuiApplication::setWindowIcon(iconFromResources(id)); });
}

QIcon iconFromResources(const QString &id)
{
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128, 256}) {
        // The first arg() fills both %1 places, so 16 gives :/icons/16x16/apps/ followed by the
        // id.
        icon.addFile(QStringLiteral(":/icons/%1x%1/apps/%2.png").arg(size).arg(id));
    }
    return icon;
}

void centreOnScreen(QWidget *window)
{
    QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) {
        return;
    }
    const QRect area = screen->availableGeometry();
    const QSize frame = window->frameSize().isValid() ? window->frameSize() : window->size();
    // move() places the frame, title bar included, so the frame's size is halved here and not the
    // content's.
    window->move(area.center() - QPoint(frame.width() / 2, frame.height() / 2));
}

void fillBackground(QWidget *widget, const QColor &colour)
{
    // Without this the palette's Window colour would not be filled in for an ordinary child
    // widget.
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
}

void makeTopmost(QWidget *window)
{
    if (window->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) {
        window->raise();
        return;
    }
    const QRect geometry = window->geometry();
    const bool visible = window->isVisible();
    window->setWindowFlag(Qt::WindowStaysOnTopHint, true); // hides the window
    window->setGeometry(geometry);
    if (visible) {
        window->show();
    }
    window->raise();
}

// Alpha plays no part, as both sides are compared with it forced to opaque. An image wholly in the
// key colour gives an empty region.
QRegion colourKeyRegion(const QImage &image, QColor key)
{
    const QImage argb = image.convertToFormat(QImage::Format_RGB32);
    const QRgb keyRgb = key.rgb() | 0xff000000u;
    QRegion region;
    // One rectangle per run of non-key pixels on a row; QRegion merges them.
    for (int y = 0; y < argb.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        int runStart = -1;
        // Runs one step past the last column to close a run that touches the right edge; the width
        // test comes first, so that step reads no pixel.
        for (int x = 0; x <= argb.width(); ++x) {
            const bool keep = x < argb.width() && (line[x] | 0xff000000u) != keyRgb;
            if (keep && runStart < 0) {
                runStart = x;
            } else if (!keep && runStart >= 0) {
                // With columns 5 to 7 kept, the run closes at x = 8 and adds a rectangle 3 wide
                // starting at 5.
                region += QRect(runStart, y, x - runStart, 1);
                runStart = -1;
            }
        }
    }
    return region;
}

} // namespace orv
