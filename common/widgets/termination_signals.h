#pragma once

namespace orv {

// Makes the termination signals a session sends at logout or that a terminal sends (SIGTERM,
// SIGHUP, SIGINT) quit the application's event loop, so that the program ends as it does when
// its last window closes: its destructors run and nothing it made is left behind. Call once,
// after the application object exists. Where there are no such signals it does nothing.
void quitOnTerminationSignals();

} // namespace orv
