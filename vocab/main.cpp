/*
 * Starts the program, leaving with 0 when a running copy takes over and with 1 when the text codec
 * is missing, both before the shell is built.
 */
#include "vocab/windows/display_platform.h"
#include "vocab/windows/shell.h"
#include "vocab/windows/start_window.h"
#include "vocab/windows/titles.h"

#include "common/widgets/program_start.h"
#include "common/widgets/qt_translations.h"
#include "common/widgets/start_checks.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    tangora::preferX11OnWayland();
    orv::ProgramStart start(argc, argv, QStringLiteral("org.orvalle.Tangora"));
    if (start.handedToRunningCopy()) {
        return 0;
    }
    start.setUpApplication();
    orv::installQtTranslations(); // the colour dialog and the search box's menu
    if (orv::refuseStartWithoutTextCodec(tangora::applicationTitle)) {
        return 1;
    }
    // Closing the last window no longer ends the event loop; quitting takes an explicit call.
    QApplication::setQuitOnLastWindowClosed(false);
    tangora::Shell shell;
    return start.run(shell.startWindow());
}
