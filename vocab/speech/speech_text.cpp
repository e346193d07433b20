/*
 * Prepares dictionary entries for synthesis and judges from the phonemes that come back whether
 * the right reading was spoken. spokenWord() filters both forms of an entry before the engine sees
 * them. Afterwards saysReading() spells the kana with kanaPhonemes() and puts both phoneme lists
 * through comparablePhonemes(), so spelling and speech are compared in one normal form. The
 * functions keep no state apart from a kana table built on first use.
 */
#include "vocab/speech/speech_text.h"

#include <QHash>

#include <algorithm>

namespace tangora {
namespace {

constexpr qsizetype maxSpeakableLength = 48;
constexpr char16_t longVowelMark = u'ー';

bool isKana(char16_t c)
{
    return (c >= u'ぁ' && c <= u'ゖ') || (c >= u'ァ' && c <= u'ヺ') || c == longVowelMark;
}

// Tests a single UTF-16 unit. A character stored as a surrogate pair matches no range here, so
// speakableText() drops both of its halves.
bool isKanji(char16_t c)
{
    return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) ||
           (c >= 0xF900 && c <= 0xFAFF) || c == u'々' || c == u'〆';
}

bool isLetterOrDigit(char16_t c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') ||
           (c >= u'０' && c <= u'９') || (c >= u'Ａ' && c <= u'Ｚ') || (c >= u'ａ' && c <= u'ｚ');
}

// The two kana blocks run in parallel, so one fixed offset turns カ into か. The long-vowel mark and
// ヷ to ヺ lie past the range and come back unchanged.
char16_t toHiragana(char16_t c)
{
    return c >= u'ァ' && c <= u'ヶ' ? char16_t(c - (u'ァ' - u'ぁ')) : c;
}

// A kana's consonant and vowel; an empty consonant for the vowels, ん and っ stand alone.
struct Sound {
    const char *consonant;
    const char *vowel;
};

// Keyed by hiragana only, so katakana must go through toHiragana() before a lookup.
const QHash<char16_t, Sound> &sounds()
{
    static const QHash<char16_t, Sound> table = [] {
        QHash<char16_t, Sound> t;
        const char *vowels[] = {"a", "i", "u", "e", "o"};
        struct Row {
            const char16_t *kana; // five kana, a blank where the row has none
            const char *consonants[5];
        };
        const Row rows[] = {
            {u"あいうえお", {"", "", "", "", ""}},
            {u"ぁぃぅぇぉ", {"", "", "", "", ""}},
            {u"かきくけこ", {"k", "k", "k", "k", "k"}},
            {u"がぎぐげご", {"g", "g", "g", "g", "g"}},
            {u"さしすせそ", {"s", "sh", "s", "s", "s"}},
            {u"ざじずぜぞ", {"z", "j", "z", "z", "z"}},
            {u"たちつてと", {"t", "ch", "ts", "t", "t"}},
            {u"だぢづでど", {"d", "j", "z", "d", "d"}},
            {u"なにぬねの", {"n", "n", "n", "n", "n"}},
            {u"はひふへほ", {"h", "h", "f", "h", "h"}},
            {u"ばびぶべぼ", {"b", "b", "b", "b", "b"}},
            {u"ぱぴぷぺぽ", {"p", "p", "p", "p", "p"}},
            {u"まみむめも", {"m", "m", "m", "m", "m"}},
            {u"や ゆ よ", {"y", "", "y", "", "y"}},
            {u"ゃ ゅ ょ", {"y", "", "y", "", "y"}},
            {u"らりるれろ", {"r", "r", "r", "r", "r"}},
            {u"わゐ ゑを", {"w", "", "", "", ""}},
            {u"ゎ    ", {"w", "", "", "", ""}},
        };
        for (const Row &row : rows) {
            for (int v = 0; v < 5; ++v) {
                // The column picks the vowel, so a row with gaps needs its blanks to keep the
                // later kana in place: よ must stay fifth to get "o". The blanks themselves are not
                // entered.
                if (row.kana[v] != u' ') {
                    t.insert(row.kana[v], {row.consonants[v], vowels[v]});
                }
            }
        }
        t.insert(u'ゔ', {"v", "u"});
        t.insert(u'ゕ', {"k", "a"});
        t.insert(u'ゖ', {"k", "e"});
        return t;
    }();
    return table;
}

bool isSmallVowel(char16_t c) { return QStringView(u"ぁぃぅぇぉ").contains(c); }

bool isSmallY(char16_t c) { return QStringView(u"ゃゅょ").contains(c); }

// The consonant of a kana joined with the small kana after it: き + ゃ, ふ + ぁ, て + ぃ.
QString joinedConsonant(char16_t kana, const QString &consonant, char16_t small)
{
    if (isSmallY(small)) {
        if (kana == u'て' || kana == u'で' || kana == u'ふ') {
            return consonant.left(1) + u'y'; // テュ, デュ, フュ
        }
        // し, じ, ち, ぢ already end in their palatal sound.
        return consonant == u"sh" || consonant == u"ch" || consonant == u"j" ? consonant
                                                                             : consonant + u'y';
    }
    switch (kana) {
    case u'う':
        // う has no consonant of its own in the table, so the glide has to be supplied here: うぃ
        // becomes w i.
        return small == u'ぇ' || small == u'ぃ' || small == u'ぉ' ? QStringLiteral("w") : QString();
    case u'い':
        return QStringLiteral("y"); // イェ
    case u'て':
        return QStringLiteral("t"); // ティ
    case u'で':
        return QStringLiteral("d"); // ディ
    case u'と':
        return QStringLiteral("t"); // トゥ
    case u'ど':
        return QStringLiteral("d"); // ドゥ
    default:
        return consonant;
    }
}

} // namespace

