// Each face resolves to the family it names first, never to whatever fontconfig would guess.
#include "fonts.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QTest>

using orv::fonts::Face;

class FontsTest : public QObject {
    Q_OBJECT
private slots:
    void facesResolveToTheirFirstFamily_data()
    {
        QTest::addColumn<int>("face");
        QTest::addColumn<bool>("bold");
        QTest::newRow("Mincho") << int(Face::Mincho) << false;
        QTest::newRow("Mincho bold") << int(Face::Mincho) << true;
        QTest::newRow("Song") << int(Face::Song) << false;
        QTest::newRow("Song bold") << int(Face::Song) << true;
        QTest::newRow("Clerical") << int(Face::Clerical) << false;
        QTest::newRow("UiSans") << int(Face::UiSans) << false;
    }

    void facesResolveToTheirFirstFamily()
    {
        QFETCH(int, face);
        QFETCH(bool, bold);
        const QFont font = orv::fonts::pixelFont(Face(face), 16, bold);
        const QFontInfo info(font);
        QCOMPARE(info.family(), orv::fonts::families(Face(face)).first());
        QCOMPARE(info.bold(), bold);
    }

    // The faces drawn without fallback hold kana, ideographs, CJK punctuation and Latin.
    void singleFacesCoverWhatTheProgramsDraw_data()
    {
        QTest::addColumn<int>("face");
        QTest::newRow("Mincho") << int(Face::Mincho);
        QTest::newRow("Song") << int(Face::Song);
        QTest::newRow("UiSans") << int(Face::UiSans);
    }

    void singleFacesCoverWhatTheProgramsDraw()
    {
        QFETCH(int, face);
        const QFont font = orv::fonts::pixelFont(Face(face), 16);
        QVERIFY(font.styleStrategy() & QFont::NoFontMerging);
        const QFontMetrics metrics(font);
        for (const char32_t c : U"あゐゑヶヴーぱ「」（）：；…“”、。·～×国們们Aa1") {
            if (c != 0) {
                QVERIFY2(metrics.inFontUcs4(c), qPrintable(QString::number(uint(c), 16)));
            }
        }
        // Only the face itself counts: no other font lends it an emoji.
        QVERIFY(!metrics.inFontUcs4(U'\U0001F600'));
    }
};

QTEST_MAIN(FontsTest)
#include "fonts_test.moc"
