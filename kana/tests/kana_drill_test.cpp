/*
 * Drives a KanaDrill without a window. A scripted or seeded draw takes the place of chance, direct
 * calls to askNext(), answer() and tick() stand for the learner and the clock, and the signals or
 * getters are then compared with what is expected. DrillLog turns the signals into text, and its
 * take() empties the log, so a comparison covers just what happened since the take() before it.
 * The pause after a right answer runs in real time: tests that go past it wait in the event loop,
 * and the drill itself asks the next kana.
 */
#include "kana/rules/kana_drill.h"

#include <QSignalSpy>
#include <QTest>

#include <map>

using pelomi::KanaDrill;

namespace {

// Gives these drill numbers in turn, then starts over.
KanaDrill::Draw scripted(const QList<int> &numbers)
{
    // The position lives in the closure, so each copy of the function counts for itself. With {7,
    // 42} it gives 7, 42, 7 and so on; the list must hold at least one number, as the index is
    // taken modulo its size.
    return [numbers, next = qsizetype(0)]() mutable { return numbers.at(next++ % numbers.size()); };
}

// Everything the drill tells its window, in order.
class DrillLog : public QObject {
public:
    // Signals sent before this constructor runs are not logged, so the log has to be made before
    // the calls it is to record. Drill and log share a thread, so the slots run during the
    // emission and the list keeps the order of the signals.
    explicit DrillLog(KanaDrill &drill)
    {
        connect(&drill, &KanaDrill::kanaShown, this,
                [this](int number) { events_ << QStringLiteral("kana %1").arg(number); });
        // A counterChanged(8, false) reads "counter 8", a counterChanged(9, true) reads "counter 9
        // late".
        connect(&drill, &KanaDrill::counterChanged, this, [this](int seconds, bool late) {
            events_ << QStringLiteral("counter %1%2").arg(seconds).arg(late ? " late" : "");
        });
        connect(&drill, &KanaDrill::countingStarted, this,
                [this] { events_ << QStringLiteral("started"); });
        connect(&drill, &KanaDrill::countingStopped, this,
                [this] { events_ << QStringLiteral("stopped"); });
        connect(&drill, &KanaDrill::answeredRight, this,
                [this](int number) { events_ << QStringLiteral("right %1").arg(number); });
        connect(&drill, &KanaDrill::answeredWrong, this,
                [this] { events_ << QStringLiteral("wrong"); });
        // Only while listening.
        connect(&drill, &KanaDrill::playRequested, this,
                [this](int number) { events_ << QStringLiteral("play %1").arg(number); });
        connect(&drill, &KanaDrill::kanaHiddenChanged, this, [this](bool hidden) {
            events_ << (hidden ? QStringLiteral("hidden") : QStringLiteral("shown"));
        });
    }

    QStringList take() { return std::exchange(events_, {}); }

private:
    QStringList events_;
};

} // namespace

class KanaDrillTest : public QObject {
    Q_OBJECT

private slots:
    void asksWhatTheDrawGives()
    {
        KanaDrill drill(scripted({29, 29, 71}));
        DrillLog log(drill);
        // 0 stands for no kana yet; the numbers of the kana start at 1.
        QCOMPARE(drill.current(), 0);
        drill.askNext();
        QCOMPARE(log.take(), QStringList({"kana 29", "counter 0"}));
        drill.askNext(); // the kana on show may come again
        QCOMPARE(log.take(), QStringList({"kana 29", "counter 0"}));
        drill.askNext();
        QCOMPARE(drill.current(), 71);
        QCOMPARE(log.take(), QStringList({"kana 71", "counter 0"}));
    }

    void withoutADrawItAsksAtRandom()
    {
        KanaDrill drill;
        drill.askNext();
        QVERIFY(drill.current() >= 1 && drill.current() <= 71);
    }

    void counter_data()
    {
        QTest::addColumn<bool>("asked");
        QTest::addColumn<int>("ticks");
        QTest::addColumn<QString>("shown");
        // The rows stand on both sides of the limit: 8 is still in time, 9 is late. Each runs with
        // and without a first kana because the counter already counts on a fresh drill, and 120
        // shows that it neither stops nor wraps at a minute.
        for (const bool asked : {false, true}) {
            const char *when = asked ? "after a kana" : "from the start";
            QTest::addRow("%s, 1", when) << asked << 1 << "counter 1";
            QTest::addRow("%s, 8", when) << asked << 8 << "counter 8";
            QTest::addRow("%s, 9", when) << asked << 9 << "counter 9 late";
            QTest::addRow("%s, 120", when) << asked << 120 << "counter 120 late";
        }
    }

