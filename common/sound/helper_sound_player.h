#pragma once

#include "sound_player.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QStringList>

class QProcess;

namespace orv {

// The real player, in a helper process of the program's own (see sound_helper_protocol.h):
// Qt Multimedia and the twenty libraries it pulls in stay out of the program, and a helper
// that has lost the sound server (or started before there was one) is simply replaced by a
// new one, which connects afresh. Qt Multimedia never connects a second time in one process.
//
// Playing only writes the clip's name (for a helper of files, the file's path) to the helper; the
// window never waits for it. A click while there is no helper starts one, which plays the clip once
// it is up: so a click while no sound can be made tries again, and once a server is there the
// clicks play. After the first (start()), helpers are started on clicks only, one at a time and at
// most one a second, so a machine without sound never sees them in a loop; one that loses its
// output as it plays is replaced once, at once, for that clip. The helper ends with this player,
// and on its own when the program dies.
class HelperSoundPlayer final : public QObject, public SoundPlayer {
    Q_OBJECT

public:
    static constexpr int restartIntervalMs = 1000;
    // How long the player waits at its end for the helper to end.
    static constexpr int exitWaitMs = 500;

    // program: the helper's file name; directories: where to look for it, in order. Only
    // absolute places count: a helper is never found through PATH or the working directory.
    HelperSoundPlayer(const QString &program, const QStringList &directories,
                      QObject *parent = nullptr);
    ~HelperSoundPlayer() override;

    void play(const QString &clipName) override;
    // What the helper last reported; false while none runs, and then it starts one.
    bool hasAudioOutput() override;

    // Starts a helper unless one runs; for the window once it is on the screen.
    void start();
    // What each helper is started with; none unless set.
    void setArguments(const QStringList &arguments) { arguments_ = arguments; }
    bool isRunning() const { return helper_ != nullptr; }

    // Where an installed program finds its helpers: the private library directory beside
    // its own bin directory, then its own directory.
    static QStringList besideProgram();

private:
    void startSoon();
    void startHelper();
    void readReports();
    void helperEnded(int exitCode);

    QString program_; // absolute path, empty when not found
    QStringList arguments_;
    QProcess *helper_ = nullptr;
    bool hasOutput_ = false;
    bool startQueued_ = false;
    QString pending_;       // the clip wanted while no helper runs
    QString lastClip_;      // the clip last sent, played again by a helper replacing a lost one
    bool mayRetry_ = false; // the last clip has not been played again yet
    QElapsedTimer lastStart_;
};

} // namespace orv
