#include "vocab/windows/shell.h"
#include "vocab/windows/start_window.h"
#include "vocab/windows/titles.h"

#include "common/widgets/app_icon.h"
#include "common/widgets/clear_focus_style.h"
#include "common/widgets/font_setup_preload.h"
#include "common/widgets/fonts.h"
#include "common/widgets/qt_translations.h"
#include "common/widgets/single_instance.h"
#include "common/widgets/start_checks.h"
#include "common/widgets/termination_signals.h"
#include "common/widgets/window_accessibility.h"
#include "vocab/windows/display_platform.h"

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
