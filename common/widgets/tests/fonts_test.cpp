// Each face resolves to the cut the program carries, never to whatever fontconfig would guess,
// and draws and measures exactly as the installed face it was cut from.
#include "common/widgets/fonts.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QTest>

using orv::fonts::Face;

namespace {

// In code page 936, and in no text of this test: in the installed faces, not in the cuts.
constexpr char32_t rareIdeograph = 0x9F98;

QFont installedFont(const QString &family, int pixels, bool bold)
{
    QFont font(family);
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferAntialias | QFont::NoFontMerging));
    return font;
}

QImage drawn(const QFont &font, const QString &text)
{
    const QFontMetrics metrics(font);
    QImage image(metrics.horizontalAdvance(text) + 8, metrics.height() + 8,
                 QImage::Format_Grayscale8);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(4, 4 + metrics.ascent(), text);
    return image;
}

} // namespace

class FontsTest : public QObject {
    Q_OBJECT
private slots:
    void facesResolveToTheirCut_data()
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

    void facesResolveToTheirCut()
    {
        QFETCH(int, face);
        QFETCH(bool, bold);
        const QFont font = orv::fonts::pixelFont(Face(face), 16, bold);
        const QFontInfo info(font);
        QCOMPARE(info.family(), orv::fonts::families(Face(face)).first());
        QCOMPARE(info.bold(), bold);
        // The cut, not the installed face: it lacks what no text of this test holds.
        QVERIFY(!QFontMetrics(font).inFontUcs4(rareIdeograph));
        // Drawn without fallback: only the face itself counts, no other font lends it an emoji.
        QVERIFY(font.styleStrategy() & QFont::NoFontMerging);
        QVERIFY(!QFontMetrics(font).inFontUcs4(U'\U0001F600'));
    }

    // The cut keeps the installed face's metrics, so that text fits where it was laid out
    // for the installed face, and its shapes: the Japanese forms in the Mincho face, the
    // Chinese ones in the Song face (直, 骨 and 角 differ between the two).
    void cutsDrawAsTheirInstalledFace_data()
    {
        QTest::addColumn<int>("face");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<QString>("installed");
        QTest::addColumn<QString>("otherRegion");
        const QString jp = QStringLiteral("Noto Serif CJK JP");
        const QString sc = QStringLiteral("Noto Serif CJK SC");
        QTest::newRow("Mincho") << int(Face::Mincho) << false << jp << sc;
        QTest::newRow("Mincho bold") << int(Face::Mincho) << true << jp << sc;
        QTest::newRow("Song") << int(Face::Song) << false << sc << jp;
        QTest::newRow("Song bold") << int(Face::Song) << true << sc << jp;
        QTest::newRow("Clerical") << int(Face::Clerical) << false << QStringLiteral("AR PL UKai CN")
                                  << QString();
        QTest::newRow("UiSans") << int(Face::UiSans) << false << QStringLiteral("Noto Sans CJK SC")
                                << QStringLiteral("Noto Sans CJK JP");
    }

    void cutsDrawAsTheirInstalledFace()
    {
        QFETCH(int, face);
        QFETCH(bool, bold);
        QFETCH(QString, installed);
        QFETCH(QString, otherRegion);
        const QString text = QStringLiteral("直骨角あいゃアーヴ、。「」（）：汉语們Ag1");
        for (int pixels : {12, 16, 19, 68}) {
            const QFont cut = orv::fonts::pixelFont(Face(face), pixels, bold);
            const QFont original = installedFont(installed, pixels, bold);
            QCOMPARE(QFontInfo(original).family(), installed);
            const QFontMetricsF a(cut);
            const QFontMetricsF b(original);
            QCOMPARE(a.ascent(), b.ascent());
            QCOMPARE(a.descent(), b.descent());
            QCOMPARE(a.leading(), b.leading());
            QCOMPARE(a.horizontalAdvance(text), b.horizontalAdvance(text));
            QCOMPARE(drawn(cut, text), drawn(original, text));
        }
        if (!otherRegion.isEmpty()) {
            // The comparison can tell the regions apart.
            const QString forms = QStringLiteral("直骨角");
            QVERIFY(drawn(orv::fonts::pixelFont(Face(face), 24, bold), forms) !=
                    drawn(installedFont(otherRegion, 24, bold), forms));
        }
    }

    // What a learner types may be any character, not just those the program draws; mostly
    // Japanese, it is drawn in Japanese forms.
    void typedTextUsesTheInstalledFace()
    {
        const QFont typed = orv::fonts::typedTextFont();
        QCOMPARE(QFontInfo(typed).family(), QStringLiteral("Noto Sans CJK JP"));
        QCOMPARE(QFontInfo(typed).pixelSize(), QFontInfo(orv::fonts::windowFont()).pixelSize());
        QVERIFY(QFontMetrics(typed).inFontUcs4(rareIdeograph));
    }
};

QTEST_MAIN(FontsTest)
#include "fonts_test.moc"
