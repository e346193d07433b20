#include "kana/windows/clickable_label.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStyleHints>

#include <limits>

namespace pelomi {

namespace {

// The last mouse press on any clickable label: one on another label, or a press by keyboard,
// ends a series.
QPointer<const ClickableLabel> lastPressed;
Qt::MouseButton lastButton = Qt::NoButton;
quint64 lastPressAt = 0;

bool isPressKey(int key)
{
    return key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
}

// A clickable label as assistive tools see it: a button with a press action, rather than the
// static text of a plain label.
class AccessibleClickableLabel : public QAccessibleWidget {
public:
    explicit AccessibleClickableLabel(ClickableLabel *label)
        : QAccessibleWidget(label, QAccessible::Button)
    {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
            return static_cast<const ClickableLabel *>(widget())->spokenName();
        }
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        // Every label takes the focus by the arrow keys, though only one of a grid by Tab.
        s.focusable = true;
        return s;
    }

    QStringList actionNames() const override
    {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString &name) override
    {
        if (name == pressAction()) {
            if (widget()->isEnabled()) {
                static_cast<ClickableLabel *>(widget())->pressAndClick();
            }
            return;
        }
        QAccessibleWidget::doAction(name);
    }
};

QAccessibleInterface *accessibleClickableLabel(const QString &, QObject *object)
{
    if (auto *label = qobject_cast<ClickableLabel *>(object)) {
        return new AccessibleClickableLabel(label);
    }
    return nullptr;
}

} // namespace

ClickableLabel::ClickableLabel(QWidget *parent) : ClickableLabel(QString(), parent) {}

ClickableLabel::ClickableLabel(const QString &text, QWidget *parent) : QLabel(text, parent)
{
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(accessibleClickableLabel);
        return true;
    }();
    Q_UNUSED(factoryInstalled);

    setCursor(Qt::PointingHandCursor);
    // Text selection and links would swallow the mouse events this label exists for.
    setTextInteractionFlags(Qt::NoTextInteraction);
    // The first label of a parent is its grid's stop of the Tab chain; the others are reached
    // by the arrow keys. None takes the focus from a mouse click.
    bool first = true;
    if (parent) {
        for (const QObject *sibling : parent->children()) {
            if (sibling != this && qobject_cast<const ClickableLabel *>(sibling)) {
                first = false;
                break;
            }
        }
    }
    setFocusPolicy(first ? Qt::TabFocus : Qt::NoFocus);
}

QString ClickableLabel::spokenName() const
{
    return reading_.isEmpty() ? text() : text() + QLatin1Char(' ') + reading_;
}

void ClickableLabel::pressAndClick()
{
    if (held_ != Qt::NoButton || heldKey_ != 0) {
        return;
    }
    heldKey_ = Qt::Key_Space;
    lastPressed = nullptr;
    emit pressed(this, Qt::LeftButton);
    endKeyPress(true);
}

void ClickableLabel::mousePressEvent(QMouseEvent *event) { press(event); }

// Widgets get the second press of a double click as a double-click event instead of a press,
// but not the third; and a double-click event may come to a label that the first press missed.
// So the label decides by the press times itself.
void ClickableLabel::mouseDoubleClickEvent(QMouseEvent *event) { press(event); }

void ClickableLabel::press(QMouseEvent *event)
{
    event->accept();
    if (heldKey_ != 0) {
        endKeyPress(false); // one press at a time: the key's ends here
    }
    const quint64 at = event->timestamp();
    const auto interval = quint64(QGuiApplication::styleHints()->mouseDoubleClickInterval());
    inSeries_ = lastPressed == this && event->button() == lastButton && at >= lastPressAt &&
                at - lastPressAt < interval;
    lastPressed = this;
    lastButton = event->button();
    lastPressAt = at;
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

void ClickableLabel::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (plain && isPressKey(key)) {
        event->accept();
        // A key held down repeats; a key pressed while the mouse holds the label is ignored.
        if (!event->isAutoRepeat() && heldKey_ == 0 && held_ == Qt::NoButton) {
            heldKey_ = key;
            lastPressed = nullptr;
            emit pressed(this, Qt::LeftButton);
        }
        return;
    }
    if (plain &&
        (key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down)) {
        event->accept();
        if (ClickableLabel *next = neighbour(key)) {
            next->setFocus(Qt::TabFocusReason); // which shows the focus, as Tab does
        }
        return;
    }
    QLabel::keyPressEvent(event);
}

