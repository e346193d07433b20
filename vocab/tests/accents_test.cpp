// The pitch accents compiled into tangora: mora counting, the pitch each type gives, known
// words, and how many entries have an accent.
#include "common/text/gbk_text.h"
#include "vocab/banks/banks_data.h"
#include "vocab/words/pitch_accent.h"

#include <QTest>

using namespace tangora;

namespace {

QString text(std::string_view bytes) { return orv::fromGbk(bytes); }

// The kana an entry is read in: the reading, or the headword of an entry without one.
QString kanaOf(Bank bank, const BankEntry &e)
{
    return bankFacts(bank).kanaFirst || e.reading.empty() ? text(e.headword) : text(e.reading);
}

} // namespace

class AccentsTest : public QObject {
    Q_OBJECT
private slots:
    void splitsMorae_data()
    {
        QTest::addColumn<QString>("kana");
        QTest::addColumn<QStringList>("morae");
        QTest::newRow("contracted kana is one mora") << "きょう" << QStringList{"きょ", "う"};
        QTest::newRow("small tsu and syllabic n count")
            << "しゅっぱん" << QStringList{"しゅ", "っ", "ぱ", "ん"};
        QTest::newRow("long-vowel mark counts")
            << "コーヒー" << QStringList{"コ", "ー", "ヒ", "ー"};
        QTest::newRow("katakana small vowels join") << "ティシュ" << QStringList{"ティ", "シュ"};
        QTest::newRow("small wa joins") << "くゎ" << QStringList{"くゎ"};
        QTest::newRow("affix mark is no mora") << "～てき" << QStringList{"て", "き"};
        QTest::newRow("one contracted mora") << "きょ" << QStringList{"きょ"};
        QTest::newRow("empty") << "" << QStringList{};
    }
    void splitsMorae()
    {
        QFETCH(QString, kana);
        QFETCH(QStringList, morae);
        QCOMPARE(splitMorae(kana), morae);
        QCOMPARE(moraCount(kana), int(morae.size()));
    }

    // Only a kana text carries a mark: a written form beside the kana does not.
    void tellsKanaFromWrittenForms_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("kana");
        QTest::newRow("hiragana") << "きょう" << true;
        QTest::newRow("katakana with long vowel") << "コーヒー" << true;
        QTest::newRow("affix") << "～てき" << true;
        QTest::newRow("written form") << "愛想" << false;
        QTest::newRow("kanji and kana") << "争い" << false;
        QTest::newRow("space") << "あ い" << false;
        QTest::newRow("empty") << "" << false;
    }
    void tellsKanaFromWrittenForms()
    {
        QFETCH(QString, text);
        QFETCH(bool, kana);
        QCOMPARE(isKanaOnly(text), kana);
    }

    void highMoraeFollowTheType_data()
    {
        QTest::addColumn<int>("morae");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("pitch"); // H high, L low
        QTest::newRow("heiban") << 3 << 0 << "LHH";
        QTest::newRow("atamadaka") << 3 << 1 << "HLL";
        QTest::newRow("nakadaka") << 4 << 2 << "LHLL";
        QTest::newRow("odaka") << 2 << 2 << "LH";
        QTest::newRow("one-mora heiban") << 1 << 0 << "H";
        QTest::newRow("one-mora atamadaka") << 1 << 1 << "H";
    }
    void highMoraeFollowTheType()
    {
        QFETCH(int, morae);
        QFETCH(int, type);
        QFETCH(QString, pitch);
        QString drawn;
        for (bool high : highMorae(morae, type)) {
            drawn += high ? u'H' : u'L';
        }
        QCOMPARE(drawn, pitch);
    }

    // Words whose accent every learner's dictionary agrees on; the homophones tell the two
    // sources' merge, the bank compiler's keys and the look-up apart.
    void knownWords_data()
    {
        QTest::addColumn<QString>("headword");
        QTest::addColumn<QString>("reading");
        QTest::addColumn<int>("type");
        QTest::newRow("箸") << "箸"
                            << "はし" << 1;
        QTest::newRow("橋") << "橋"
                            << "はし" << 2;
        QTest::newRow("端") << "端"
                            << "はし" << 0;
        QTest::newRow("雨") << "雨"
                            << "あめ" << 1;
        QTest::newRow("飴") << "飴"
                            << "あめ" << 0;
        QTest::newRow("先生") << "先生"
                              << "せんせい" << 3;
        QTest::newRow("学生") << "学生"
                              << "がくせい" << 0;
        QTest::newRow("今日") << "今日"
                              << "きょう" << 1;
        QTest::newRow("切手") << "切手"
                              << "きって" << 0;
        QTest::newRow("コーヒー") << "コーヒー"
                                  << "コーヒー" << 3;
    }
    void knownWords()
    {
        QFETCH(QString, headword);
        QFETCH(QString, reading);
        QFETCH(int, type);
        int found = 0;
        for (const BankFacts &facts : bankTable()) {
            const auto entries = data::entries(facts.bank);
            for (size_t i = 0; i < entries.size(); ++i) {
                const BankEntry &e = entries[i];
                const QString written =
                    facts.kanaFirst ? (e.reading.empty() ? text(e.headword) : text(e.reading))
                                    : text(e.headword);
                if (written != headword || kanaOf(facts.bank, e) != reading) {
                    continue;
                }
                ++found;
                const auto types = data::accents(facts.bank, i);
                QVERIFY2(!types.empty(), facts.file);
                QCOMPARE(int(types[0]), type);
            }
        }
        QVERIFY2(found > 0, "the word is in no bank");
    }

    void outOfRangeHasNoAccent()
    {
        const auto size = data::entries(Bank::Level4).size();
        QVERIFY(data::accents(Bank::Level4, size).empty());
        QVERIFY(data::accents(Bank::Level4, size + 1000).empty());
    }

    // The share of each bank's entries with an accent may not fall below what the table reached
    // when it was made (tools/accents/make_accents.py): a floor on the data, so that a lost
    // source or a key that stops matching shows.
    void coverageDoesNotFall_data()
    {
        QTest::addColumn<int>("bank");
        QTest::addColumn<double>("floor");
        QTest::newRow("L1") << int(Bank::Level1) << 97.8;
        QTest::newRow("S") << int(Bank::Level2Supplement) << 97.7;
        // ～敗 ～はい, an affix since the banks were mended, is left unmarked as affixes are.
        QTest::newRow("L2") << int(Bank::Level2) << 98.49;
        QTest::newRow("L3") << int(Bank::Level3) << 99.0;
        QTest::newRow("L4") << int(Bank::Level4) << 98.3;
    }
    void coverageDoesNotFall()
    {
        QFETCH(int, bank);
        QFETCH(double, floor);
        const auto entries = data::entries(Bank(bank));
        size_t marked = 0;
        for (size_t i = 0; i < entries.size(); ++i) {
            const auto types = data::accents(Bank(bank), i);
            marked += types.empty() ? 0 : 1;
            for (auto type : types) {
                QVERIFY(type <= moraCount(kanaOf(Bank(bank), entries[i])));
            }
        }
        const double share = 100.0 * double(marked) / double(entries.size());
        qInfo("%s: %zu of %zu entries with an accent, %.2f %%", bankFacts(Bank(bank)).file, marked,
              entries.size(), share);
        QVERIFY2(share >= floor, qPrintable(QString::number(share)));
    }
};

QTEST_APPLESS_MAIN(AccentsTest)
#include "accents_test.moc"
