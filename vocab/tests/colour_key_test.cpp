/*
 * Checks on small pictures painted in memory that colourKeyRegion returns the pixels that differ
 * from the key colour, and the whole picture when none matches it.
 */
#include "vocab/windows/colour_key.h"

#include <QImage>
#include <QRegion>
#include <QTest>

// The bar's shape: the pixels of its picture that take clicks.
class ColourKeyTest : public QObject {
    Q_OBJECT
private slots:
    void keyColourPixelsAreLeftOut()
    {
        QImage image(10, 4, QImage::Format_RGB32);
        image.fill(Qt::red);
        image.setPixelColor(2, 1, QColor(254, 0, 0)); // near red stays
        for (int x = 5; x < 8; ++x) {
            image.setPixelColor(x, 3, Qt::blue);
        }
        const QRegion region = orv::colourKeyRegion(image, Qt::red);
        QVERIFY(region.contains(QPoint(2, 1)));
        QVERIFY(region.contains(QPoint(5, 3)) && region.contains(QPoint(7, 3)));
        QVERIFY(!region.contains(QPoint(0, 0)));
        QVERIFY(!region.contains(QPoint(8, 3)));
        // The kept pixels span x 2 to 7 and y 1 to 3, hence 6 wide and 3 high.
        QCOMPARE(region.boundingRect(), QRect(2, 1, 6, 3));
    }

    void imageWithoutKeyColourIsWhole()
    {
        // Seven pixels of 3 bytes make 21, which QImage pads to 24 per row.
        QImage image(7, 3, QImage::Format_RGB888);
        image.fill(QColor(10, 20, 30));
        QCOMPARE(orv::colourKeyRegion(image, Qt::red), QRegion(0, 0, 7, 3));
    }
};

QTEST_MAIN(ColourKeyTest)
#include "colour_key_test.moc"
