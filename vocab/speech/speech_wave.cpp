#include "vocab/speech/speech_wave.h"

#include "common/sound/pcm_clip.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>

namespace tangora {
namespace {

constexpr double peakLevel = 0.5; // -6 dBFS, as the clips
constexpr double maxGain = 4.0;   // quiet speech is not blown up into noise
constexpr double fadeSeconds = 0.004;
// Less than this is no word: the engine's timings missed the speech. The shortest word, one
// mora with the margins kept around it, lasts over 0.1 s.
constexpr double minSpeechSeconds = 0.06;
// A stretch whose loudest sample is under this (about -36 dBFS) holds no speech either.
constexpr int minSpeechPeak = 512;

} // namespace

bool cutSpeech(const QString &inPath, const QString &outPath, double from, double to)
{
    const std::optional<orv::PcmClip> speech = orv::readWaveFile(inPath);
    if (!speech || speech->format.channels != 1 || speech->format.bytesPerSample != 2) {
        return false;
    }
    const int rate = speech->format.sampleRate;
    const auto sampleAt = [&speech](qsizetype k) {
        return qFromLittleEndian<qint16>(speech->samples.constData() + 2 * k);
    };
    const qsizetype count = speech->samples.size() / 2;
    const qsizetype first = std::clamp<qsizetype>(std::lround(from * rate), 0, count);
    const qsizetype last = std::clamp<qsizetype>(std::lround(to * rate), first, count);
    const qsizetype n = last - first;
    if (n < std::lround(minSpeechSeconds * rate)) {
        return false;
    }
    int peak = 1;
    for (qsizetype k = first; k < last; ++k) {
        peak = std::max(peak, std::abs(int(sampleAt(k))));
    }
    if (peak < minSpeechPeak) {
        return false;
    }
    const double gain = std::min(maxGain, peakLevel * 32767.0 / peak);
    const auto fade = qsizetype(fadeSeconds * rate);
    orv::PcmClip cut{speech->format, QByteArray(2 * n, Qt::Uninitialized)};
    for (qsizetype k = 0; k < n; ++k) {
        double edge = 1.0;
        if (k < fade) {
            edge = double(k) / fade;
        } else if (n - 1 - k < fade) {
            edge = double(n - 1 - k) / fade;
        }
        qToLittleEndian(qint16(std::lround(sampleAt(first + k) * gain * edge)),
                        cut.samples.data() + 2 * k);
    }
    return orv::writeWaveFile(outPath, cut);
}

} // namespace tangora
