#pragma once

#include "sound_player.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

namespace orv {

// The real player, kept in a module of its own (orvalle_sound) so that Qt Multimedia and the
// twenty libraries it pulls in are loaded when sound is first wanted, not before the first
// window can be drawn. Call load() once the window is up; play() and hasAudioOutput() load it
// if nobody has. Without the module, or without an audio device, it stays silent.
class LazySoundPlayer final : public QObject, public SoundPlayer {
    Q_OBJECT

public:
    // moduleDirectories: where to look for the module, in order; absolute paths.
    LazySoundPlayer(const QStringList &clipDirectories, const QStringList &moduleDirectories,
                    QObject *parent = nullptr);
    ~LazySoundPlayer() override;

    void play(const QString &clipName) override;
    bool hasAudioOutput() override;

    // Loads the module and makes the real player; true when it is there. Tried only once.
    bool load();
    bool isLoaded() const { return player_ != nullptr; }

    // Where an installed program finds the module: the private library directory beside its
    // own bin directory, then its own directory.
    static QStringList besideProgram();

private:
    QStringList clipDirectories_;
    QStringList moduleDirectories_;
    std::unique_ptr<SoundPlayer> player_;
    bool tried_ = false;
};

} // namespace orv
