#include "chart_window.h"

#include "app_icon.h"
#include "fonts.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("org.orvalle.Pelomi"));
    app.setFont(orv::fonts::windowFont());
    pelomi::ChartWindow window;
    orv::setAppIconAfterFirstPaint(&window, QStringLiteral("org.orvalle.Pelomi"));
    window.show();
    return app.exec();
}
