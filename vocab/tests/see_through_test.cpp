#include "vocab/windows/colour_key.h"
#include "vocab/windows/see_through.h"

#include <QImage>
#include <QRegion>
#include <QTest>

// The bar's see-through parts: which way the display shows them, and the pixels of its picture
// that are drawn and take clicks.
class SeeThroughTest : public QObject {
    Q_OBJECT
private slots:
    void onlyAComposingDisplayIsCountedOn_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<bool>("xServerOnWayland");
        QTest::addColumn<tangora::SeeThrough>("seeThrough");
        QTest::newRow("wayland") << QStringLiteral("wayland") << false
                                 << tangora::SeeThrough::Alpha;
        // Xwayland hands every window to the Wayland compositor as a surface of its own, and
        // draws the parts a window's shape leaves out in black: only alpha shows through there.
        QTest::newRow("xcb on Xwayland")
            << QStringLiteral("xcb") << true << tangora::SeeThrough::Alpha;
        QTest::newRow("xcb") << QStringLiteral("xcb") << false << tangora::SeeThrough::ColourKey;
        QTest::newRow("offscreen")
            << QStringLiteral("offscreen") << false << tangora::SeeThrough::ColourKey;
        QTest::newRow("windows") << QStringLiteral("windows") << false
                                 << tangora::SeeThrough::ColourKey;
    }
    void onlyAComposingDisplayIsCountedOn()
    {
        QFETCH(QString, platform);
        QFETCH(bool, xServerOnWayland);
        QFETCH(tangora::SeeThrough, seeThrough);
        QCOMPARE(tangora::seeThroughOf(platform, xServerOnWayland), seeThrough);
    }

    void keyColourPixelsAreLeftOut()
    {
        QImage image(10, 4, QImage::Format_RGB32);
        image.fill(Qt::red);
        image.setPixelColor(2, 1, QColor(254, 0, 0)); // near red stays
        for (int x = 5; x < 8; ++x) {
            image.setPixelColor(x, 3, Qt::blue);
        }
        const QRegion region = tangora::colourKeyRegion(image, Qt::red);
        QVERIFY(region.contains(QPoint(2, 1)));
        QVERIFY(region.contains(QPoint(5, 3)) && region.contains(QPoint(7, 3)));
        QVERIFY(!region.contains(QPoint(0, 0)));
        QVERIFY(!region.contains(QPoint(8, 3)));
        QCOMPARE(region.boundingRect(), QRect(2, 1, 6, 3));
    }

    void imageWithoutKeyColourIsWhole()
    {
        QImage image(7, 3, QImage::Format_RGB888);
        image.fill(QColor(10, 20, 30));
        QCOMPARE(tangora::colourKeyRegion(image, Qt::red), QRegion(0, 0, 7, 3));
    }

    // Only a fully transparent pixel is left out: a faint edge still takes clicks.
    void transparentPixelsAreLeftOut()
    {
        QImage image(6, 3, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        image.setPixelColor(1, 0, QColor(255, 0, 0, 1));
        image.setPixelColor(4, 2, QColor(0, 0, 0));
        image.setPixelColor(3, 1, QColor(0, 0, 0, 0)); // black, but transparent
        const QRegion region = tangora::paintedRegion(image);
        QCOMPARE(region, QRegion(1, 0, 1, 1) + QRegion(4, 2, 1, 1));
        image.fill(QColor(10, 20, 30));
        QCOMPARE(tangora::paintedRegion(image.convertToFormat(QImage::Format_RGB32)),
                 QRegion(0, 0, 6, 3));
    }
};

QTEST_MAIN(SeeThroughTest)
#include "see_through_test.moc"
