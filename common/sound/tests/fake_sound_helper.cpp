// A stand-in for a sound helper, steered by the environment of the test that starts it.
// FAKE_HELPER_LOG names a file to which it appends "start" and then each clip it is given, one
// a line, and "end" when its input ends. FAKE_HELPER_MODE: "output" reports an output and takes
// clips until its input ends; "none" finds no output; "lose" reports an output and loses it at
// its first clip.
#include "sound_helper_protocol.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

int main()
{
    const char *logPath = std::getenv("FAKE_HELPER_LOG");
    const char *modeName = std::getenv("FAKE_HELPER_MODE");
    if (!logPath || !modeName) {
        return 1;
    }
    const std::string mode = modeName;
    std::ofstream log(logPath, std::ios::app);
    log << "start" << std::endl;
    if (mode == "none") {
        return orv::soundhelper::exitNoOutput;
    }
    std::cout << orv::soundhelper::outputReport << std::endl;
    std::string clip;
    while (std::getline(std::cin, clip)) {
        log << clip << std::endl;
        if (mode == "lose") {
            return orv::soundhelper::exitOutputLost;
        }
    }
    log << "end" << std::endl;
    return 0;
}
