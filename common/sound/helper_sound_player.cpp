/*
 * Plays clips by writing their names, one per line, to a child process, and reads back whether it
 * has audio output. Without a child, play() leaves the name in pending_ and queues a start, and
 * startHelper() writes it to the new process. helperEnded() clears helper_, whose null value lets
 * a later play() or hasAudioOutput() queue another start.
 */
#include "helper_sound_player.h"

#include "sound_helper_protocol.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>

namespace orv {

HelperSoundPlayer::HelperSoundPlayer(const QString &program, const QStringList &directories,
                                     QObject *parent)
    : QObject(parent)
{
    QStringList absolute;
    for (const QString &directory : directories) {
        if (QDir::isAbsolutePath(directory)) {
            absolute << directory;
        }
    }
    // findExecutable() searches PATH when given an empty list, so it is not called when no
    // absolute directory is left.
    if (!absolute.isEmpty()) {
        program_ = QStandardPaths::findExecutable(program, absolute);
    }
    if (program_.isEmpty()) {
        qWarning("sound: the sound helper %s was not found in %s; clips stay silent",
                 qPrintable(program), qPrintable(directories.join(QStringLiteral(", "))));
    }
}

HelperSoundPlayer::~HelperSoundPlayer()
{
    if (helper_) {
        // Disconnected first, so that the end awaited below cannot reach helperEnded(), which
        // clears helper_ and may start a replacement.
        helper_->disconnect(this);
        // The end of its input is the helper's sign to end; a helper that does not is killed.
        helper_->closeWriteChannel();
        if (!helper_->waitForFinished(exitWaitMs)) {
            helper_->kill();
            helper_->waitForFinished(exitWaitMs);
        }
    }
}

QStringList HelperSoundPlayer::besideProgram()
{
    const QString programDirectory = QCoreApplication::applicationDirPath();
    return {QDir::cleanPath(programDirectory + QStringLiteral("/" ORV_HELPER_RELATIVE_DIR)),
            programDirectory};
}

void HelperSoundPlayer::play(const QString &clipName)
{
    lastClip_ = clipName;
    mayRetry_ = true;
    if (helper_) {
        helper_->write(clipName.toUtf8() + '\n');
        return;
    }
    // Only the newest clip waits: clicks on KA and then KI before a helper starts play KI alone.
    pending_ = clipName;
    startSoon();
}

bool HelperSoundPlayer::hasAudioOutput()
{
    if (!helper_) {
        startSoon();
    }
    return hasOutput_;
}

void HelperSoundPlayer::start()
{
    if (!helper_) {
        startHelper();
    }
}

void HelperSoundPlayer::startSoon()
{
    // Not within the click: starting a process takes a fork.
    if (program_.isEmpty() || startQueued_ ||
        (lastStart_.isValid() && lastStart_.elapsed() < restartIntervalMs)) {
        return;
    }
    startQueued_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            startQueued_ = false;
            // start() may have made a helper before this queued call runs.
            if (!helper_) {
                startHelper();
            }
        },
        Qt::QueuedConnection);
}

void HelperSoundPlayer::startHelper()
{
    if (program_.isEmpty()) {
        return;
    }
    lastStart_.start();
    helper_ = new QProcess(this);
    // Its warnings are the program's; its output is the reports.
    helper_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    connect(helper_, &QProcess::readyReadStandardOutput, this, &HelperSoundPlayer::readReports);
    connect(helper_, &QProcess::finished, this, [this](int exitCode, QProcess::ExitStatus status) {
        helperEnded(status == QProcess::NormalExit ? exitCode : -1);
    });
    connect(helper_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) {
            qWarning("sound: the sound helper %s did not start", qPrintable(program_));
            // A process that never started does not emit finished, so its end is handled here.
            helperEnded(-1);
        }
    });
    helper_->start(program_, arguments_);
    // A start that fails at once has already run helperEnded() and cleared helper_; pending_ then
    // stays for the next helper.
    if (helper_ && !pending_.isEmpty()) {
        helper_->write(pending_.toUtf8() + '\n');
        pending_.clear();
    }
}

void HelperSoundPlayer::readReports()
{
    while (helper_ && helper_->canReadLine()) {
        if (helper_->readLine().trimmed() == soundhelper::outputReport) {
            hasOutput_ = true;
        }
    }
}

void HelperSoundPlayer::helperEnded(int exitCode)
{
    if (!helper_) {
        return;
    }
    // Takes in reports still buffered, since hasOutput_ decides below whether an output was lost.
    readReports();
    const bool lost = hasOutput_ && exitCode == soundhelper::exitOutputLost;
    hasOutput_ = false;
    // Not deleted directly, as this runs within a signal of the process itself.
    helper_->deleteLater();
    helper_ = nullptr;
    // The clip that found the output gone, given once to a helper that connects afresh.
    if (lost && mayRetry_ && !lastClip_.isEmpty()) {
        // Cleared before the restart, so a second loss starts no further helper until play() sets
        // it again.
        mayRetry_ = false;
        pending_ = lastClip_;
        startHelper();
    }
}

} // namespace orv
