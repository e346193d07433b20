/*
 * Tests the signals, focus and hint of a clickable label by feeding it mouse and key input. Qt
 * Test runs the private slots; one whose name ends in _data fills a table, and the slot of the
 * same name then runs once for each row and fetches its columns by name. Signals are either
 * written down as words in the order they come, or counted by spies. Some tests send events
 * straight to the label, while others pass them through the window system, where timing, double
 * clicks and window activation play a part. Those share QTest's mouse clock, which has to keep
 * moving forward from one test to the next.
 */
#include "kana/windows/clickable_label.h"

#include <QApplication>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QStyleHints>
#include <QTest>

using pelomi::ClickableLabel;

class ClickableLabelTest : public QObject {
    Q_OBJECT

private slots:
    void events_data()
    {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<bool>("releasedOver");
        // The signals in order, joined by single spaces. The order matters: clicked has to come
        // before released, so "pressed released clicked" would fail.
        QTest::addColumn<QString>("expected");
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
        // The size decides what counts as over the label: (5, 5) and (6, 6) lie within 21 by 19,
        // while (40, -30) is to the right of it and above it.
        label.resize(21, 19);
        QStringList seen;
        connect(&label, &ClickableLabel::pressed, this,
                [&](ClickableLabel *sender, Qt::MouseButton b) {
                    // A QCOMPARE that fails in a lambda leaves only the lambda. The word is then
                    // not added, and the test goes on to the comparison at its end.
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
        QTest::mouseRelease(&label, button, {}, releasedOver ? QPoint(6, 6) : QPoint(40, -30));
        QCOMPARE(seen.join(QLatin1Char(' ')), expected);
    }

    // Presses through the window system at given times, on two labels side by side, 20 pixels
    // wide: each press is "label@milliseconds after the first", and is released at once.
    void fastClicks_data()
    {
        const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
        // A third, so that even a third press at 2 * quick falls within one interval of the first.
        // With an interval of 400 ms, quick is 133, the third press comes at 266, and slow is 500.
        const int quick = interval / 3;
        const int slow = interval + 100;
        QTest::addColumn<QStringList>("presses");
        // The clicks expected on A, then on B.
        QTest::addColumn<QList<int>>("clicks");
        const auto at = [](const char *label, int ms) {
            return QStringLiteral("%1@%2").arg(label).arg(ms);
        };
        QTest::newRow("one click") << QStringList{at("A", 0)} << QList<int>{1, 0};
        QTest::newRow("double click")
            << QStringList{at("A", 0), at("A", quick)} << QList<int>{1, 0};
        QTest::newRow("triple click")
            << QStringList{at("A", 0), at("A", quick), at("A", 2 * quick)} << QList<int>{1, 0};
        QTest::newRow("two slow clicks")
            << QStringList{at("A", 0), at("A", slow)} << QList<int>{2, 0};
        // The last press is slow after the second one, not after the first: with an interval of
        // 400 ms the presses come at 0, 133 and 633. The first two make one click and the last
        // makes another.
        QTest::newRow("double click, then a slow click")
            << QStringList{at("A", 0), at("A", quick), at("A", quick + slow)} << QList<int>{2, 0};
        QTest::newRow("quick clicks on two labels")
            << QStringList{at("A", 0), at("B", quick)} << QList<int>{1, 1};
        // The window system takes the second press for a double click, which reaches B.
        QTest::newRow("quick clicks across the border")
            << QStringList{at("A", 0), at("B", quick), at("A", 2 * quick)} << QList<int>{2, 1};
    }

    void fastClicks()
    {
        QFETCH(QStringList, presses);
        QFETCH(QList<int>, clicks);
        QWidget window;
        window.resize(40, 20);
        ClickableLabel a(&window);
        ClickableLabel b(&window);
        a.setGeometry(0, 0, 20, 20);
        b.setGeometry(20, 0, 20, 20);
        window.show();
        // The window has to be on the screen before the events go in, and its handle, fetched
        // below, exists only once the native window has been created.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QSignalSpy pressesA(&a, &ClickableLabel::pressed);
        QSignalSpy releasesA(&a, &ClickableLabel::released);
        QSignalSpy clicksA(&a, &ClickableLabel::clicked);
        QSignalSpy pressesB(&b, &ClickableLabel::pressed);
        QSignalSpy releasesB(&b, &ClickableLabel::released);
        QSignalSpy clicksB(&b, &ClickableLabel::clicked);
        // Close to the border, within the distance of a double click.
        const QPoint places[] = {QPoint(18, 10), QPoint(21, 10)};
        // Later than any time QTest has used, so that no earlier press counts.
        const int start = QTest::lastMouseTimestamp + 10'000;
        int last = start;
        QWindow *handle = window.windowHandle();
        for (const QString &press : presses) {
            const QPoint place = places[press.startsWith(u'B') ? 1 : 0];
            // The part after the @ is the offset from the first press: "B@133" gives start + 133.
            last = start + press.section(u'@', 1).toInt();
            for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
                const bool down = type == QEvent::MouseButtonPress;
                // Goes in where the platform would deliver it, so that Qt itself works out double
                // clicks from time and place. The buttons passed are those held after the event,
                // hence none for a release, and the release is stamped 1 ms after its press.
                qt_handleMouseEvent(handle, place, handle->mapToGlobal(place),
                                    down ? Qt::LeftButton : Qt::NoButton, Qt::LeftButton, type,
                                    Qt::NoModifier, down ? last : last + 1);
                // Lets whatever the event has queued run before the next one goes in.
                QCoreApplication::processEvents();
            }
        }
        // Moves the shared clock past the presses made here, which did not advance it themselves.
        // Otherwise a later test could send a press that seems to come before these or close to
        // them.
        QTest::lastMouseTimestamp = last + 10'000;
        QCOMPARE(QList<int>({int(clicksA.count()), int(clicksB.count())}), clicks);
        // Every press is pressed and released, so that a flash it starts also ends.
        const auto count = [&](const char *label) {
            return int(presses.filter(QLatin1String(label)).size());
        };
        QCOMPARE(pressesA.count(), count("A@"));
        QCOMPARE(releasesA.count(), count("A@"));
        QCOMPARE(pressesB.count(), count("B@"));
        QCOMPARE(releasesB.count(), count("B@"));
    }

    // A press whose release never comes to the label: it is released all the same, as when
    // the button comes up off the label, and a release that turns up later clicks nothing.
    void pressEndedWithoutReleaseIsReleased_data()
    {
        QTest::addColumn<QString>("ending");
        QTest::newRow("label hidden") << "hide label";
        QTest::newRow("window hidden") << "hide window";
        QTest::newRow("window minimised") << "minimise window";
        QTest::newRow("window deactivated") << "activate other window";
        QTest::newRow("released over another program") << "move without button";
    }

    void pressEndedWithoutReleaseIsReleased()
    {
        QFETCH(QString, ending);
        QWidget window;
        window.resize(60, 40);
        ClickableLabel label(QStringLiteral("か"), &window);
        label.setGeometry(10, 10, 21, 19);
        // A second window of the same program, there to take the activation away in one of the
        // rows.
        QWidget other;
        other.resize(30, 30);
        other.move(200, 200);
        other.show();
        window.show();
        window.activateWindow();
        // The window has to be active first, or activating the other one would not deactivate it.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QSignalSpy clicks(&label, &ClickableLabel::clicked);
        QSignalSpy releases(&label, &ClickableLabel::released);
        QWindow *handle = window.windowHandle();
        // In window coordinates: the label starts at (10, 10), so this is its own point (5, 5).
        const QPoint at(15, 15);
        // The last argument is the set of buttons held after the event. That is how a move can
        // show that the button is no longer down, although no release was delivered.
        const auto send = [&](QEvent::Type type, const QPoint &place, Qt::MouseButtons buttons) {
            // A whole second between events keeps the clock rising and the last press well away
            // from the first, beyond a usual double click interval.
            QTest::lastMouseTimestamp += 1000;
            qt_handleMouseEvent(handle, place, handle->mapToGlobal(place), buttons, Qt::LeftButton,
                                type, Qt::NoModifier, QTest::lastMouseTimestamp);
            QCoreApplication::processEvents();
        };
        send(QEvent::MouseButtonPress, at, Qt::LeftButton);
        // The press alone must not release, or the count of 1 further down would prove nothing
        // about the ending.
        QCOMPARE(releases.count(), 0);

        if (ending == "hide label") {
            label.hide();
        } else if (ending == "hide window") {
            window.hide();
        } else if (ending == "minimise window") {
            window.showMinimized();
        } else if (ending == "activate other window") {
            other.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&other));
        } else {
            // The button came up over another program: the next move here has it up.
            send(QEvent::MouseMove, QPoint(40, 30), Qt::NoButton);
        }
        QCoreApplication::processEvents();
        QCOMPARE(releases.count(), 1);
        // Argument 0 of the signal is the label and argument 1 the button. The button is reported
        // even though no release event brought it.
        QCOMPARE(releases.first().at(1).value<Qt::MouseButton>(), Qt::LeftButton);
        QCOMPARE(clicks.count(), 0);