    void counter()
    {
        QFETCH(bool, asked);
        QFETCH(int, ticks);
        QFETCH(QString, shown);
        KanaDrill drill(scripted({5}));
        DrillLog log(drill);
        QVERIFY(drill.isCounting());
        if (asked) {
            drill.askNext();
            // Drops "kana 5" and "counter 0", so that the number of events below equals the number
            // of ticks.
            log.take();
        }
        for (int i = 0; i < ticks; ++i) {
            drill.tick();
        }
        const QStringList events = log.take();
        QCOMPARE(events.size(), ticks);
        QCOMPARE(events.last(), shown);
        QCOMPARE(drill.seconds(), ticks);
        QCOMPARE(drill.isLate(), ticks > 8);
        // A new kana sets it back to 0 in black, and a running counter keeps running.
        drill.askNext();
        // The exact list also shows that no "started" is sent when the counter was running anyway.
        QCOMPARE(log.take(), QStringList({"kana 5", "counter 0"}));
        QVERIFY(!drill.isLate());
        drill.tick();
        QCOMPARE(log.take(), QStringList{"counter 1"});
    }

    void wrongAnswerChangesNothing()
    {
        KanaDrill drill(scripted({7}));
        DrillLog log(drill);
        drill.answer(1); // before the first kana every answer is wrong
        QCOMPARE(log.take(), QStringList{"wrong"});
        drill.askNext();
        // Nine ticks make the counter late, so a wrong answer that reset the number or the colour
        // would show below.
        for (int i = 0; i < 9; ++i) {
            drill.tick();
        }
        log.take();
        drill.answer(8);
        QCOMPARE(log.take(), QStringList{"wrong"});
        QCOMPARE(drill.current(), 7);
        QCOMPARE(drill.seconds(), 9);
        QVERIFY(drill.isLate());
        QVERIFY(drill.isCounting());
        QVERIFY(!drill.isPausing());
    }

    void rightAnswerStopsTheCounterThenAsksAgain()
    {
        KanaDrill drill(scripted({7, 42}));
        DrillLog log(drill);
        drill.askNext();
        // Twelve ticks are late, so the "counter 12" without "late" below shows that a right
        // answer clears the lateness but keeps the number.
        for (int i = 0; i < 12; ++i) {
            drill.tick();
        }
        log.take();
        drill.answer(7);
        // Black at once; the number stays until the next kana.
        QCOMPARE(log.take(), QStringList({"right 7", "stopped", "counter 12"}));
        QVERIFY(drill.isPausing());
        QVERIFY(!drill.isCounting());
        QCOMPARE(drill.current(), 7);
        // Nobody calls askNext() here: the wait runs the event loop until the drill does so
        // itself. The signals sent after kanaShown in the same call are logged too, since the loop
        // returns to the test only when that call has ended.
        QSignalSpy shown(&drill, &KanaDrill::kanaShown);
        QVERIFY(shown.wait(2000));
        QCOMPARE(log.take(), QStringList({"kana 42", "started", "counter 0"}));
        QVERIFY(!drill.isPausing());
        QVERIFY(drill.isCounting());
    }

    // The learner has not seen the next kana yet: nothing answered before it shows counts,
    // neither for the kana answered nor for the next one.
    void answersDuringThePauseAnswerNothing_data()
    {
        // The first draw is the kana whose right answer begins the pause, the second the kana
        // shown after it.
        QTest::addColumn<QList<int>>("draws");
        QTest::addColumn<QList<int>>("during");
        QTest::newRow("the next kana's answer") << QList<int>{5, 6} << QList<int>{6};
        QTest::newRow("the same answer, the same kana next") << QList<int>{5, 5} << QList<int>{5};
        QTest::newRow("another answer") << QList<int>{5, 6} << QList<int>{1};
        QTest::newRow("several") << QList<int>{5, 6} << QList<int>{6, 1, 5, 6};
    }

    void answersDuringThePauseAnswerNothing()
    {
        QFETCH(QList<int>, draws);
        QFETCH(QList<int>, during);
        KanaDrill drill(scripted(draws));
        DrillLog log(drill);
        drill.askNext();
        drill.answer(draws.first());
        QVERIFY(drill.isPausing());
        // Drops the events of the right answer, so the empty list below speaks only of the answers
        // given during the pause; they must not even count as wrong.
        log.take();
        for (const int number : during) {
            drill.answer(number);
        }
        QCOMPARE(log.take(), QStringList());
        QTRY_VERIFY_WITH_TIMEOUT(!drill.isPausing(), 5000);
        const QString next = QStringLiteral("kana %1").arg(draws.at(1));
        QCOMPARE(log.take(), QStringList({next, "started", "counter 0"}));
        // Waits one more whole pause. Had an earlier answer been kept and taken for the new kana,
        // it would have logged an event by now, and if right, led on to a third kana.
        QTest::qWait(KanaDrill::pauseMs);
        QCOMPARE(log.take(), QStringList());
        // Answers count again once the kana is on show.
        drill.answer(draws.at(1));
        QCOMPARE(log.take().first(), QStringLiteral("right %1").arg(draws.at(1)));
    }

