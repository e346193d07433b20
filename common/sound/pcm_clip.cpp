/*
 * Turns RIFF WAVE bytes into a format with its samples, and back again. Reading a file ends in
 * decodeWave, which walks the chunks after the 12-byte header and returns at the first data chunk;
 * writing builds the whole image in memory before the file is opened. Numbers go through the small
 * helpers at the top, which fix the byte order as little-endian whatever the host uses.
 */
#include "common/sound/pcm_clip.h"

#include <QFile>
#include <QtEndian>

namespace orv {

namespace {

constexpr qint64 maxFileBytes = 16 * 1024 * 1024;
constexpr quint16 pcmFormatTag = 1;

// Nothing is checked here: the caller must know that four bytes lie at this offset.
quint32 u32At(QByteArrayView bytes, qsizetype at)
{
    return qFromLittleEndian<quint32>(bytes.data() + at);
}

quint16 u16At(QByteArrayView bytes, qsizetype at)
{
    return qFromLittleEndian<quint16>(bytes.data() + at);
}

// The type of the value sets how many bytes are written, so callers cast to the exact width of the
// field.
template <typename Number>
void append(QByteArray &to, Number value)
{
    char bytes[sizeof(Number)];
    qToLittleEndian(value, bytes);
    to.append(bytes, sizeof(Number));
}

} // namespace

// 88200 bytes of 16-bit mono at 44100 are 44100 frames, so 1.0. An unset format gives 0 instead of
// a division by zero.
double PcmClip::seconds() const
{
    const int frameBytes = format.bytesPerFrame();
    return frameBytes > 0 && format.sampleRate > 0
               ? double(samples.size() / frameBytes) / format.sampleRate
               : 0.0;
}

std::optional<PcmClip> decodeWave(QByteArrayView image)
{
    if (image.size() < 12 || image.first(4) != "RIFF" || image.sliced(8, 4) != "WAVE") {
        return std::nullopt;
    }
    std::optional<PcmFormat> format;
    qsizetype at = 12;
    while (image.size() - at >= 8) {
        const QByteArrayView id = image.sliced(at, 4);
        const quint32 size = u32At(image, at + 4);
        const qsizetype body = at + 8;
        const qsizetype available = image.size() - body;
        if (id == "fmt ") {
            if (size < 16 || available < 16 || format) {
                return std::nullopt;
            }
            PcmFormat f;
            const quint16 tag = u16At(image, body);
            f.channels = u16At(image, body + 2);
            // A rate beyond the range of int turns negative here and fails the lower bound below.
            f.sampleRate = int(u32At(image, body + 4));
            const quint16 bits = u16At(image, body + 14);
            f.bytesPerSample = bits / 8;
            if (tag != pcmFormatTag || (bits != 8 && bits != 16) || f.channels < 1 ||
                f.channels > 2 || f.sampleRate < 8000 || f.sampleRate > 192000 ||
                u16At(image, body + 12) != f.bytesPerFrame()) {
                return std::nullopt;
            }
            format = f;
        } else if (id == "data") {
            // The format has to come first, because the frame size is needed to cut the samples to
            // whole frames.
            if (!format) {
                return std::nullopt;
            }
            // A writer that could not seek back leaves the size open; take what is there.
            const qsizetype taken = std::min<qsizetype>(available, qsizetype(size));
            // With frames of 4 bytes, 10 bytes taken become 8.
            const qsizetype whole = taken - taken % format->bytesPerFrame();
            return PcmClip{*format, image.sliced(body, whole).toByteArray()};
        }
        if (qsizetype(size) > available) {
            return std::nullopt;
        }
        // An odd last chunk without its padding puts this one past the end; the signed difference
        // in the loop's condition is then negative and ends the walk.
        at = body + size + (size % 2); // chunks are padded to an even length
    }
    return std::nullopt;
}

PcmClip toSigned16(const PcmClip &clip)
{
    if (clip.format.bytesPerSample != 1) {
        return clip;
    }
    PcmClip wide{{clip.format.sampleRate, clip.format.channels, 2}, QByteArray()};
    wide.samples.resize(clip.samples.size() * 2);
    char *out = wide.samples.data();
    for (const char byte : clip.samples) {
        // The middle level 128 becomes 0, 0 becomes -32768 and 255 becomes 32512. Going through
        // quint8 matters where char is signed.
        qToLittleEndian(qint16((int(quint8(byte)) - 128) * 256), out);
        out += 2;
    }
    return wide;
}

std::optional<PcmClip> readWaveFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > maxFileBytes) {
        return std::nullopt;
    }
    return decodeWave(file.readAll());
}

QByteArray encodeWave(const PcmClip &clip)
{
    const PcmFormat &format = clip.format;
    constexpr quint32 formatBytes = 16;
    const auto dataBytes = quint32(clip.samples.size());
    QByteArray image;
    image.reserve(44 + clip.samples.size() + 1);
    image.append("RIFF");
    // Counts what follows this field: 3 data bytes give 4 + 8 + 16 + 8 + 3 + 1 = 40, in an image
    // of 48.
    append(image, quint32(4 + 8 + formatBytes + 8 + dataBytes + dataBytes % 2));
    image.append("WAVEfmt ");
    append(image, formatBytes);
    append(image, pcmFormatTag);
    append(image, quint16(format.channels));
    append(image, quint32(format.sampleRate));
    append(image, quint32(format.sampleRate * format.bytesPerFrame()));
    append(image, quint16(format.bytesPerFrame()));
    append(image, quint16(format.bytesPerSample * 8));
    image.append("data");
    append(image, dataBytes);
    image.append(clip.samples);
    if (dataBytes % 2) {
        image.append('\0'); // chunks are padded to an even length
    }
    return image;
}

bool writeWaveFile(const QString &path, const PcmClip &clip)
{
    const QByteArray image = encodeWave(clip);
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(image) == image.size();
}

} // namespace orv
