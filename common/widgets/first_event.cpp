#include "common/widgets/first_event.h"

#include <QEvent>
#include <QWidget>

namespace orv {

namespace {

// Runs the work once, at the widget's first event of the given type: right away, or queued
// behind the handling of that event. Owned by the widget, so work for a widget that never gets
// the event goes with it.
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

} // namespace orv
