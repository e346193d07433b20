// The built-in banks as compiled into the program, against the readable data they come from.
#include "common/text/gbk_text.h"
#include "vocab/banks/word_banks.h"
#include "vocab/words/word_store.h"

#include <QFile>
#include <QTest>

#include <memory>

using namespace tangora;

namespace {

// The data rows of a bank's tab-separated file, each split into its columns. A file that cannot be
// opened gives an empty list, which then shows as a wrong entry count in the comparison.
QList<QStringList> rowsOf(Bank bank)
{
    QFile file(QStringLiteral(BANK_DIR "/") + QLatin1String(bankFacts(bank).file));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    QList<QStringList> rows;
    // Skipping empty parts keeps the newline at the end of the file from adding a row.
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        // Empty columns are kept here, so a blank reading still takes up column 1.
        rows.append(lines[i].split(u'\t'));
    }
    return rows;
}

QString text(std::string_view bytes) { return orv::fromGbk(bytes); }

} // namespace

class BanksTest : public QObject {
    Q_OBJECT
private slots:
    // Every compiled entry is the readable entry, in the same place, in code page 936.
    void compiledEntriesMatchTheData_data()
    {
        QTest::addColumn<int>("bank");
        for (const BankFacts &facts : bankTable()) {
            QTest::newRow(facts.file) << int(facts.bank);
        }
    }
    void compiledEntriesMatchTheData()
    {
        QFETCH(int, bank);
        const auto rows = rowsOf(Bank(bank));
        const auto entries = bankEntries(Bank(bank));
        // QCOMPARE leaves the test on a mismatch, so the loop below indexes rows only when both
        // counts agree.
        QCOMPARE(qsizetype(entries.size()), rows.size());
        for (size_t i = 0; i < entries.size(); ++i) {
            const BankEntry &e = entries[i];
            QCOMPARE(text(e.headword), rows[qsizetype(i)][0]);
            QCOMPARE(text(e.reading), rows[qsizetype(i)][1]);
            // A string_view has its own length and can hold a zero byte in its middle, so one is
            // looked for explicitly.
            QVERIFY(e.headword.find('\0') == std::string_view::npos);
            QVERIFY(e.meaning.find('\0') == std::string_view::npos);
            // The supplement has kana as its headword and may leave the reading empty; in the
            // other banks an empty reading is an error.
            if (Bank(bank) != Bank::Level2Supplement) {
                QVERIFY2(!e.reading.empty(), qPrintable(text(e.headword)));
            }
        }
    }

    // Main senses that learners found missing, each in its word's meaning in level 1: the lap
    // (膝上), paid by (负担) and lasting (耐久), to tell on someone (吃不消), and いっこうに,
    // the reading of 一向 the bank lacked.
    void reportedSensesAreThere_data()
    {
        QTest::addColumn<QString>("headword");
        QTest::addColumn<QString>("reading");
        QTest::addColumn<QStringList>("senses");
        QTest::newRow("膝") << "膝"
                            << "ひざ" << QStringList{"膝盖", "膝上"};
        QTest::newRow("～もち") << "～もち"
                                << "～もち" << QStringList{"持有", "负担", "耐久"};
        QTest::newRow("堪える") << "堪える"
                                << "こたえる" << QStringList{"忍受", "吃不消"};
        QTest::newRow("一向に") << "一向に"
                                << "いっこうに" << QStringList{"一点也"};
    }
    void reportedSensesAreThere()
    {
        QFETCH(QString, headword);
        QFETCH(QString, reading);
        QFETCH(QStringList, senses);
        for (const BankEntry &e : bankEntries(Bank::Level1)) {
            // Both headword and reading must match, as one written form can have several readings.
            // The first match decides the test; reaching the end of the bank without one fails it.
            if (text(e.headword) == headword && text(e.reading) == reading) {
                for (const QString &sense : senses) {
                    QVERIFY2(text(e.meaning).contains(sense), qPrintable(text(e.meaning)));
                }
                return;
            }
        }
        QFAIL("not in level 1");
    }

    void supplementIsKanaFirst()
    {
        const auto entries = bankEntries(Bank::Level2Supplement);
        int kanaOnly = 0;
        for (const BankEntry &e : entries) {
            const QString kana = text(e.headword);
            // The empty check comes first because kana[0] needs a character. Only that first
            // character is tested: あ (U+3042) lies in the range, 愛 (U+611B) does not, and the
            // affix mark ～ lies outside it and is allowed by name.
            QVERIFY2(!kana.isEmpty() &&
                         ((kana[0].unicode() >= 0x3041 && kana[0].unicode() <= 0x30FE) ||
                          kana[0] == u'～'),
                     qPrintable(kana));
            kanaOnly += e.reading.empty();
        }
        // With no kana-only entry the fallback check in the next test would never run.
        QVERIFY(kanaOnly > 0);
    }

    void loadingReplacesEveryReadingSlot()
    {
        // After level 1, the supplement's kana-only words must not show a level-1 reading.
        auto store = std::make_unique<WordStore>();
        fillStore(*store, bankEntries(Bank::Level1));
        const auto entries = bankEntries(Bank::Level2Supplement);
        // The same store is filled a second time without being cleared in between, which is what
        // could leave an old reading behind.
        const int n = fillStore(*store, entries);
        for (int k = 1; k <= n; ++k) {
            // The store counts words from 1 and the bank from 0, so word 1 is checked against
            // entry 0.
            QCOMPARE(store->reading(k), entries[size_t(k - 1)].reading);
            if (entries[size_t(k - 1)].reading.empty()) {
                QCOMPARE(store->readingOrHeadword(k), store->headword(k));
            }
        }
    }
};

QTEST_APPLESS_MAIN(BanksTest)
#include "banks_test.moc"
