#include "shell.h"
#include "start_window.h"

#include "app_icon.h"
#include "clear_focus_style.h"
#include "display_platform.h"
#include "font_setup_preload.h"
#include "fonts.h"
#include "qt_translations.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    orv::preferX11OnWayland();
    orv::fonts::FontSetupPreload fontSetup;
    QApplication app(argc, argv);
    fontSetup.wait();
    QGuiApplication::setDesktopFileName(QStringLiteral("org.orvalle.Tangora"));
    orv::installQtTranslations(); // the colour dialog and the search box's menu
    QApplication::setStyle(new orv::ClearFocusStyle);
    QApplication::setFont(orv::fonts::windowFont());
    QApplication::setQuitOnLastWindowClosed(false);
    tangora::Shell shell;
    orv::setAppIconAfterFirstPaint(&shell.startWindow(), QStringLiteral("org.orvalle.Tangora"));
    shell.startWindow().show();
    return app.exec();
}
