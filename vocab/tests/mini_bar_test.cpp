// The mini word bar: its line, hint, timer, popup menu, level choice and see-through margins.
#include "vocab/tests/shell_fixture.h"

#include "common/text/gbk_text.h"
#include "vocab/banks/word_banks.h"
#include "vocab/windows/bar_line_label.h"
#include "vocab/windows/mini_bar.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTextDocument>

#include <algorithm>

using namespace tangora;

namespace {

// Builds the expected text on its own: one leading space, then each part followed by three spaces.
// An empty reading drops out together with its gap, so A, B, C give " A   B   C   " and A, C give
// " A   C   ".
QString barLineOf(const BankEntry &entry)
{
    const QString gap = QStringLiteral("   ");
    QString line = u' ' + orv::fromGbk(entry.headword) + gap;
    if (!entry.reading.empty()) {
        line += orv::fromGbk(entry.reading) + gap;
    }
    return line + orv::fromGbk(entry.meaning) + gap;
}

// The entry of the banks whose bar line is longest.
BankEntry longestEntry()
{
    BankEntry longest = bankEntries(Bank::Level4)[0];
    for (const BankFacts &facts : bankTable()) {
        for (const BankEntry &e : bankEntries(facts.bank)) {
            if (barLineOf(e).size() > barLineOf(longest).size()) {
                longest = e;
            }
        }
    }
    return longest;
}

} // namespace

class MiniBarTest : public QObject, public ShellFixture {
    Q_OBJECT
private slots:
    void init()
    {
        createShell();
        enter();
    }
    void cleanup() { destroyShell(); }

    void menuHasItsItemsInOrder()
    {
        const QStringList expected{
            QStringLiteral("N1:上一个单词"), QStringLiteral("N2:下一个单词"), QStringLiteral("N3:"),
            QStringLiteral("N11:日语 1 级词"), QStringLiteral("N21:日语 2 级补充词"),
            QStringLiteral("N22:日语 2 级词"), QStringLiteral("N31:日语 3 级词"),
            QStringLiteral("N41:日语 4 级词"), QStringLiteral("N5:"),
            QStringLiteral("N4:返      回"),
            // Speech, after the described items.
            QStringLiteral("speechSeparator:"), QStringLiteral("speakItem:朗读"),
            QStringLiteral("autoSpeakItem:自动朗读"), QStringLiteral("accentItem:显示音调"),
            // The marks, after the speech.
            QStringLiteral("marksSeparator:"), QStringLiteral("markKnownItem:标为熟词"),
            QStringLiteral("markNotYetItem:标为生词"), QStringLiteral("clearMarkItem:清除标记"),
            QStringLiteral("studyModeItem:跳过熟词"),
            QStringLiteral("rememberMarksItem:记住我的标记")};
        QStringList items;
        for (QAction *a : find<QMenu>(bar(), "PopupMenu1").actions()) {
            items << a->objectName() + u':' + a->text();
        }
        QCOMPARE(items, expected);
    }

