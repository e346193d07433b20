#include "chart_window.h"
#include "fonts.h"
#include "app_icon.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("org.orvalle.Pelomi"));
    app.setFont(orv::fonts::windowFont());
    pelomi::TForm1 window;
    orv::setAppIconAfterFirstPaint(&window, QStringLiteral("org.orvalle.Pelomi"));
    window.show();
    return app.exec();
}
