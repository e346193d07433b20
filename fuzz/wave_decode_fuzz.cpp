// WAV decoding: orv::decodeWave on arbitrary bytes, as a spoken word's file cut short or
// damaged would be.
//
// Rules checked:
// - it never reads outside the image (the sanitizers watch) and never throws;
// - a decoded clip has a format a player can open (8 or 16 bits, one or two channels, a rate
//   from 8 000 to 192 000) and samples in whole frames, no more than the image holds, taken from
//   inside it.

#include "common/sound/pcm_clip.h"
#include "fuzz/fuzz_check.h"

#include <QByteArrayView>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView image(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::optional<orv::PcmClip> clip = orv::decodeWave(image);
    if (!clip) {
        return 0;
    }
    const orv::PcmFormat &format = clip->format;
    FUZZ_CHECK(format.bytesPerSample == 1 || format.bytesPerSample == 2);
    FUZZ_CHECK(format.channels == 1 || format.channels == 2);
    FUZZ_CHECK(format.sampleRate >= 8000 && format.sampleRate <= 192000);
    FUZZ_CHECK(clip->samples.size() % format.bytesPerFrame() == 0);
    FUZZ_CHECK(clip->samples.size() <= image.size() - 44);
    FUZZ_CHECK(clip->samples.isEmpty() || image.indexOf(QByteArrayView(clip->samples)) >= 0);
    return 0;
}