    void reseedingDrawIsReseededBeforeEveryDraw()
    {
        // The same seed before every draw gives the same kana every time.
        const KanaDrill::Draw draw = KanaDrill::reseedingDraw([] { return std::uint64_t(42); });
        const int first = draw();
        // A generator seeded once and then left to run would almost certainly give another number
        // within 20 draws.
        for (int i = 0; i < 20; ++i) {
            QCOMPARE(draw(), first);
        }
    }

    void reseedingDrawIsUniformOverAll71()
    {
        std::uint64_t seed = 0;
        // The seeds 0, 1, 2 and so on are the same on every run, so the counts below do not depend
        // on chance from run to run.
        const KanaDrill::Draw draw = KanaDrill::reseedingDraw([&seed] { return seed++; });
        // 28400 draws make 400 expected for each kana. The standard deviation is about 20, so the
        // limits of 300 and 500 below lie about five deviations away.
        constexpr int draws = 71 * 400;
        std::map<int, int> counts;
        int repeats = 0;
        int previous = 0;
        for (int i = 0; i < draws; ++i) {
            const int number = draw();
            QVERIFY(number >= 1 && number <= 71);
            ++counts[number];
            // Adds 1 when the draw equals the one before. The first draw never counts, as previous
            // starts at 0 and the numbers at 1.
            repeats += number == previous;
            previous = number;
        }
        QCOMPARE(int(counts.size()), 71);
        for (const auto &[number, count] : counts) {
            QVERIFY2(count > 300 && count < 500, qPrintable(QString::number(number)));
        }
        QVERIFY2(repeats > 0, "the kana on show may come again at once");
    }

    void listeningAsksByEar()
    {
        KanaDrill drill(scripted({6, 8}));
        DrillLog log(drill);
        QVERIFY(!drill.isListening()); // off at the start
        drill.setListening(true);
        QCOMPARE(log.take(), QStringList()); // nothing asked yet, nothing to play
        drill.askNext();
        // The kana comes hidden without a "hidden" event; that signal tells of a change to the
        // kana already on show. A view therefore has to ask isKanaHidden() when a kana is shown.
        QCOMPARE(log.take(), QStringList({"kana 6", "play 6", "counter 0"}));
        QVERIFY(drill.isKanaHidden());
        drill.replay();
        QCOMPARE(log.take(), QStringList{"play 6"});
        drill.answer(8);
        QCOMPARE(log.take(), QStringList{"wrong"});
        QVERIFY(drill.isKanaHidden());
        // Right: shown, and played as without listening.
        drill.answer(6);
        // There is no "play" here: ChartHalf plays the clip on answeredRight as well, so a
        // playRequested beside it would ask for the same sound twice.
        QCOMPARE(log.take(), QStringList({"shown", "right 6", "stopped", "counter 0"}));
        QVERIFY(!drill.isKanaHidden());
        QTRY_VERIFY(!drill.isPausing());
        QCOMPARE(log.take(), QStringList({"kana 8", "play 8", "started", "counter 0"}));
        QVERIFY(drill.isKanaHidden());
    }

    void listeningTurnedOnAndOff()
    {
        KanaDrill drill(scripted({6, 8}));
        DrillLog log(drill);
        drill.askNext();
        drill.replay(); // not listening: nothing to play
        log.take();
        drill.setListening(true); // the kana on show is hidden and played at once
        QCOMPARE(log.take(), QStringList({"hidden", "play 6"}));
        // Setting the value it already has must send nothing, or the kana would be played a second
        // time.
        drill.setListening(true);
        QCOMPARE(log.take(), QStringList());
        drill.setListening(false);
        QCOMPARE(log.take(), QStringList{"shown"});
        QVERIFY(!drill.isKanaHidden());
        // Turned on during the pause, the kana answered right stays shown until the next.
        drill.answer(6);
        drill.setListening(true);
        QVERIFY(!drill.isKanaHidden());
        log.take();
        QTRY_VERIFY(!drill.isPausing());
        QCOMPARE(log.take(), QStringList({"kana 8", "play 8", "started", "counter 0"}));
        QVERIFY(drill.isKanaHidden());
    }

