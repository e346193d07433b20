// The start window and the browsing window, driven as a learner would, and the hand-overs
// between them.
#include "vocab/tests/shell_fixture.h"

#include "common/text/gbk_text.h"
#include "vocab/banks/word_banks.h"
#include "vocab/windows/mini_bar.h"
#include "vocab/windows/search_window.h"
#include "vocab/windows/settings_dialog.h"
#include "vocab/windows/word_line_label.h"
#include "vocab/words/word_store.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QMenu>
#include <QTextDocument>
#include <QToolTip>

#include <algorithm>
#include <vector>

using namespace tangora;

namespace {

// The place k counts from 1, as the "k/total" label and goToEntry() do, so k = 1 reads index 0. It
// must lie between 1 and the size of the bank: k = 0 would turn into a huge unsigned index.
QString headwordOf(Bank bank, int k)
{
    return orv::fromGbk(bankEntries(bank)[size_t(k - 1)].headword);
}

// The place k counts from 1, so it goes to goToEntry() unchanged; it means something only together
// with its bank.
struct Located {
    Bank bank;
    int k;
};

// Where the entry with this headword and reading stands in the built-in banks.
Located locate(const char *headword, const char *reading)
{
    // Banks are searched in table order and the first match wins, so a word held by two banks is
    // found in the earlier one. Headword and reading must both match, which is what tells
    // homographs and homophones apart.
    for (const BankFacts &facts : bankTable()) {
        const auto entries = bankEntries(facts.bank);
        for (size_t i = 0; i < entries.size(); ++i) {
            if (orv::fromGbk(entries[i].headword) == QString::fromUtf8(headword) &&
                orv::fromGbk(entries[i].reading) == QString::fromUtf8(reading)) {
                return {facts.bank, int(i + 1)};
            }
        }
    }
    // qFatal() ends the whole test program, so there is no value to return here, and a word that
    // has left the banks stops the run instead of failing one test.
    qFatal("no %s %s in the banks", headword, reading);
}

// A tooltip as the learner reads it, rich text or plain.
QString shownText(const QString &tip)
{
    // Plain text has to skip the document: HTML folds a line break into a space, and a tooltip of
    // two lines, such as an accent above a note, would no longer compare equal.
    if (!Qt::mightBeRichText(tip)) {
        return tip;
    }
    QTextDocument document;
    document.setHtml(tip);
    return document.toPlainText();
}

} // namespace

// Each test function, and each data row of one, gets a fresh shell from init() and loses it in
// cleanup(), so no level, place or word size carries over. Most tests call enter() first, which
// leaves Level 4 loaded at 1/731, then reach controls by object name and compare what the labels
// show. Tests that need a certain word find it with locate() and put the session there directly,
// without clicking through the bank.
class BrowseWindowTest : public QObject, public ShellFixture {
    Q_OBJECT
    // The word lines' size set as the learner sets it, by the size buttons.
    void sizeWordsByButtons(int points)
    {
        // The session's own size is read again after each click, so the loops need no knowledge of
        // the step. The size asked for must lie within 14 to 44 points: beyond the limit the
        // clicks stop having effect and the loop would not end.
        while (shell->session().fontPoints() < points) {
            click(browse(), "BTNFU");
        }
        while (shell->session().fontPoints() > points) {
            click(browse(), "BTNFD");
        }
    }

private slots:
    void init() { createShell(); }
    void cleanup()
    {
        // The shell goes first: its session may still hold a span over entries_, which clearing
        // the vector would leave pointing at destroyed entries.
        destroyShell();
        entries_.clear();
    }

