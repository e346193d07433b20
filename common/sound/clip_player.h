#pragma once

#include "common/sound/audio_output.h"
#include "common/sound/pcm_clip.h"
#include "common/sound/sound_player.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace orv {

// The player the programs use: finds a clip by what it is called, decodes it into 16-bit samples
// and hands it to the audio output.
class ClipPlayer final : public SoundPlayer {
public:
    // What a name stands for: the clip, or null when there is none.
    using Loader = std::function<SharedClip(const QString &name)>;

    ClipPlayer(std::unique_ptr<AudioOutput> output, Loader loader);
    ~ClipPlayer() override;

    // The clips of some directories (usually built-in resources), by name ignoring case; each
    // is decoded the first time it is played and kept.
    static std::unique_ptr<ClipPlayer> forClips(const QStringList &directories,
                                                std::unique_ptr<AudioOutput> output);
    // WAV files named by their paths, read at each play: for words made while the program runs.
    static std::unique_ptr<ClipPlayer> forFiles(std::unique_ptr<AudioOutput> output);

    void play(const QString &clipName) override;
    bool hasAudioOutput() override;

private:
    std::unique_ptr<AudioOutput> output_;
    Loader loader_;
};

} // namespace orv
