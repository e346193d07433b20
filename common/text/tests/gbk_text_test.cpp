/*
 * Checks the conversions between Unicode and code page 936 against fixed byte strings, without an
 * application object. Qt Test runs each function ending in _data first, then its namesake once per
 * row, which fetches the columns by name. Encoding is compared in both directions, refusals show
 * as an empty optional, and search text is checked after its marks are mapped.
 */
#include "common/text/gbk_text.h"

#include <QTest>

using orv::searchTextToGbk;
using orv::toGbkStrict;

class GbkTextTest : public QObject {
    Q_OBJECT
private slots:
    void codecCheckTellsWhetherCodePage936Decodes_data()
    {
        QTest::addColumn<QByteArray>("codec");
        QTest::addColumn<bool>("works");
        QTest::newRow("GBK") << QByteArray("GBK") << true;
        // The sample holds only one- and two-byte characters, which the superset decodes the same
        // way.
        QTest::newRow("GB18030, its superset") << QByteArray("GB18030") << true;
        QTest::newRow("a name Qt does not know") << QByteArray("no-such-codec") << false;
        // Qt has this codec built in, so only the sample comparison can reject it: every byte
        // becomes a character of its own.
        QTest::newRow("another 8-bit code page") << QByteArray("ISO-8859-1") << false;
        QTest::newRow("Big5: two-byte, but not 936") << QByteArray("Big5") << false;
    }
    void codecCheckTellsWhetherCodePage936Decodes()
    {
        QFETCH(QByteArray, codec);
        QFETCH(bool, works);
        QCOMPARE(orv::textCodecWorks(codec.constData()), works);
    }

    void encodesKnownBytes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("hiragana a") << QStringLiteral("あ") << QByteArray("\xA4\xA2");
        QTest::newRow("kanji with 0x41 trail") << QStringLiteral("預") << QByteArray("\xEE\x41");
        QTest::newRow("ascii") << QStringLiteral("IC") << QByteArray("IC");
        QTest::newRow("fullwidth tilde") << QStringLiteral("～") << QByteArray("\xA1\xAB");
        QTest::newRow("long vowel mark") << QStringLiteral("ー") << QByteArray("\xA9\x60");
    }
    void encodesKnownBytes()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        const auto encoded = toGbkStrict(text);
        QVERIFY(encoded.has_value());
        QCOMPARE(*encoded, bytes);
        QCOMPARE(orv::fromGbk(std::string_view(bytes.constData(), size_t(bytes.size()))), text);
    }

    void refusesWhatTheCodePageLacks_data()
    {
        QTest::addColumn<QString>("text");
        // Both kana have a form, so the dot alone causes the refusal; searchTextToGbk accepts this
        // same text.
        QTest::newRow("katakana middle dot") << QStringLiteral("ア・イ");
        QTest::newRow("emoji") << QString::fromUtf8("\xF0\x9F\x98\x80");
        QTest::newRow("unpaired high surrogate") << QString(QChar(0xD800));
        QTest::newRow("unpaired low surrogate") << QString(QChar(0xDC00)) + QStringLiteral("a");
        // In the BMP and no surrogate, so it passes the first loop and is caught only once
        // encoded.
        QTest::newRow("hangul") << QStringLiteral("한");
        // One character long, not empty: the explicit zero check refuses it.
        QTest::newRow("nul") << QString(QChar(0));
    }
    void refusesWhatTheCodePageLacks()
    {
        QFETCH(QString, text);
        QVERIFY(!toGbkStrict(text).has_value());
    }

    void searchTextMapsJapaneseMarks()
    {
        // The dot becomes A1 A4, between the two kana.
        QCOMPARE(searchTextToGbk(QStringLiteral("ア・イ")).value(),
                 QByteArray("\xA5\xA2\xA1\xA4\xA5\xA4"));
        QCOMPARE(searchTextToGbk(QString(QChar(0x301C))).value(), QByteArray("\xA1\xAB"));
        QVERIFY(!searchTextToGbk(QStringLiteral("あ") + QString::fromUtf8("\xF0\x9F\x98\x80"))
                     .has_value());
        // A question mark typed by the learner stays a question mark.
        QCOMPARE(searchTextToGbk(QStringLiteral("?")).value(), QByteArray("?"));
    }

    void longPasteIsHandled()
    {
        const QString paste = QString(100000, QChar(u'あ')) + QStringLiteral("\n\r\t");
        const auto bytes = searchTextToGbk(paste);
        QVERIFY(bytes.has_value());
        // Two bytes for each of the 100000 kana and one for each control character: 200000 + 3.
        QCOMPARE(bytes->size(), 200003);
    }
};

QTEST_APPLESS_MAIN(GbkTextTest)
#include "gbk_text_test.moc"
