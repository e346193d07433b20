/*
 * Notes which button was released, lets QCheckBox handle the event, then emits the signal.
 */
#include "vocab/windows/release_check_box.h"

#include <QMouseEvent>

namespace tangora {

void ReleaseCheckBox::mouseReleaseEvent(QMouseEvent *event)
{
    const Qt::MouseButton button = event->button();
    QCheckBox::mouseReleaseEvent(event);
    emit mouseReleased(button);
}

} // namespace tangora
