// The search window: what it lists, how wide its columns are, and what a learner may type.
#include "test_support.h"

#include "gbk_text.h"
#include "search_window.h"
#include "word_banks.h"

#include <list>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

using namespace tangora;

namespace {

// For text that GBK can hold only. The strict conversion has no value for anything else, and its
// result is taken here without a check.
QByteArray gbk(const QString &text) { return *orv::toGbkStrict(text); }

} // namespace

// Every test begins in the browsing window with level 4 loaded at entry 1. Those that need words
// of their own then write over the store with setStore().
class SearchTest : public QObject, public WindowsFixture {
    Q_OBJECT
private slots:
    void init()
    {
        createWindows();
        enterBrowsing(*w);
    }
    void cleanup()
    {
        // The windows have to go first: the store keeps views into the byte arrays in texts, and
        // clearing those earlier would leave it pointing at freed memory.
        destroyWindows();
        texts.clear();
    }

    // Works out the expected list in Unicode, while the bank itself holds GBK bytes. An entry
    // counts if headword, reading or meaning contains あ, and the bank's order is kept.
    void openingListsEveryLevelFourEntryWithA()
    {
        w->form1->Button2Click();
        QVERIFY(!w->form1->isVisible());
        QVERIFY(w->form3->isVisible());
        QCOMPARE(w->form3->box()->text(), QStringLiteral("あ"));
        const auto entries = bankEntries(Bank::Level4);
        QStringList expected;
        for (const BankEntry &e : entries) {
            const QString h = orv::fromGbk(e.headword), r = orv::fromGbk(e.reading), m = orv::fromGbk(e.meaning);
            if (h.contains(u'あ') || r.contains(u'あ') || m.contains(u'あ')) {
                expected << h;
            }
        }
        // Without a match the grid would hold one blank row, for which column() gives an empty
        // list too, and the comparison below would pass without showing anything.
        QVERIFY(!expected.isEmpty());
        QCOMPARE(column(0), expected);
        // Every column is 9 px per byte of its longest text.
        for (int c = 0; c < 3; ++c) {
            int longest = 0;
            for (const QString &t : column(c)) {
                longest = std::max(longest, int(gbk(t).size()));
            }
            // A kana or a Chinese character takes 2 bytes in GBK, so a longest text of four kana
            // makes 8 bytes and a column of 72 px.
            QCOMPARE(w->form3->grid()->columnWidth(c), 9 * longest);
        }
        QCOMPARE(w->form3->grid()->verticalHeader()->defaultSectionSize(), 24);
        QVERIFY(w->form1->store().cursor() == 1); // searching moves nothing
    }

    void closingHandsBack()
    {
        w->form1->Button2Click();
        QVERIFY(w->form3->close());
        QVERIFY(!w->form3->isVisible());
        QVERIFY(w->form1->isVisible());
    }