void ClickableLabel::keyReleaseEvent(QKeyEvent *event)
{
    if (event->key() == heldKey_ && heldKey_ != 0) {
        event->accept();
        if (!event->isAutoRepeat()) {
            endKeyPress(true);
        }
        return;
    }
    QLabel::keyReleaseEvent(event);
}

void ClickableLabel::endKeyPress(bool click)
{
    heldKey_ = 0;
    QPointer<ClickableLabel> self(this);
    if (click) {
        emit clicked(this);
    }
    if (self) {
        emit released(this, Qt::LeftButton);
    }
}

void ClickableLabel::focusInEvent(QFocusEvent *event)
{
    becomeTabStop();
    QLabel::focusInEvent(event);
    update();
}

void ClickableLabel::focusOutEvent(QFocusEvent *event)
{
    if (heldKey_ != 0) {
        endKeyPress(false);
    }
    QLabel::focusOutEvent(event);
    update();
}

void ClickableLabel::becomeTabStop()
{
    if (focusPolicy() == Qt::TabFocus || !parentWidget()) {
        return;
    }
    for (QObject *sibling : parentWidget()->children()) {
        if (auto *label = qobject_cast<ClickableLabel *>(sibling)) {
            label->setFocusPolicy(label == this ? Qt::TabFocus : Qt::NoFocus);
        }
    }
}

ClickableLabel *ClickableLabel::neighbour(int key) const
{
    if (!parentWidget()) {
        return nullptr;
    }
    // The nearest label that way, a step across its line counting three steps along it, so
    // that a grid is walked along its rows and columns.
    const QPointF from = QRectF(geometry()).center();
    ClickableLabel *best = nullptr;
    qreal bestScore = std::numeric_limits<qreal>::max();
    for (QObject *sibling : parentWidget()->children()) {
        auto *label = qobject_cast<ClickableLabel *>(sibling);
        if (!label || label == this || !label->isVisibleTo(parentWidget()) || !label->isEnabled()) {
            continue;
        }
        const QPointF to = QRectF(label->geometry()).center();
        const qreal dx = to.x() - from.x();
        const qreal dy = to.y() - from.y();
        qreal along = 0;
        qreal across = 0;
        switch (key) {
        case Qt::Key_Left:
            along = -dx, across = dy;
            break;
        case Qt::Key_Right:
            along = dx, across = dy;
            break;
        case Qt::Key_Up:
            along = -dy, across = dx;
            break;
        default:
            along = dy, across = dx;
            break;
        }
        if (along <= 0) {
            continue;
        }
        const qreal score = along + 3 * qAbs(across);
        if (score < bestScore) {
            bestScore = score;
            best = label;
        }
    }
    return best;
}

void ClickableLabel::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);
    QPainter painter(this);
    paintFocusFrame(painter);
}

void ClickableLabel::paintFocusFrame(QPainter &painter) const
{
    // As the style draws the buttons' focus: only once the keyboard has moved it.
    if (!hasFocus() || !window()->testAttribute(Qt::WA_KeyboardFocusChange)) {
        return;
    }
    painter.save();
    painter.resetTransform();
    painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    painter.restore();
}

void ClickableLabel::hideEvent(QHideEvent *event)
{
    endPresses(held_);
    if (heldKey_ != 0) {
        endKeyPress(false);
    }
    QLabel::hideEvent(event);
}

bool ClickableLabel::event(QEvent *event)
{
    if (event->type() == QEvent::WindowDeactivate) {
        endPresses(held_);
        if (heldKey_ != 0) {
            endKeyPress(false);
        }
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

} // namespace pelomi
