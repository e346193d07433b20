/*
 * Draws a dotted focus frame over what the underlying style paints. Focus rectangles requested as
 * a primitive are replaced outright, while push buttons and sliders are drawn by the base style
 * first and framed afterwards, so their faces cannot cover the dots. All three paths end in
 * drawDottedFrame.
 */
#include "common/widgets/clear_focus_style.h"

#include <QPainter>
#include <QStyleOption>
#include <QWidget>

namespace orv {

namespace {

// Needs both flags, because controls are drawn through here whether or not they have the focus.
bool showsFocus(const QStyleOption *option)
{
    return option->state.testFlag(QStyle::State_HasFocus) &&
           option->state.testFlag(QStyle::State_KeyboardFocusChange);
}

// Every other pixel of a one-pixel line, as desktops drew focus frames.
void drawDottedFrame(QPainter *painter, const QRect &rect, const QColor &colour)
{
    // Below three pixels a frame has no interior; this also drops the empty rectangle of a slider
    // wholly out of view.
    if (rect.width() < 3 || rect.height() < 3) {
        return;
    }
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    QPen pen(colour, 0);
    pen.setDashPattern({1, 1});
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    // A one-pixel outline covers one pixel more than the rectangle's size: 10 wide is drawn as 9
    // to fill pixels 0 to 9.
    painter->drawRect(rect.adjusted(0, 0, -1, -1));
    painter->restore();
}

} // namespace

void ClearFocusStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option,
                                    QPainter *painter, const QWidget *widget) const
{
    if (element == PE_FrameFocusRect) {
        // Check boxes, radio buttons and item views ask for it.
        if (option->state.testFlag(State_KeyboardFocusChange)) {
            drawDottedFrame(painter, option->rect, option->palette.color(QPalette::WindowText));
        }
        // Skips the base style, whose own frame would otherwise show too.
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void ClearFocusStyle::drawControl(ControlElement element, const QStyleOption *option,
                                  QPainter *painter, const QWidget *widget) const
{
    QProxyStyle::drawControl(element, option, painter, widget);
    if (element == CE_PushButton && showsFocus(option)) {
        drawDottedFrame(painter, subElementRect(SE_PushButtonFocusRect, option, widget),
                        option->palette.color(QPalette::ButtonText));
    }
}

void ClearFocusStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                                         QPainter *painter, const QWidget *widget) const
{
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    if (control == CC_Slider && showsFocus(option)) {
        // Around the part of the slider that shows: it may reach past its window's edge.
        QRect shown = option->rect;
        // Without a widget the whole rectangle is framed. With 150 of 200 pixels showing, the
        // frame closes at 150.
        if (widget) {
            shown &= widget->visibleRegion().boundingRect();
        }
        drawDottedFrame(painter, shown, option->palette.color(QPalette::WindowText));
    }
}

} // namespace orv
