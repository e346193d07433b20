#include "chart_window.h"

#include "app_icon.h"
#include "clear_focus_style.h"
#include "font_setup_preload.h"
#include "fonts.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    orv::fonts::FontSetupPreload fontSetup;
    QApplication app(argc, argv);
    fontSetup.wait();
    QGuiApplication::setDesktopFileName(QStringLiteral("org.orvalle.Pelomi"));
    QApplication::setStyle(new orv::ClearFocusStyle);
    app.setFont(orv::fonts::windowFont());
    pelomi::ChartWindow window;
    orv::setAppIconAfterFirstPaint(&window, QStringLiteral("org.orvalle.Pelomi"));
    window.show();
    return app.exec();
}
