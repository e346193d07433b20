#pragma once

#include <QProxyStyle>

namespace orv {

// The desktop's style with a focus frame a learner sees: a dotted line in the control's text
// colour around the focused button's face, a check box's or radio button's caption, a grid's
// current cell and the slider, to which the style gives no frame at all. As with the style's
// own faint frame, it shows once the focus has been moved by keyboard in that window.
class ClearFocusStyle : public QProxyStyle {
public:
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                            QPainter *painter, const QWidget *widget = nullptr) const override;
};

} // namespace orv
