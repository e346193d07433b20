#pragma once

#include "common/sound/pcm_clip.h"

#include <QString>

#include <memory>

namespace orv {

// Where clips are heard: the platform's sound system behind one small interface, so that a
// player and its tests need not know which one it is. One clip sounds at a time.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;

    // Starts the clip and returns at once, without waiting for the sound system. A clip still
    // playing is cut off; one that nothing cuts is heard to its last sample. A clip given while
    // the sound system is being reached plays once it is, if that is soon.
    virtual void play(const SharedClip &clip) = 0;

    // False when the last attempt to reach the sound system failed, so that there is nothing
    // to hear a clip on now; true while it is reached or being reached. Asking may start a new
    // attempt (at most one a second), so that a sound system that comes later is found.
    virtual bool reachable() = 0;
};

// The output for this platform, named to the sound system as applicationName; a silent one
// where the program was built without any. Clips in the expected format (where there is one)
// find their way to the sound system open already, so that even the first one starts at once.
std::unique_ptr<AudioOutput> makeAudioOutput(const QString &applicationName,
                                             const PcmFormat &expected = {});

} // namespace orv
