#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace tangora {

// What tangora may say for one entry: its written form and its kana reading, each made safe to
// hand to the speech engine. The written form is empty where the word is written in kana only.
struct SpokenWord {
    QString written;
    QString kana;

    bool isEmpty() const { return written.isEmpty() && kana.isEmpty(); }
    friend bool operator==(const SpokenWord &, const SpokenWord &) = default;
};

// The two forms of an entry. In a kana-first bank the headword is the kana and the reading the
// written form; elsewhere the other way round. An empty field gives way to the other one.
SpokenWord spokenWord(const QString &headword, const QString &reading, bool kanaFirst);

// The text as the engine may get it: kana, the long-vowel mark, kanji, iteration marks and
// letters and digits; anything else (～, ・, brackets, blanks, control characters) is left out,
// so the engine reads no symbol names and no line is split. At most 48 characters.
QString speakableText(const QString &text);

// The phonemes the engine says for a kana reading, in its own set (k a, sh i, ts u, cl, N, ...);
// nullopt for text that is not all kana and long-vowel marks.
std::optional<QStringList> kanaPhonemes(const QString &kana);

// Phonemes as compared: pauses left out, devoiced vowels (written in capitals) as their vowels,
// and おう / えい as the long o / e they are said as.
QString comparablePhonemes(const QStringList &phonemes);

// Whether the engine said the kana reading: as comparablePhonemes() has it, with a hiragana は
// also said "wa" and へ "e", as in もしくは and words that grew out of a particle.
bool saysReading(const QStringList &said, const QString &kana);

} // namespace tangora
