#include "shell.h"
#include "start_window.h"
#include "titles.h"

#include "app_icon.h"
#include "clear_focus_style.h"
#include "display_platform.h"
#include "font_setup_preload.h"
#include "fonts.h"
#include "qt_translations.h"
#include "single_instance.h"
#include "start_checks.h"
#include "termination_signals.h"
#include "window_accessibility.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    orv::preferX11OnWayland();
    orv::fonts::FontSetupPreload fontSetup;
    QApplication app(argc, argv);
    orv::SingleInstance instance(QStringLiteral("org.orvalle.Tangora"));
    if (instance.handedToRunningCopy()) {
        return 0;
    }
    instance.listen(orv::bringVisibleWindowForward); // before the slow part of the start
    fontSetup.wait();
    QGuiApplication::setDesktopFileName(QStringLiteral("org.orvalle.Tangora"));
    orv::installQtTranslations(); // the colour dialog and the search box's menu
    QApplication::setStyle(new orv::ClearFocusStyle);
    QApplication::setFont(orv::fonts::windowFont());
    if (orv::refuseStartWithoutTextCodec(tangora::applicationTitle)) {
        return 1;
    }
    QApplication::setQuitOnLastWindowClosed(false);
    orv::quitOnTerminationSignals();
    orv::exposeWindowRoles();
    tangora::Shell shell;
    orv::setAppIconAfterFirstPaint(&shell.startWindow(), QStringLiteral("org.orvalle.Tangora"));
    shell.startWindow().show();
    return app.exec();
}
