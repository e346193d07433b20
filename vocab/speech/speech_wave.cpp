#include "vocab/speech/speech_wave.h"

#include <QFile>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace tangora {
namespace {

constexpr double peakLevel = 0.5; // -6 dBFS, as the clips
constexpr double maxGain = 4.0;   // quiet speech is not blown up into noise
constexpr double fadeSeconds = 0.004;
constexpr qint64 maxInputBytes = 16 * 1024 * 1024;
// Less than this is no word: the engine's timings missed the speech. The shortest word, one
// mora with the margins kept around it, lasts over 0.1 s.
constexpr double minSpeechSeconds = 0.06;
// A stretch whose loudest sample is under this (about -36 dBFS) holds no speech either.
constexpr int minSpeechPeak = 512;

struct Pcm {
    int rate = 0;
    std::vector<qint16> samples;
};

bool readPcm(const QString &path, Pcm &pcm)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > maxInputBytes) {
        return false;
    }
    const QByteArray bytes = file.readAll();
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE") {
        return false;
    }
    bool haveFormat = false;
    for (qsizetype at = 12; at + 8 <= bytes.size();) {
        const QByteArray id = bytes.mid(at, 4);
        const quint32 size = qFromLittleEndian<quint32>(bytes.constData() + at + 4);
        const qsizetype body = at + 8;
        if (size > quint32(bytes.size() - body)) {
            return false;
        }
        if (id == "fmt " && size >= 16) {
            const char *f = bytes.constData() + body;
            const auto format = qFromLittleEndian<quint16>(f);
            const auto channels = qFromLittleEndian<quint16>(f + 2);
            const auto bits = qFromLittleEndian<quint16>(f + 14);
            pcm.rate = int(qFromLittleEndian<quint32>(f + 4));
            haveFormat = format == 1 && channels == 1 && bits == 16 && pcm.rate > 0;
            if (!haveFormat) {
                return false;
            }
        } else if (id == "data" && haveFormat) {
            pcm.samples.resize(size / 2);
            for (size_t k = 0; k < pcm.samples.size(); ++k) {
                pcm.samples[k] = qFromLittleEndian<qint16>(bytes.constData() + body + 2 * k);
            }
            return true;
        }
        at = body + size + (size & 1);
    }
    return false;
}

bool writePcm(const QString &path, int rate, const std::vector<qint16> &samples)
{
    const auto dataBytes = quint32(samples.size() * 2);
    QByteArray out(44 + qsizetype(dataBytes), Qt::Uninitialized);
    char *h = out.data();
    auto put32 = [](char *at, quint32 v) { qToLittleEndian(v, at); };
    auto put16 = [](char *at, quint16 v) { qToLittleEndian(v, at); };
    std::memcpy(h, "RIFF", 4);
    put32(h + 4, 36 + dataBytes);
    std::memcpy(h + 8, "WAVEfmt ", 8);
    put32(h + 16, 16);
    put16(h + 20, 1);
    put16(h + 22, 1);
    put32(h + 24, quint32(rate));
    put32(h + 28, quint32(rate * 2));
    put16(h + 32, 2);
    put16(h + 34, 16);
    std::memcpy(h + 36, "data", 4);
    put32(h + 40, dataBytes);
    for (size_t k = 0; k < samples.size(); ++k) {
        qToLittleEndian(samples[k], h + 44 + 2 * k);
    }
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(out) == out.size();
}

} // namespace

bool cutSpeech(const QString &inPath, const QString &outPath, double from, double to)
{
    Pcm pcm;
    if (!readPcm(inPath, pcm)) {
        return false;
    }
    const auto count = qsizetype(pcm.samples.size());
    const qsizetype first = std::clamp<qsizetype>(std::lround(from * pcm.rate), 0, count);
    const qsizetype last = std::clamp<qsizetype>(std::lround(to * pcm.rate), first, count);
    std::vector<qint16> cut(pcm.samples.begin() + first, pcm.samples.begin() + last);
    if (qsizetype(cut.size()) < std::lround(minSpeechSeconds * pcm.rate)) {
        return false;
    }
    int peak = 1;
    for (qint16 s : cut) {
        peak = std::max(peak, std::abs(int(s)));
    }
    if (peak < minSpeechPeak) {
        return false;
    }
    const double gain = std::min(maxGain, peakLevel * 32767.0 / peak);
    const auto fade = qsizetype(fadeSeconds * pcm.rate);
    const auto n = qsizetype(cut.size());
    for (qsizetype k = 0; k < n; ++k) {
        double edge = 1.0;
        if (k < fade) {
            edge = double(k) / fade;
        } else if (n - 1 - k < fade) {
            edge = double(n - 1 - k) / fade;
        }
        cut[size_t(k)] = qint16(std::lround(cut[size_t(k)] * gain * edge));
    }
    return writePcm(outPath, pcm.rate, cut);
}

} // namespace tangora
