#pragma once

#include <QString>

namespace tangora {

// Where the speech engine's parts are: Open JTalk's program, its dictionary folder and the HTS
// voice. Finding them touches the disk, so it waits for the first time speech is wanted.
struct SpeechSetup {
    enum class Missing { Nothing, Program, Dictionary, Voice };

    QString program;    // an absolute path, or a name looked up on PATH
    QString dictionary; // the folder holding sys.dic
    QString voice;      // the .htsvoice file

    // Open JTalk and the dictionary as Debian installs them, the voice as tangora installs it:
    // beside its own bin directory, or at the same place in the build tree.
    static SpeechSetup installed();

    // The program made absolute; the first part missing, Program before Dictionary before Voice.
    Missing locate();
};

} // namespace tangora
