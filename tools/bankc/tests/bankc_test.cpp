// The bank compiler refuses every kind of bad bank data, naming the place, and writes nothing.
#include "vocab/words/bank_table.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

namespace {

// Copies the real banks into a scratch folder and applies one edit to one file.
struct Fixture {
    QTemporaryDir dir;

    // Each Fixture owns its own scratch folder, which QTemporaryDir removes with its contents when
    // the fixture goes out of scope. An edit therefore never reaches the files in BANK_DIR or the
    // next test row.
    Fixture()
    {
        // These four files are listed by hand; the bank files themselves come from bankTable(), so
        // a bank added to the table is copied without a change here.
        QStringList files{QStringLiteral("meanings.tsv"), QStringLiteral("accents.tsv"),
                          QStringLiteral("notes.tsv"), QStringLiteral("chinese_spellings.tsv")};
        for (const tangora::BankFacts &bank : tangora::bankTable()) {
            files << QLatin1String(bank.file);
        }
        for (const QString &name : files) {
            QFile::copy(QStringLiteral(BANK_DIR "/") + name, dir.filePath(name));
        }
    }

    // The change gets the file as a list of lines, may replace, insert, remove or swap them, and
    // the result is written back in place. The function has to return void because QVERIFY leaves
    // it with a bare return.
    void edit(const QString &file, const std::function<void(QStringList &)> &change)
    {
        QFile f(dir.filePath(file));
        // QFile::copy carries the source's permissions over, so a copy of a read-only bank file is
        // read-only too and could not be opened for writing below.
        f.setPermissions(f.permissions() | QFileDevice::WriteOwner);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n');
        f.close();
        change(lines);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(lines.join(u'\n').toUtf8());
    }

    // Exit code and error output of one compiler run.
    std::pair<int, QString> compile(const QString &output)
    {
        QProcess bankc;
        bankc.start(QStringLiteral(BANKC_PATH),
                    {dir.path(), output, QStringLiteral("--require-meanings")});
        bankc.waitForFinished(60000);
        return {bankc.exitCode(), QString::fromUtf8(bankc.readAllStandardError())};
    }
};

// Replaces field `column` of data line `line` (1 = first entry).
std::function<void(QStringList &)> setField(int line, int column, const QString &value)
{
    // The captures are copies because the function is stored in the data table and runs long after
    // setField has returned. The line must already have the given column.
    return [=](QStringList &lines) {
        QStringList fields = lines[line].split(u'\t');
        fields[column] = value;
        lines[line] = fields.join(u'\t');
    };
}

} // namespace

class BankcTest : public QObject {
    Q_OBJECT
private slots:
    void acceptsTheRealBanks()
    {
        Fixture f;
        const QString out = f.dir.filePath(QStringLiteral("banks.cpp"));
        const auto [code, errors] = f.compile(out);
        QCOMPARE(code, 0);
        QVERIFY2(errors.isEmpty(), qPrintable(errors));
        // The size of a missing file is 0, so this catches absent output as well as output far too
        // short to hold the banks.
        QVERIFY(QFile(out).size() > 100000);
    }

