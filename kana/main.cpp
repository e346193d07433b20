#include "kana/windows/chart_window.h"

#include "common/widgets/app_icon.h"
#include "common/widgets/clear_focus_style.h"
#include "common/widgets/font_setup_preload.h"
#include "common/widgets/fonts.h"
#include "common/widgets/single_instance.h"
#include "common/widgets/termination_signals.h"
#include "common/widgets/window_accessibility.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    orv::fonts::FontSetupPreload fontSetup;
    QApplication app(argc, argv);
    orv::SingleInstance instance(QStringLiteral("org.orvalle.Pelomi"));
    if (instance.handedToRunningCopy()) {
        return 0;
    }
    instance.listen(orv::bringVisibleWindowForward); // before the slow part of the start
    fontSetup.wait();
    QGuiApplication::setDesktopFileName(QStringLiteral("org.orvalle.Pelomi"));
    QApplication::setStyle(new orv::ClearFocusStyle);
    app.setFont(orv::fonts::windowFont());
    orv::quitOnTerminationSignals();
    orv::exposeWindowRoles();
    pelomi::ChartWindow window;
    orv::setAppIconAfterFirstPaint(&window, QStringLiteral("org.orvalle.Pelomi"));
    window.show();
    return app.exec();
}
