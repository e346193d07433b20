/*
 * Strings the start-up helpers together around one application object, from its making through the
 * single-copy check and the set-up to the event loop.
 */
#include "common/widgets/program_start.h"

#include "common/widgets/app_icon.h"
#include "common/widgets/clear_focus_style.h"
#include "common/widgets/fonts.h"
#include "common/widgets/termination_signals.h"
#include "common/widgets/window_accessibility.h"

#include <QWidget>

namespace orv {

// instance_ is made after application_, whose platform name goes into the socket's name.
ProgramStart::ProgramStart(int &argc, char **argv, const QString &programId)
    : programId_(programId), application_(argc, argv), instance_(programId)
{}

bool ProgramStart::handedToRunningCopy()
{
    if (instance_.handedToRunningCopy()) {
        return true;
    }
    // The result is dropped on purpose: without a socket this copy still runs, only later starts
    // cannot find it.
    instance_.listen(bringVisibleWindowForward);
    return false;
}

void ProgramStart::setUpApplication()
{
    fontSetup_.wait();
    QGuiApplication::setDesktopFileName(programId_);
    // The application takes ownership of the style.
    QApplication::setStyle(new ClearFocusStyle);
    QApplication::setFont(fonts::windowFont());
    quitOnTerminationSignals();
    exposeWindowRoles();
}

int ProgramStart::run(QWidget &firstWindow)
{
    setAppIconAfterFirstPaint(&firstWindow, programId_);
    firstWindow.show();
    return QApplication::exec();
}

} // namespace orv
