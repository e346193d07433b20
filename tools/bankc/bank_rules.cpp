/*
 * Checks the texts of a word bank and builds the key that puts readings in kana order. The checks
 * for meanings, notes and spellings return phrases that read on after the offending text, so an
 * empty list is a pass. Each tries code page 936 first and stops there on failure, then tests
 * length and lastly single characters. The order key is built character by character, and only the
 * last plain kana is carried along, for a long-vowel mark to look back at.
 */
#include "tools/bankc/bank_rules.h"

#include "common/text/gbk_text.h"

namespace bankc {

static bool isHiragana(char16_t c) { return c >= 0x3041 && c <= 0x3096; }
static bool isKatakana(char16_t c) { return c >= 0x30A1 && c <= 0x30FA; }

bool isKanaReading(const QString &text)
{
    if (text.isEmpty()) {
        return false;
    }
    bool hasKana = false;
    for (QChar ch : text) {
        const char16_t c = ch.unicode();
        // ー is U+30FC, outside the isKatakana range, so it needs its own test.
        if (isHiragana(c) || isKatakana(c) || c == u'ー') {
            hasKana = true;
        } else if (c != u'～') {
            return false;
        }
    }
    // False for a text of affix marks alone, such as "～".
    return hasKana;
}

bool affixMarksAgree(const QString &written, const QString &reading)
{
    return written.startsWith(u'～') == reading.startsWith(u'～') &&
           written.endsWith(u'～') == reading.endsWith(u'～');
}

namespace {

// The problems of the characters of a text: ASCII letters (where they are refused) and
// control characters, each named once.
QStringList characterProblems(const QString &text, bool lettersAllowed)
{
    QStringList problems;
    for (QChar ch : text) {
        if (!lettersAllowed && ((ch >= u'A' && ch <= u'Z') || (ch >= u'a' && ch <= u'z'))) {
            problems << QStringLiteral("has ASCII letters");
            break;
        }
        if (ch.unicode() < 0x20) {
            problems << QStringLiteral("has a control character");
            break;
        }
    }
    return problems;
}

} // namespace

QStringList meaningProblems(const QString &meaning)
{
    QStringList problems;
    const auto bytes = orv::toGbkStrict(meaning);
    if (!bytes) {
        problems << QStringLiteral("has a character outside code page 936");
        return problems;
    }
    // The limits count encoded bytes, not characters: a kanji takes two, so one kanji just passes
    // and 41 fill the 82.
    if (bytes->size() < 2 || bytes->size() > 82) {
        problems << QStringLiteral("is %1 bytes long (2 to 82 allowed)").arg(bytes->size());
    }
    return problems + characterProblems(meaning, false);
}

QStringList noteProblems(const QString &note)
{
    QStringList problems;
    if (!orv::toGbkStrict(note)) {
        problems << QStringLiteral("has a character outside code page 936");
        return problems;
    }
    if (note.isEmpty() || note.size() > 60) {
        problems << QStringLiteral("is %1 characters long (1 to 60 allowed)").arg(note.size());
    }
    return problems + characterProblems(note, false);
}

QStringList chineseSpellingProblems(const QString &written, const QString &spelling)
{
    QStringList problems;
    if (!orv::toGbkStrict(spelling)) {
        problems << QStringLiteral("has a character outside code page 936");
        return problems;
    }
    if (spelling == written) {
        // An identical spelling has equal length too, so the two cases never overlap.
        problems << QStringLiteral("is the written form itself");
    } else if (spelling.size() != written.size()) {
        problems << QStringLiteral("has %1 characters, the written form %2")
                        .arg(spelling.size())
                        .arg(written.size());
    }
    return problems + characterProblems(spelling, true);
}

namespace {

// Plain kana for each voiced / semi-voiced / small hiragana, with the mark it carried.
struct Fold {
    char16_t plain;
    char16_t rank; // 0 small, 1 plain, 2 voiced, 3 semi-voiced
};

// Splits a kana into its plain form and a rank, e.g. が into か and 2. Each pair of strings is
// matched by index, so both must keep the same length and order.
Fold foldHiragana(char16_t c)
{
    static const std::u16string_view small = u"ぁぃぅぇぉっゃゅょゎゕゖ";
    static const std::u16string_view smallPlain = u"あいうえおつやゆよわかけ";
    if (const auto i = small.find(c); i != std::u16string_view::npos) {
        return {smallPlain[i], 0};
    }
    // か..ぢ..ぽ: voiced forms follow their plain kana in the code table.
    static const std::u16string_view voiced = u"がぎぐげござじずぜぞだぢづでどばびぶべぼ";
    static const std::u16string_view voicedPlain = u"かきくけこさしすせそたちつてとはひふへほ";
    if (const auto i = voiced.find(c); i != std::u16string_view::npos) {
        return {voicedPlain[i], 2};
    }
    static const std::u16string_view semi = u"ぱぴぷぺぽ";
    static const std::u16string_view semiPlain = u"はひふへほ";
    if (const auto i = semi.find(c); i != std::u16string_view::npos) {
        return {semiPlain[i], 3};
    }
    if (c == u'ゔ') {
        return {u'う', 2};
    }
    return {c, 1};
}

char16_t vowelOf(char16_t plainHiragana)
{
    static const std::u16string_view rows[] = {
        u"あかさたなはまやらわがざだばぱゃぁ", u"いきしちにひみりぎじぢびぴぃ",
        u"うくすつぬふむゆるぐずづぶぷゅぅ", u"えけせてねへめれげぜでべぺぇ",
        u"おこそとのほもよろをごぞどぼぽょぉ"};
    static const char16_t vowels[] = {u'あ', u'い', u'う', u'え', u'お'};
    for (int v = 0; v < 5; ++v) {
        if (rows[v].find(plainHiragana) != std::u16string_view::npos) {
            return vowels[v];
        }
    }
    // Reached by ん, which has no vowel row: a long-vowel mark after it repeats ん.
    return plainHiragana;
}

} // namespace

// Gives plain kana, a tab, then one digit per kana: ガール becomes "かある", tab, "241". The tab sorts
// below all kana, so a shorter reading precedes its extensions, and the digits decide only between
// equal plain forms.
QString kanaOrderKey(const QString &reading)
{
    QString primary;
    QString ties;
    char16_t previous = 0;
    for (QChar ch : reading) {
        char16_t c = ch.unicode();
        if (c == u'～') {
            continue;
        }
        // Katakana up to U+30F6 sit exactly 0x60 above their hiragana; the four after that have no
        // counterpart and stay as they are.
        if (isKatakana(c) && c <= 0x30F6) {
            c = char16_t(c - 0x60);
        }
        if (c == u'ー') {
            // With no kana before it the mark stands for itself. It leaves previous alone, so a
            // second mark in a row repeats the same vowel.
            const char16_t v = previous ? vowelOf(previous) : c;
            primary += QChar(v);
            ties += QChar(u'4');
            continue;
        }
        const Fold f = foldHiragana(c);
        primary += QChar(f.plain);
        ties += QChar(char16_t(u'0' + f.rank));
        previous = f.plain;
    }
    return primary + QChar(u'\t') + ties;
}

} // namespace bankc