    void startsWithOnlyTheStartWindow()
    {
        QCOMPARE(shell->miniBar().windowTitle(), QStringLiteral("Tangora 2005"));
        StartWindow &start = shell->startWindow();
        // The test shows the start window itself and does not call enter(), because the state
        // before anyone enters is what it looks at.
        start.show();
        QVERIFY(QTest::qWaitForWindowExposed(&start));
        QVERIFY(start.windowFlags().testFlag(Qt::FramelessWindowHint));
        QVERIFY(start.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QCOMPARE(start.size(), QSize(681, 217));
        // The casts give the list one element type; the four windows are of different classes and
        // the loop could not deduce a common one.
        for (QWidget *other :
             {static_cast<QWidget *>(&browse()), static_cast<QWidget *>(&shell->miniBar()),
              static_cast<QWidget *>(&shell->searchWindow()),
              static_cast<QWidget *>(&shell->settingsDialog())}) {
            QVERIFY(!other->isVisible());
        }
        // Nothing is loaded before the learner enters.
        QCOMPARE(textOf(browse(), "wdcount"), QStringLiteral("0/0"));
        QCOMPARE(textOf(browse(), "CNMEAN"), QStringLiteral("请选择要浏览的单词"));
        QVERIFY(!find<QTimer>(browse(), "Timer1").isActive());
    }

    void enterLoadsLevelFour()
    {
        enter();
        QVERIFY(!shell->startWindow().isVisible());
        QVERIFY(browse().isVisible());
        QVERIFY(levelButton(Bank::Level4).isChecked());
        QCOMPARE(textOf(browse(), "JPJM"), headwordOf(Bank::Level4, 1));
        QCOMPARE(textOf(browse(), "wdcount"), QStringLiteral("1/731"));
        // The level button and the bar's menu must agree, so all the banks are walked: the item of
        // Level 4 has to be checked and the others unchecked.
        for (const BankFacts &facts : bankTable()) {
            QCOMPARE(find<QAction>(shell->miniBar(), facts.menuName).isChecked(),
                     facts.bank == Bank::Level4);
        }
        QVERIFY(!find<QCheckBox>(browse(), "ATBROWSE").isChecked());
    }

    void backAndEnterAgainKeepsLevelAndPlace()
    {
        enter();
        QTest::mouseClick(&levelButton(Bank::Level3), Qt::LeftButton);
        click(browse(), "BTNNEXT");
        click(browse(), "BTNNEXT");
        click(browse(), "BTNEXIT");
        QVERIFY(!browse().isVisible());
        QVERIFY(shell->startWindow().isVisible());
        QVERIFY(shell->startWindow().windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        click(shell->startWindow(), "Button1");
        QVERIFY(browse().isVisible());
        // Lets the event loop run, so that a reload put off until after the window is shown would
        // have happened by now. It would bring the label back to 1/554; two steps from the first
        // entry give 3/554.
        QTest::qWait(20);
        QCOMPARE(textOf(browse(), "wdcount"), QStringLiteral("3/554"));
    }

    void closeBoxHandsBackToStartWindow()
    {
        enter();
        // close() returns true only if the window accepted the close event, so the hand-over to
        // the start window may not be done by refusing to close.
        QVERIFY(browse().close());
        QVERIFY(!browse().isVisible());
        QVERIFY(shell->startWindow().isVisible());
    }

    void choosingLevelsLoadsFromTheFirstEntry()
    {
        enter();
        QTest::mouseClick(&levelButton(Bank::Level1), Qt::LeftButton);
        QCOMPARE(textOf(browse(), "wdcount"), QStringLiteral("1/8774"));
        QVERIFY(find<QAction>(shell->miniBar(), "N11").isChecked());
        QTest::mouseClick(&levelButton(Bank::Level3), Qt::LeftButton);
        QCOMPARE(textOf(browse(), "wdcount"), QStringLiteral("1/554"));
        QVERIFY(find<QAction>(shell->miniBar(), "N31").isChecked());
        QVERIFY(!find<QAction>(shell->miniBar(), "N11").isChecked());
        QVERIFY(!levelButton(Bank::Level1).isChecked());
        // Stepping goes round at both ends: back from 1 gives 554, the last entry, and forward
        // from 554 gives 1 again.
        click(browse(), "BTNPREV");
        QCOMPARE(textOf(browse(), "wdcount"), QStringLiteral("554/554"));
        QCOMPARE(textOf(browse(), "JPJM"), headwordOf(Bank::Level3, 554));
        click(browse(), "BTNNEXT");
        QCOMPARE(textOf(browse(), "wdcount"), QStringLiteral("1/554"));
    }

    void clickingTheChosenLevelDoesNotReload()
    {
        enter();
        click(browse(), "BTNNEXT");
        // Level 4 has been the chosen level since enter(). A reload would start again at 1/731, so
        // the step to 2 taken just before is what makes one visible.
        QTest::mouseClick(&levelButton(Bank::Level4), Qt::LeftButton);
        QCOMPARE(textOf(browse(), "wdcount"), QStringLiteral("2/731"));
    }

    void supplementShowsHeadwordForMissingReading()
    {
        enter();
        QTest::mouseClick(&levelButton(Bank::Level2Supplement), Qt::LeftButton);
        const auto entries = bankEntries(Bank::Level2Supplement);
        int k = 1;
        // Clicks and k advance together, so k stays the place of the entry on screen. The loop
        // ends at the first entry with an empty reading and relies on the bank holding one.
        while (!entries[size_t(k - 1)].reading.empty()) {
            click(browse(), "BTNNEXT");
            ++k;
        }
        QCOMPARE(textOf(browse(), "JPHZ"), textOf(browse(), "JPJM"));
        QCOMPARE(textOf(browse(), "JPJM"), headwordOf(Bank::Level2Supplement, k));
    }

    // The bar keeps its own line, whose tooltip gives the position it last took. A button step
    // updates both windows, while a timer step moves the browsing window alone, so the two may
    // differ: 2/731 in the window against 1/731 in the bar.
    void buttonsMoveTheBarLineButTheTimerDoesNot()
    {
        enter();
        QLabel &barLine = find<QLabel>(shell->miniBar(), "ll");
        click(browse(), "BTNPREV");
        QCOMPARE(textOf(browse(), "wdcount"), QStringLiteral("731/731"));
        QCOMPARE(barLine.toolTip(), QStringLiteral("731/731"));
        click(browse(), "BTNNEXT");
        QCOMPARE(barLine.toolTip(), QStringLiteral("1/731"));
        tick(browse());
        QCOMPARE(textOf(browse(), "wdcount"), QStringLiteral("2/731"));
        QCOMPARE(barLine.toolTip(), QStringLiteral("1/731"));
    }

    void wordLinesShareOneSizeFrom14To44Points()
    {
        enter();
        // Reads the three fonts afresh at each call, so one comparison covers both the size and
        // the lines sharing it. The expected pixels match points × 96 / 72, rounded: 22 gives 29.3
        // and so 29, 44 gives 58.7 and so 59, 14 gives 18.7 and so 19.
        auto pixelSizes = [this] {
            QList<int> sizes;
            for (const char *line : {"JPJM", "JPHZ", "CNMEAN"}) {
                sizes << find<QLabel>(browse(), line).font().pixelSize();
            }
            return sizes;
        };
        QCOMPARE(pixelSizes(), (QList<int>{29, 29, 29})); // 22 points
        // Eleven clicks are enough to reach 44 points, as longEntryIsDrawnSmallerOnlyWhileShown()
        // relies on; the twelfth must change nothing.
        for (int i = 0; i < 12; ++i) {
            click(browse(), "BTNFU");
        }
        QCOMPARE(pixelSizes(), (QList<int>{59, 59, 59})); // 44 points
        for (int i = 0; i < 20; ++i) {
            click(browse(), "BTNFD");
        }
        QCOMPARE(pixelSizes(), (QList<int>{19, 19, 19})); // 14 points
    }

    // The panel's edge and the group box over it hide parts of the lower lines.
    void wordLinesDrawOnlyWhereTheyShow()
    {
        const QWidget &panel = find<QWidget>(browse(), "Panel1");
        const QRect group = find<QWidget>(browse(), "GPB").geometry();
        for (const char *name : {"JPJM", "JPHZ", "CNMEAN"}) {
            const QLabel &line = find<QLabel>(browse(), name);
            // The contents rectangle is used because a label itself may reach under the panel's
            // edge or the group box as long as its margins keep the text out. It is mapped to
            // window coordinates to be comparable with the two geometries, which are relative to
            // their parent; this holds while Panel1 and GPB sit directly in the browsing window.
            const QRect text(line.mapTo(&browse(), line.contentsRect().topLeft()),
                             line.contentsRect().size());
            QVERIFY2(panel.geometry().contains(text) && !group.intersects(text), name);
        }
    }

    // The homophones はし differ only in their accent: the mark tells them apart at every size,
    // inside the reading line, with the text as it was.
    void accentMarkTellsHomophonesApart_data()
    {
        QTest::addColumn<int>("points");
        QTest::newRow("14 pt") << 14;
        QTest::newRow("22 pt") << 22;
        QTest::newRow("44 pt") << 44;
    }
    void accentMarkTellsHomophonesApart()
    {
        QFETCH(int, points);
        enter();
        sizeWordsByButtons(points);
        auto &reading = find<WordLineLabel>(browse(), "JPHZ");
        struct Shown {
            QList<QRect> mark;
            QImage image;
        };
        // Puts one homophone on screen, checks its line and returns its mark and picture for
        // comparison with the others. The bank is loaded before the entry is chosen, since the
        // place counts within the loaded bank.
        auto show = [&](const char *headword, const char *tooltip) {
            const Located at = locate(headword, "はし");
            shell->session().loadBank(at.bank);
            shell->session().goToEntry(at.k);
            // On failure the QTest macros do a plain "return;", which a lambda returning Shown
            // cannot contain. The inner lambda takes that return, so after a failure show() still
            // runs on to its end.
            [&] {
                QCOMPARE(reading.text(), QStringLiteral("はし"));
                QCOMPARE(reading.toolTip(), QString::fromUtf8(tooltip));
                // Equal sizes mean that the text was not made smaller to find room for the mark.
                QCOMPARE(reading.drawnFont().pixelSize(), reading.font().pixelSize());
            }();
            const QList<QRect> mark = reading.accentMark();
            [&] {
                for (const QRect &part : mark) {
                    QVERIFY2(reading.contentsRect().contains(part), headword);
                }
            }();
            return Shown{mark, reading.grab().toImage()};
        };
        const Shown chopsticks = show("箸", "音调：1");
        const Shown bridge = show("橋", "音调：2");
        const Shown edge = show("端", "音调：0");
        // A failure inside show() has only left its inner lambda, so the test has to stop here
        // itself, before the marks are indexed.
        if (QTest::currentTestFailed()) {
            return;
        }
        // 箸 high on は, falling after it; 橋 high on し, falling after it; 端 high on し, no fall.
        QCOMPARE(chopsticks.mark.size(), 2);
        QCOMPARE(bridge.mark.size(), 2);
        QCOMPARE(edge.mark.size(), 1);
        // The first rectangle is the high stretch and the second, where there is one, the fall.
        // Here the stretch over は must end before the one over し begins.
        QVERIFY(chopsticks.mark[0].right() < bridge.mark[0].left());
        QCOMPARE(bridge.mark[0].topLeft(), edge.mark[0].topLeft());
        QVERIFY(edge.mark[0].right() < bridge.mark[1].left()); // heiban stops short of a fall
        // All three pairs are compared, because two inequalities alone would still allow 箸 and 端
        // to look the same.
        QVERIFY(chopsticks.image != bridge.image && bridge.image != edge.image &&
                chopsticks.image != edge.image);
    }

    // "显示音调" in both menus, after the speech items: on at start, off hides the mark and
    // leaves the text where it was.
    void accentItemHidesTheMark()
    {
        enter();
        auto &reading = find<WordLineLabel>(browse(), "JPHZ");
        const Located at = locate("雨", "あめ");
        shell->session().loadBank(at.bank);
        shell->session().goToEntry(at.k);
        QMenu &wordMenu = find<QMenu>(browse(), "speechMenu");
        QMenu &barMenu = find<QMenu>(shell->miniBar(), "PopupMenu1");
        QAction &wordItem = find<QAction>(browse(), "accentItem");
        QAction &barItem = find<QAction>(shell->miniBar(), "accentItem");
        // Each menu has its own pair of items under the same object names, so the order is checked
        // in both.
        for (QMenu *menu : {&wordMenu, &barMenu}) {
            const QList<QAction *> actions = menu->actions();
            const qsizetype speech = actions.indexOf(menu->findChild<QAction *>(
                QStringLiteral("autoSpeakItem"), Qt::FindDirectChildrenOnly));
            // indexOf() gives -1 when the speech item is missing from the menu, and the item may
            // be the last; both are ruled out before speech + 1 is used as an index.
            QVERIFY(speech >= 0 && speech + 1 < actions.size());
            QCOMPARE(actions[speech + 1]->text(), QStringLiteral("显示音调"));
            QVERIFY(actions[speech + 1]->isCheckable());
        }
        QVERIFY(wordItem.isChecked() && barItem.isChecked());
        // The rectangles are kept from before the switch, because accentMark() is empty once the
        // mark is hidden and the pixel check below still needs them.
        const QList<QRect> mark = reading.accentMark();
        QVERIFY(!mark.isEmpty());
        const QImage marked = reading.grab().toImage();

        // Switching in one menu and reading the state in the other shows that both items follow a
        // single setting; the way back is tried from the bar's menu.
        wordItem.trigger();
        QVERIFY(!barItem.isChecked());
        QVERIFY(reading.accentMark().isEmpty());
        const QImage unmarked = reading.grab().toImage();
        // Only the mark's own pixels change.
        int changed = 0;
        for (int y = 0; y < marked.height(); ++y) {
            for (int x = 0; x < marked.width(); ++x) {
                if (marked.pixel(x, y) != unmarked.pixel(x, y)) {
                    ++changed;
                    const bool inMark = std::any_of(mark.begin(), mark.end(), [&](const QRect &r) {
                        // A grabbed image has more pixels than the label has units on a dense
                        // screen, so the position is scaled back: at a ratio of 2, pixel 101
                        // becomes unit 50. Multiplying comes first, since in whole numbers width /
                        // image width would be 0 there.
                        return r.contains(x * reading.width() / marked.width(),
                                          y * reading.height() / marked.height());
                    });
                    QVERIFY2(inMark, qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
                }
            }
        }
        // Without this, two identical pictures would pass the loop above untested.
        QVERIFY(changed > 0);

        barItem.trigger();
        QVERIFY(wordItem.isChecked());
        QCOMPARE(reading.grab().toImage(), marked);
    }

    // Words whose characters mean something else in Chinese carry the "≠中" badge at the end of
    // the headword line, their note and Chinese spelling in its tooltip; a word that means the
    // same carries none, and its spelling alone where it is spelled otherwise in Chinese.
    void noteBadgeWarnsOfFalseFriends_data()
    {
        QTest::addColumn<QString>("headword");
        QTest::addColumn<QString>("reading");
        QTest::addColumn<bool>("badge");
        // Badge and tooltip are separate columns because neither follows from the other: 電話 has a
        // tooltip and no badge.
        QTest::addColumn<QString>("tooltip");
        QTest::newRow("手紙") << QStringLiteral("手紙") << QStringLiteral("てがみ") << true
                              << QStringLiteral("≠中文\"手纸\"（卫生纸）");
        QTest::newRow("汽車") << QStringLiteral("汽車") << QStringLiteral("きしゃ") << true
                              << QStringLiteral("≠中文\"汽车\"（机动车，轿车）");
        QTest::newRow("勉強") << QStringLiteral("勉強") << QStringLiteral("べんきょう") << true
                              << QStringLiteral("≠中文\"勉强\"（不情愿；牵强）");
        QTest::newRow("大丈夫") << QStringLiteral("大丈夫") << QStringLiteral("だいじょうぶ")
                                << true << QStringLiteral("≠中文\"大丈夫\"（有志气的男子）");
        // The null QString stands for no tooltip at all; it compares equal to an empty one.
        QTest::newRow("学生") << QStringLiteral("学生") << QStringLiteral("がくせい") << false
                              << QString();
        QTest::newRow("電話") << QStringLiteral("電話") << QStringLiteral("でんわ") << false
                              << QStringLiteral("中文写法：电话");
        // The supplement's headword line shows the kana, with its accent and the note.
        QTest::newRow("あいたい 相対")
            << QStringLiteral("あいたい") << QStringLiteral("相対") << true
            << QStringLiteral("音调：0\n≠中文\"相对\"（相对而言；对立）");
    }
    void noteBadgeWarnsOfFalseFriends()
    {
        QFETCH(QString, headword);
        QFETCH(QString, reading);
        QFETCH(bool, badge);
        QFETCH(QString, tooltip);
        enter();
        const Located at = locate(qPrintable(headword), qPrintable(reading));
        shell->session().loadBank(at.bank);
        shell->session().goToEntry(at.k);
        auto &line = find<WordLineLabel>(browse(), "JPJM");
        QCOMPARE(line.text(), headword);
        QCOMPARE(line.noteBadgeShown(), badge);
        // The badge's rectangle has to be empty exactly when the badge is not shown, so code using
        // it for drawing or clicks need not ask twice.
        QCOMPARE(line.noteBadge().isEmpty(), !badge);
        QCOMPARE(shownText(line.toolTip()), tooltip);
        // The next word takes the badge away, or brings its own.
        click(browse(), "BTNNEXT");
        // The step leads to place at.k + 1, which holds only for a word that is not the last of
        // its bank, since stepping would go round to 1. Whether the badge shows depends on the
        // entry having a note, not on the word before it.
        QCOMPARE(line.noteBadgeShown(), !shell->session().note(at.k + 1).empty());
    }

    // At every size the badge stands inside the headword line, red, and leaves the headword
    // drawn as it was: only the badge's own pixels differ from the line without it. A click
    // on it shows the note at once.
    void noteBadgeLeavesTheHeadwordAsItWas_data()
    {
        QTest::addColumn<int>("points");
        QTest::newRow("14 pt") << 14;
        QTest::newRow("22 pt") << 22;
        QTest::newRow("44 pt") << 44;
    }
    void noteBadgeLeavesTheHeadwordAsItWas()
    {
        QFETCH(int, points);
        enter();
        sizeWordsByButtons(points);
        const Located at = locate("大丈夫", "だいじょうぶ");
        shell->session().loadBank(at.bank);
        shell->session().goToEntry(at.k);
        auto &line = find<WordLineLabel>(browse(), "JPJM");
        const QRect badge = line.noteBadge();
        QVERIFY(line.contentsRect().contains(badge));
        // The headword keeps the chosen size, so the badge has taken its room without shrinking
        // the word.
        QCOMPARE(line.drawnFont().pixelSize(), line.font().pixelSize());
        const QImage marked = line.grab().toImage();
        // The badge is switched on the label itself, with the entry left in place, so it is the
        // only thing that can differ between the two pictures. It is switched on again because the
        // click further down needs it.
        line.setNoteBadgeShown(false);
        const QImage plain = line.grab().toImage();
        line.setNoteBadgeShown(true);
        // Picture pixels for each unit of the label, 2 on a screen of double density; dividing by
        // it brings a pixel back into the coordinates of the badge's rectangle.
        const qreal scale = qreal(marked.width()) / line.width();
        int changed = 0;
        int red = 0;
        for (int y = 0; y < marked.height(); ++y) {
            for (int x = 0; x < marked.width(); ++x) {
                if (marked.pixel(x, y) == plain.pixel(x, y)) {
                    continue;
                }
                ++changed;
                const QColor colour = marked.pixelColor(x, y);
                // The condition counts as 1 or 0. Its limits accept shades of red, not one exact
                // colour.
                red += colour.red() > 150 && colour.green() < 80 && colour.blue() < 80;
                QVERIFY2(badge.contains(QPoint(int(x / scale), int(y / scale))),
                         qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
            }
        }
        // Only more than half is asked for, as smoothed edges blend red with the background and
        // miss the limits. The check also fails when nothing changed, since 0 is not greater than
        // 0.
        QVERIFY(red > changed / 2);

        QTest::mouseClick(&line, Qt::LeftButton, {}, badge.center());
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), line.toolTip());
        // The tooltip belongs to the application and not to this shell, so it is taken away before
        // it can be seen by a later test.
        QToolTip::hideText();
    }

    void longEntryIsDrawnSmallerOnlyWhileShown()
    {
        // The longest meaning of the banks, then a short one.
        destroyShell();
        for (const BankEntry &e : bankEntries(Bank::Level1)) {
            if (orv::fromGbk(e.headword) == QStringLiteral("次第")) {
                // The bank should hold this headword once: the step further down goes from place 1
                // to place 2, and that must be the short entry.
                entries_.push_back(e);
            }
        }
        entries_.push_back(bankEntries(Bank::Level4)[0]);
        // Whatever bank is asked for, the answer is the same entries, so entering loads these. The
        // span only points into entries_, which is therefore filled beforehand and must not grow
        // or be cleared while this shell lives.
        createShell([this](Bank) { return std::span<const BankEntry>(entries_); });
        enter();
        for (int i = 0; i < 11; ++i) {
            click(browse(), "BTNFU");
        }
        auto &headword = find<WordLineLabel>(browse(), "JPJM");
        auto &meaning = find<WordLineLabel>(browse(), "CNMEAN");
        QCOMPARE(meaning.font().pixelSize(), 59); // 44 points, as the learner chose
        // font() keeps the size the learner chose, while drawnFont() is what is painted after
        // fitting. Fitting goes line by line: the headword beside the long meaning stays at 59
        // pixels.
        QVERIFY(meaning.drawnFont().pixelSize() < 59);
        QCOMPARE(headword.drawnFont().pixelSize(), 59);
        click(browse(), "BTNNEXT");
        QCOMPARE(meaning.drawnFont().pixelSize(), 59);
        QCOMPARE(meaning.font().pixelSize(), 59);
    }

    void autoBrowseStepsUntilUnchecked()
    {
        enter();
        auto &box = find<QCheckBox>(browse(), "ATBROWSE");
        auto &timer = find<QTimer>(browse(), "Timer1");
        const WordStore &store = shell->session().store();
        QCOMPARE(timer.interval(), 2600);
        // Set before the box is checked, so that the timer starts with the short interval.
        timer.setInterval(30); // keep the test short; the interval itself is checked above
        QTest::mouseClick(&box, Qt::LeftButton);
        QVERIFY(box.isChecked());
        QVERIFY(timer.isActive());
        // Browsing starts at 1, so a cursor of 3 or more takes at least two steps of the timer.
        QTRY_VERIFY(store.cursor() >= 3);
        // No events are handled between the wait and this line, so the timer cannot step between
        // the reading of the label and that of the store.
        QCOMPARE(textOf(browse(), "wdcount"), QString::fromStdString(store.position()));
        // Hidden behind the start window, it keeps stepping.
        click(browse(), "BTNEXIT");
        QVERIFY(timer.isActive());
        const int hiddenAt = store.cursor();
        // Asks for a different place, not a greater one, since stepping goes round from the last
        // entry to the first.
        QTRY_VERIFY(store.cursor() != hiddenAt);
        click(shell->startWindow(), "Button1");
        QTest::mouseClick(&box, Qt::LeftButton);
        QVERIFY(!timer.isActive());
        const QString stopped = textOf(browse(), "wdcount");
        // More than three intervals of 30 ms, time enough for a timer still running to move the
        // label.
        QTest::qWait(100);
        QCOMPARE(textOf(browse(), "wdcount"), stopped);
        // Automatic steps, the hand-overs and the stop must not have raised a message.
        QVERIFY(recorder->texts.isEmpty());
    }

    void refusesWithoutABank()
    {
        // The browsing window as created, before any level is chosen.
        click(browse(), "BTNPREV");
        click(browse(), "BTNNEXT");
        click(browse(), "Button1");
        click(browse(), "Button2");
        auto &box = find<QCheckBox>(browse(), "ATBROWSE");
        QTest::mouseClick(&box, Qt::LeftButton);
        // The texts stand in the order of the clicks: back, forward, small window, search,
        // automatic browsing. The small window and the search have wordings of their own.
        QCOMPARE(recorder->texts, (QStringList{QStringLiteral("请选择词库后再进行操作。"),
                                               QStringLiteral("请选择词库后再进行操作。"),
                                               QStringLiteral("请选择词库后再进行小窗口浏览。"),
                                               QStringLiteral("请选择词库后再进行查询。"),
                                               QStringLiteral("请选择词库后再进行操作。")}));
        QCOMPARE(recorder->titles, QStringList(5, QStringLiteral("Tangora 2005")));
        // The click would normally check the box, so the refusal also has to leave it unchecked,
        // or it would show browsing as on while the timer stands still.
        QVERIFY(!box.isChecked());
        QVERIFY(!find<QTimer>(browse(), "Timer1").isActive());
        QCOMPARE(textOf(browse(), "wdcount"), QStringLiteral("0/0"));
        QCOMPARE(shell->session().store().cursor(), 0);
        QVERIFY(!shell->miniBar().isVisible());
        QVERIFY(!shell->searchWindow().isVisible());
    }

    // A focused button takes Return and Enter as it takes Space: "进   入", focused when the
    // start window opens, and the buttons of the browsing window.
    void enterClicksTheFocusedButton_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
    }
    void enterClicksTheFocusedButton()
    {
        QFETCH(int, key);
        StartWindow &start = shell->startWindow();
        start.show();
        start.activateWindow();
        // QApplication::focusWidget() is null while no window of the program is active, so the
        // focus can be read only after this wait.
        QVERIFY(QTest::qWaitForWindowActive(&start));
        auto &enterButton = find<QPushButton>(start, "Button1");
        QCOMPARE(QApplication::focusWidget(), &enterButton);
        // The key travels through the table as an int and is turned back into Qt::Key here.
        QTest::keyClick(&enterButton, Qt::Key(key));
        QTRY_VERIFY(browse().isVisible());
        QVERIFY(!start.isVisible());
        QTRY_COMPARE(textOf(browse(), "wdcount"), QStringLiteral("1/731"));

        auto &next = find<QPushButton>(browse(), "BTNNEXT");
        next.setFocus();
        QTest::keyClick(&next, Qt::Key(key));
        QCOMPARE(textOf(browse(), "wdcount"), QStringLiteral("2/731"));
    }

    // ← and → step as "← 上" and "下  →" do, the bar's line with them, wherever the focus is in
    // the window; the focus and the level stay.
    void arrowsStepWhereverTheFocusIs_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::newRow("step button") << "BTNNEXT";
        QTest::newRow("level button") << "OPBGJ4";
        QTest::newRow("auto-browse box") << "ATBROWSE";
        QTest::newRow("search button") << "Button2";
    }
    void arrowsStepWhereverTheFocusIs()
    {
        QFETCH(QString, focus);
        enter();
        browse().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&browse()));
        auto &control = find<QWidget>(browse(), qPrintable(focus));
        control.setFocus(Qt::TabFocusReason);
        // From 1, right gives 2; left twice then gives 1 and, going round, 731. The second left
        // thus tests the wrap as well.
        QTest::keyClick(&control, Qt::Key_Right);
        QCOMPARE(textOf(browse(), "wdcount"), QStringLiteral("2/731"));
        QTest::keyClick(&control, Qt::Key_Left);
        QTest::keyClick(&control, Qt::Key_Left);
        QCOMPARE(textOf(browse(), "wdcount"), QStringLiteral("731/731"));
        QCOMPARE(find<QLabel>(shell->miniBar(), "ll").toolTip(), QStringLiteral("731/731"));
        // Left to itself, a Qt button answers an arrow key by passing the focus to a neighbour,
        // and in an exclusive group by checking that neighbour. Focus, level and box unchanged
        // show that the keys stepped the words instead.
        QCOMPARE(QApplication::focusWidget(), &control);
        QVERIFY(levelButton(Bank::Level4).isChecked());
        QVERIFY(!find<QCheckBox>(browse(), "ATBROWSE").isChecked());
    }

    void exitEndsTheProgramWithZero()
    {
        enter();
        click(browse(), "BTNEXIT");
        // exec() does not return until the program is told to quit, so the click is queued first
        // and happens inside the loop; quitting before the loop runs would have no effect. With
        // the start window as context, the call is dropped if that window is gone.
        QTimer::singleShot(0, &shell->startWindow(),
                           [this] { click(shell->startWindow(), "Button3"); });
        QCOMPARE(QApplication::exec(), 0);
    }

private:
    std::vector<BankEntry> entries_; // a bank of our own; the shell's session reads it
};

// Makes a main() with the application object the widgets need, then runs the private slots as
// tests. The .moc file is included below because the Q_OBJECT class is defined in this source file
// and not in a header.
QTEST_MAIN(BrowseWindowTest)
#include "browse_window_test.moc"
