#include "common/text/gbk_text.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace orv {

bool textCodecWorks(const char *codecName)
{
    QStringDecoder decoder(codecName, QStringDecoder::Flag::Stateless);
    QStringEncoder encoder(codecName, QStringEncoder::Flag::Stateless);
    if (!decoder.isValid() || !encoder.isValid()) {
        return false;
    }
    // Two-byte characters whose trail bytes lie below 0x80 as well as above, and ASCII.
    const QByteArray sample("\xC8\xD5\xD3\xEF \xEE\x41 IC");
    const QString expected = QStringLiteral("日语 預 IC");
    return decoder.decode(sample) == expected && QByteArray(encoder.encode(expected)) == sample;
}

QString fromGbk(std::string_view bytes)
{
    QStringDecoder decoder("GBK", QStringDecoder::Flag::Stateless);
    return decoder.decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
}

std::optional<QByteArray> toGbkStrict(QStringView text)
{
    // Unpaired surrogates and characters outside the code page are refused here; the
    // encoder would otherwise substitute them.
    // Every code page 936 character lies in the BMP, so any surrogate, paired or not, is refused.
    for (const QChar c : text) {
        if (c.isSurrogate() || c.unicode() == 0) {
            return std::nullopt;
        }
    }
    QStringEncoder encoder("GBK", QStringEncoder::Flag::Stateless);
    QByteArray bytes = encoder.encode(text);
    if (encoder.hasError()) {
        return std::nullopt;
    }
    // A character without a mapping comes out as a substitute; a round trip exposes it.
    if (fromGbk(std::string_view(bytes.constData(), size_t(bytes.size()))) != text) {
        return std::nullopt;
    }
    return bytes;
}

std::optional<QByteArray> searchTextToGbk(QStringView text)
{
    QString mapped = text.toString();
    mapped.replace(QChar(0x30FB), QChar(0x00B7)); // KATAKANA MIDDLE DOT -> MIDDLE DOT
    mapped.replace(QChar(0x301C), QChar(0xFF5E)); // WAVE DASH -> FULLWIDTH TILDE
    return toGbkStrict(mapped);
}

} // namespace orv
