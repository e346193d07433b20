/*
 * Checks the kana table row by row against two lists written out in drill order. The position in
 * the lists ties everything together: row i must carry number i + 1, the hiragana and clip name at
 * index i, and the katakana worked out from that hiragana.
 */
#include "kana/rules/kana_table.h"

#include <QStringList>
#include <QTest>

using pelomi::Script;

namespace {

// The drill order as the learner's reference gives it: hiragana and romanisation by number.
const QString hiraganaInOrder = QStringLiteral(
    "あいうえおかがきぎくぐけげこごさざしじすずせぜそぞただちぢつづてでとどなにぬねのはばぱひびぴ"
    "ふぶぷへべぺほぼぽまみむめもやゆよらりるれろわをん");
const QStringList romajiInOrder =
    QStringLiteral("A I U E O KA GA KI GI KU GU KE GE KO GO SA ZA SI ZI SU ZU SE ZE SO ZO TA DA TI "
                   "DI TU DU TE DE TO DO NA NI NU NE NO HA BA PA HI BI PI HU BU PU HE BE PE HO BO "
                   "PO MA MI MU ME MO YA YU YO RA RI RU RE RO WA WO NN")
        .split(QLatin1Char(' '));

} // namespace

class KanaTableTest : public QObject {
    Q_OBJECT

private slots:
    void numbersKanaAndClipsTravelTogether()
    {
        // The lengths come first because the loop below indexes both lists up to 70.
        QCOMPARE(hiraganaInOrder.size(), 71);
        QCOMPARE(romajiInOrder.size(), 71);
        const auto &table = pelomi::kanaTable();
        for (int i = 0; i < 71; ++i) {
            const auto &entry = table[std::size_t(i)];
            QCOMPARE(entry.number, i + 1);
            // Compares addresses: kanaEntry() has to hand out the table's own row, not an equal
            // one elsewhere.
            QCOMPARE(&pelomi::kanaEntry(i + 1), &entry);
            QCOMPARE(pelomi::kanaText(entry, Script::Hiragana), hiraganaInOrder.mid(i, 1));
            QCOMPARE(QString::fromLatin1(entry.clip), romajiInOrder.at(i));
            // Katakana sit 0x60 above their hiragana in Unicode.
            const QString katakana = pelomi::kanaText(entry, Script::Katakana);
            QCOMPARE(katakana.size(), 1);
            // For example あ is 0x3042, and 0x60 more is 0x30A2, which is ア.
            QCOMPARE(katakana.at(0).unicode(), char16_t(hiraganaInOrder.at(i).unicode() + 0x60));
            if (i > 0) {
                QVERIFY2(hiraganaInOrder.at(i) > hiraganaInOrder.at(i - 1),
                         "the drill follows the order of the character codes");
            }
        }
    }
};

QTEST_APPLESS_MAIN(KanaTableTest)
#include "kana_table_test.moc"
