// The bank compiler's text rules (tools/bankc/bank_rules.h) on arbitrary UTF-16 text.
//
// Rules checked:
// - isKanaReading: true exactly for a text of hiragana, katakana, ー and ～ with at least one
//   character that is not ～;
// - meaningProblems: empty exactly when the text has a code page 936 form of 2 to 82 bytes
//   and holds no ASCII letter and no control character; an unencodable text gets that one
//   problem and no other;
// - noteProblems: the same with 1 to 60 characters in place of the byte length;
// - chineseSpellingProblems: empty exactly when the spelling is encodable, as long as the
//   written form and not equal to it, and holds no control character;
// - kanaOrderKey: "<primary>\t<ties>", one primary character and one tie-breaker ('0'..'4')
//   for each character but ～; characters that are not kana pass through with tie '1'; the
//   primary key holds no katakana of the folded range, no small, voiced or semi-voiced kana;
//   a katakana text has the key of the same text in hiragana; ～ changes no key; the key of
//   a text begins with the key of each of its beginnings.

#include "common/text/gbk_text.h"
#include "fuzz/fuzz_check.h"
#include "tools/bankc/bank_rules.h"

#include <string_view>

namespace {

bool isHiragana(char16_t c) { return c >= 0x3041 && c <= 0x3096; }
bool isKatakana(char16_t c) { return c >= 0x30A1 && c <= 0x30FA; }
constexpr char16_t longVowel = 0x30FC; // ー
constexpr char16_t affixMark = 0xFF5E; // ～

bool expectKanaReading(const QString &text)
{
    bool kana = false;
    for (QChar ch : text) {
        const char16_t c = ch.unicode();
        if (isHiragana(c) || isKatakana(c) || c == longVowel) {
            kana = true;
        } else if (c != affixMark) {
            return false;
        }
    }
    return kana;
}

void checkMeaning(const QString &text)
{
    const QStringList problems = bankc::meaningProblems(text);
    const auto bytes = orv::toGbkStrict(text);
    if (!bytes) {
        FUZZ_CHECK(problems.size() == 1);
        return;
    }
    bool letters = false;
    bool controls = false;
    for (QChar ch : text) {
        const char16_t c = ch.unicode();
        letters = letters || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
        controls = controls || c < 0x20;
    }
    const bool fine = bytes->size() >= 2 && bytes->size() <= 82 && !letters && !controls;
    FUZZ_CHECK(problems.isEmpty() == fine);
    FUZZ_CHECK(problems.size() <= 2);
}

bool hasLettersOrControls(const QString &text, bool *letters)
{
    bool controls = false;
    *letters = false;
    for (QChar ch : text) {
        const char16_t c = ch.unicode();
        *letters = *letters || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
        controls = controls || c < 0x20;
    }
    return controls;
}

void checkNoteAndSpelling(const QString &text)
{
    const bool encodable = orv::toGbkStrict(text).has_value();
    bool letters = false;
    const bool controls = hasLettersOrControls(text, &letters);

    const QStringList noteProblems = bankc::noteProblems(text);
    if (!encodable) {
        FUZZ_CHECK(noteProblems.size() == 1);
    } else {
        FUZZ_CHECK(noteProblems.isEmpty() ==
                   (!text.isEmpty() && text.size() <= 60 && !letters && !controls));
    }

    // The text as the spelling of its own first half and of itself.
    const QString half = text.left(text.size() / 2);
    for (const QString &written : {half, text}) {
        const QStringList problems = bankc::chineseSpellingProblems(written, text);
        if (!encodable) {
            FUZZ_CHECK(problems.size() == 1);
        } else {
            FUZZ_CHECK(problems.isEmpty() ==
                       (written != text && written.size() == text.size() && !controls));
        }
    }
}

struct Key {
    QString primary;
    QString ties;
};

Key splitKey(const QString &text, const QString &key)
{
    qsizetype n = 0;
    for (QChar ch : text) {
        n += ch.unicode() != affixMark;
    }
    FUZZ_CHECK(key.size() == 2 * n + 1);
    FUZZ_CHECK(key[n] == QChar(u'\t'));
    return {key.left(n), key.mid(n + 1)};
}

Key checkedKey(const QString &text)
{
    const Key key = splitKey(text, bankc::kanaOrderKey(text));
    static const std::u16string_view folded =
        u"ぁぃぅぇぉっゃゅょゎゕゖがぎぐげござじずぜぞだぢづでどばびぶべぼぱぴぷぺぽゔ";
    for (QChar ch : key.primary) {
        FUZZ_CHECK(folded.find(ch.unicode()) == std::u16string_view::npos);
        FUZZ_CHECK(!(ch.unicode() >= 0x30A1 && ch.unicode() <= 0x30F6));
    }
    qsizetype i = 0;
    for (QChar ch : text) {
        const char16_t c = ch.unicode();
        if (c == affixMark) {
            continue;
        }
        const QChar tie = key.ties[i];
        FUZZ_CHECK(tie >= QChar(u'0') && tie <= QChar(u'4'));
        if (!isHiragana(c) && !isKatakana(c) && c != longVowel) {
            FUZZ_CHECK(key.primary[i] == ch && tie == QChar(u'1'));
        }
        FUZZ_CHECK((tie == QChar(u'4')) == (c == longVowel));
        ++i;
    }
    return key;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = fuzz::utf16Of(data, size);

    FUZZ_CHECK(bankc::isKanaReading(text) == expectKanaReading(text));
    checkMeaning(text);
    checkNoteAndSpelling(text);

    const Key key = checkedKey(text);

    QString hiragana = text;
    for (QChar &ch : hiragana) {
        if (ch.unicode() >= 0x30A1 && ch.unicode() <= 0x30F6) {
            ch = QChar(char16_t(ch.unicode() - 0x60));
        }
    }
    const Key hiraganaKey = checkedKey(hiragana);
    FUZZ_CHECK(hiraganaKey.primary == key.primary && hiraganaKey.ties == key.ties);

    QString bare = text;
    bare.remove(QChar(affixMark));
    const Key bareKey = checkedKey(bare);
    FUZZ_CHECK(bareKey.primary == key.primary && bareKey.ties == key.ties);

    const QString beginning = text.left(text.size() / 2);
    const Key beginningKey = checkedKey(beginning);
    FUZZ_CHECK(key.primary.startsWith(beginningKey.primary));
    FUZZ_CHECK(key.ties.startsWith(beginningKey.ties));
    return 0;
}
