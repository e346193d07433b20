#pragma once

#include "sound_player.h"

#include <QElapsedTimer>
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
    // Plays a WAV file by its path, as play() a clip.
    void playFile(const QString &path);

    // The resource path of a clip, or empty when there is none.
    QString clipPath(const QString &clipName) const;

signals:
    // A clip could not be played for want of the audio output: the device is gone, or the
    // connection to the sound server, which Qt Multimedia does not make again in this process.
    void outputLost();

private:
    bool cutAndCheckOutput();
    void startCurrent(QSoundEffect *effect);
    QSoundEffect *effectFor(const QString &key, const QString &path);
    QSoundEffect *makeEffect(const QString &path);
    void checkEnd(QSoundEffect *effect);
    static bool outputTakesStreams();

    QHash<QString, QString> paths_; // upper-case clip name -> resource path
    QHash<QString, QSoundEffect *> effects_;
    QPointer<QSoundEffect> current_;
    QPointer<QSoundEffect> fileEffect_; // the file played last
    QElapsedTimer sounding_;            // since the current clip could start
};

} // namespace orv
