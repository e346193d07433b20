/*
 * Checks the chart grids and the answer grid as plain data: the numbers 1 to 71 are all there
 * once, no two cells of a grid checked for it share a place, and sampled answers stand at their
 * expected row and column with the expected clip name. The numbers link the grids to the kana
 * table.
 */
#include "kana/rules/chart_grid.h"
#include "kana/rules/kana_table.h"

#include <QSet>
#include <QTest>

#include <algorithm>
#include <map>

using pelomi::GridCell;

namespace {

// emplace() keeps the first cell of a number and drops later ones, so a map smaller than its input
// gives away a duplicate.
std::map<int, GridCell> byNumber(const std::vector<GridCell> &cells)
{
    std::map<int, GridCell> map;
    for (const GridCell &cell : cells) {
        map.emplace(cell.number, cell);
    }
    return map;
}

} // namespace

class ChartGridTest : public QObject {
    Q_OBJECT

private slots:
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
        // The two grids hold 46 + 25 = 71 cells. With 71 different numbers among them, the
        // smallest 1 and the largest 71, none is missing or repeated.
        QCOMPARE(numbers.size(), 71);
        QCOMPARE(*std::min_element(numbers.begin(), numbers.end()), 1);
        QCOMPARE(*std::max_element(numbers.begin(), numbers.end()), 71);
        // Places are compared within the basic grid alone: both grids count their rows from 0, so
        // the same place occurs in each.
        for (const GridCell &cell : basic) {
            QVERIFY2(!places.contains({cell.row, cell.column}), "two kana in one cell");
            places.insert({cell.row, cell.column});
        }
    }

    // The tag is the drill number. Rows 0 to 9 are the plain ones, 10 to 14 the voiced ones and 15
    // holds ん, so DI, in the third voiced row, is expected at 10 + 2 = 12.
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
        // A failed QVERIFY returns from the test, so the end iterator is not dereferenced below.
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
        // Two answers in one place would leave fewer than 71 places.
        QCOMPARE(places.size(), 71);
    }
};

// The grids need no application object, so none is created.
QTEST_APPLESS_MAIN(ChartGridTest)
#include "chart_grid_test.moc"
