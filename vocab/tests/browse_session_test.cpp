// The browsing rules on a small bank of our own, without widgets: loading, stepping and which
// window follows, refusals, the first activation, auto-browse, speed, size, visibility, colour,
// the marks and the study mode that skips the known words.
#include "vocab/browsing/browse_session.h"
#include "vocab/words/word_store.h"

#include <QTest>

using namespace tangora;

namespace {

const BankEntry threeEntries[] = {{"a", "A", "1"}, {"b", "", "2"}, {"c", "C", "3"}};
const BankEntry oneEntry[] = {{"x", "X", "9"}};
const BankEntry twoEntries[] = {{"p", "P", "7"}, {"q", "Q", "8"}};
// Its first entry is level 4's first word too, and its second and fourth are one word.
const BankEntry fiveEntries[] = {
    {"a", "A", "1"}, {"e", "E", "2"}, {"f", "F", "3"}, {"e", "E", "4"}, {"g", "", "5"}};

// Level 4 has three entries, level 3 one, the supplement five, every other bank two.
std::span<const BankEntry> fixtureBank(Bank bank)
{
    switch (bank) {
    case Bank::Level4:
        return threeEntries;
    case Bank::Level3:
        return oneEntry;
    case Bank::Level2Supplement:
        return fiveEntries;
    default:
        return twoEntries;
    }
}

// The answer to a step without a bank, and also to auto-browse without one; the tests compare the
// full text.
const QString noBank = QStringLiteral("请选择词库后再进行操作。");

// Everything the session announces, in order, as text; word and bar announcements with the
// position they show.
class Announcements {
public:
    explicit Announcements(BrowseSession &session) : session_(session)
    {
        QObject::connect(&session, &BrowseSession::bankLoaded, &context_,
                         [this](Bank bank) { log_ << QStringLiteral("loaded %1").arg(int(bank)); });
        QObject::connect(&session, &BrowseSession::wordChanged, &context_,
                         [this] { log_ << QStringLiteral("word ") + position(); });
        QObject::connect(&session, &BrowseSession::barWordChanged, &context_,
                         [this] { log_ << QStringLiteral("bar ") + position(); });
        QObject::connect(&session, &BrowseSession::refused, &context_,
                         [this](const QString &message) { log_ << message; });
        QObject::connect(&session, &BrowseSession::autoBrowseChanged, &context_, [this](bool on) {
            log_ << (on ? QStringLiteral("auto on") : QStringLiteral("auto off"));
        });
        QObject::connect(&session, &BrowseSession::stepIntervalChanged, &context_,
                         [this](int ms) { log_ << QStringLiteral("interval %1").arg(ms); });
        QObject::connect(&session, &BrowseSession::fontPointsChanged, &context_,
                         [this](int points) { log_ << QStringLiteral("font %1").arg(points); });
        QObject::connect(&session, &BrowseSession::wordsVisibleChanged, &context_,
                         [this](bool visible) {
                             log_ << QStringLiteral("words %1").arg(visible ? "shown" : "hidden");
                         });
        QObject::connect(&session, &BrowseSession::meaningVisibleChanged, &context_,
                         [this](bool visible) {
                             log_ << QStringLiteral("meaning %1").arg(visible ? "shown" : "hidden");
                         });
        QObject::connect(&session, &BrowseSession::marksChanged, &context_,
                         [this] { log_ << QStringLiteral("marks"); });
        QObject::connect(&session, &BrowseSession::told, &context_,
                         [this](const QString &message) { log_ << message; });
        QObject::connect(&session, &BrowseSession::studyModeChanged, &context_, [this](bool on) {
            log_ << (on ? QStringLiteral("study on") : QStringLiteral("study off"));
        });
        QObject::connect(&session, &BrowseSession::wordColourChanged, &context_,
                         [this](std::uint32_t rgb) {
                             log_ << QStringLiteral("colour %1").arg(rgb, 6, 16, QLatin1Char('0'));
                         });
    }

    // What was announced since the last call.
    QStringList take() { return std::exchange(log_, {}); }

private:
    // Read when the signal arrives, so the log shows where the cursor stood at that moment; a
    // signal sent before the move would show the old place.
    QString position() const { return QString::fromStdString(session_.store().position()); }

    BrowseSession &session_;
    QStringList log_;
    QObject context_; // first to go: no announcement reaches a log that is gone
};

} // namespace

class BrowseSessionTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls init() and cleanup() around each test function and each of its data rows, so
    // no test sees the bank, cursor or settings left by another.
    void init()
    {
        session = std::make_unique<BrowseSession>(fixtureBank);
        heard = std::make_unique<Announcements>(*session);
    }
    // The listener goes first because it holds a reference to the session.
    void cleanup()
    {
        heard.reset();
        session.reset();
    }

    void loadingStartsAtTheFirstEntryAndLeavesTheBarAlone()
    {
        QVERIFY(!session->hasBank());
        session->loadBank(Bank::Level4);
        // A load announces the bank, then the word, and has no bar line. The whole log is
        // compared, so an extra announcement fails the test too.
        QCOMPARE(heard->take(), (QStringList{"loaded 4", "word 1/3"}));
        QVERIFY(session->hasBank());
        QVERIFY(session->loadedBank() == Bank::Level4);
        QCOMPARE(session->store().headword(1), std::string_view("a"));
        // The bank already loaded, again: back to its first entry.
        session->stepForward();
        heard->take();
        session->loadBank(Bank::Level4);
        QCOMPARE(heard->take(), (QStringList{"loaded 4", "word 1/3"}));
        // A smaller bank over a larger one.
        session->loadBank(Bank::Level2);
        // Level 2 gets the default two entries: the count must fall from 3 to 2 and the first
        // headword must be the new bank's p.
        QCOMPARE(heard->take(), (QStringList{"loaded 2", "word 1/2"}));
        QCOMPARE(session->store().headword(1), std::string_view("p"));
    }

    void stepsWrapAtBothEnds_data()
    {
        QTest::addColumn<int>("before"); // a bank loaded and browsed to its end first, or -1
        QTest::addColumn<int>("bank");
        QTest::addColumn<QString>("moves");
        QTest::addColumn<QStringList>("positions");
        QTest::newRow("forward past the last")
            << -1 << int(Bank::Level4) << "+++" << QStringList{"2/3", "3/3", "1/3"};
        QTest::newRow("back past the first")
            << -1 << int(Bank::Level4) << "---" << QStringList{"3/3", "2/3", "1/3"};
        QTest::newRow("a single entry")
            << -1 << int(Bank::Level3) << "+-" << QStringList{"1/1", "1/1"};
        QTest::newRow("the end of a smaller bank after a larger one")
            << int(Bank::Level4) << int(Bank::Level1) << "+++-"
            << QStringList{"2/2", "1/2", "2/2", "1/2"};
    }
    void stepsWrapAtBothEnds()
    {
        QFETCH(int, before);
        QFETCH(int, bank);
        QFETCH(QString, moves);
        QFETCH(QStringList, positions);
        if (before >= 0) {
            session->loadBank(Bank(before));
            session->stepBack();
        }
        session->loadBank(Bank(bank));
        heard->take();
        for (qsizetype i = 0; i < moves.size(); ++i) {
            moves[i] == u'+' ? session->stepForward() : session->stepBack();
            QCOMPARE(QString::fromStdString(session->store().position()), positions[i]);
        }
    }

    // The buttons and the bar's menu rewrite both windows; the browsing window's timer only
    // that window; the bar's timer the bar first.
    void whichStepsRewriteTheBar_data()
    {
        // step is a name that run() understands. announced is the full log, so order counts, and a
        // missing bar line means the bar was not told to change.
        QTest::addColumn<QString>("step");
        QTest::addColumn<QStringList>("announced");
        QTest::newRow("next") << "next" << QStringList{"word 2/3", "bar 2/3"};
        QTest::newRow("previous") << "previous" << QStringList{"word 3/3", "bar 3/3"};
        QTest::newRow("auto-browse timer") << "auto" << QStringList{"word 2/3"};
        QTest::newRow("bar timer") << "bar" << QStringList{"bar 2/3", "word 2/3"};
    }
    void whichStepsRewriteTheBar()
    {
        QFETCH(QString, step);
        QFETCH(QStringList, announced);
        session->loadBank(Bank::Level4);
        // Drops the lines of the load, leaving only the step's own to compare.
        heard->take();
        run(step);
        QCOMPARE(heard->take(), announced);
    }

    // A word chosen in the search window: both windows show it; only entries of the loaded bank.
    void goingToAnEntry_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<QStringList>("announced");
        // Entries count from 1, so 3 is the last, while 4 and 0 are out of range and must announce
        // nothing. Going to the entry on show still announces to both windows.
        QTest::newRow("the last") << 3 << QStringList{"word 3/3", "bar 3/3"};
        QTest::newRow("the one on show") << 1 << QStringList{"word 1/3", "bar 1/3"};
        QTest::newRow("past the end") << 4 << QStringList{};
        QTest::newRow("none") << 0 << QStringList{};
    }
    void goingToAnEntry()
    {
        QFETCH(int, entry);
        QFETCH(QStringList, announced);
        session->goToEntry(1); // no bank yet: nothing
        QCOMPARE(heard->take(), QStringList{});
        session->loadBank(Bank::Level4);
        heard->take();
        session->goToEntry(entry);
        QCOMPARE(heard->take(), announced);
        // Shows where the cursor really is: from 3 the next is 3 % 3 + 1 = 1, from 1 it is 2.
        // After a rejected entry the cursor is still at 1, so the step also gives 2. first() is
        // the word line, which comes before the bar's.
        session->stepForward();
        QCOMPARE(heard->take().first(),
                 QStringLiteral("word %1/3").arg(announced.isEmpty() ? 2 : entry % 3 + 1));
    }

    void withoutABankStepsAreRefusedAndTicksDoNothing_data()
    {
        QTest::addColumn<QString>("step");
        QTest::addColumn<QStringList>("announced");
        // A step forward or back is answered with a message; a timer tick without a bank is
        // silent.
        QTest::newRow("next") << "next" << QStringList{noBank};
        QTest::newRow("previous") << "previous" << QStringList{noBank};
        QTest::newRow("auto-browse timer") << "auto" << QStringList{};
        QTest::newRow("bar timer") << "bar" << QStringList{};
    }
    void withoutABankStepsAreRefusedAndTicksDoNothing()
    {
        QFETCH(QString, step);
        QFETCH(QStringList, announced);
        run(step);
        QCOMPARE(heard->take(), announced);
        // Neither kind of step may move the cursor; 0 means no entry, as entries count from 1.
        QCOMPARE(session->store().cursor(), 0);
        QCOMPARE(session->store().wordCount(), 0);
    }

    void refusalsWithoutABank_data()
    {
        QTest::addColumn<int>("action");
        QTest::addColumn<QString>("message");
        QTest::newRow("step") << int(BrowseSession::Action::Step) << noBank;
        QTest::newRow("mini bar") << int(BrowseSession::Action::OpenMiniBar)
                                  << QStringLiteral("请选择词库后再进行小窗口浏览。");
        QTest::newRow("search") << int(BrowseSession::Action::OpenSearch)
                                << QStringLiteral("请选择词库后再进行查询。");
    }
    void refusalsWithoutABank()
    {
        QFETCH(int, action);
        QFETCH(QString, message);
        // allows() both answers and announces: without a bank it returns false and sends the
        // action's own message, with one it returns true and sends nothing.
        QVERIFY(!session->allows(BrowseSession::Action(action)));
        QCOMPARE(heard->take(), QStringList{message});
        session->loadBank(Bank::Level1);
        heard->take();
        QVERIFY(session->allows(BrowseSession::Action(action)));
        QCOMPARE(heard->take(), QStringList{});
    }

    void firstActivationOnlyLoadsLevelFour()
    {
        session->activate();
        QCOMPARE(heard->take(), (QStringList{"loaded 4", "word 1/3"}));
        session->loadBank(Bank::Level3);
        heard->take();
        // Only the first activation loads a bank. This second one comes with level 3 loaded by
        // hand and must leave it alone.
        session->activate();
        QCOMPARE(heard->take(), QStringList{});
        QVERIFY(session->loadedBank() == Bank::Level3);
    }

    void firstActivationKeepsLevelFourWhereItIs()
    {
        session->loadBank(Bank::Level4);
        session->stepForward();
        heard->take();
        // Level 4 is already loaded when the first activation comes, so nothing is reloaded: the
        // cursor stays on entry 2 rather than going back to 1.
        session->activate();
        QCOMPARE(heard->take(), QStringList{});
        QCOMPARE(session->store().cursor(), 2);
    }

    void autoBrowseNeedsABank()
    {
        // Without a bank the box changes alone; a mouse release on it unticks it, then refuses.
        session->setAutoBrowse(true);
        QCOMPARE(heard->take(), QStringList{});
        QVERIFY(!session->autoBrowsing());
        session->refuseAutoBrowseWithoutBank();
        // "auto off" is announced although autoBrowsing() was already false, since the ticked box
        // has to be told; the message follows it.
        QCOMPARE(heard->take(), (QStringList{"auto off", noBank}));

        session->loadBank(Bank::Level4);
        heard->take();
        session->setAutoBrowse(true);
        QCOMPARE(heard->take(), QStringList{"auto on"});
        QVERIFY(session->autoBrowsing());
        // With a bank the same call does nothing, and auto-browse stays on until it is switched
        // off below.
        session->refuseAutoBrowseWithoutBank();
        QCOMPARE(heard->take(), QStringList{});
        session->setAutoBrowse(false);
        QCOMPARE(heard->take(), QStringList{"auto off"});
        QVERIFY(!session->autoBrowsing());
    }

    void speedSetsOneIntervalForBothTimers_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("interval");
        // The interval is 968 ms times the position: 3 gives 2904 and 10 gives 9680.
        QTest::newRow("1") << 1 << 968;
        QTest::newRow("3") << 3 << 2904;
        QTest::newRow("10") << 10 << 9680;
    }
    void speedSetsOneIntervalForBothTimers()
    {
        QFETCH(int, position);
        QFETCH(int, interval);
        // The value before a speed is set; a new session for each data row makes it hold every
        // time. It is not a multiple of 968, so no whole position gives it.
        QCOMPARE(session->stepInterval(), 2600);
        session->setSpeed(position);
        QCOMPARE(session->stepInterval(), interval);
        QCOMPARE(heard->take(), QStringList{QStringLiteral("interval %1").arg(interval)});
    }

    void fontSizeStaysBetween14And44()
    {
        QCOMPARE(session->fontPoints(), 22);
        // One call adds 2 points: from 22 to 44 takes 11 calls, so the twelfth announces nothing.
        for (int i = 0; i < 12; ++i) {
            session->growFont();
        }
        QCOMPARE(session->fontPoints(), 44);
        QStringList grown = heard->take();
        QCOMPARE(grown.size(), 11);
        QCOMPARE(grown.first(), QStringLiteral("font 24"));
        QCOMPARE(grown.last(), QStringLiteral("font 44"));
        // From 44 down to 14 takes 30 / 2 = 15 calls; the last five stay at the limit in silence.
        for (int i = 0; i < 20; ++i) {
            session->shrinkFont();
        }
        QCOMPARE(session->fontPoints(), 14);
        QStringList shrunk = heard->take();
        QCOMPARE(shrunk.size(), 15);
        QCOMPARE(shrunk.last(), QStringLiteral("font 14"));
    }

    void visibilityIsAnnouncedWhenItChanges()
    {
        QVERIFY(session->wordsVisible());
        QVERIFY(session->meaningVisible());
        session->setMeaningVisible(false);
        // Repeats the state already set and is not announced, which is why four calls leave three
        // lines in the log.
        session->setMeaningVisible(false);
        session->setWordsVisible(false);
        session->setWordsVisible(true);
        QCOMPARE(heard->take(), (QStringList{"meaning hidden", "words hidden", "words shown"}));
        QVERIFY(!session->meaningVisible());
        QVERIFY(session->wordsVisible());
    }

    void colourIsNoneUntilPicked()
    {
        // The colour is an empty optional before the first pick, which keeps "none chosen" apart
        // from black, 0x000000.
        QVERIFY(!session->wordColour());
        session->setWordColour(0xFF008000); // as QColor::rgb() gives it, with its alpha
        // The alpha byte is masked off: 0xFF008000 is stored and announced as 0x008000.
        QCOMPARE(session->wordColour(), std::optional<std::uint32_t>(0x008000));
        QCOMPARE(heard->take(), QStringList{"colour 008000"});
    }

    // In the study mode every step passes over the words marked known, at both ends and around
    // them; the counter shows where in the bank the step lands. Out of it, nothing is skipped.
    void studyModeSkipsKnownWords_data()
    {
        QTest::addColumn<bool>("study");
        QTest::addColumn<QList<int>>("known"); // of the five-entry bank
        QTest::addColumn<int>("from");
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QStringList>("positions");
        const QList<int> none;
        QTest::newRow("forward over one")
            << true << QList{3} << 2 << "nn" << QStringList{"4/5", "5/5"};
        QTest::newRow("forward past the end") << true << QList{5} << 4 << "n" << QStringList{"1/5"};
        QTest::newRow("forward past the end and the first")
            << true << QList{1, 5} << 4 << "n" << QStringList{"2/5"};
        QTest::newRow("back past the first") << true << QList{1} << 2 << "p" << QStringList{"5/5"};
        QTest::newRow("back past the first and the last")
            << true << QList{1, 5} << 2 << "p" << QStringList{"4/5"};
        QTest::newRow("a known word on show is left as usual")
            << true << QList{3} << 3 << "np" << QStringList{"4/5", "2/5"};
        QTest::newRow("the one word not known, again and again")
            << true << QList{1, 2, 5} << 3 << "npab" << QStringList{"3/5", "3/5", "3/5", "3/5"};
        QTest::newRow("auto-browse timer") << true << QList{2} << 1 << "a" << QStringList{"3/5"};
        QTest::newRow("bar timer") << true << QList{3} << 2 << "bb" << QStringList{"4/5", "5/5"};
        QTest::newRow("no marks") << true << none << 4 << "nn" << QStringList{"5/5", "1/5"};
        QTest::newRow("study mode off")
            << false << QList{3} << 2 << "nab" << QStringList{"3/5", "4/5", "5/5"};
    }
    void studyModeSkipsKnownWords()
    {
        QFETCH(bool, study);
        QFETCH(QList<int>, known);
        QFETCH(int, from);
        QFETCH(QString, steps);
        QFETCH(QStringList, positions);
        session->loadBank(Bank::Level2Supplement);
        for (const int k : known) {
            session->markWord(*session->wordAt(k), WordMark::Known);
        }
        session->setStudyMode(study);
        session->goToEntry(from);
        heard->take();
        for (qsizetype i = 0; i < steps.size(); ++i) {
            run(steps.mid(i, 1));
            QCOMPARE(QString::fromStdString(session->store().position()), positions[i]);
        }
        QVERIFY(!heard->take().contains(allKnown));
    }

    // A mark belongs to the word, so an entry that repeats a word shares its mark; clearing it
    // clears both. The mark is told to whoever shows marks.
    void aWordRepeatedInTheBankSharesItsMark()
    {
        session->loadBank(Bank::Level2Supplement);
        heard->take();
        session->markWord(*session->wordAt(2), WordMark::NotYet);
        QCOMPARE(heard->take(), QStringList{"marks"});
        QCOMPARE(session->markAt(4), WordMark::NotYet);
        QCOMPARE(session->notYetEntries(), (std::vector<int>{2, 4}));
        session->markWord(*session->wordAt(4), WordMark::Known);
        QCOMPARE(session->markAt(2), WordMark::Known);
        QVERIFY(session->notYetEntries().empty());
        session->setStudyMode(true);
        session->goToEntry(1);
        session->stepForward();
        QCOMPARE(session->store().cursor(), 3);
        session->stepForward();
        QCOMPARE(session->store().cursor(), 5);
        session->markWord(*session->wordAt(2), WordMark::None);
        QCOMPARE(session->markAt(4), WordMark::None);
        QVERIFY(session->marks().isEmpty());
        // The same mark again, or clearing no mark, is no change.
        heard->take();
        session->markWord(*session->wordAt(2), WordMark::None);
        session->markWord(*session->wordAt(1), WordMark::Known);
        session->markWord(*session->wordAt(1), WordMark::Known);
        QCOMPARE(heard->take(), QStringList{"marks"});
    }

    // A mark names its bank: the same word in another bank has none, and the mark is there
    // again when its bank comes back.
    void aMarkStaysWithItsBank()
    {
        session->loadBank(Bank::Level4);
        session->markWord(*session->wordAt(1), WordMark::Known); // "a"/"A", also in the supplement
        session->loadBank(Bank::Level2Supplement);
        QCOMPARE(session->markAt(1), WordMark::None);
        QCOMPARE(session->markOf({Bank::Level4, "a", "A"}), WordMark::Known);
        session->setStudyMode(true);
        session->goToEntry(5);
        session->stepForward();
        QCOMPARE(session->store().cursor(), 1);
        session->loadBank(Bank::Level4);
        QCOMPARE(session->markAt(1), WordMark::Known);
        // Marking a word of a bank not loaded leaves the loaded bank's marks alone.
        session->markWord({Bank::Level2Supplement, "f", "F"}, WordMark::Known);
        QCOMPARE(session->markAt(3), WordMark::None);
        session->loadBank(Bank::Level2Supplement);
        QCOMPARE(session->markAt(3), WordMark::Known);
    }

    // With every word of the bank known the steps go on as usual, by hand and on both timers,
    // and say so once, after the step; again only once some word is not known any more, or
    // the study mode is turned on anew.
    void everyWordKnownIsToldOnceAndStepsAsUsual()
    {
        session->loadBank(Bank::Level4);
        for (int k = 1; k <= 3; ++k) {
            session->markWord(*session->wordAt(k), WordMark::Known);
        }
        session->setStudyMode(true);
        heard->take();
        session->stepForward();
        QCOMPARE(heard->take(), (QStringList{"word 2/3", "bar 2/3", allKnown}));
        session->autoBrowseTick();
        session->barTick();
        session->stepBack();
        QCOMPARE(heard->take(),
                 (QStringList{"word 3/3", "bar 1/3", "word 1/3", "word 3/3", "bar 3/3"}));
        session->markWord(*session->wordAt(2), WordMark::NotYet);
        session->stepForward();
        QCOMPARE(session->store().cursor(), 2);
        session->markWord(*session->wordAt(2), WordMark::Known);
        heard->take();
        session->barTick();
        QCOMPARE(heard->take(), (QStringList{"bar 3/3", "word 3/3", allKnown}));
        session->setStudyMode(false);
        session->setStudyMode(true);
        heard->take();
        session->autoBrowseTick();
        QCOMPARE(heard->take(), (QStringList{"word 1/3", allKnown}));
        // Loading a bank is no step: it says nothing, and the next step tells again.
        session->loadBank(Bank::Level4);
        QCOMPARE(heard->take(), (QStringList{"loaded 4", "word 1/3"}));
        session->stepForward();
        QCOMPARE(heard->take(), (QStringList{"word 2/3", "bar 2/3", allKnown}));
    }

    // In the study mode a bank starts at its first word not known.
    void studyModeLoadsABankAtItsFirstWordNotKnown_data()
    {
        QTest::addColumn<bool>("study");
        QTest::addColumn<QList<int>>("known");
        QTest::addColumn<int>("first");
        QTest::newRow("first known") << true << QList{1, 2} << 3;
        QTest::newRow("first not known") << true << QList{2} << 1;
        QTest::newRow("every word known") << true << QList{1, 2, 3, 4, 5} << 1;
        QTest::newRow("study mode off") << false << QList{1, 2} << 1;
    }
    void studyModeLoadsABankAtItsFirstWordNotKnown()
    {
        QFETCH(bool, study);
        QFETCH(QList<int>, known);
        QFETCH(int, first);
        session->loadBank(Bank::Level2Supplement);
        for (const int k : known) {
            session->markWord(*session->wordAt(k), WordMark::Known);
        }
        session->setStudyMode(study);
        session->loadBank(Bank::Level2Supplement);
        QCOMPARE(session->store().cursor(), first);
    }

    // Marks read from a file replace all at once: the loaded bank shows them at once.
    void marksReplacedAtOnceAreSeen()
    {
        session->loadBank(Bank::Level4);
        session->markWord(*session->wordAt(1), WordMark::Known);
        heard->take();
        session->marks().replace({{{Bank::Level4, "c", "C"}, WordMark::NotYet},
                                  {{Bank::Level4, "b", ""}, WordMark::None}});
        QCOMPARE(heard->take(), QStringList{"marks"});
        QCOMPARE(session->markAt(1), WordMark::None);
        QCOMPARE(session->markAt(2), WordMark::None);
        QCOMPARE(session->markAt(3), WordMark::NotYet);
        QCOMPARE(session->marks().all().size(), size_t(1));
        QVERIFY(!session->wordAt(0) && !session->wordAt(4));
    }

private:
    const QString allKnown = QStringLiteral("本词库的单词都已标为熟词，照常逐个浏览。");

    // A step by its name, or by its letter: n(ext), p(revious), a(uto-browse), b(ar timer).
    void run(const QString &step)
    {
        if (step == u"next" || step == u"n") {
            session->stepForward();
        } else if (step == u"previous" || step == u"p") {
            session->stepBack();
        } else if (step == u"auto" || step == u"a") {
            session->autoBrowseTick();
        } else {
            session->barTick();
        }
    }

    // Declared before the listener, so it is destroyed after it even when cleanup() has not reset
    // them.
    std::unique_ptr<BrowseSession> session;
    std::unique_ptr<Announcements> heard;
};

// Runs without an application object: direct signals need no event loop, and the tests call the
// timer ticks by hand.
QTEST_APPLESS_MAIN(BrowseSessionTest)
#include "browse_session_test.moc"
