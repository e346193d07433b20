#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <memory>
#include <optional>

namespace orv {

// How a clip's samples are laid out: interleaved frames of `channels` samples, each unsigned
// 8-bit or signed 16-bit little-endian.
struct PcmFormat {
    int sampleRate = 0;
    int channels = 0;
    int bytesPerSample = 0; // 1 (unsigned) or 2 (signed, little-endian)

    friend bool operator==(const PcmFormat &, const PcmFormat &) = default;
    int bytesPerFrame() const { return channels * bytesPerSample; }
};

// A clip ready for the sound card: its format and its samples.
struct PcmClip {
    PcmFormat format;
    QByteArray samples;

    // The length in seconds.
    double seconds() const;
};

using SharedClip = std::shared_ptr<const PcmClip>;

// The PCM of a RIFF WAVE image: uncompressed PCM of 8 or 16 bits per sample, one or two
// channels, 8 000 to 192 000 frames a second. Nothing for any other file, or one whose chunks
// run past its end; a data chunk cut short is taken as far as it goes, in whole frames.
std::optional<PcmClip> decodeWave(QByteArrayView image);

// The clip in signed 16-bit samples, as sound servers play best: a server that runs short of a
// stream's data fills the gap with zero bytes, which is silence in 16-bit samples but the lowest
// level in unsigned 8-bit ones (PipeWire's pulse server does, and would sound a thump and a
// loud tone after every 8-bit clip). A 16-bit clip comes back as it is.
PcmClip toSigned16(const PcmClip &clip);

// The same for a file; the file is read whole. Files over 16 MiB are not clips.
std::optional<PcmClip> readWaveFile(const QString &path);

// The RIFF WAVE image of a clip: its format chunk, then its data chunk.
QByteArray encodeWave(const PcmClip &clip);

// The same written to a file, replacing what it held. False when it could not be written.
bool writeWaveFile(const QString &path, const PcmClip &clip);

} // namespace orv
