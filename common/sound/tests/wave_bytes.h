#pragma once

#include "common/sound/pcm_clip.h"

#include <QByteArray>
#include <QtEndian>

#include <initializer_list>
#include <utility>

namespace orv::test {

// A RIFF WAVE image of PCM samples as encodeWave writes it, with any extra chunks before its
// data chunk and another format tag: the files of other writers.
inline QByteArray waveImage(quint16 channels, quint32 rate, quint16 bits, const QByteArray &samples,
                            std::initializer_list<std::pair<QByteArray, QByteArray>> extra = {},
                            quint16 formatTag = 1)
{
    QByteArray image = encodeWave({{int(rate), channels, bits / 8}, samples});
    constexpr qsizetype formatTagAt = 20;
    constexpr qsizetype dataChunkAt = 36;
    qToLittleEndian(formatTag, image.data() + formatTagAt);
    QByteArray chunks;
    for (const auto &[id, body] : extra) {
        char size[4];
        qToLittleEndian(quint32(body.size()), size);
        chunks.append(id).append(size, 4).append(body);
        if (body.size() % 2) {
            chunks.append('\0');
        }
    }
    image.insert(dataChunkAt, chunks);
    qToLittleEndian(quint32(image.size() - 8), image.data() + 4);
    return image;
}

} // namespace orv::test
