#pragma once

#include <QCheckBox>

namespace tangora {

// A check box that also reports every mouse-button release on it, after a click has given
// the box its new state. Releases of any button are reported.
class ReleaseCheckBox : public QCheckBox {
    Q_OBJECT
public:
    using QCheckBox::QCheckBox;

signals:
    void mouseReleased(Qt::MouseButton button);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
};

} // namespace tangora
