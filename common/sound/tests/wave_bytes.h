#pragma once

#include <QByteArray>

#include <initializer_list>
#include <utility>

namespace orv::test {

// A RIFF WAVE image of PCM samples, with any extra chunks before its data chunk.
inline QByteArray waveImage(quint16 channels, quint32 rate, quint16 bits, const QByteArray &samples,
                            std::initializer_list<std::pair<QByteArray, QByteArray>> extra = {},
                            quint16 formatTag = 1)
{
    QByteArray chunks;
    const auto u32 = [](QByteArray &to, quint32 v) {
        for (int i = 0; i < 4; ++i) {
            to.append(char((v >> (8 * i)) & 0xff));
        }
    };
    const auto u16 = [](QByteArray &to, quint16 v) {
        to.append(char(v & 0xff));
        to.append(char(v >> 8));
    };
    chunks.append("fmt ");
    u32(chunks, 16);
    u16(chunks, formatTag);
    u16(chunks, channels);
    u32(chunks, rate);
    u32(chunks, rate * channels * bits / 8);
    u16(chunks, quint16(channels * bits / 8));
    u16(chunks, bits);
    for (const auto &[id, body] : extra) {
        chunks.append(id);
        u32(chunks, quint32(body.size()));
        chunks.append(body);
        if (body.size() % 2) {
            chunks.append('\0');
        }
    }
    chunks.append("data");
    u32(chunks, quint32(samples.size()));
    chunks.append(samples);
    QByteArray image("RIFF");
    u32(image, quint32(4 + chunks.size()));
    image.append("WAVE");
    image.append(chunks);
    return image;
}

} // namespace orv::test
