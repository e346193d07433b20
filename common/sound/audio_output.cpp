#include "common/sound/audio_output.h"

#ifdef ORV_HAVE_PULSEAUDIO
#include "common/sound/pulse_audio_output.h"
#endif

namespace orv {

namespace {

// For a build without a sound system: nothing is heard, and callers know it.
class SilentAudioOutput final : public AudioOutput {
public:
    void play(const SharedClip &) override {}
    bool reachable() override { return false; }
};

} // namespace

std::unique_ptr<AudioOutput> makeAudioOutput(const QString &applicationName,
                                             const PcmFormat &expected)
{
#ifdef ORV_HAVE_PULSEAUDIO
    return std::make_unique<PulseAudioOutput>(applicationName, expected);
#else
    Q_UNUSED(applicationName);
    Q_UNUSED(expected);
    return std::make_unique<SilentAudioOutput>();
#endif
}

} // namespace orv
