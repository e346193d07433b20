/*
 * Opens the chart window and runs it, or returns 0 before building any window when the start was
 * handed to a running copy.
 */
#include "kana/windows/chart_window.h"

#include "common/widgets/program_start.h"

int main(int argc, char *argv[])
{
    orv::ProgramStart start(argc, argv, QStringLiteral("org.orvalle.Pelomi"));
    if (start.handedToRunningCopy()) {
        return 0;
    }
    start.setUpApplication();
    pelomi::ChartWindow window;
    return start.run(window);
}
