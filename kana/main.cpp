#include "chart_window.h"
#include "fonts.h"
#include "window_helpers.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("org.orvalle.Pelomi"));
    app.setFont(orv::fonts::windowFont());
    pelomi::TForm1 window;
    // The icon is for the task bar and the window list: decoding and handing it to the
    // window system need not hold up the first frame.
    orv::afterFirstPaint(&window, [] {
        QApplication::setWindowIcon(orv::iconFromResources(QStringLiteral("org.orvalle.Pelomi")));
    });
    window.show();
    return app.exec();
}
