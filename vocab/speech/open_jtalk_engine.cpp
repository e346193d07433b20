/*
 * Speaks a text by running open_jtalk as a child process and cutting its wave down to the spoken
 * part. start() writes the text to a scratch file, launches the program and arms a timeout; a
 * normal end, a failure and the timeout all meet in runEnded(), which reads the trace, cuts the
 * wave and emits finished(). There is one run at a time: starting another cancels the first, which
 * then reports nothing. The process, the timer and the wave path together describe the run in
 * hand.
 */
#include "vocab/speech/open_jtalk_engine.h"

#include "vocab/speech/speech_wave.h"

#include <QFile>
#include <QProcess>
#include <QTimer>

#include <algorithm>

namespace tangora {
namespace {

// Open JTalk speaks loud enough to clip inside it; cutSpeech() brings the level back up.
constexpr char gainDb[] = "-6";
// Kept around the speech that the trace marks, so no sound is cut.
constexpr double leadIn = 0.02;
constexpr double leadOut = 0.03;
// Label times are in units of 100 ns.
constexpr double labelUnitsPerSecond = 1e7;

// Scratch names are built by appending to the whole target name, so "a.wav" gives "a.wav.txt",
// "a.wav.raw.wav" and "a.wav.trace", none of which is the target itself.
QString textPath(const QString &wav) { return wav + QStringLiteral(".txt"); }
QString rawPath(const QString &wav) { return wav + QStringLiteral(".raw.wav"); }
QString tracePath(const QString &wav) { return wav + QStringLiteral(".trace"); }

} // namespace

OpenJTalkEngine::OpenJTalkEngine(SpeechSetup setup, QObject *parent)
    : SpeechEngine(parent), setup_(std::move(setup)), timeout_(new QTimer(this))
{
    timeout_->setSingleShot(true);
    timeout_->setInterval(timeoutMs);
    connect(timeout_, &QTimer::timeout, this, [this] {
        qWarning("speech: open_jtalk took over %d ms and was ended", timeoutMs);
        runEnded(false);
    });
}

OpenJTalkEngine::~OpenJTalkEngine() { cancel(); }

SpeechSetup::Missing OpenJTalkEngine::missing()
{
    // Looked up on first use and then remembered, so a program or voice installed later is not
    // noticed by this engine.
    if (!missing_) {
        missing_ = setup_.locate();
    }
    return *missing_;
}

void OpenJTalkEngine::start(const QString &text, const QString &wavPath)
{
    // Must run before wavPath_ changes, since it removes the scratch files of the old path.
    cancel();
    wavPath_ = wavPath;
    if (missing() != SpeechSetup::Missing::Nothing) {
        failSoon();
        return;
    }
    QFile input(textPath(wavPath));
    if (!input.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        input.write(text.toUtf8() + '\n') < 0) {
        failSoon();
        return;
    }
    // Closing flushes the text to the file before the child process opens it.
    input.close();

    run_ = new QProcess(this);
    run_->setStandardInputFile(QProcess::nullDevice());
    run_->setStandardOutputFile(QProcess::nullDevice());
    run_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    connect(run_, &QProcess::finished, this, [this](int code, QProcess::ExitStatus status) {
        runEnded(status == QProcess::NormalExit && code == 0);
    });
    // A process that never started sends no finished(), so that case is handled here. A crash
    // sends both signals and is left to the handler above, otherwise the run would end twice.
    connect(run_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) {
            runEnded(false);
        }
    });
    // Armed before the launch, so a start that fails at once still has its timer stopped by
    // runEnded().
    timeout_->start();
    run_->start(setup_.program,
                {QStringLiteral("-x"), setup_.dictionary, QStringLiteral("-m"), setup_.voice,
                 QStringLiteral("-g"), QLatin1String(gainDb), QStringLiteral("-ow"),
                 rawPath(wavPath), QStringLiteral("-ot"), tracePath(wavPath), textPath(wavPath)});
}

void OpenJTalkEngine::failSoon()
{
    // Never within start(): the caller expects finished() later.
    QMetaObject::invokeMethod(
        this,
        [this, text = ++texts_] {
            // The number tells whether this failure is still wanted. If it was queued as 6 and
            // cancel() has since raised the counter to 7, it does nothing.
            if (text == texts_) {
                runEnded(false);
            }
        },
        Qt::QueuedConnection);
}