        // Undoes whichever ending was used; for the other rows these calls change little. The late
        // release then lands on a visible label in an active window, and must change neither
        // count.
        label.show();
        window.showNormal();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        send(QEvent::MouseButtonRelease, at, Qt::NoButton);
        QCOMPARE(releases.count(), 1);
        QCOMPARE(clicks.count(), 0);
        // The next press is a press and click of its own.
        send(QEvent::MouseButtonPress, at, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, at, Qt::NoButton);
        // One release from the ended press and one from the new press, but only the new press
        // clicks.
        QCOMPARE(releases.count(), 2);
        QCOMPARE(clicks.count(), 1);
    }

    // The keys that press: steps "down KEY", "up KEY" (with "+ctrl" or "+keypad"), "mouse down",
    // "mouse up" and "hide"; the signals they give, in order.
    void keysPressLikeTheLeftButton_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("expected");
        QTest::newRow("Space") << QStringList{"down Space", "up Space"}
                               << "pressed clicked released";
        QTest::newRow("Return") << QStringList{"down Return", "up Return"}
                                << "pressed clicked released";
        QTest::newRow("Enter of the keypad")
            << QStringList{"down Enter+keypad", "up Enter+keypad"} << "pressed clicked released";
        // Key repeats while held must not add presses or clicks.
        QTest::newRow("held down, repeating")
            << QStringList{"down Space", "repeat Space", "repeat Space", "up Space"}
            << "pressed clicked released";
        QTest::newRow("with Ctrl") << QStringList{"down Space+ctrl", "up Space+ctrl"} << "";
        QTest::newRow("another key") << QStringList{"down A", "up A"} << "";
        // The key adds no signals of its own here: both holds together give a single press, click
        // and release.
        QTest::newRow("while the mouse holds it")
            << QStringList{"mouse down", "down Space", "up Space", "mouse up"}
            << "pressed clicked released";
        // The first press ends without a click before the second begins, so the two never overlap
        // and only one click comes out of four steps. The expected text fixes the order of the
        // signals, not which step gave them.
        QTest::newRow("mouse pressed meanwhile")
            << QStringList{"down Space", "mouse down", "up Space", "mouse up"}
            << "pressed released pressed clicked released";
        // Hiding ends a key press as it does a mouse press, without a click, and the key coming up
        // afterwards adds nothing.
        QTest::newRow("hidden while held")
            << QStringList{"down Space", "hide", "up Space"} << "pressed released";
        // Two keys come up after one press, yet there is just one click and one release.
        QTest::newRow("released by another key")
            << QStringList{"down Space", "up Return", "up Space"} << "pressed clicked released";
    }

    void keysPressLikeTheLeftButton()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, expected);
        ClickableLabel label(QStringLiteral("か"));
        label.resize(21, 19);
        label.show(); // so that hiding it is an event
        QStringList seen;
        connect(&label, &ClickableLabel::pressed, this, [&](ClickableLabel *, Qt::MouseButton b) {
            QCOMPARE(b, Qt::LeftButton);
            seen << QStringLiteral("pressed");
        });
        connect(&label, &ClickableLabel::clicked, this, [&] { seen << QStringLiteral("clicked"); });
        connect(&label, &ClickableLabel::released, this,
                [&] { seen << QStringLiteral("released"); });
        // A key named in the table of steps has to be listed here as well: value() gives key 0 for
        // a name it does not find, with no error.
        const QHash<QString, Qt::Key> keys = {{"Space", Qt::Key_Space},
                                              {"Return", Qt::Key_Return},
                                              {"Enter", Qt::Key_Enter},
                                              {"A", Qt::Key_A}};
        for (const QString &step : steps) {
            // The steps without a key are dealt with first, since the code below takes the second
            // word for a key name, and "hide" has no second word.
            if (step == "mouse down") {
                QTest::mousePress(&label, Qt::LeftButton, {}, QPoint(5, 5));
                continue;
            }
            if (step == "mouse up") {
                QTest::mouseRelease(&label, Qt::LeftButton, {}, QPoint(5, 5));
                continue;
            }
            if (step == "hide") {
                label.hide();
                continue;
            }
            const QStringList parts = step.split(QLatin1Char(' '));
            // "Space+ctrl" becomes "Space" and "ctrl": the key name comes first, then the
            // modifiers.
            QStringList keyParts = parts[1].split(QLatin1Char('+'));
            Qt::KeyboardModifiers modifiers;
            if (keyParts.contains("ctrl")) {
                modifiers |= Qt::ControlModifier;
            }
            if (keyParts.contains("keypad")) {
                modifiers |= Qt::KeypadModifier;
            }
            const Qt::Key key = keys.value(keyParts[0]);
            const bool up = parts[0] == "up";
            // A "repeat" step is not "up", so it becomes a key press with the auto-repeat flag
            // set.
            QKeyEvent event(up ? QEvent::KeyRelease : QEvent::KeyPress, key, modifiers, QString(),
                            parts[0] == "repeat");
            // Sent straight to the label, so the test depends on neither focus nor an active
            // window. It is handled before the call returns, which is why the event can live on
            // the stack.
            QApplication::sendEvent(&label, &event);
        }
        QCOMPARE(seen.join(QLatin1Char(' ')), expected);
    }

    // A label of a window takes the focus by the keyboard only: a click leaves it where it was.
    void aClickTakesNoFocus()
    {
        QWidget window;
        window.resize(80, 40);
        ClickableLabel first(QStringLiteral("あ"), &window);
        first.setGeometry(0, 0, 21, 19);
        ClickableLabel second(QStringLiteral("い"), &window);
        second.setGeometry(40, 0, 21, 19);
        window.show();
        window.activateWindow();
        // A widget has the focus only while its window is active, so the hasFocus() checks need
        // this wait.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QCOMPARE(first.focusPolicy(), Qt::TabFocus); // the grid's stop of the Tab chain
        QCOMPARE(second.focusPolicy(), Qt::NoFocus);
        first.setFocus(Qt::TabFocusReason);
        QTest::mouseClick(&second, Qt::LeftButton);
        QVERIFY(first.hasFocus());
        // The Right key moves the focus to the label on the right and takes the Tab stop along:
        // the two policies swap, so that one of the two labels is still the stop.
        QTest::keyClick(&first, Qt::Key_Right);
        QVERIFY(second.hasFocus());
        QCOMPARE(second.focusPolicy(), Qt::TabFocus);
        QCOMPARE(first.focusPolicy(), Qt::NoFocus);
    }

    void hintIsTheTooltipAndCursorIsAHand()
    {
        ClickableLabel label(QStringLiteral("し"));
        label.setHint(QStringLiteral("SI"));
        label.setTag(18);
        // Setting the hint has to fill the tooltip too, while the tag is simply handed back.
        QCOMPARE(label.hint(), QStringLiteral("SI"));
        QCOMPARE(label.toolTip(), QStringLiteral("SI"));
        QCOMPARE(label.tag(), 18);
        QCOMPARE(label.cursor().shape(), Qt::PointingHandCursor);
    }
};

// Supplies main() with the application object that widgets need. The moc file is included after it
// because the Q_OBJECT class is declared in this source file, not in a header.
QTEST_MAIN(ClickableLabelTest)
#include "clickable_label_test.moc"
