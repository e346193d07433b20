#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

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

// The clips of a directory: upper-case name -> path of "<directory>/<name>.wav", the file name
// matched ignoring case. The directory is usually a resource directory (":/...").
QHash<QString, QString> clipIndex(const QString &directory);

// The path of the named clip ("ka" finds KA.wav); empty when there is none.
QString findClip(const QString &directory, const QString &clipName);

// The real player, kept in a module of its own (orvalle_sound) so that Qt Multimedia and the
// twenty libraries it pulls in are loaded when sound is first wanted, not before the first
// window can be drawn. Call load() once the window is up; play() loads it if nobody has.
// Without the module, or without an audio device, it stays silent.
class LazySoundPlayer final : public QObject, public SoundPlayer {
    Q_OBJECT

public:
    // moduleDirectories: where to look for the module, in order; absolute paths.
    LazySoundPlayer(const QString &clipDirectory, const QStringList &moduleDirectories,
                    QObject *parent = nullptr);
    ~LazySoundPlayer() override;

    void play(const QString &clipName) override;

    // Loads the module and makes the real player; true when it is there. Tried only once.
    bool load();
    bool isLoaded() const { return player_ != nullptr; }

    // Where an installed program finds the module: the private library directory beside its
    // own bin directory, then its own directory.
    static QStringList besideProgram();

private:
    QString clipDirectory_;
    QStringList moduleDirectories_;
    std::unique_ptr<SoundPlayer> player_;
    bool tried_ = false;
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

// The module's one entry point: a new real player for the clips of the directory, owned by the
// caller.
#define ORV_SOUND_MODULE_ENTRY orvalle_create_sound_player
using OrvCreateSoundPlayer = orv::SoundPlayer *(*)(const QString &clipDirectory);
