/*
 * Looks for the sound module on first use and passes clips on to the player it creates. play() and
 * hasAudioOutput() both go through load(), which searches the module directories at most once.
 * After that search player_ is either set for good or stays null, and a null one means silence
 * rather than an error.
 */
#include "lazy_sound_player.h"

#include "sound_module.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

namespace orv {

LazySoundPlayer::LazySoundPlayer(const QStringList &clipDirectories,
                                 const QStringList &moduleDirectories, QObject *parent)
    : QObject(parent), clipDirectories_(clipDirectories), moduleDirectories_(moduleDirectories)
{}

LazySoundPlayer::~LazySoundPlayer() = default;

QStringList LazySoundPlayer::besideProgram()
{
    const QString programDirectory = QCoreApplication::applicationDirPath();
    return {QDir::cleanPath(programDirectory + QStringLiteral("/" ORV_SOUND_MODULE_RELATIVE_DIR)),
            programDirectory};
}

bool LazySoundPlayer::load()
{
    if (player_ || tried_) {
        return player_ != nullptr;
    }
    // Set before the search, so that a failed one is not repeated, with its disk access and
    // warnings, at each clip.
    tried_ = true;
    for (const QString &directory : moduleDirectories_) {
        // Only absolute places: never a module found through the working directory.
        if (!QDir::isAbsolutePath(directory)) {
            continue;
        }
        // The library stays loaded for the rest of the process, as the player's code lives in it.
        QLibrary module(QDir(directory).filePath(QStringLiteral("orvalle_sound")));
        if (!module.load()) {
            continue;
        }
        // Nothing checks this cast: the function exported by the module must have exactly the
        // signature of OrvCreateSoundPlayer.
        const auto create = reinterpret_cast<OrvCreateSoundPlayer>(
            module.resolve(QT_STRINGIFY(ORV_SOUND_MODULE_ENTRY)));
        if (create) {
            player_.reset(create(clipDirectories_));
        }
        if (player_) {
            return true;
        }
        qWarning("sound: %s has no player", qPrintable(module.fileName()));
    }
    qWarning("sound: the sound module was not found in %s; clips stay silent",
             qPrintable(moduleDirectories_.join(QStringLiteral(", "))));
    return false;
}

void LazySoundPlayer::play(const QString &clipName)
{
    if (load()) {
        player_->play(clipName);
    }
}

bool LazySoundPlayer::hasAudioOutput() { return load() && player_->hasAudioOutput(); }

} // namespace orv
