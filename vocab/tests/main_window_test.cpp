// The start window and the browsing window, driven as a learner would.
#include "test_support.h"

#include "gbk_text.h"
#include "mini_bar.h"
#include "search_window.h"
#include "settings_dialog.h"
#include "start_window.h"
#include "word_banks.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

using namespace tangora;

namespace {

// k counts from 1, as the "k/count" label does, so headwordOf(bank, 1) reads bankEntries(bank)[0].
// With k = 0 the cast would wrap to a huge index, so callers must pass 1 to the bank's size.
QString headwordOf(Bank bank, int k) { return orv::fromGbk(bankEntries(bank)[size_t(k - 1)].headword); }

} // namespace

// Qt Test runs init() before each test function and cleanup() after it, so every test starts from
// new windows and neither the level, the cursor nor a running timer carries over to the next.
class MainWindowTest : public QObject, public WindowsFixture {
    Q_OBJECT
private slots:
    void init()
    {
        createWindows();
    }
    // Qt Test calls this even when a check in the test has failed, because a failed QCOMPARE or
    // QVERIFY only returns from the test function.
    void cleanup()
    {
        destroyWindows();
    }

    // Shows form4 by hand without pressing its enter button, so what the other windows hold here
    // is their state before any bank is loaded.
    void startsWithOnlyTheStartWindow()
    {
        QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("Tangora 2005"));
        w->form4->show();
        QVERIFY(QTest::qWaitForWindowExposed(w->form4));
        QVERIFY(w->form4->windowFlags().testFlag(Qt::FramelessWindowHint));
        QVERIFY(w->form4->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QCOMPARE(w->form4->size(), QSize(681, 217));
        for (QWidget *other : {static_cast<QWidget *>(w->form1), static_cast<QWidget *>(w->form2),
                               static_cast<QWidget *>(w->form3), static_cast<QWidget *>(w->form5)}) {
            QVERIFY(!other->isVisible());
        }
        // Nothing is loaded before the learner enters.
        QCOMPARE(textOf(w->form1, "wdcount"), QStringLiteral("0/0"));
        QCOMPARE(textOf(w->form1, "CNMEAN"), QStringLiteral("请选择要浏览的单词"));
        QVERIFY(!w->form1->autoBrowseTimer()->isActive());
    }

    // Entering chooses level 4 by itself. The choice has to show in two places that must agree:
    // the checked level button of form1 and the checked action of form2.
    void enterLoadsLevelFour()
    {
        enterBrowsing(*w);
        QVERIFY(!w->form4->isVisible());
        QVERIFY(w->form1->isVisible());
        QVERIFY(w->form1->levelButton(Bank::Level4)->isChecked());
        QCOMPARE(textOf(w->form1, "JPJM"), headwordOf(Bank::Level4, 1));
        QCOMPARE(w->form2->selectedLevel(), 4);
        QVERIFY(w->form2->levelAction(4)->isChecked());
        QVERIFY(!w->form1->findChild<QCheckBox *>(QStringLiteral("ATBROWSE"))->isChecked());
    }

