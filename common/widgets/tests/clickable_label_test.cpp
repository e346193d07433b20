/*
 * Checks which signals a ClickableLabel sends, and in what order, when mouse events reach it. One
 * test sends press and release straight to the widget for several buttons and release points and
 * compares the signals as one string. Another sends a double click through the label's window and
 * counts signals. The last reads back the label's plain properties.
 */
#include "clickable_label.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

using orv::ClickableLabel;

class ClickableLabelTest : public QObject {
    Q_OBJECT

private slots:
    void events_data()
    {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<bool>("releasedOver");
        QTest::addColumn<QString>("expected");
        // Clicked comes between pressed and released, and only for the left button let go over the
        // label; the other rows each change one of these conditions.
        QTest::newRow("left click") << Qt::LeftButton << true << "pressed clicked released";
        QTest::newRow("left, released outside") << Qt::LeftButton << false << "pressed released";
        QTest::newRow("right click") << Qt::RightButton << true << "pressed released";
        QTest::newRow("middle click") << Qt::MiddleButton << true << "pressed released";
    }

    void events()
    {
        QFETCH(Qt::MouseButton, button);
        QFETCH(bool, releasedOver);
        QFETCH(QString, expected);
        ClickableLabel label(QStringLiteral("か"));
        label.resize(21, 19);
        QStringList seen;
        connect(&label, &ClickableLabel::pressed, this,
                [&](ClickableLabel *sender, Qt::MouseButton b) {
                    // A failed QCOMPARE leaves only this lambda, before the name is added, so the
                    // comparison at the end of the test fails as well.
                    QCOMPARE(sender, &label);
                    QCOMPARE(b, button);
                    seen << QStringLiteral("pressed");
                });
        connect(&label, &ClickableLabel::clicked, this, [&] { seen << QStringLiteral("clicked"); });
        connect(&label, &ClickableLabel::released, this, [&](ClickableLabel *, Qt::MouseButton b) {
            QCOMPARE(b, button);
            seen << QStringLiteral("released");
        });
        QTest::mousePress(&label, button, {}, QPoint(5, 5));
        // The label is 21 by 19, so (6, 6) is inside it and (40, -30) lies beyond its right edge
        // and above its top.
        QTest::mouseRelease(&label, button, {}, releasedOver ? QPoint(6, 6) : QPoint(40, -30));
        QCOMPARE(seen.join(QLatin1Char(' ')), expected);
    }

    void everyClickOfADoubleClickCounts()
    {
        // Through the window system, as a real double click arrives.
        ClickableLabel label;
        label.resize(20, 20);
        // The label has a window handle to send events to only once it is shown.
        label.show();
        QVERIFY(QTest::qWaitForWindowExposed(&label));
        QSignalSpy presses(&label, &ClickableLabel::pressed);
        QSignalSpy clicks(&label, &ClickableLabel::clicked);
        QSignalSpy releases(&label, &ClickableLabel::released);
        // Qt delivers the second press as a double-click event instead of a press. The label has
        // to treat it as a press, or the counts below would stay at 1.
        QTest::mouseDClick(label.windowHandle(), Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseRelease(label.windowHandle(), Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(presses.count(), 2);
        QCOMPARE(clicks.count(), 2);
        QCOMPARE(releases.count(), 2);
    }

    void hintIsTheTooltipAndCursorIsAHand()
    {
        ClickableLabel label(QStringLiteral("し"));
        label.setHint(QStringLiteral("SI"));
        label.setTag(18);
        QCOMPARE(label.hint(), QStringLiteral("SI"));
        QCOMPARE(label.toolTip(), QStringLiteral("SI"));
        QCOMPARE(label.tag(), 18);
        QCOMPARE(label.cursor().shape(), Qt::PointingHandCursor);
    }
};

QTEST_MAIN(ClickableLabelTest)
#include "clickable_label_test.moc"
