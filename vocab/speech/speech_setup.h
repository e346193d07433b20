#pragma once

#include <QString>
#include <QStringList>

namespace tangora {

// Where the speech engine's parts are: Open JTalk's program, its dictionary folder and the HTS
// voice. Finding them touches the disk, so it waits for the first time speech is wanted.
struct SpeechSetup {
    enum class Missing { Nothing, Program, Dictionary, Voice };

    QString program;    // an absolute path, or a name looked up on PATH
    QString dictionary; // the folder holding sys.dic
    QString voice;      // the .htsvoice file
    // Where else to look, in order, when program or dictionary is not there.
    QStringList otherPrograms = {};
    QStringList otherDictionaries = {};

    // The environment variables that name the program and the dictionary folder; either one,
    // when set, is the only place looked at for its part.
    static constexpr const char *programVariable = "TANGORA_OPEN_JTALK";
    static constexpr const char *dictionaryVariable = "TANGORA_OPEN_JTALK_DICTIONARY";

    // Open JTalk and its dictionary: where the environment variables say; else beside tangora
    // (the program in its own folder, the dictionary in share/orvalle/open-jtalk/dic relative to
    // it, as a Windows or macOS build ships them); else on PATH and, for the dictionary, where
    // the system's package puts it (a build setting; Debian's on Linux). The voice as tangora
    // installs it, beside its own bin directory, or at the same place in the build tree.
    static SpeechSetup installed();

    // The program made absolute and the dictionary the first one there; the first part missing,
    // Program before Dictionary before Voice.
    Missing locate();
};

} // namespace tangora
