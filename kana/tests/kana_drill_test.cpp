#include "kana_drill.h"

#include <QSet>
#include <QTest>

#include <map>

using pelomi::GridCell;
using pelomi::KanaDrill;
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

std::map<int, GridCell> byNumber(const std::vector<GridCell> &cells)
{
    std::map<int, GridCell> map;
    for (const GridCell &cell : cells) {
        map.emplace(cell.number, cell);
    }
    return map;
}

} // namespace

class KanaDrillTest : public QObject {
    Q_OBJECT

private slots:
    void tableNumbersKanaAndClipsTravelTogether()
    {
        QCOMPARE(hiraganaInOrder.size(), 71);
        QCOMPARE(romajiInOrder.size(), 71);
        const auto &table = pelomi::kanaTable();
        for (int i = 0; i < 71; ++i) {
            const auto &entry = table[std::size_t(i)];
            QCOMPARE(entry.number, i + 1);
            QCOMPARE(&pelomi::kanaEntry(i + 1), &entry);
            QCOMPARE(pelomi::kanaText(entry, Script::Hiragana), hiraganaInOrder.mid(i, 1));
            QCOMPARE(QString::fromLatin1(entry.clip), romajiInOrder.at(i));
            // Katakana sit 0x60 above their hiragana in Unicode.
            const QString katakana = pelomi::kanaText(entry, Script::Katakana);
            QCOMPARE(katakana.size(), 1);
            QCOMPARE(katakana.at(0).unicode(), char16_t(hiraganaInOrder.at(i).unicode() + 0x60));
            if (i > 0) {
                QVERIFY2(hiraganaInOrder.at(i) > hiraganaInOrder.at(i - 1),
                         "the drill follows the order of the character codes");
            }
        }
    }

    void chartsHoldEveryKanaOnce()
    {
        const auto basic = pelomi::basicChartGrid();
        const auto voiced = pelomi::voicedChartGrid();
        QCOMPARE(int(basic.size()), 46);
        QCOMPARE(int(voiced.size()), 25);
        QSet<int> numbers;
        QSet<QPair<int, int>> places;
        for (const auto *grid : {&basic, &voiced}) {
            for (const GridCell &cell : *grid) {
                numbers.insert(cell.number);
                QVERIFY(cell.column >= 0 && cell.column < 5);
            }
        }
        QCOMPARE(numbers.size(), 71);
        QCOMPARE(*std::min_element(numbers.begin(), numbers.end()), 1);
        QCOMPARE(*std::max_element(numbers.begin(), numbers.end()), 71);
        for (const GridCell &cell : basic) {
            QVERIFY2(!places.contains({cell.row, cell.column}), "two kana in one cell");
            places.insert({cell.row, cell.column});
        }
    }

    void answerGrid_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("tag");
        QTest::newRow("A") << 0 << 0 << "A" << 1;
        QTest::newRow("KI skips GA") << 1 << 1 << "KI" << 8;
        QTest::newRow("NI") << 4 << 1 << "NI" << 37;
        QTest::newRow("HO after PE") << 5 << 4 << "HO" << 53;
        QTest::newRow("YU in the middle") << 7 << 2 << "YU" << 62;
        QTest::newRow("WO at the end of its row") << 9 << 4 << "WO" << 70;
        QTest::newRow("GA opens the voiced rows") << 10 << 0 << "GA" << 7;
        QTest::newRow("DI") << 12 << 1 << "DI" << 29;
        QTest::newRow("DU") << 12 << 2 << "DU" << 31;
        QTest::newRow("PO") << 14 << 4 << "PO" << 55;
        QTest::newRow("NN on a row of its own") << 15 << 0 << "NN" << 71;
    }

    void answerGrid()
    {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QString, caption);
        QFETCH(int, tag);
        const auto cells = byNumber(pelomi::answerGrid());
        const auto found = cells.find(tag);
        QVERIFY(found != cells.end());
        QCOMPARE(found->second.row, row);
        QCOMPARE(found->second.column, column);
        QCOMPARE(QString::fromLatin1(pelomi::kanaEntry(tag).clip), caption);
    }

    void answerGridNamesEveryKanaOnce()
    {
        const auto cells = pelomi::answerGrid();
        QCOMPARE(int(cells.size()), 71);
        QCOMPARE(int(byNumber(cells).size()), 71);
        QSet<QPair<int, int>> places;
        for (const GridCell &cell : cells) {
            places.insert({cell.row, cell.column});
            QVERIFY(cell.number >= 1 && cell.number <= 71);
        }
        QCOMPARE(places.size(), 71);
    }

    void everyDrawIsReseeded()
    {
        // The same seed before every draw gives the same kana every time.
        KanaDrill drill([] { return std::uint64_t(42); });
        drill.next();
        const int first = drill.current();
        for (int i = 0; i < 20; ++i) {
            drill.next();
            QCOMPARE(drill.current(), first);
        }
    }

    void drawsAreUniformOverAll71()
    {
        std::uint64_t seed = 0;
        KanaDrill drill([&seed] { return seed++; });
        constexpr int draws = 71 * 400;
        std::map<int, int> counts;
        int repeats = 0;
        int previous = 0;
        for (int i = 0; i < draws; ++i) {
            drill.next();
            QVERIFY(drill.current() >= 1 && drill.current() <= 71);
            ++counts[drill.current()];
            repeats += drill.current() == previous;
            previous = drill.current();
        }
        QCOMPARE(int(counts.size()), 71);
        for (const auto &[number, count] : counts) {
            QVERIFY2(count > 300 && count < 500, qPrintable(QString::number(number)));
        }
        QVERIFY2(repeats > 0, "the kana on show may come again at once");
    }

    void clockSeedsDiffer()
    {
        const std::uint64_t a = KanaDrill::clockSeed();
        QTest::qWait(2);
        QVERIFY(KanaDrill::clockSeed() != a);
    }

    void counterCountsAndResets()
    {
        KanaDrill drill;
        QCOMPARE(drill.current(), 0);
        drill.next();
        QCOMPARE(drill.seconds(), 0);
        for (int i = 1; i <= 12; ++i) {
            QCOMPARE(drill.tick(), i);
        }
        drill.next();
        QCOMPARE(drill.seconds(), 0);
        QVERIFY(drill.isRight(drill.current()));
        QVERIFY(!drill.isRight(drill.current() % 71 + 1));
    }

    void lateAfterEightSeconds_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<bool>("late");
        QTest::newRow("0") << 0 << false;
        QTest::newRow("8") << 8 << false;
        QTest::newRow("9") << 9 << true;
        QTest::newRow("120") << 120 << true;
    }

    void lateAfterEightSeconds()
    {
        QFETCH(int, seconds);
        QFETCH(bool, late);
        QCOMPARE(KanaDrill::isLate(seconds), late);
    }
};

QTEST_APPLESS_MAIN(KanaDrillTest)
#include "kana_drill_test.moc"
