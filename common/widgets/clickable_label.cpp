#include "clickable_label.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QStyleHints>

namespace orv {

ClickableLabel::ClickableLabel(QWidget *parent) : ClickableLabel(QString(), parent) {}

ClickableLabel::ClickableLabel(const QString &text, QWidget *parent) : QLabel(text, parent)
{
    setCursor(Qt::PointingHandCursor);
    // Text selection and links would swallow the mouse events this label exists for.
    setTextInteractionFlags(Qt::NoTextInteraction);
}

void ClickableLabel::setHint(const QString &hint)
{
    hint_ = hint;
    setToolTip(hint);
}

void ClickableLabel::mousePressEvent(QMouseEvent *event) { press(event); }

// Widgets get the second press of a double click as a double-click event instead of a press,
// but not the third; and a double-click event may come to a label that the first press missed.
// So the label decides by the press times itself.
void ClickableLabel::mouseDoubleClickEvent(QMouseEvent *event) { press(event); }

void ClickableLabel::press(QMouseEvent *event)
{
    // The last press on any clickable label: one on another label ends a series.
    static QPointer<const ClickableLabel> lastLabel;
    static Qt::MouseButton lastButton = Qt::NoButton;
    static quint64 lastAt = 0;

    event->accept();
    const quint64 at = event->timestamp();
    const auto interval = quint64(QGuiApplication::styleHints()->mouseDoubleClickInterval());
    inSeries_ = lastLabel == this && event->button() == lastButton && at >= lastAt &&
                at - lastAt < interval;
    lastLabel = this;
    lastButton = event->button();
    lastAt = at;
    held_ |= event->button();
    // Moves without a button held come only with tracking on; one with the button up tells
    // that its release went to another program.
    setMouseTracking(true);
    emit pressed(this, event->button());
}

void ClickableLabel::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    const Qt::MouseButton button = event->button();
    if (!held_.testFlag(button)) {
        return; // its press has already ended
    }
    // Cleared first: a click handler that hides the label must not release it twice.
    held_.setFlag(button, false);
    setMouseTracking(held_ != Qt::NoButton);
    const bool over = rect().contains(event->position().toPoint());
    // A click handler may hide or rebuild what holds this label.
    QPointer<ClickableLabel> self(this);
    if (button == Qt::LeftButton && over && !inSeries_) {
        emit clicked(this);
    }
    if (self) {
        emit released(this, button);
    }
}

void ClickableLabel::mouseMoveEvent(QMouseEvent *event)
{
    endPresses(held_ & ~event->buttons());
    QLabel::mouseMoveEvent(event);
}

void ClickableLabel::hideEvent(QHideEvent *event)
{
    endPresses(held_);
    QLabel::hideEvent(event);
}

bool ClickableLabel::event(QEvent *event)
{
    if (event->type() == QEvent::WindowDeactivate) {
        endPresses(held_);
    }
    return QLabel::event(event);
}

void ClickableLabel::endPresses(Qt::MouseButtons buttons)
{
    if (buttons == Qt::NoButton) {
        return;
    }
    held_ &= ~buttons;
    setMouseTracking(held_ != Qt::NoButton);
    QPointer<ClickableLabel> self(this);
    for (quint32 bit = 1; bit != 0 && self; bit <<= 1) {
        if (buttons.testFlag(Qt::MouseButton(bit))) {
            emit released(this, Qt::MouseButton(bit));
        }
    }
}

} // namespace orv
