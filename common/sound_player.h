#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class QSoundEffect;

namespace orv {

// Plays short built-in clips by name. Windows hold a SoundPlayer so that tests can put a
// recorder in place of the sound card.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    // Starts the named clip and returns at once; a clip still playing is cut off first.
    // A name without a clip plays nothing and leaves a playing clip alone.
    virtual void play(const QString &clipName) = 0;
};

// The path of the clip "<directory>/<name>.wav", the name matched ignoring case ("ka" finds
// KA.wav); empty when there is none. The directory is usually a resource directory (":/...").
QString findClip(const QString &directory, const QString &clipName);

// The real player, on QSoundEffect. Clips are read from the built-in resources, each one
// the first time it is played. Without an audio device it stays silent.
class EffectSoundPlayer final : public QObject, public SoundPlayer {
    Q_OBJECT

public:
    explicit EffectSoundPlayer(const QString &directory, QObject *parent = nullptr);
    ~EffectSoundPlayer() override;

    void play(const QString &clipName) override;

    // The resource path of a clip, or empty when there is none.
    QString clipPath(const QString &clipName) const;

private:
    QSoundEffect *effectFor(const QString &key, const QString &path);

    QHash<QString, QString> paths_; // upper-case clip name -> resource path
    QHash<QString, QSoundEffect *> effects_;
    QPointer<QSoundEffect> current_;
};

// Remembers what would have played, for tests and benchmarks.
class RecordingSoundPlayer final : public SoundPlayer {
public:
    void play(const QString &clipName) override { played_.append(clipName); }
    const QStringList &played() const { return played_; }
    void clear() { played_.clear(); }

private:
    QStringList played_;
};

} // namespace orv
