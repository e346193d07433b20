#include "start_window.h"
#include "windows.h"

#include <QApplication>

#include "fonts.h"
#include "window_helpers.h"

int main(int argc, char *argv[])
{
    // A Wayland client can neither keep itself on top nor place itself, as the start window
    // and the mini bar must: where the session also offers X11 (XWayland), use it.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") &&
        qgetenv("XDG_SESSION_TYPE") == "wayland" && !qEnvironmentVariableIsEmpty("DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("org.orvalle.Tangora"));
    QApplication::setFont(orv::fonts::windowFont());
    QApplication::setQuitOnLastWindowClosed(false);
    tangora::Windows windows;
    orv::setAppIconAfterFirstPaint(windows.form4, QStringLiteral("org.orvalle.Tangora"));
    windows.form4->show();
    return app.exec();
}
