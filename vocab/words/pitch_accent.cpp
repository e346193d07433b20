/*
 * Splits kana into morae and works out the pitch of each from the accent type. The number of morae
 * from the split is also the upper limit of the types highMorae expects.
 */
#include "vocab/words/pitch_accent.h"

namespace tangora {
namespace {

bool joinsMoraBefore(QChar c)
{
    static const QString small = QStringLiteral("ゃゅょぁぃぅぇぉゎャュョァィゥェォヮ");
    return small.contains(c);
}

} // namespace

QStringList splitMorae(QStringView kana)
{
    QStringList morae;
    for (QChar c : kana) {
        if (c == u'～') {
            continue;
        }
        // A small kana with nothing before it starts a mora, since last() needs a non-empty list.
        if (joinsMoraBefore(c) && !morae.isEmpty()) {
            morae.last() += c;
        } else {
            morae.append(QString(c));
        }
    }
    return morae;
}

bool isKanaOnly(QStringView text)
{
    if (text.isEmpty()) {
        return false;
    }
    for (QChar c : text) {
        const bool hiragana = c >= u'\u3041' && c <= u'\u3096';
        const bool katakana = c >= u'\u30A1' && c <= u'\u30FA';
        if (!hiragana && !katakana && c != u'ー' && c != u'～') {
            return false;
        }
    }
    return true;
}

int moraCount(QStringView kana) { return int(splitMorae(kana).size()); }

QList<bool> highMorae(int morae, int type)
{
    QList<bool> high(morae, false);
    for (int i = 0; i < morae; ++i) {
        if (type == 1) {
            high[i] = i == 0;
        } else {
            // Four morae of type 3 give low, high, high, low; type 0 gives low, high, high, high.
            high[i] = (i > 0 || morae == 1) && (type == 0 || i < type);
        }
    }
    return high;
}

} // namespace tangora
