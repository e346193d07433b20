// What a learner types into the search box, as arbitrary UTF-16, through orv::searchTextToGbk.
//
// Rules checked:
// - the text is usable exactly when every one of its characters, after the two mapped marks
//   (・ to ·, 〜 to ～), has a code page 936 form of its own: no NUL, no surrogate, no
//   character the code page lacks;
// - the bytes are those characters' own forms one after another, each one byte below 0x81
//   or a lead byte 0x81..0xFE with a trail byte 0x40..0xFE other than 0x7F, so the search can
//   walk character boundaries with orv::isGbkLeadByte;
// - the bytes decode back to the mapped text and convert again to the same bytes.

#include "common/text/gbk_text.h"
#include "fuzz/fuzz_check.h"

#include <QByteArray>
#include <QStringDecoder>
#include <QStringEncoder>

#include <array>
#include <optional>

namespace {

// Each character's own code page 936 form, worked out once with Qt's codec directly.
struct CharForm {
    bool known = false;
    std::optional<QByteArray> bytes;
};

const std::optional<QByteArray> &formOf(char16_t c)
{
    static std::array<CharForm, 0x10000> forms;
    CharForm &form = forms[c];
    if (!form.known) {
        form.known = true;
        const QChar ch(c);
        if (c != 0 && !ch.isSurrogate()) {
            QStringEncoder encoder("GBK", QStringEncoder::Flag::Stateless);
            const QByteArray bytes = encoder.encode(QStringView(&ch, 1));
            QStringDecoder decoder("GBK", QStringDecoder::Flag::Stateless);
            const QString back = decoder.decode(bytes);
            if (!encoder.hasError() && !decoder.hasError() && back == QString(ch)) {
                form.bytes = bytes;
            }
        }
    }
    return form.bytes;
}

bool isWellFormedChar(const QByteArray &bytes)
{
    if (bytes.size() == 1) {
        const auto b = static_cast<unsigned char>(bytes[0]);
        return b != 0 && !orv::isGbkLeadByte(b);
    }
    if (bytes.size() == 2) {
        const auto lead = static_cast<unsigned char>(bytes[0]);
        const auto trail = static_cast<unsigned char>(bytes[1]);
        return orv::isGbkLeadByte(lead) && trail >= 0x40 && trail <= 0xFE && trail != 0x7F;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString typed = fuzz::utf16Of(data, size);
    QString mapped = typed;
    for (QChar &c : mapped) {
        if (c.unicode() == 0x30FB) {
            c = QChar(0x00B7);
        } else if (c.unicode() == 0x301C) {
            c = QChar(0xFF5E);
        }
    }

    bool usable = true;
    QByteArray expected;
    for (QChar c : mapped) {
        const std::optional<QByteArray> &form = formOf(c.unicode());
        if (!form) {
            usable = false;
            break;
        }
        FUZZ_CHECK(isWellFormedChar(*form));
        expected += *form;
    }

    const std::optional<QByteArray> result = orv::searchTextToGbk(typed);
    FUZZ_CHECK(result.has_value() == usable);
    if (!result) {
        return 0;
    }
    FUZZ_CHECK(*result == expected);
    const QString back =
        orv::fromGbk(std::string_view(result->constData(), size_t(result->size())));
    FUZZ_CHECK(back == mapped);
    FUZZ_CHECK(!back.contains(QChar(0x30FB)) && !back.contains(QChar(0x301C)));
    const std::optional<QByteArray> again = orv::searchTextToGbk(back);
    FUZZ_CHECK(again.has_value() && *again == *result);
    return 0;
}
