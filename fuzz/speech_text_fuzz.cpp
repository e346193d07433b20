// An entry's texts on their way to the speech engine, as arbitrary UTF-16 through tangora's
// speech text rules. The first byte's lowest bit says whether the bank is kana first; the rest
// is the headword and the reading, split at the first tab.
//
// Rules checked:
// - the text handed to the engine holds only kana, the long-vowel mark, kanji, iteration marks,
//   letters and digits (no blank, control character, symbol or surrogate: nothing the engine
//   could read as a line break or an option), at most 48 characters, and cleaning it again
//   changes nothing;
// - an entry's two forms are never the same text, and an entry with any speakable text has a
//   kana form;
// - a reading that has phonemes is said by those phonemes, however the engine's trace is
//   compared, and any phonemes at all can be compared without harm.

#include "fuzz/fuzz_check.h"
#include "vocab/speech/speech_text.h"

#include <cstddef>
#include <cstdint>

namespace {

bool isAllowed(QChar c)
{
    const char16_t u = c.unicode();
    const bool kana = (u >= u'ぁ' && u <= u'ゖ') || (u >= u'ァ' && u <= u'ヺ') || u == u'ー';
    const bool kanji = (u >= 0x4E00 && u <= 0x9FFF) || (u >= 0x3400 && u <= 0x4DBF) ||
                       (u >= 0xF900 && u <= 0xFAFF) || u == u'々' || u == u'〆';
    const bool latin = (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') ||
                       (u >= u'a' && u <= u'z') || (u >= u'０' && u <= u'９') ||
                       (u >= u'Ａ' && u <= u'Ｚ') || (u >= u'ａ' && u <= u'ｚ');
    return kana || kanji || latin;
}

void checkSpeakable(const QString &text)
{
    FUZZ_CHECK(text.size() <= 48);
    for (QChar c : text) {
        FUZZ_CHECK(isAllowed(c));
    }
    FUZZ_CHECK(tangora::speakableText(text) == text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0) {
        return 0;
    }
    const bool kanaFirst = data[0] & 1;
    const QString text = fuzz::utf16Of(data + 1, size - 1);
    const qsizetype tab = text.indexOf(u'\t');
    const QString headword = tab < 0 ? text : text.left(tab);
    const QString reading = tab < 0 ? QString() : text.mid(tab + 1);

    checkSpeakable(tangora::speakableText(text));

    const tangora::SpokenWord word = tangora::spokenWord(headword, reading, kanaFirst);
    checkSpeakable(word.written);
    checkSpeakable(word.kana);
    FUZZ_CHECK(word.written.isEmpty() || word.written != word.kana);
    FUZZ_CHECK(word.written.isEmpty() || !word.kana.isEmpty());

    for (const QString &kana : {reading, word.kana}) {
        const std::optional<QStringList> phonemes = tangora::kanaPhonemes(kana);
        if (phonemes) {
            for (const QString &p : *phonemes) {
                FUZZ_CHECK(!p.isEmpty());
            }
            FUZZ_CHECK(tangora::saysReading(*phonemes, kana));
        }
    }

    // A trace of any phonemes: the headword's characters, each one phoneme.
    QStringList said;
    for (QChar c : headword) {
        said << QString(c);
    }
    tangora::comparablePhonemes(said);
    tangora::saysReading(said, reading);
    return 0;
}