    void listeningDrawsAsWithoutIt()
    {
        // The same seeds give the same kana by ear as by eye, and each is played as asked.
        const auto seeded = [] {
            // Each call makes a draw with a seed counter of its own, starting at 42, so the two
            // drills do not take seeds from each other.
            return KanaDrill::reseedingDraw(
                [seed = std::uint64_t(42)]() mutable { return seed++; });
        };
        KanaDrill byEye(seeded());
        KanaDrill byEar(seeded());
        byEar.setListening(true);
        QList<int> played;
        connect(&byEar, &KanaDrill::playRequested, &byEar,
                [&played](int number) { played << number; });
        QList<int> seen, heard;
        for (int i = 0; i < 30; ++i) {
            byEye.askNext();
            byEar.askNext();
            seen << byEye.current();
            heard << byEar.current();
        }
        // Equal lists mean that listening uses up no draws. The second comparison adds that each
        // kana was played exactly once, in the order asked.
        QCOMPARE(heard, seen);
        QCOMPARE(played, heard);
    }

    void missedKanaComeBack_data()
    {
        QTest::addColumn<bool>("revisiting");
        // One letter per kana asked: r answered right at once, w wrong first and then right.
        QTest::addColumn<QString>("answers");
        QTest::addColumn<QList<int>>("asked");
        // The draw gives 10, 11, 12 and so on.
        QTest::newRow("a miss comes back after two others")
            << true << "wrrrrr" << QList<int>{10, 11, 12, 10, 13, 14};
        QTest::newRow("missed again at its return, it comes back again")
            << true << "wrrwrrrr" << QList<int>{10, 11, 12, 10, 13, 14, 10, 15};
        // A returning kana counts as one of the two others: between 11 and its return stand 12 and
        // the returned 10.
        QTest::newRow("two misses in turn")
            << true << "wwrrrr" << QList<int>{10, 11, 12, 10, 11, 13};
        // 12 is missed just before 10 returns, so its two others are 10 and 13.
        QTest::newRow("a miss among the two after a miss")
            << true << "wrwrrrr" << QList<int>{10, 11, 12, 10, 13, 12, 14};
        QTest::newRow("not chosen: the draw alone")
            << false << "wrrrr" << QList<int>{10, 11, 12, 13, 14};
    }

    void missedKanaComeBack()
    {
        QFETCH(bool, revisiting);
        QFETCH(QString, answers);
        QFETCH(QList<int>, asked);
        int next = 10;
        KanaDrill drill([&next] { return next++; });
        QVERIFY(!drill.isRevisiting()); // off at the start
        drill.setRevisiting(revisiting);
        QList<int> got;
        drill.askNext();
        for (QChar a : answers) {
            got << drill.current();
            if (a == u'w') {
                // Gives another kana that is still within 1 to 71: 10 becomes 11, and 71 becomes
                // 1.
                drill.answer(drill.current() % 71 + 1);
            }
            drill.answer(drill.current());
            // After the last letter one more kana is asked, but it is not recorded, so got has one
            // entry for each letter.
            QTRY_VERIFY(!drill.isPausing()); // which asks the next kana
        }
        QCOMPARE(got, asked);
    }

    void turnedOffTheMissedAreForgotten()
    {
        int next = 10;
        KanaDrill drill([&next] { return next++; });
        drill.setRevisiting(true);
        drill.askNext();
        drill.answer(1);
        QCOMPARE(drill.missedKana(), QList<int>{10});
        drill.setRevisiting(false);
        QCOMPARE(drill.missedKana(), QList<int>());
        drill.setRevisiting(true);
        // Had 10 been kept, it would return at the third of these calls, after 11 and 12; the
        // fourth leaves one to spare.
        for (int i = 0; i < 4; ++i) {
            drill.askNext();
            QVERIFY(drill.current() != 10);
        }
    }

    void tallyOfTheSession()
    {
        KanaDrill drill(scripted({6, 8}));
        QSignalSpy tally(&drill, &KanaDrill::tallyChanged);
        drill.askNext();
        drill.answer(1);
        drill.answer(2);
        drill.answer(6);
        drill.answer(6); // during the pause: no answer, not counted
        QCOMPARE(drill.rightCount(), 1);
        QCOMPARE(drill.wrongCount(), 2);
        // One signal for each answer that counted, two wrong and one right, with the right count
        // as its first argument.
        QCOMPARE(tally.size(), 3);
        QCOMPARE(tally.last(), QVariantList({1, 2}));
        QTRY_VERIFY(!drill.isPausing());
        // The next kana adds to the totals instead of starting them again.
        drill.answer(8);
        QCOMPARE(drill.rightCount(), 2);
    }
};

// No widgets are needed, but the pause does need an application object with an event loop.
QTEST_GUILESS_MAIN(KanaDrillTest)
#include "kana_drill_test.moc"
