// The notes for Chinese readers and the Chinese spellings as compiled into tangora: known
// words, and every entry against the readable tables they come from.
#include "common/text/gbk_text.h"
#include "vocab/banks/banks_data.h"

#include <QFile>
#include <QHash>
#include <QSet>
#include <QTest>

using namespace tangora;

namespace {

QString text(std::string_view bytes) { return orv::fromGbk(bytes); }

// One built-in entry by its written form and reading.
struct EntryKey {
    QString written;
    QString reading;
};

// Gives both kinds of bank one shape, so the tests can look entries up without knowing the bank.
// Where kanaFirst is set, headword holds the kana and reading the written form, so the two are
// swapped. An entry there with an empty reading has no other written form, and its kana serves as
// both fields.
EntryKey keyOf(Bank bank, const BankEntry &e)
{
    const QString first = text(e.headword);
    const QString second = text(e.reading);
    if (bankFacts(bank).kanaFirst) {
        return {second.isEmpty() ? first : second, first};
    }
    return {first, second};
}

// Rows of a table beside the banks, the last field keyed by the fields before it.
QHash<QString, QString> tableOf(const QString &name)
{
    QFile file(QStringLiteral(BANK_DIR "/") + name);
    if (!file.open(QIODevice::ReadOnly)) {
        // A table that cannot be opened comes back empty; the size checks in
        // everyEntryMatchesTheTables turn that into a failure.
        return {};
    }
    QHash<QString, QString> table;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    // Starts at 1 because the first line is not taken as a row.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        // Cutting at the last tab keeps earlier tabs inside the key: "a\tb\tc" gives the key
        // "a\tb" and the value "c", while "a\tb" gives "a" and "b". If a key occurs twice, the
        // later row wins.
        const qsizetype tab = lines[i].lastIndexOf(u'\t');
        table.insert(lines[i].left(tab), lines[i].mid(tab + 1));
    }
    return table;
}

// The tests below walk this list, so a bank left out of it goes unchecked, and table rows that
// only its words use are reported as unmet.
const Bank allBanks[] = {Bank::Level1, Bank::Level2Supplement, Bank::Level2, Bank::Level3,
                         Bank::Level4};

} // namespace

class ChineseReadersTest : public QObject {
    Q_OBJECT
private slots:
    void knownWords_data()
    {
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("reading");
        QTest::addColumn<QString>("noteNames"); // the Chinese word the note warns of, or empty
        QTest::addColumn<QString>("spelling");  // empty where the spelling is the written form
        QTest::newRow("letter, not toilet paper") << "手紙"
                                                  << "てがみ"
                                                  << "手纸"
                                                  << "手纸";
        QTest::newRow("train, not car") << "汽車"
                                        << "きしゃ"
                                        << "汽车"
                                        << "汽车";
        QTest::newRow("study, not reluctantly") << "勉強"
                                                << "べんきょう"
                                                << "勉强"
                                                << "勉强";
        // The note and the spelling are independent: this word is written alike in Chinese, so its
        // spelling is empty, yet it still needs a note.
        QTest::newRow("all right, not a real man") << "大丈夫"
                                                   << "だいじょうぶ"
                                                   << "大丈夫"
                                                   << "";
        QTest::newRow("student means the same") << "学生"
                                                << "がくせい"
                                                << ""
                                                << "";
        QTest::newRow("telephone means the same") << "電話"
                                                  << "でんわ"
                                                  << ""
                                                  << "电话";
        QTest::newRow("library spelled apart") << "図書館"
                                               << "としょかん"
                                               << ""
                                               << "图书馆";
        QTest::newRow("parents spelled apart") << "両親"
                                               << "りょうしん"
                                               << ""
                                               << "两亲";
        QTest::newRow("yen spelled apart") << "円"
                                           << "えん"
                                           << ""
                                           << "圆";
    }
    // Searches every listed bank and checks each match, so a word held by several banks must carry
    // the same note and spelling in all of them.
    void knownWords()
    {
        QFETCH(QString, written);
        QFETCH(QString, reading);
        QFETCH(QString, noteNames);
        QFETCH(QString, spelling);
        int found = 0;
        for (const Bank bank : allBanks) {
            const auto entries = data::entries(bank);
            for (std::size_t i = 0; i < entries.size(); ++i) {
                const EntryKey key = keyOf(bank, entries[i]);
                // Both fields must match, since one written form can have more than one reading.
                if (key.written != written || key.reading != reading) {
                    continue;
                }
                ++found;
                // Notes and spellings are fetched by the entry's position in its bank, so their
                // order must follow that of the entries.
                const QString note = text(data::note(bank, i));
                if (noteNames.isEmpty()) {
                    QVERIFY2(note.isEmpty(), qPrintable(note));
                } else {
                    QVERIFY2(note.contains(noteNames), qPrintable(note));
                }
                QCOMPARE(text(data::chineseSpelling(bank, i)), spelling);
            }
        }
        // Without this count, a word that no bank holds would pass with nothing compared.
        QVERIFY2(found > 0, "no bank holds the word");
    }

    // Every entry carries exactly the note and spelling of the readable tables, none elsewhere.
    void everyEntryMatchesTheTables()
    {
        const auto notes = tableOf(QStringLiteral("notes.tsv"));
        const auto spellings = tableOf(QStringLiteral("chinese_spellings.tsv"));
        // These floors catch a missing or cut-off table before the comparisons start; an empty
        // table would otherwise agree with empty compiled data.
        QVERIFY(notes.size() > 200);
        QVERIFY(spellings.size() > 3000);
        QSet<QString> notesMet;
        QSet<QString> spellingsMet;
        for (const Bank bank : allBanks) {
            const auto entries = data::entries(bank);
            for (std::size_t i = 0; i < entries.size(); ++i) {
                const EntryKey key = keyOf(bank, entries[i]);
                // Must be joined with a tab, as tableOf leaves one between the first two fields of
                // a three-field row.
                const QString noteKey = key.written + u'\t' + key.reading;
                const QString where = QStringLiteral("%1 %2").arg(key.written, key.reading);
                // value() returns an empty string for an absent key, so an entry without a row
                // must have an empty note.
                QVERIFY2(text(data::note(bank, i)) == notes.value(noteKey), qPrintable(where));
                // Spellings are keyed by the written form alone, so entries that differ only in
                // reading share one.
                QVERIFY2(text(data::chineseSpelling(bank, i)) == spellings.value(key.written),
                         qPrintable(where));
                notesMet.insert(noteKey);
                spellingsMet.insert(key.written);
            }
        }
        // The reverse direction: a row whose key fits no entry, such as one with a mistyped
        // reading, is never looked up above and shows only here.
        for (auto it = notes.cbegin(); it != notes.cend(); ++it) {
            QVERIFY2(notesMet.contains(it.key()), qPrintable(it.key()));
        }
        for (auto it = spellings.cbegin(); it != spellings.cend(); ++it) {
            QVERIFY2(spellingsMet.contains(it.key()), qPrintable(it.key()));
        }
    }

    void emptyOutOfRange()
    {
        for (const Bank bank : allBanks) {
            const std::size_t size = data::entries(bank).size();
            // Valid positions end at size - 1, so size is the first one past the end.
            QVERIFY(data::note(bank, size).empty());
            QVERIFY(data::chineseSpelling(bank, size + 1000).empty());
        }
        // 99 is none of the listed banks; position 0 leaves the bank as the only thing out of
        // range.
        QVERIFY(data::note(Bank(99), 0).empty());
    }
};

QTEST_APPLESS_MAIN(ChineseReadersTest)
#include "chinese_readers_test.moc"
