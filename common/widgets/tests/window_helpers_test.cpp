#include "colour_key.h"
#include "first_event.h"

#include <QTest>
#include <QWidget>

class WindowHelpersTest : public QObject {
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
        QCOMPARE(region.boundingRect(), QRect(2, 1, 6, 3));
    }

    void imageWithoutKeyColourIsWhole()
    {
        QImage image(7, 3, QImage::Format_RGB888);
        image.fill(QColor(10, 20, 30));
        QCOMPARE(orv::colourKeyRegion(image, Qt::red), QRegion(0, 0, 7, 3));
    }

    void workRunsOnceAfterTheFirstPaint()
    {
        QWidget window;
        window.resize(120, 80);
        int runs = 0;
        bool paintedBefore = false;
        orv::afterFirstPaint(&window, [&] {
            ++runs;
            paintedBefore = window.testAttribute(Qt::WA_WState_Visible);
        });
        QCoreApplication::processEvents();
        QCOMPARE(runs, 0); // not before the window is shown
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_COMPARE(runs, 1);
        QVERIFY(paintedBefore);
        window.repaint();
        window.hide();
        window.show();
        QTest::qWait(50);
        QCOMPARE(runs, 1);
    }

    void showWorkRunsOnceBeforeThePaint()
    {
        QWidget window;
        window.resize(120, 80);
        QStringList seen;
        orv::onFirstShow(&window, [&] { seen.append(QStringLiteral("show")); });
        orv::afterFirstPaint(&window, [&] { seen.append(QStringLiteral("painted")); });
        QCOMPARE(seen, QStringList());
        window.show();
        QCOMPARE(seen, QStringList({"show"})); // while showing, before anything is drawn
        QTRY_COMPARE(seen, QStringList({"show", "painted"}));
        window.hide();
        window.show();
        QTest::qWait(50);
        QCOMPARE(seen, QStringList({"show", "painted"}));
    }

    void workIsDroppedWithAWindowNeverPainted()
    {
        int runs = 0;
        {
            QWidget window;
            orv::afterFirstPaint(&window, [&] { ++runs; });
        }
        QCoreApplication::processEvents();
        QCOMPARE(runs, 0);
    }
};

QTEST_MAIN(WindowHelpersTest)
#include "window_helpers_test.moc"
