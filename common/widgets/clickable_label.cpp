#include "clickable_label.h"

#include <QMouseEvent>
#include <QPointer>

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

void ClickableLabel::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    emit pressed(this, event->button());
}

// Widgets get the second press of a double click as a double-click event instead of a
// press. It is a press like any other: each click of a fast series plays.
void ClickableLabel::mouseDoubleClickEvent(QMouseEvent *event) { mousePressEvent(event); }

void ClickableLabel::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    const Qt::MouseButton button = event->button();
    const bool over = rect().contains(event->position().toPoint());
    // A click handler may hide or rebuild what holds this label.
    QPointer<ClickableLabel> self(this);
    if (button == Qt::LeftButton && over) {
        emit clicked(this);
    }
    if (self) {
        emit released(this, button);
    }
}

} // namespace orv