    // Entering a second time must not fall back to level 4. Level 3 opens at 1/554 and two steps
    // make it 3/554; a reload on entering would show 1/731 instead.
    void backAndEnterAgainKeepsLevelAndPlace()
    {
        enterBrowsing(*w);
        QTest::mouseClick(w->form1->levelButton(Bank::Level3), Qt::LeftButton);
        w->form1->BTNNEXTClick();
        w->form1->BTNNEXTClick();
        w->form1->findChild<QPushButton *>(QStringLiteral("BTNEXIT"))->click();
        QVERIFY(!w->form1->isVisible());
        QVERIFY(w->form4->isVisible());
        QVERIFY(w->form4->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        w->form4->findChild<QPushButton *>(QStringLiteral("Button1"))->click();
        // Lets the event loop run for 20 ms, so that work queued by the entry has been done before
        // the count is read.
        QTest::qWait(20);
        QCOMPARE(textOf(w->form1, "wdcount"), QStringLiteral("3/554"));
    }

    void closeBoxHandsBackToStartWindow()
    {
        enterBrowsing(*w);
        QVERIFY(w->form1->close());
        QVERIFY(!w->form1->isVisible());
        QVERIFY(w->form4->isVisible());
    }

    // Each newly chosen level starts at entry 1, whatever was shown before, and the steps run in a
    // ring: one back from 1/554 gives 554/554, and one on from there gives 1/554 again.
    void choosingLevelsLoadsFromTheFirstEntry()
    {
        enterBrowsing(*w);
        QTest::mouseClick(w->form1->levelButton(Bank::Level1), Qt::LeftButton);
        QCOMPARE(textOf(w->form1, "wdcount"), QStringLiteral("1/8774"));
        // With Level1 chosen the number is 0, while Level3 gives 3 and Level4 gives 4, so it
        // cannot be read as the level's own digit in every case.
        QCOMPARE(w->form2->selectedLevel(), 0);
        QTest::mouseClick(w->form1->levelButton(Bank::Level3), Qt::LeftButton);
        QCOMPARE(textOf(w->form1, "wdcount"), QStringLiteral("1/554"));
        QCOMPARE(w->form2->selectedLevel(), 3);
        QVERIFY(!w->form1->levelButton(Bank::Level1)->isChecked());
        w->form1->BTNPREVClick();
        QCOMPARE(textOf(w->form1, "wdcount"), QStringLiteral("554/554"));
        QCOMPARE(textOf(w->form1, "JPJM"), headwordOf(Bank::Level3, 554));
        w->form1->BTNNEXTClick();
        QCOMPARE(textOf(w->form1, "wdcount"), QStringLiteral("1/554"));
    }

    // A click on the button that is already checked must keep the place at 2/731. The menu of the
    // mini bar behaves differently: choosing the loaded level there goes back to entry 1.
    void clickingTheChosenLevelDoesNotReload()
    {
        enterBrowsing(*w);
        w->form1->BTNNEXTClick();
        QTest::mouseClick(w->form1->levelButton(Bank::Level4), Qt::LeftButton);
        QCOMPARE(textOf(w->form1, "wdcount"), QStringLiteral("2/731"));
    }

    void supplementShowsHeadwordForMissingReading()
    {
        enterBrowsing(*w);
        QTest::mouseClick(w->form1->levelButton(Bank::Level2Supplement), Qt::LeftButton);
        const auto entries = bankEntries(Bank::Level2Supplement);
        int k = 1;
        // Browsing starts at entry 1 and k at 1, and both go up together, so k is the number of
        // the entry on screen when the loop stops. The loop has no bound of its own and relies on
        // the supplement holding at least one entry without a reading.
        while (!entries[size_t(k - 1)].reading.empty()) {
            w->form1->BTNNEXTClick();
            ++k;
        }
        QCOMPARE(textOf(w->form1, "JPHZ"), textOf(w->form1, "JPJM"));
        QCOMPARE(textOf(w->form1, "JPJM"), headwordOf(Bank::Level2Supplement, k));
    }

    // The count in form1 follows every step, but the bar's tooltip follows only the buttons. After
    // the timer step the two differ on purpose: 2/731 in the window, 1/731 on the bar.
    void buttonsMoveTheBarLineButTheTimerDoesNot()
    {
        enterBrowsing(*w);
        w->form1->BTNPREVClick();
        QCOMPARE(textOf(w->form1, "wdcount"), QStringLiteral("731/731"));
        QCOMPARE(w->form2->barLine()->toolTip(), QStringLiteral("731/731"));
        w->form1->BTNNEXTClick();
        QCOMPARE(w->form2->barLine()->toolTip(), QStringLiteral("1/731"));
        w->form1->Timer1Timer();
        QCOMPARE(textOf(w->form1, "wdcount"), QStringLiteral("2/731"));
        QCOMPARE(w->form2->barLine()->toolTip(), QStringLiteral("1/731"));
    }

    // The size moves 2 points a click, from 22 up to 44 in 11 clicks. The pixel sizes are four
    // thirds of the points, rounded: 22 gives 29.33 and so 29, 44 gives 58.67 and so 59, 14 gives
    // 18.67 and so 19.
    void wordSizeStaysBetween14And44()
    {
        enterBrowsing(*w);
        // Reads the fonts anew at each call, so the same lambda serves before and after the clicks
        // and shows that all three lines change together.
        auto pixelSizes = [this] {
            return QList<int>{w->form1->wordLine(0)->font().pixelSize(), w->form1->wordLine(1)->font().pixelSize(),
                              w->form1->wordLine(2)->font().pixelSize()};
        };
        QCOMPARE(w->form1->wordFontPoints(), 22);
        QCOMPARE(pixelSizes(), (QList<int>{29, 29, 29}));
        auto *up = w->form1->findChild<QPushButton *>(QStringLiteral("BTNFU"));
        auto *down = w->form1->findChild<QPushButton *>(QStringLiteral("BTNFD"));
        for (int i = 0; i < 11; ++i) {
            up->click();
        }
        QCOMPARE(w->form1->wordFontPoints(), 44);
        up->click();
        QCOMPARE(w->form1->wordFontPoints(), 44);
        QCOMPARE(pixelSizes(), (QList<int>{59, 59, 59}));
        // Fifteen clicks bring 44 down to 14; the other five must change nothing. Without the
        // lower limit the size would end at 44 - 40 = 4.
        for (int i = 0; i < 20; ++i) {
            down->click();
        }
        QCOMPARE(w->form1->wordFontPoints(), 14);
        QCOMPARE(pixelSizes(), (QList<int>{19, 19, 19}));
    }

    void autoBrowseStepsUntilUnchecked()
    {
        enterBrowsing(*w);
        auto *box = w->form1->findChild<QCheckBox *>(QStringLiteral("ATBROWSE"));
        QTimer *timer = w->form1->autoBrowseTimer();
        QCOMPARE(timer->interval(), 2600);
        timer->setInterval(30); // keep the test short; the interval itself is checked above
        QTest::mouseClick(box, Qt::LeftButton);
        QVERIFY(box->isChecked());
        QVERIFY(timer->isActive());
        // Polls while the event loop runs, so the timer can fire. From entry 1 it takes two steps
        // to reach 3; ">=" allows for a further step between two polls.
        QTRY_VERIFY(w->form1->store().cursor() >= 3);
        // No event loop runs between the check above and this one, so the timer cannot step in
        // between, and label and store must agree exactly.
        QCOMPARE(textOf(w->form1, "wdcount"), QString::fromStdString(w->form1->store().position()));
        // Hidden behind the start window, it keeps stepping.
        w->form1->BTNEXITClick();
        QVERIFY(timer->isActive());
        const int hiddenAt = w->form1->store().cursor();
        // Asks only for a different entry, not a higher one, since the cursor goes back to 1 after
        // the last entry.
        QTRY_VERIFY(w->form1->store().cursor() != hiddenAt);
        w->form4->Button1Click();
        QTest::mouseClick(box, Qt::LeftButton);
        QVERIFY(!timer->isActive());
        const QString stopped = textOf(w->form1, "wdcount");
        // 100 ms is more than three of the shortened 30 ms intervals, so a timer still running
        // would have changed the count by now.
        QTest::qWait(100);
        QCOMPARE(textOf(w->form1, "wdcount"), stopped);
        QVERIFY(recorder->texts.isEmpty());
    }

    // enterBrowsing() is left out, so no bank is loaded. Each of the five actions must give one
    // message and change nothing else; the expected list is in the order of the calls, with its
    // own wording for the small window and for the search.
    void refusesWithoutABank()
    {
        // The browsing window as created, before any level is chosen.
        w->form1->BTNPREVClick();
        w->form1->BTNNEXTClick();
        w->form1->Button1Click();
        w->form1->Button2Click();
        auto *box = w->form1->findChild<QCheckBox *>(QStringLiteral("ATBROWSE"));
        QTest::mouseClick(box, Qt::LeftButton);
        QCOMPARE(recorder->texts, (QStringList{QStringLiteral("请选择词库后再进行操作。"),
                                               QStringLiteral("请选择词库后再进行操作。"),
                                               QStringLiteral("请选择词库后再进行小窗口浏览。"),
                                               QStringLiteral("请选择词库后再进行查询。"),
                                               QStringLiteral("请选择词库后再进行操作。")}));
        QCOMPARE(recorder->titles, QStringList(5, QStringLiteral("Tangora 2005")));
        // The click would normally check the box. It has to be unchecked again after the refusal,
        // or it would show auto browsing as on while the timer stands still.
        QVERIFY(!box->isChecked());
        QVERIFY(!w->form1->autoBrowseTimer()->isActive());
        QCOMPARE(textOf(w->form1, "wdcount"), QStringLiteral("0/0"));
        // Entries count from 1, so cursor 0 stands for no entry at all and matches the "0/0"
        // label.
        QCOMPARE(w->form1->store().cursor(), 0);
        QVERIFY(!w->form2->isVisible());
        QVERIFY(!w->form3->isVisible());
    }

    void exitEndsTheProgramWithZero()
    {
        enterBrowsing(*w);
        w->form1->BTNEXITClick();
        // The click must come while exec() is running, because a quit asked for before the loop
        // starts has no effect. A zero timer fires once the loop turns, and exec() then returns
        // the exit code to be checked.
        QTimer::singleShot(0, w->form4, [this] {
            w->form4->findChild<QPushButton *>(QStringLiteral("Button3"))->click();
        });
        QCOMPARE(QApplication::exec(), 0);
    }

};

// Builds a QApplication around the tests, which widgets need. The .moc include below is needed
// because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
