#include "chart_window.h"
#include "fonts.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("org.orvalle.Pelomi"));
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/%1x%1/apps/org.orvalle.Pelomi.png").arg(size));
    QApplication::setWindowIcon(icon);
    app.setFont(orv::fonts::windowFont());
    pelomi::TForm1 window;
    window.setWindowIcon(icon); // in place of the chart window's own drawn one
    window.show();
    return app.exec();
}
