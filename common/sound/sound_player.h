#pragma once

#include <QString>

namespace orv {

// Plays short built-in clips by name. Windows hold a SoundPlayer so that tests can put a
// recorder in place of the sound card.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    // Starts the named clip and returns at once; a clip still playing is cut off first.
    // A name without a clip plays nothing and leaves a playing clip alone.
    virtual void play(const QString &clipName) = 0;
    // Whether a played clip can be heard at all: false where there is no audio output device
    // (or no means to play), so that a caller can fall back to the system bell.
    virtual bool hasAudioOutput() = 0;
};

} // namespace orv