// The kana form is the one to rely on: it is empty only when nothing speakable is left in either
// field.
SpokenWord spokenWord(const QString &headword, const QString &reading, bool kanaFirst)
{
    QString written = kanaFirst ? reading : headword;
    QString kana = kanaFirst ? headword : reading;
    if (kana.isEmpty()) {
        kana = written;
    }
    SpokenWord word{speakableText(written), speakableText(kana)};
    // Filtering can empty a field that held only symbols, so the fallback is needed again after
    // it.
    if (word.kana.isEmpty()) {
        word.kana = word.written;
    }
    // Equal forms leave only the kana, which spares WordSpeaker a first attempt with the same
    // text.
    if (word.written == word.kana) {
        word.written.clear();
    }
    return word;
}

QString speakableText(const QString &text)
{
    QString kept;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (isKana(u) || isKanji(u) || isLetterOrDigit(u)) {
            kept += c;
        }
    }
    // Cut after filtering, so dropped symbols do not count towards the limit.
    return kept.left(maxSpeakableLength);
}

// Walks the kana once, taking a small kana together with the one before it. きゃく gives ky a from
// the first two characters, then k u. Empty text gives an empty list, not nullopt.
std::optional<QStringList> kanaPhonemes(const QString &kana)
{
    QStringList phonemes;
    QString lastVowel;
    for (qsizetype i = 0; i < kana.size(); ++i) {
        const char16_t c = toHiragana(kana.at(i).unicode());
        if (c == longVowelMark) {
            // The mark repeats the vowel before it, as コーヒー gives k o o h i i. At the start, or
            // after ん or っ, there is none to repeat and the text counts as unreadable.
            if (lastVowel.isEmpty()) {
                return std::nullopt;
            }
            phonemes << lastVowel;
            continue;
        }
        if (c == u'ん') {
            phonemes << QStringLiteral("N");
            lastVowel.clear();
            continue;
        }
        if (c == u'っ') {
            phonemes << QStringLiteral("cl");
            lastVowel.clear();
            continue;
        }
        const auto found = sounds().constFind(c);
        if (found == sounds().cend()) {
            return std::nullopt;
        }
        QString consonant = QString::fromLatin1(found->consonant);
        QString vowel = QString::fromLatin1(found->vowel);
        // Zero at the end of the text matches neither small-kana test, so the last kana stands
        // alone.
        const char16_t next = i + 1 < kana.size() ? toHiragana(kana.at(i + 1).unicode()) : 0;
        // A small vowel does not absorb another small vowel; each is then sounded by itself.
        if (isSmallY(next) || (isSmallVowel(next) && !isSmallVowel(c))) {
            const Sound small = sounds().value(next);
            consonant = joinedConsonant(c, consonant, next);
            vowel = QString::fromLatin1(small.vowel);
            // The small kana has been used up here; without this step its vowel would be added
            // twice.
            ++i;
        }
        if (!consonant.isEmpty()) {
            phonemes << consonant;
        }
        phonemes << vowel;
        lastVowel = vowel;
    }
    return phonemes;
}

QString comparablePhonemes(const QStringList &phonemes)
{
    QStringList kept;
    for (const QString &p : phonemes) {
        if (p == u"sil" || p == u"pau") {
            continue;
        }
        // The capital N of ん is not among these letters and keeps its case, so it stays distinct
        // from the consonant n.
        const bool devoicedVowel = p.size() == 1 && QStringView(u"AIUEO").contains(p.at(0));
        kept << (devoicedVowel ? p.toLower() : p);
    }
    // Runs after pauses and capitals are gone, so a devoiced U after o is caught too. Each change
    // is seen by the next step: o u u becomes o o o.
    for (qsizetype k = 1; k < kept.size(); ++k) {
        if ((kept[k - 1] == u"o" && kept[k] == u"u") || (kept[k - 1] == u"e" && kept[k] == u"i")) {
            kept[k] = kept[k - 1];
        }
    }
    return kept.join(u' ');
}

// Each bit of choice decides whether one は or へ is swapped for わ or え. もしくは has one, so two
// readings are tried: first ending in h a, then in w a. Beyond maxParticles, later ones keep their
// plain sound, which holds the work to 16 tries.
bool saysReading(const QStringList &said, const QString &kana)
{
    constexpr int maxParticles = 4; // each は or へ doubles the readings to try
    QList<qsizetype> particles;
    for (qsizetype i = 0; i < kana.size(); ++i) {
        if (kana.at(i) == u'は' || kana.at(i) == u'へ') {
            particles << i;
        }
    }
    const QString heard = comparablePhonemes(said);
    const int tries = 1 << std::min(int(particles.size()), maxParticles);
    for (int choice = 0; choice < tries; ++choice) {
        QString reading = kana;
        for (int p = 0; p < std::min(int(particles.size()), maxParticles); ++p) {
            if (choice & (1 << p)) {
                reading[particles[p]] = reading[particles[p]] == u'は' ? u'わ' : u'え';
            }
        }
        const std::optional<QStringList> spelt = kanaPhonemes(reading);
        // Swapping one kana for another does not make unreadable text readable, so further choices
        // are pointless.
        if (!spelt) {
            return false;
        }
        if (comparablePhonemes(*spelt) == heard) {
            return true;
        }
    }
    return false;
}

} // namespace tangora
