/*
 * Works out where the synthesizer's program, dictionary and voice lie, in two steps. installed()
 * only fills in candidate paths from environment variables, the program's own folder and build
 * settings. locate() then tests them on disk and writes the program and dictionary it settles on
 * back into the same object. Until it has returned Missing::Nothing, the paths may name nothing
 * that exists.
 */
#include "vocab/speech/speech_setup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace tangora {

namespace {

// cleanPath() folds any "..", so a relative part may climb out of the program's own folder.
QString besideProgram(const char *relative)
{
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QLatin1Char('/') +
                           QLatin1String(relative));
}

QString foundProgram(const QString &program)
{
    if (program.isEmpty()) {
        return {};
    }
    const QString path =
        QDir::isAbsolutePath(program) ? program : QStandardPaths::findExecutable(program);
    return !path.isEmpty() && QFileInfo(path).isExecutable() && QFileInfo(path).isFile()
               ? path
               : QString();
}

bool isDictionary(const QString &folder)
{
    return !folder.isEmpty() && QFileInfo(folder + QStringLiteral("/sys.dic")).isFile();
}

} // namespace

SpeechSetup SpeechSetup::installed()
{
    SpeechSetup setup;
    setup.voice =
        besideProgram(TANGORA_VOICE_RELATIVE_DIR) + QStringLiteral("/" TANGORA_VOICE_FILE);
    // A variable that is set but empty still counts: program is then empty, no fallback is added,
    // and locate() answers Missing::Program.
    if (qEnvironmentVariableIsSet(programVariable)) {
        setup.program = qEnvironmentVariable(programVariable);
    } else {
#ifdef Q_OS_WIN
        setup.program = besideProgram("open_jtalk.exe");
#else
        setup.program = besideProgram("open_jtalk");
#endif
        setup.otherPrograms = {QStringLiteral("open_jtalk")};
    }
    if (qEnvironmentVariableIsSet(dictionaryVariable)) {
        setup.dictionary = qEnvironmentVariable(dictionaryVariable);
    } else {
        setup.dictionary = besideProgram(TANGORA_DATA_RELATIVE_DIR "/open-jtalk/dic");
        const QString system = QStringLiteral(TANGORA_SYSTEM_OPEN_JTALK_DICTIONARY);
        if (!system.isEmpty()) {
            setup.otherDictionaries = {system};
        }
    }
    return setup;
}

SpeechSetup::Missing SpeechSetup::locate()
{
    QString found = foundProgram(program);
    for (const QString &other : std::as_const(otherPrograms)) {
        if (!found.isEmpty()) {
            break;
        }
        found = foundProgram(other);
    }
    if (found.isEmpty()) {
        return Missing::Program;
    }
    // Stored even when a later part turns out missing; another call then starts from this path.
    program = found;
    if (!isDictionary(dictionary)) {
        for (const QString &other : std::as_const(otherDictionaries)) {
            if (isDictionary(other)) {
                dictionary = other;
                break;
            }
        }
    }
    // Tested again because the fallbacks may all have failed, which leaves dictionary as it was.
    if (!isDictionary(dictionary)) {
        return Missing::Dictionary;
    }
    if (!QFileInfo(voice).isFile()) {
        return Missing::Voice;
    }
    return Missing::Nothing;
}

} // namespace tangora
