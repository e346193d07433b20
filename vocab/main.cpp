#include "start_window.h"
#include "windows.h"

#include <QApplication>

#include "fonts.h"
#include "app_icon.h"
#include "display_platform.h"

int main(int argc, char *argv[])
{
    orv::preferX11OnWayland();
    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("org.orvalle.Tangora"));
    QApplication::setFont(orv::fonts::windowFont());
    QApplication::setQuitOnLastWindowClosed(false);
    tangora::Windows windows;
    orv::setAppIconAfterFirstPaint(windows.form4, QStringLiteral("org.orvalle.Tangora"));
    windows.form4->show();
    return app.exec();
}
