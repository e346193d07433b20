/*
 * Builds the default paths of the speech engine's parts and checks them on disk; installed() only
 * composes strings, and locate() does the looking up.
 */
#include "speech_setup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace tangora {

SpeechSetup SpeechSetup::installed()
{
    const QString voiceDirectory = QDir::cleanPath(QCoreApplication::applicationDirPath() +
                                                   QStringLiteral("/" TANGORA_VOICE_RELATIVE_DIR));
    return {QStringLiteral("open_jtalk"),
            QStringLiteral("/var/lib/mecab/dic/open-jtalk/naist-jdic"),
            voiceDirectory + QStringLiteral("/" TANGORA_VOICE_FILE)};
}

SpeechSetup::Missing SpeechSetup::locate()
{
    // A bare name is replaced by the full path found on PATH, so a later call skips the search.
    // findExecutable() gives an empty string when it finds nothing, which the next test reports as
    // Program.
    if (!program.isEmpty() && !QDir::isAbsolutePath(program)) {
        program = QStandardPaths::findExecutable(program);
    }
    if (program.isEmpty() || !QFileInfo(program).isExecutable()) {
        return Missing::Program;
    }
    if (!QFileInfo(dictionary + QStringLiteral("/sys.dic")).isFile()) {
        return Missing::Dictionary;
    }
    if (!QFileInfo(voice).isFile()) {
        return Missing::Voice;
    }
    return Missing::Nothing;
}

} // namespace tangora