    void refusesBadData_data()
    {
        QTest::addColumn<QString>("file");
        // A row's value must have exactly the column's type, which is why the lambdas below are
        // wrapped in std::function explicitly.
        QTest::addColumn<std::function<void(QStringList &)>>("change");
        QTest::addColumn<QString>("message");
        // Tied to the real size of L3.tsv: 554 entries less one is 553. Both numbers in the
        // message change if that bank's size does.
        QTest::newRow("bank one entry short")
            << "L3.tsv" << std::function<void(QStringList &)>([](QStringList &l) { l.removeAt(5); })
            << "L3.tsv: error: has 553 entries, must have 554";
        // Swapping two entries leaves the entry count as it was, so only the order is wrong.
        QTest::newRow("out of kana order")
            << "L4.tsv"
            << std::function<void(QStringList &)>([](QStringList &l) { l.swapItemsAt(1, 200); })
            << "out of kana order";
        QTest::newRow("empty reading") << "L2.tsv" << setField(3, 1, QString()) << "is not kana";
        QTest::newRow("reading in kanji")
            << "L1.tsv" << setField(4, 1, QStringLiteral("愛")) << "is not kana";
        QTest::newRow("headword outside the code page")
            << "L4.tsv" << setField(2, 0, QStringLiteral("青・")) << "outside code page 936";
        QTest::newRow("a word twice")
            << "L4.tsv" << std::function<void(QStringList &)>([](QStringList &l) { l[2] = l[1]; })
            << "stands in this bank already, on line 2";
        QTest::newRow("affix mark on the headword only")
            << "L2.tsv" << setField(3, 0, QStringLiteral("～挨拶"))
            << "has the affix mark ～ on one side only";
        QTest::newRow("affix mark on the reading only")
            << "S.tsv" << setField(3, 0, QStringLiteral("～あいそ"))
            << "has the affix mark ～ on one side only";
        QTest::newRow("empty meaning")
            << "meanings.tsv" << setField(1, 2, QString()) << "(2 to 82 allowed)";
        // The limit is in code page 936 bytes, two for each of these characters: 42 × 2 = 84, over
        // the limit of 82, while 41 would just fit.
        QTest::newRow("meaning too long")
            << "meanings.tsv" << setField(1, 2, QString(42, u'长')) << "is 84 bytes long";
        QTest::newRow("ascii letters in meaning")
            << "meanings.tsv" << setField(1, 2, QStringLiteral("X光")) << "has ASCII letters";
        QTest::newRow("meaning outside the code page")
            << "meanings.tsv" << setField(1, 2, QStringLiteral("啊😀")) << "outside code page 936";
        QTest::newRow("one word, two meanings")
            << "meanings.tsv" << std::function<void(QStringList &)>([](QStringList &l) {
                   l.insert(2, l[1].section(u'\t', 0, 1) + QStringLiteral("\t另一个意思"));
               })
            << "already has a meaning";
        QTest::newRow("entry without meaning")
            << "meanings.tsv"
            << std::function<void(QStringList &)>([](QStringList &l) { l.removeAt(1); })
            << "has no meaning";
        // あ is one mora, so in "0,2" the 0 passes and the 2 is refused.
        QTest::newRow("accent beyond the reading")
            << "accents.tsv" << setField(1, 2, QStringLiteral("0,2"))
            << "accents.tsv:2: error: accent 2 is beyond the 1 morae of あ";
        // きょう is written with three kana but has two morae, as the small ょ joins き. Accent 3 would
        // slip through a check that counted characters.
        QTest::newRow("accent beyond a contracted reading")
            << "accents.tsv" << std::function<void(QStringList &)>([](QStringList &l) {
                   // The row is found by its whole text, so it may move within the file. indexOf
                   // gives -1 when it is absent, and index 0 is not an entry.
                   const auto at = l.indexOf(QStringLiteral("今日\tきょう\t1"));
                   QVERIFY(at > 0);
                   l[at] = QStringLiteral("今日\tきょう\t3");
               })
            << "error: accent 3 is beyond the 2 morae of きょう";
        QTest::newRow("accent not a number")
            << "accents.tsv" << setField(1, 2, QStringLiteral("1,x"))
            << "accent \"x\" is not a number";
        QTest::newRow("accent given twice")
            << "accents.tsv" << setField(1, 2, QStringLiteral("1,1")) << "accent 1 is given twice";
        QTest::newRow("accents for a word in no bank")
            << "accents.tsv" << std::function<void(QStringList &)>([](QStringList &l) {
                   l.insert(1, QStringLiteral("無語\tむご\t1"));
               })
            << "accents.tsv:2: error: 無語 むご is in no bank";
        // The inserted row is an exact copy: a repeat is refused even when both rows agree.
        QTest::newRow("one word, two accent rows")
            << "accents.tsv"
            << std::function<void(QStringList &)>([](QStringList &l) { l.insert(2, l[1]); })
            << "already has accents on line 2";

        // Notes for Chinese readers: line 2 is 一同 いちどう; Chinese spellings: line 2 is 嗚呼.
        QTest::newRow("note of 61 characters")
            << "notes.tsv" << setField(1, 2, QString(61, u'信'))
            << "notes.tsv:2: error: note \"" + QString(61, u'信') +
                   "\" is 61 characters long (1 to 60 allowed)";
        QTest::newRow("empty note")
            << "notes.tsv" << setField(1, 2, QString()) << "is 0 characters long";
        QTest::newRow("ascii letters in note")
            << "notes.tsv" << setField(1, 2, QStringLiteral("≠中文\"一同\"（together）"))
            << "has ASCII letters";
        QTest::newRow("note outside the code page")
            << "notes.tsv" << setField(1, 2, QStringLiteral("≠中文\"𫍥\""))
            << "notes.tsv:2: error: note \"≠中文\"𫍥\"\" has a character outside code page 936";
        // Only the reading changes and 一同 stays, so this shows that a note is matched on headword
        // and reading together.
        QTest::newRow("note on a reading no bank holds")
            << "notes.tsv" << setField(1, 1, QStringLiteral("いっしょ"))
            << "notes.tsv:2: error: 一同 いっしょ is in no bank";
        QTest::newRow("note on a word in no bank")
            << "notes.tsv" << std::function<void(QStringList &)>([](QStringList &l) {
                   l.insert(1, QStringLiteral("手纸\tてがみ\t≠日语"));
               })
            << "notes.tsv:2: error: 手纸 てがみ is in no bank";
        QTest::newRow("one word, two notes")
            << "notes.tsv" << std::function<void(QStringList &)>([](QStringList &l) {
                   l.insert(2, l[1].section(u'\t', 0, 1) + QStringLiteral("\t另一条"));
               })
            << "notes.tsv:3: error: 一同 いちどう already has a note on line 2";
        QTest::newRow("spelling of a form no bank writes")
            << "chinese_spellings.tsv" << setField(1, 0, QStringLiteral("嗚乎"))
            << "chinese_spellings.tsv:2: error: no bank writes 嗚乎";
        QTest::newRow("spelling equal to the written form")
            << "chinese_spellings.tsv" << setField(1, 1, QStringLiteral("嗚呼"))
            << "Chinese spelling \"嗚呼\" is the written form itself";
        QTest::newRow("spelling shifted from another row")
            << "chinese_spellings.tsv" << setField(1, 1, QStringLiteral("呜呼啊"))
            << "Chinese spelling \"呜呼啊\" has 3 characters, the written form 2";
        QTest::newRow("spelling outside the code page")
            << "chinese_spellings.tsv" << setField(1, 1, QStringLiteral("呜𫍥"))
            << "outside code page 936";
        QTest::newRow("one form, two spellings")
            << "chinese_spellings.tsv"
            << std::function<void(QStringList &)>([](QStringList &l) { l.insert(2, l[1]); })
            << "chinese_spellings.tsv:3: error: 嗚呼 already has a Chinese spelling on line 2";
        // The tab inside the value becomes a separator once the line is joined, giving 嗚呼, 呜呼 and
        // an empty third field.
        QTest::newRow("spelling with a stray tab")
            << "chinese_spellings.tsv" << setField(1, 1, QStringLiteral("呜呼\t"))
            << "chinese_spellings.tsv:2: error: expected 2 tab-separated fields, found 3";
    }
    // Runs once for each row above, with a fresh fixture.
    void refusesBadData()
    {
        QFETCH(QString, file);
        QFETCH(std::function<void(QStringList &)>, change);
        QFETCH(QString, message);
        Fixture f;
        f.edit(file, change);
        const QString out = f.dir.filePath(QStringLiteral("banks.cpp"));
        const auto [code, errors] = f.compile(out);
        QCOMPARE(code, 1);
        // A row may give just a fragment of the message, and other errors may stand beside it.
        QVERIFY2(errors.contains(message), qPrintable(errors));
        QVERIFY(!QFile::exists(out));
    }
};

// No application object is needed: waitForFinished blocks by itself, without an event loop.
QTEST_APPLESS_MAIN(BankcTest)
#include "bankc_test.moc"
