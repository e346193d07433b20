#include "chart_window.h"
#include "fonts.h"
#include "window_helpers.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("org.orvalle.Pelomi"));
    QApplication::setWindowIcon(orv::iconFromResources(QStringLiteral("org.orvalle.Pelomi")));
    app.setFont(orv::fonts::windowFont());
    pelomi::TForm1 window;
    window.show();
    return app.exec();
}
