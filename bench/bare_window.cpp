// The floor that Qt itself sets: one empty QWidget shown, nothing else. scripts/bench.sh
// measures it beside the programs, so that their start-up is read as a ratio to it.
#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.show();
    return app.exec();
}