// Drops the run in hand without emitting finished(). It does nothing harmful when idle, so start()
// and the destructor call it unconditionally.
void OpenJTalkEngine::cancel()
{
    ++texts_;
    timeout_->stop();
    if (run_) {
        // Ended without waiting for it here; it is collected once it has gone.
        QProcess *run = std::exchange(run_, nullptr);
        // Cuts the old process off from this engine, so its late end cannot be taken for the end
        // of the next run.
        run->disconnect(this);
        connect(run, &QProcess::finished, run, &QObject::deleteLater);
        connect(run, &QProcess::errorOccurred, run, &QObject::deleteLater);
        // A process that is no longer running will send no further signal to trigger the deletion,
        // so it is scheduled directly.
        if (run->state() == QProcess::NotRunning) {
            run->deleteLater();
        } else {
            run->kill();
        }
    }
    // An empty path means that no run is in hand; scratch names built from it would be bare ones
    // such as ".txt".
    if (!wavPath_.isEmpty()) {
        removeScratch();
        wavPath_.clear();
    }
}

void OpenJTalkEngine::runEnded(bool ran)
{
    timeout_->stop();
    if (run_) {
        // Deleted later, because this may be running inside a signal of that very process.
        std::exchange(run_, nullptr)->deleteLater();
    }
    std::optional<Trace> trace;
    if (ran) {
        QFile file(tracePath(wavPath_));
        if (file.open(QIODevice::ReadOnly)) {
            trace = readTrace(file.readAll());
        }
    }
    // Speech from 0.25 s to 1.10 s is cut from 0.23 s to 1.13 s. Speech starting at 0.01 s would
    // give a negative start, so that is held at 0.
    const bool ok =
        trace && cutSpeech(rawPath(wavPath_), wavPath_, std::max(0.0, trace->speechFrom - leadIn),
                           trace->speechTo + leadOut);
    removeScratch();
    // Cleared before the signal, so a receiver may call start() from its slot without its new path
    // being wiped afterwards.
    wavPath_.clear();
    emit finished(ok, ok ? trace->phonemes : QStringList());
}

void OpenJTalkEngine::removeScratch()
{
    QFile::remove(textPath(wavPath_));
    QFile::remove(rawPath(wavPath_));
    QFile::remove(tracePath(wavPath_));
}

// Collects the phonemes and the time span of the speech from the trace's label section. Lines that
// do not have the expected form are skipped.
std::optional<OpenJTalkEngine::Trace> OpenJTalkEngine::readTrace(const QByteArray &trace)
{
    Trace read;
    bool inLabels = false;
    bool anySpeech = false;
    for (const QByteArray &line : trace.split('\n')) {
        // Each bracketed line opens a new section, which also ends the label section.
        if (line.startsWith('[')) {
            inLabels = line.startsWith("[Output label]");
            continue;
        }
        if (!inLabels || line.trimmed().isEmpty()) {
            continue;
        }
        // "<start> <end> <p1>^<p2>-<phoneme>+<p4>=<p5>/A:..."
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() < 3) {
            continue;
        }
        const QByteArray &label = fields[2];
        const qsizetype minus = label.indexOf('-');
        const qsizetype plus = label.indexOf('+', minus + 1);
        if (minus < 0 || plus < 0) {
            continue;
        }
        // In "a^k-i+r=i" the minus is at 3 and the plus at 5, so one character from 4 on is taken:
        // "i".
        const QString phoneme = QString::fromLatin1(label.mid(minus + 1, plus - minus - 1));
        read.phonemes << phoneme;
        // Silences and pauses are listed as phonemes but do not move the bounds, so those at the
        // ends are trimmed while a pause between words stays inside. A start of 2500000 units is
        // 0.25 s.
        if (phoneme != u"sil" && phoneme != u"pau") {
            const double from = fields[0].toDouble() / labelUnitsPerSecond;
            const double to = fields[1].toDouble() / labelUnitsPerSecond;
            if (!anySpeech) {
                read.speechFrom = from;
            }
            read.speechTo = to;
            anySpeech = true;
        }
    }
    // With nothing but silence there is no span to cut, and the run counts as failed.
    if (!anySpeech) {
        return std::nullopt;
    }
    return read;
}

} // namespace tangora