    // The rows reach an empty result in different ways: nothing typed, text that no entry holds,
    // and characters that GBK cannot express. Each must give the same single blank row with
    // columns of width 0.
    void nothingFoundLeavesOneEmptyRow_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString();
        QTest::newRow("held by no entry") << QStringLiteral("不存在的词语");
        QTest::newRow("emoji") << QString::fromUtf8("\xF0\x9F\x98\x80");
        QTest::newRow("unpaired surrogate") << QString(QChar(0xD800));
        // U+2603 has no GBK code. A careless conversion would turn it into "?" and then list
        // entries that contain a question mark.
        QTest::newRow("question mark stands for nothing") << QStringLiteral("\u2603");
        QTest::newRow("line break") << QStringLiteral("あ\nい");
    }
    void nothingFoundLeavesOneEmptyRow()
    {
        QFETCH(QString, text);
        w->form1->Button2Click();
        search(text);
        QCOMPARE(w->form3->model()->rowCount(), 1);
        for (int c = 0; c < 3; ++c) {
            QCOMPARE(w->form3->model()->index(0, c).data().toString(), QString());
            QCOMPARE(w->form3->grid()->columnWidth(c), 0);
        }
    }

    // The first text ends in a character without a GBK code, the second is made of あ alone. Both
    // are far longer than any entry and must end in the single blank row.
    void hugePasteIsAnsweredWithoutCrash()
    {
        w->form1->levelButton(Bank::Level1)->setChecked(true);
        w->form1->Button2Click();
        search(QString(100000, u'あ') + QString::fromUtf8("\xF0\x9F\x98\x80"));
        QCOMPARE(w->form3->model()->rowCount(), 1);
        search(QString(100000, u'あ'));
        QCOMPARE(w->form3->model()->rowCount(), 1);
    }

    void matchesRespectCharacterBoundariesAndCase()
    {
        // A small bank of our own, written into the store.
        setStore({{QStringLiteral("預かる"), QStringLiteral("あずかる"), QStringLiteral("保管")},
                  {QStringLiteral("IC"), QStringLiteral("アイシー"), QStringLiteral("集成电路")},
                  {QStringLiteral("Aライン"), QStringLiteral("エーライン"), QStringLiteral("A字形")},
                  {QStringLiteral("中点"), QStringLiteral("なかてん"), QStringLiteral("符号·")}});
        w->form1->Button2Click();
        // In GBK the second byte of a character can have the value of an ASCII letter, so a plain
        // byte search for "A" could hit the middle of a Chinese character. Only the entry with a
        // real A may be listed.
        search(QStringLiteral("A"));
        QCOMPARE(column(0), QStringList{QStringLiteral("Aライン")});
        search(QStringLiteral("ic"));
        // The model still has its one blank row here; column() leaves blank cells out, so the list
        // is empty.
        QCOMPARE(column(0), QStringList{});
        search(QStringLiteral("IC"));
        QCOMPARE(column(0), QStringList{QStringLiteral("IC")});
        search(QStringLiteral("・")); // the katakana middle dot finds the code page's middle dot
        QCOMPARE(column(0), QStringList{QStringLiteral("中点")});
        search(QStringLiteral("集成")); // in the meaning only: all three columns are filled
        QCOMPARE(column(1), QStringList{QStringLiteral("アイシー")});
        QCOMPARE(column(2), QStringList{QStringLiteral("集成电路")});
    }

    // Equal entries are listed once each and not merged. Without a reading the headword stands in
    // the second column, and its width is taken from that shown text: あい is 4 bytes, so 36 px.
    void duplicatesAndMissingReadings()
    {
        setStore({{QStringLiteral("あい"), QString(), QStringLiteral("爱")},
                  {QStringLiteral("かき"), QStringLiteral("柿"), QStringLiteral("柿子")},
                  {QStringLiteral("あい"), QString(), QStringLiteral("爱")}});
        w->form1->Button2Click();
        QCOMPARE(column(0), (QStringList{QStringLiteral("あい"), QStringLiteral("あい")}));
        QCOMPARE(column(1), (QStringList{QStringLiteral("あい"), QStringLiteral("あい")}));
        QCOMPARE(w->form3->grid()->columnWidth(1), 36);
    }

    // Widths are worked out anew for each result and do not keep the largest so far. 41 characters
    // make 82 bytes and 738 px; the next search finds only 短い, whose meaning needs 2 bytes or 18
    // px and whose reading needs 8 bytes or 72 px.
    void columnsShrinkOnTheNextSearch()
    {
        const QString longMeaning = QString(41, u'长'); // 82 bytes
        setStore({{QStringLiteral("長い"), QStringLiteral("ながい"), longMeaning},
                  {QStringLiteral("短い"), QStringLiteral("みじかい"), QStringLiteral("短")}});
        w->form1->Button2Click();
        search(QStringLiteral("い"));
        QCOMPARE(w->form3->grid()->columnWidth(2), 738);
        search(QStringLiteral("短"));
        QCOMPARE(w->form3->grid()->columnWidth(2), 18);
        QCOMPARE(w->form3->grid()->columnWidth(1), 72);
    }

    // Return in the box must leave the old result standing. The button then searches for the same
    // text and gets the blank row, which shows that the text itself would have changed the list.
    void enterInTheBoxSearchesNothing()
    {
        w->form1->Button2Click();
        const int rows = w->form3->model()->rowCount();
        w->form3->box()->setText(QStringLiteral("不存在"));
        QTest::keyClick(w->form3->box(), Qt::Key_Return);
        QCOMPARE(w->form3->model()->rowCount(), rows);
        w->form3->findChild<QPushButton *>(QStringLiteral("Button1"))->click();
        QCOMPARE(w->form3->model()->rowCount(), 1);
    }

    void supplementEmptyReadingShownInBothColumns()
    {
        w->form1->levelButton(Bank::Level2Supplement)->setChecked(true);
        w->form1->Button2Click();
        const auto entries = bankEntries(Bank::Level2Supplement);
        for (int r = 0; r < w->form3->model()->rowCount(); ++r) {
            // The result holds entry numbers counted from 1, in the order of the rows, so the bank
            // is read at k - 1.
            const int k = w->form3->model()->result().entries[size_t(r)];
            if (entries[size_t(k - 1)].reading.empty()) {
                QCOMPARE(w->form3->model()->index(r, 1).data().toString(),
                         w->form3->model()->index(r, 0).data().toString());
                // One such row is enough. If the loop ends without one, nothing has been compared,
                // and the QFAIL below keeps that from counting as a pass.
                return;
            }
        }
        QFAIL("no kana-only entry with あ in the supplement");
    }

private:
    void search(const QString &text)
    {
        w->form3->box()->setText(text);
        w->form3->Button1Click();
    }

    // Leaves out blank cells, so the blank row of an empty result becomes an empty list. Places in
    // the list therefore need not match row numbers when a cell is blank.
    QStringList column(int c)
    {
        QStringList out;
        for (int r = 0; r < w->form3->model()->rowCount(); ++r) {
            const QString t = w->form3->model()->index(r, c).data().toString();
            if (!t.isEmpty()) {
                out << t;
            }
        }
        return out;
    }

    // Replaces the loaded words with a few of the test's own. Entries are numbered from 1 in the
    // order given, and a missing reading is passed as an empty string.
    void setStore(const QList<std::array<QString, 3>> &entries)
    {
        WordStore &store = w->form1->store();
        int k = 0;
        for (const auto &e : entries) {
            texts.push_back({gbk(e[0]), gbk(e[1]), gbk(e[2])});
        }
        // Hands over views and no copies. texts is a std::list, whose elements stay where they are
        // when others are added, so the views last until cleanup() clears it.
        for (const auto &t : texts) {
            store.setEntry(++k, std::string_view(t[0].constData(), size_t(t[0].size())),
                           std::string_view(t[1].constData(), size_t(t[1].size())),
                           std::string_view(t[2].constData(), size_t(t[2].size())));
        }
        // Lowers the count from level 4's 731 to the few entries just written, so that the old
        // words behind them are no longer searched.
        store.setWordCount(k);
        store.setCursor(1);
    }

    std::list<std::array<QByteArray, 3>> texts; // owned here; the store holds views of them
};

QTEST_MAIN(SearchTest)
#include "search_test.moc"
