#pragma once

#include <QString>
#include <QStringList>

// Rules every bank text must keep; shared by the bank compiler and the data tests.
namespace bankc {

// Kana (hiragana, katakana, the long-vowel mark) and the affix mark ～, nothing else.
bool isKanaReading(const QString &text);

// Whether an entry marks an affix alike in its written form and its reading: the affix mark ～
// leads both or neither, and ends both or neither (～中 ～ちゅう, 長～ なが～).
bool affixMarksAgree(const QString &written, const QString &reading);

// Problems of one meaning text, empty when it is fine: length 2..82 bytes in code page 936,
// every character encodable, no ASCII letters, no control characters.
QStringList meaningProblems(const QString &meaning);

// Problems of one note for Chinese readers, empty when it is fine: 1..60 characters, every
// character encodable in code page 936, no ASCII letters, no control characters.
QStringList noteProblems(const QString &note);

// Problems of the Chinese spelling of a written form, empty when it is fine: it differs from
// the written form and has as many characters (the spelling converts character by character),
// every character encodable, no control characters.
QStringList chineseSpellingProblems(const QString &written, const QString &spelling);

// A sort key for the kana order of a reading: katakana folded to hiragana, the long-vowel
// mark to the vowel before it, small kana to full size and voiced kana to plain ones, with
// the folded-away marks as tie-breakers.
QString kanaOrderKey(const QString &reading);

} // namespace bankc
