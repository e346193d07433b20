#include "chart_window.h"
#include "fonts.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    app.setFont(orv::fonts::windowFont());
    pelomi::TForm1 window;
    window.show();
    return app.exec();
}
