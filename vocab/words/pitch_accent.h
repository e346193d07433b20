#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

// Morae and pitch of a kana reading, in the notation of Japanese accent dictionaries: an accent
// type is the mora after which the pitch falls, 0 for none (heiban).
namespace tangora {

// The morae of a kana text in order: a small ゃ, ゅ, ょ, ぁ … (or katakana ャ …) joins the kana
// before it (きょ is one mora); っ, ん and ー are morae of their own. The affix mark ～ is none.
QStringList splitMorae(QStringView kana);
// Whether the text is kana only (with ー and ～), so that an accent can be drawn over it.
bool isKanaOnly(QStringView text);
int moraCount(QStringView kana);

// Whether each of `morae` morae is high under accent type `type` (0 ≤ type ≤ morae), Tokyo
// style: type 1 is high on the first mora only; otherwise the first mora is low and the pitch
// stays high up to mora `type` (to the end for 0). A one-mora heiban word is high.
QList<bool> highMorae(int morae, int type);

} // namespace tangora
