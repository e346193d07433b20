#pragma once

#include "vocab/speech/speech_setup.h"

#include <QObject>
#include <QString>
#include <QStringList>

namespace tangora {

// Turns a text into speech in a WAV file, one text at a time and never on the caller's time:
// start() returns at once and finished() follows. The seam where tests put a stand-in engine.
class SpeechEngine : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // What keeps the engine from speaking, found the first time it is asked.
    virtual SpeechSetup::Missing missing() = 0;
    // Speaks text into wavPath; cancels a text still being spoken. The text is never empty.
    virtual void start(const QString &text, const QString &wavPath) = 0;
    // The text being spoken is dropped: no finished() comes for it.
    virtual void cancel() = 0;

signals:
    // ok: the WAV file holds the speech, trimmed of its silence. phonemes: what was said, in
    // the engine's phoneme set, pauses included.
    void finished(bool ok, const QStringList &phonemes);
};

} // namespace tangora
