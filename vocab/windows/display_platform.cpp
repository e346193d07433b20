/*
 * Chooses Qt's xcb platform through the environment; a QT_QPA_PLATFORM that is set but empty
 * counts as unset.
 */
#include "vocab/windows/display_platform.h"

#include <QByteArray>
#include <QtGlobal>

namespace tangora {

void preferX11OnWayland()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") &&
        qgetenv("XDG_SESSION_TYPE") == "wayland" && !qEnvironmentVariableIsEmpty("DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
}

} // namespace tangora
