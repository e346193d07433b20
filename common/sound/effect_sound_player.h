#pragma once

#include "sound_player.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class QSoundEffect;

namespace orv {

// The player on QSoundEffect. Clips are read from the built-in resources, each one the first
// time it is played. Without an audio device it stays silent.
class EffectSoundPlayer final : public QObject, public SoundPlayer {
    Q_OBJECT

public:
    explicit EffectSoundPlayer(const QStringList &clipDirectories, QObject *parent = nullptr);
    ~EffectSoundPlayer() override;

    void play(const QString &clipName) override;
    bool hasAudioOutput() override;

    // The resource path of a clip, or empty when there is none.
    QString clipPath(const QString &clipName) const;

private:
    QSoundEffect *effectFor(const QString &key, const QString &path);

    QHash<QString, QString> paths_; // upper-case clip name -> resource path
    QHash<QString, QSoundEffect *> effects_;
    QPointer<QSoundEffect> current_;
};

} // namespace orv
