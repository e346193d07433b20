// The word store's stepping, the bar line and the code page 936 search, on small fixtures.
#include "vocab/words/bar_line.h"
#include "vocab/words/word_search.h"
#include "vocab/words/word_store.h"

#include <QTest>

#include <memory>
#include <string>

using namespace tangora;

namespace {

// GBK bytes of a few characters used below.
const std::string A = "\xA4\xA2";    // あ
// か shares its lead byte with あ, so a search that compared single bytes would confuse the two.
const std::string KA = "\xA4\xAB";   // か
const std::string YO = "\xEE\x41";   // 預 (trailing byte is ASCII 'A')
const std::string MEAN = "\xD2\xE2"; // 意

// Entries are numbered from 1 in list order. The cursor starts on entry 1, or at 0 when the list
// is empty, which is also where a fresh store stands.
std::unique_ptr<WordStore> storeOf(std::initializer_list<std::array<std::string_view, 3>> entries)
{
    auto store = std::make_unique<WordStore>();
    int k = 0;
    for (const auto &e : entries) {
        store->setEntry(++k, e[0], e[1], e[2]);
    }
    store->setWordCount(k);
    store->setCursor(k ? 1 : 0);
    return store;
}

} // namespace

// Each test builds its own store or byte strings, so the tests share no state and can run in any
// order.
class WordLogicTest : public QObject {
    Q_OBJECT
private slots:
    void steppingWrapsAtBothEnds_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<int>("next");
        QTest::addColumn<int>("previous");
        QTest::newRow("single entry") << 1 << 1 << 1 << 1;
        QTest::newRow("first of 731") << 731 << 1 << 2 << 731;
        QTest::newRow("last of 731") << 731 << 731 << 1 << 730;
        QTest::newRow("middle") << 554 << 9 << 10 << 8;
    }
    void steppingWrapsAtBothEnds()
    {
        QFETCH(int, count);
        QFETCH(int, cursor);
        QFETCH(int, next);
        QFETCH(int, previous);
        WordStore store;
        // Only the count is set, no entries: stepping works from the count and the cursor alone.
        store.setWordCount(count);
        store.setCursor(cursor);
        store.nextWord();
        QCOMPARE(store.cursor(), next);
        // Back to the same start, so both directions are measured from it. Without this the row
        // "last of 731" would step back from 1 and give 731, not 730.
        store.setCursor(cursor);
        store.previousWord();
        QCOMPARE(store.cursor(), previous);
    }

    void positionHasNoPadding()
    {
        WordStore store;
        QCOMPARE(store.position(), std::string("0/0"));
        store.setWordCount(731);
        store.setCursor(10);
        QCOMPARE(store.position(), std::string("10/731"));
    }

    void emptyReadingShowsHeadwordOnMiddleLine()
    {
        auto store = storeOf({{A, "", MEAN}, {KA, KA, MEAN}});
        QCOMPARE(store->readingOrHeadword(1), std::string_view(A));
        QCOMPARE(store->readingOrHeadword(2), std::string_view(KA)); // equal texts stay as they are
    }

    void barLineLeavesEmptyReadingOut()
    {
        // One blank leads the line and three follow each field, the last one included. An empty
        // reading takes its three blanks with it.
        QCOMPARE(barLine(KA, A, MEAN), " " + KA + "   " + A + "   " + MEAN + "   ");
        QCOMPARE(barLine(KA, "", MEAN), " " + KA + "   " + MEAN + "   ");
    }

    void matchStartsOnCharacterBoundary_data()
    {
        QTest::addColumn<QByteArray>("field");
        QTest::addColumn<QByteArray>("needle");
        QTest::addColumn<bool>("found");
        // Raw bytes, never decoded text: a lone \xB0 would not survive a conversion.
        const auto b = [](const std::string &s) { return QByteArray::fromStdString(s); };
        QTest::newRow("ascii A inside 預") << b(YO + "\xA4\xAB\xA4\xEB") << b("A") << false;
        QTest::newRow("real A after 預") << b(YO + "A") << b("A") << true;
        QTest::newRow("case is not folded") << b("IC") << b("ic") << false;
        QTest::newRow("exact ascii") << b("IC") << b("IC") << true;
        QTest::newRow("two-byte char") << b(KA + A) << b(A) << true;
        // The bytes pair up as B0A1 B0A1. The needle A1B0 occurs at byte 1, in the middle of the
        // first character, so it does not count.
        QTest::newRow("straddling two characters")
            << b("\xB0\xA1\xB0\xA1") << b("\xA1\xB0") << false;
        // Here the pairs are B0A1 A1B0, and the needle is the whole second character, at byte 2.
        QTest::newRow("straddle, then a real one") << b("\xB0\xA1"
                                                        "\xA1\xB0")
                                                   << b("\xA1\xB0") << true;
        // The x takes one byte, so characters start at bytes 0, 1 and 3. The needle's bytes lie at
        // 2, an even offset but inside a pair.
        QTest::newRow("ascii shifts the boundaries")
            << b("x\xB0\xA1\xB0") << b("\xA1\xB0") << false;
        // Unlike std::string::find, which finds an empty string at 0.
        QTest::newRow("empty needle") << b(KA) << b("") << false;
        QTest::newRow("needle longer than field") << b(KA) << b(KA + A) << false;
        QTest::newRow("blank counts") << b(KA + " ") << b(" ") << true;
        // A lead byte with nothing after it counts as a character of its own.
        QTest::newRow("lone lead byte at the end") << b("a\xB0") << b("\xB0") << true;
    }
    void matchStartsOnCharacterBoundary()
    {
        QFETCH(QByteArray, field);
        QFETCH(QByteArray, needle);
        QFETCH(bool, found);
        QCOMPARE(gbkContains(field.toStdString(), needle.toStdString()), found);
    }

    void searchListsEachMatchingEntryOnceInBankOrder()
    {
        // Entry 2 holds あ in all three fields, entry 4 repeats entry 2, entry 3 only in its
        // meaning.
        const std::string longMeaning = A + std::string(82, 'x');
        auto store =
            storeOf({{KA, KA, MEAN}, {A, A, A}, {KA, "", longMeaning}, {A, A, A}, {YO, KA, MEAN}});
        const SearchResult r = searchStore(*store, A);
        QCOMPARE(r.entries, (std::vector<int>{2, 3, 4}));
        // Lengths are in bytes and cover the listed entries only: each matching headword is one
        // two-byte character.
        QCOMPARE(r.longest[0], 2);
        QCOMPARE(r.longest[1], 2); // entry 3 shows its headword in place of the empty reading
        // Two bytes of あ and 82 of x, from entry 3.
        QCOMPARE(r.longest[2], 84);
    }

    void searchStaysWithinWordCount()
    {
        auto store = storeOf({{KA, KA, MEAN}, {A, A, A}});
        // Entry 2 still holds its texts after the count drops, so the search has to stop at the
        // count and not at the first blank entry.
        store->setWordCount(1); // a smaller bank loaded over a larger one
        QVERIFY(searchStore(*store, A).entries.empty());
        // Entry 1 is within the count but does not match, so its two-byte texts leave the lengths
        // at 0.
        QCOMPARE(searchStore(*store, A).longest, (std::array<int, 3>{0, 0, 0}));
    }

    void emptyStoreOrNeedleFindsNothing()
    {
        WordStore store;
        QVERIFY(searchStore(store, A).entries.empty());
        auto filled = storeOf({{A, A, A}});
        QVERIFY(searchStore(*filled, "").entries.empty());
    }
};

// No application object is created; nothing here needs an event loop.
QTEST_APPLESS_MAIN(WordLogicTest)
#include "word_logic_test.moc"
