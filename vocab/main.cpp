#include "start_window.h"
#include "windows.h"

#include <QApplication>

#include "fonts.h"

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setFont(orv::fonts::windowFont());
    QApplication::setQuitOnLastWindowClosed(false);
    tangora::Windows windows;
    windows.form4->show();
    return app.exec();
}