    // Leaving the bar has two ways, the menu's return item and the system's close, and both must
    // show the browsing window again and stop the timer. A timer left running would go on stepping
    // the shared cursor behind the learner's back.
    void opensAtTopLeftWithTimerAndHandsBack()
    {
        auto &timer = find<QTimer>(bar(), "Timer1");
        click(browse(), "Button1");
        QVERIFY(!browse().isVisible());
        QVERIFY(bar().isVisible());
        QVERIFY(bar().windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(bar().windowFlags().testFlag(Qt::FramelessWindowHint));
        QCOMPARE(bar().pos(), QPoint(33, 0));
        QCOMPARE(bar().size(), QSize(910, 28));
        QVERIFY(timer.isActive());
        QCOMPARE(timer.interval(), 2600);
        QCOMPARE(line().text(), QString()); // not rewritten by opening

        find<QAction>(bar(), "N4").trigger();
        QVERIFY(!bar().isVisible());
        QVERIFY(browse().isVisible());
        QVERIFY(!timer.isActive());

        // Opened again, and then closed by the system.
        bar().move(300, 300);
        // The bar has just been moved to (300, 300), so finding it at (33, 0) again shows that
        // each opening sets the place, not only the first.
        click(browse(), "Button1");
        QCOMPARE(bar().pos(), QPoint(33, 0));
        QVERIFY(timer.isActive());
        QVERIFY(bar().close());
        QVERIFY(browse().isVisible());
        QVERIFY(!timer.isActive());
    }

    // Coming back to the bar from another program: the next step stays when it was due.
    void activatingAgainKeepsTheStepDue()
    {
        auto &timer = find<QTimer>(bar(), "Timer1");
        click(browse(), "Button1");
        // The bar must really be active first; otherwise the activation further down might not be
        // a change from another window back to this one.
        QVERIFY(QTest::qWaitForWindowActive(&bar()));
        // Measured from the step due at the opening, not from the interval: the opening may
        // come a moment after the timer started.
        const int dueAtOpening = timer.remainingTime();
        QWidget elsewhere;
        elsewhere.show();
        elsewhere.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
        QTest::qWait(200);
        const int due = timer.remainingTime();
        // Of the 200 ms waited, at least 150 must have gone from the remaining time. The 50 ms of
        // slack keeps rounding from failing the test, while a timer started again would still show
        // about 2600.
        QVERIFY2(due <= dueAtOpening - 150,
                 qPrintable(QStringLiteral("due in %1 ms at the opening, %2 ms 200 ms later")
                                .arg(dueAtOpening)
                                .arg(due)));
        bar().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&bar()));
        QVERIFY(timer.isActive());
        // Starting the timer again on activation would lift the remaining time back to about 2600
        // ms, above the value read before. A timer left alone can only have less.
        QVERIFY2(
            timer.remainingTime() <= due,
            qPrintable(
                QStringLiteral("due in %1 ms, now %2 ms").arg(due).arg(timer.remainingTime())));
        QCOMPARE(bar().pos(), MiniBar::screenPosition);
    }

    void lineWithAndWithoutReading()
    {
        // Back and forth with the browsing window's buttons: the bar shows entry 1 again.
        click(browse(), "BTNPREV");
        click(browse(), "BTNNEXT");
        QCOMPARE(line().text(), barLineOf(bankEntries(Bank::Level4)[0]));
        QCOMPARE(line().toolTip(), QStringLiteral("1/731"));

        levelButton(Bank::Level2Supplement).click();
        const auto entries = bankEntries(Bank::Level2Supplement);
        size_t k = 0;
        // k is an index from 0 here, so it also counts the entries with a reading before the
        // wanted one. The supplement must hold an entry without a reading, as nothing else ends
        // the loop.
        while (!entries[k].reading.empty()) {
            ++k;
        }
        // Goes one entry too far and then one back, so the last move is always a button step,
        // which is what writes the bar. From entry 1, k + 1 steps lead to k + 2, and one back to k
        // + 1. With k = 0 the entry is already current after loading, but the bar would still show
        // the old line.
        for (size_t i = 0; i <= k; ++i) {
            click(browse(), "BTNNEXT");
        }
        click(browse(), "BTNPREV");
        QCOMPARE(line().text(), barLineOf(entries[k]));
        QCOMPARE(line().toolTip(), QStringLiteral("%1/4205").arg(k + 1));
        QVERIFY(!line().wordWrap());
    }

    // The menu key (as a key, or as the context-menu request X11 and Windows make of it) and
    // Shift+F10 open the menu below the line's left end; Escape closes it.
    void keyboardOpensTheMenu_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::newRow("menu key") << int(Qt::Key_Menu) << Qt::KeyboardModifiers();
        QTest::newRow("Shift+F10") << int(Qt::Key_F10) << Qt::KeyboardModifiers(Qt::ShiftModifier);
        QTest::newRow("menu key as a request") << 0 << Qt::KeyboardModifiers();
    }
    void keyboardOpensTheMenu()
    {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        click(browse(), "Button1");
        QVERIFY(QTest::qWaitForWindowActive(&bar()));
        auto &menu = find<QMenu>(bar(), "PopupMenu1");
        if (key) {
            QTest::keyClick(&bar(), Qt::Key(key), modifiers);
        } else {
            QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(), QPoint());
            QApplication::sendEvent(&bar(), &request);
        }
        QTRY_VERIFY(menu.isVisible());
        QCOMPARE(menu.geometry().topLeft(), line().mapToGlobal(line().rect().bottomLeft()));
        QTest::keyClick(&menu, Qt::Key_Escape);
        QTRY_VERIFY(!menu.isVisible());
        QVERIFY(bar().isVisible());
    }

    // The line is laid out as a plain label lays it out, from the left, centred in height and
    // cut at 685 pixels; only the meaning's face differs. Drawn with the meaning in the line's
    // own face, it is the plain label's picture, the longest line of the banks too.
    void lineIsLaidOutAsAPlainLabel()
    {
        auto &bar = find<BarLineLabel>(this->bar(), "ll");
        bar.setMeaningFont(bar.font());
        QLabel plain;
        plain.setGeometry(bar.geometry());
        plain.setPalette(bar.palette());
        plain.setAutoFillBackground(true);
        plain.setFont(bar.font());
        plain.setTextFormat(Qt::PlainText);
        plain.setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        const QImage empty = plain.grab().toImage();
        for (const BankEntry &entry : {bankEntries(Bank::Level4)[0], longestEntry()}) {
            const QString text = barLineOf(entry);
            bar.setLine(text, text.size() - 3 - orv::fromGbk(entry.meaning).size());
            plain.setText(text);
            const QImage drawn = bar.grab().toImage();
            QVERIFY(drawn != empty);
            QCOMPARE(drawn, plain.grab().toImage());
        }
        QVERIFY(QFontMetrics(bar.font()).horizontalAdvance(barLineOf(longestEntry())) > 685);
    }

    // Timer and menu steps from the bar change the bar and the browsing window together. Two steps
    // back from 2/731 pass 1 and wrap to 731/731; one step on wraps to 1/731.
    void stepsFollowTimerAndMenu()
    {
        click(browse(), "Button1");
        tick(bar());
        QCOMPARE(line().toolTip(), QStringLiteral("2/731"));
        QCOMPARE(textOf(browse(), "wdcount"), QStringLiteral("2/731"));
        find<QAction>(bar(), "N1").trigger();
        find<QAction>(bar(), "N1").trigger();
        QCOMPARE(line().toolTip(), QStringLiteral("731/731"));
        find<QAction>(bar(), "N2").trigger();
        QCOMPARE(line().toolTip(), QStringLiteral("1/731"));
        QCOMPARE(textOf(browse(), "wdcount"), QStringLiteral("1/731"));
        // Both timers step the one cursor.
        tick(browse());
        // The browsing window's tick has moved the cursor from 1 to 2 without touching the bar.
        // This one moves it to 3 and writes the bar, so 3/731 proves that both steps counted.
        tick(bar());
        QCOMPARE(line().toolTip(), QStringLiteral("3/731"));
    }

    // A word with a note for Chinese readers keeps the position as its tooltip's first line,
    // with the note below it; the next word's tooltip is its position alone again.
    void noteComesBelowThePosition()
    {
        const auto entries = bankEntries(Bank::Level4);
        const auto letter = std::find_if(entries.begin(), entries.end(), [](const BankEntry &e) {
            return orv::fromGbk(e.headword) == QStringLiteral("手紙");
        });
        QVERIFY(letter != entries.end());
        const int k = int(letter - entries.begin()) + 1;
        QVERIFY(shell->session().note(k + 1).empty());
        click(browse(), "Button1");
        shell->session().goToEntry(k);
        QTextDocument shown;
        shown.setHtml(line().toolTip());
        QCOMPARE(shown.toPlainText(), QStringLiteral("%1/731\n≠中文\"手纸\"（卫生纸）").arg(k));
        tick(bar());
        QCOMPARE(line().toolTip(), QStringLiteral("%1/731").arg(k + 1));
    }

    // The bank goes through the table as an int and is cast back in the test. Level 4 has no row
    // because it is the level already loaded; choosing that one again is a test of its own.
    void choosingAnotherLevelLoadsItAndWaitsForTheNextStep_data()
    {
        QTest::addColumn<int>("bank");
        QTest::addColumn<QString>("firstCount");
        QTest::addColumn<QString>("afterTick");
        QTest::newRow("level 3") << int(Bank::Level3) << "1/554"
                                 << "2/554";
        QTest::newRow("level 1") << int(Bank::Level1) << "1/8774"
                                 << "2/8774";
        QTest::newRow("level 2 supplement") << int(Bank::Level2Supplement) << "1/4205"
                                            << "2/4205";
    }
    // After a choice in the menu the window shows the new level at once, while the bar keeps its
    // old word until the next tick. That tick steps first and shows afterwards, so for level 3 the
    // window reads 1/554 and the bar goes from 2/731 straight to 2/554.
    void choosingAnotherLevelLoadsItAndWaitsForTheNextStep()
    {
        QFETCH(int, bank);
        QFETCH(QString, firstCount);
        QFETCH(QString, afterTick);
        click(browse(), "Button1");
        tick(bar()); // the bar shows entry 2 of level 4
        const QString before = line().text();
        find<QAction>(bar(), bankFacts(Bank(bank)).menuName).trigger();
        // Goes through the whole bank table, so it finds a level left checked as well as one not
        // checked, both among the buttons and in the menu.
        for (const BankFacts &facts : bankTable()) {
            QCOMPARE(levelButton(facts.bank).isChecked(), int(facts.bank) == bank);
            QCOMPARE(find<QAction>(bar(), facts.menuName).isChecked(), int(facts.bank) == bank);
        }
        QCOMPARE(textOf(browse(), "wdcount"), firstCount);
        QCOMPARE(line().text(), before);
        QCOMPARE(line().toolTip(), QStringLiteral("2/731"));
        tick(bar());
        QCOMPARE(line().toolTip(), afterTick);
    }

    // Two ticks lead to entry 3, and choosing level 4 again in the menu returns to 1/731, where a
    // click on the already checked button would have kept the place.
    void choosingTheLoadedLevelReloadsIt()
    {
        click(browse(), "Button1");
        tick(bar());
        tick(bar());
        find<QAction>(bar(), "N41").trigger();
        QCOMPARE(textOf(browse(), "wdcount"), QStringLiteral("1/731"));
        // Triggering a checkable action that is already checked would normally uncheck it, so the
        // tick has to survive the second choice.
        QVERIFY(find<QAction>(bar(), "N41").isChecked());
        QVERIFY(levelButton(Bank::Level4).isChecked());
    }

    void pureRedIsSeeThrough()
    {
        const QImage strip(QStringLiteral(":/tangora/bar_strip.png"));
        QCOMPARE(strip.size(), QSize(732, 62));
        // This format has no alpha, so the comparison below depends on the colours alone.
        const QImage rgb = strip.convertToFormat(QImage::Format_RGB32);
        // Pure red is the key colour that is cut out of the bar, so a single such pixel in the
        // picture would become a hole in the strip. Changing the picture must keep it free of that
        // exact colour.
        for (int y = 0; y < rgb.height(); ++y) {
            for (int x = 0; x < rgb.width(); ++x) {
                QVERIFY(QColor(rgb.pixel(x, y)) != QColor(Qt::red));
            }
        }
        click(browse(), "Button1");
        // The mask holds the points that are shown; what lies outside it is see-through. The strip
        // is 732 px wide and the bar 910, which leaves red margins at both sides.
        const QRegion mask = bar().mask();
        QVERIFY(!mask.contains(QPoint(10, 10)));  // red margin left of the strip
        QVERIFY(!mask.contains(QPoint(900, 14))); // and right of it
        QVERIFY(mask.contains(QPoint(200, 12)));  // the line
        QVERIFY(mask.contains(QPoint(176, 2)));   // the strip around it
    }

    // Where windows are composed the margins are painted transparent, not red, and still take
    // no clicks; the strip and the line stay opaque.
    void marginsAreTransparentWhereWindowsAreComposed()
    {
        MiniBar composed(shell->session(), shell->speaker(), shell->markMemory(),
                         tangora::SeeThrough::Alpha);
        composed.show();
        QVERIFY(QTest::qWaitForWindowExposed(&composed));
        QVERIFY(composed.testAttribute(Qt::WA_TranslucentBackground));
        const QImage drawn = composed.grab().toImage();
        QCOMPARE(drawn.size(), QSize(910, 28));
        QVERIFY(drawn.hasAlphaChannel());
        const QRegion mask = composed.mask();
        for (const QPoint margin :
             {QPoint(0, 0), QPoint(10, 10), QPoint(172, 27), QPoint(900, 14), QPoint(909, 27)}) {
            QCOMPARE(qAlpha(drawn.pixel(margin)), 0);
            QVERIFY(!mask.contains(margin));
        }
        for (const QPoint kept : {QPoint(200, 12), QPoint(176, 2), QPoint(880, 20)}) {
            QCOMPARE(qAlpha(drawn.pixel(kept)), 255);
            QVERIFY(mask.contains(kept));
        }
        // Nothing of the colour key is left to show through a compositor.
        for (int y = 0; y < drawn.height(); ++y) {
            for (int x = 0; x < drawn.width(); ++x) {
                QVERIFY(drawn.pixelColor(x, y) != QColor(Qt::red));
            }
        }
        // The bar the shell makes follows the platform (the colour key on the test platform).
        QCOMPARE(bar().testAttribute(Qt::WA_TranslucentBackground),
                 tangora::seeThroughOfPlatform() == tangora::SeeThrough::Alpha);
    }

private:
    // The reference is good only between createShell() and destroyShell(), so it is fetched anew
    // at each use and not kept in a field.
    MiniBar &bar() { return shell->miniBar(); }
    QLabel &line() { return find<QLabel>(bar(), "ll"); }
};

QTEST_MAIN(MiniBarTest)
#include "mini_bar_test.moc"
