#pragma once

#include "vocab/speech/speech_engine.h"

#include "common/sound/pcm_clip.h"

#include <optional>

class QProcess;
class QTimer;

namespace tangora {

// Open JTalk as a child process of its own, one run per text: the text goes in a file beside
// the WAV file, never on the command line, and the phonemes come from its trace. The silence
// it puts around the speech is cut off. A run that takes too long is ended and fails.
class OpenJTalkEngine final : public SpeechEngine {
    Q_OBJECT
public:
    static constexpr int timeoutMs = 10000;
    // What the voice speaks in: 48 000 frames a second, mono, 16-bit.
    static constexpr orv::PcmFormat wordFormat{48000, 1, 2};

    explicit OpenJTalkEngine(SpeechSetup setup, QObject *parent = nullptr);
    ~OpenJTalkEngine() override;

    SpeechSetup::Missing missing() override;
    void start(const QString &text, const QString &wavPath) override;
    void cancel() override;

    // The phonemes of a trace (its "[Output label]" lines) with the time in seconds from the
    // start of the first to the end of the last one that is not silence; nullopt when it has
    // none.
    struct Trace {
        QStringList phonemes;
        double speechFrom = 0;
        double speechTo = 0;
    };
    static std::optional<Trace> readTrace(const QByteArray &trace);

private:
    void failSoon();
    void runEnded(bool ran);
    void removeScratch();

    SpeechSetup setup_;
    std::optional<SpeechSetup::Missing> missing_;
    QProcess *run_ = nullptr;
    QTimer *timeout_ = nullptr;
    QString wavPath_;
    quint64 texts_ =
        0; // counts starts and cancels: a failure queued for a dropped text is not sent
};

} // namespace tangora
