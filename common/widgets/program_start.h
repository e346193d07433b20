#pragma once

#include "common/widgets/font_setup_preload.h"
#include "common/widgets/single_instance.h"

#include <QApplication>
#include <QString>

class QWidget;

namespace orv {

// The start of either program, as main() takes it: made first, it loads the font configuration
// on a thread of its own while it makes the application object; then one copy per user and
// display (a later start hands over to the running one and ends); then the application's
// set-up; last the first window. What only one program does goes between setUpApplication()
// and run().
class ProgramStart {
public:
    // programId: the program's reverse-DNS id, which also names its desktop file and icon.
    ProgramStart(int &argc, char **argv, const QString &programId);

    // True when a running copy took the request to come forward: this start should end.
    // Otherwise later starts are taken from now on: this comes before the slow part of the
    // start, so that a start while this one is still setting up does not become a second copy.
    bool handedToRunningCopy();

    // Waits for the font configuration, then the desktop file name, the style, the window
    // font, quitting on termination signals and the windows' roles for assistive tools.
    void setUpApplication();

    // Shows the first window, gives the application its icon once that window's first frame is
    // up, and runs the event loop; returns the program's exit code.
    int run(QWidget &firstWindow);

private:
    QString programId_;
    fonts::FontSetupPreload fontSetup_; // before the application object, see its header
    QApplication application_;
    SingleInstance instance_;
};

} // namespace orv
