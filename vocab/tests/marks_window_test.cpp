// The marks as a learner meets them in the windows: the keys and menu items, the badges, the
// study mode shared by both menus and its message, the not-yet words listed by an empty search,
// and the memory item, which asks before it deletes and brings the marks back at the next start.
#include "vocab/tests/shell_fixture.h"

#include "common/text/gbk_text.h"
#include "vocab/marks/mark_memory.h"
#include "vocab/marks/marks_file.h"
#include "vocab/windows/mark_badge.h"
#include "vocab/windows/mini_bar.h"
#include "vocab/windows/search_result_model.h"
#include "vocab/windows/search_window.h"
#include "vocab/words/word_store.h"

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>

using namespace tangora;

class MarksWindowTest : public QObject, public ShellFixture {
    Q_OBJECT
private slots:
    void init()
    {
        createShell();
        enter();
    }
    void cleanup() { destroyShell(); }

    // K and N mark the word on show, in either case, and Delete clears its mark, whichever
    // control has the focus; the badge follows the word on show.
    void keysMarkTheWordOnShow_data()
    {
        QTest::addColumn<QKeySequence>("key");
        QTest::addColumn<int>("mark");
        QTest::addColumn<QString>("badge");
        QTest::newRow("K") << QKeySequence(Qt::Key_K) << int(WordMark::Known) << "熟";
        QTest::newRow("Shift+K") << QKeySequence(Qt::SHIFT | Qt::Key_K) << int(WordMark::Known)
                                 << "熟";
        QTest::newRow("N") << QKeySequence(Qt::Key_N) << int(WordMark::NotYet) << "生";
        QTest::newRow("Shift+N") << QKeySequence(Qt::SHIFT | Qt::Key_N) << int(WordMark::NotYet)
                                 << "生";
    }
    void keysMarkTheWordOnShow()
    {
        QFETCH(QKeySequence, key);
        QFETCH(int, mark);
        QFETCH(QString, badge);
        browse().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&browse()));
        auto &shown = find<MarkBadge>(browse(), "markBadge");
        QVERIFY(!shown.isVisible());
        auto &control = find<QRadioButton>(browse(), "OPBGJ2");
        control.setFocus();
        QTest::keyClick(&control, key[0].key(), key[0].keyboardModifiers());
        QCOMPARE(int(session().markAt(1)), mark);
        QVERIFY(shown.isVisible());
        QCOMPARE(shown.accessibleName(), badge);
        QVERIFY(shown.toolTip().contains(QStringLiteral("K 标为熟词")));
        // Each word shows its own mark.
        click(browse(), "BTNNEXT");
        QVERIFY(!shown.isVisible());
        click(browse(), "BTNPREV");
        QVERIFY(shown.isVisible());
        press(control, Qt::Key_Delete);
        QCOMPARE(session().markAt(1), WordMark::None);
        QVERIFY(!shown.isVisible());
        // The described lines say what they said.
        QCOMPARE(textOf(browse(), "wdcount"), QStringLiteral("1/731"));
    }

    // The bar marks the word on its line, which the browsing window's timer may have left
    // behind the cursor; its menu marks the word it was opened on. Its badge joins the window's
    // shape while it shows.
    void theBarMarksTheWordOnItsLine()
    {
        click(browse(), "Button1");
        tick(bar()); // the line shows word 2
        auto &autoBrowseTimer = find<QTimer>(browse(), "Timer1");
        QVERIFY(QMetaObject::invokeMethod(&autoBrowseTimer, "timeout")); // the cursor on 3
        QCOMPARE(session().store().cursor(), 3);
        auto &shown = find<MarkBadge>(bar(), "markBadge");
        const QPoint badgeCentre = shown.geometry().center();
        QVERIFY(!bar().mask().contains(badgeCentre));

        QMenu &menu = find<QMenu>(bar(), "PopupMenu1");
        find<QAction>(menu, "markNotYetItem").trigger();
        QCOMPARE(session().markAt(2), WordMark::NotYet);
        QCOMPARE(session().markAt(3), WordMark::None);
        QVERIFY(shown.isVisible());
        QCOMPARE(shown.accessibleName(), QStringLiteral("生"));
        QVERIFY(bar().mask().contains(badgeCentre));

        menu.popup(bar().mapToGlobal(QPoint(200, 20)));
        QTRY_VERIFY(menu.isVisible());
        tick(bar()); // the line steps on to 4 while the menu is open
        find<QAction>(menu, "markKnownItem").trigger();
        menu.hide();
        QCOMPARE(session().markAt(2), WordMark::Known);
        QCOMPARE(session().markAt(4), WordMark::None);
        QVERIFY(!shown.isVisible()); // word 4, on the line, has no mark

        // The keys work in the bar too.
        bar().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&bar()));
        press(bar(), Qt::Key_K);
        QCOMPARE(session().markAt(4), WordMark::Known);
        QVERIFY(bar().mask().contains(badgeCentre));
        press(bar(), Qt::Key_Delete);
        QCOMPARE(session().markAt(4), WordMark::None);
        QVERIFY(!bar().mask().contains(badgeCentre));
    }

    // "跳过熟词" and "记住我的标记", off at start, are one choice in both menus.
    void checkItemsAreSharedByBothMenus()
    {
        for (const char *name : {"studyModeItem", "rememberMarksItem"}) {
            QAction &word = find<QAction>(wordMenu(), name);
            QAction &barItem = find<QAction>(barMenu(), name);
            QVERIFY(word.isCheckable() && barItem.isCheckable());
            QVERIFY(!word.isChecked() && !barItem.isChecked());
            word.trigger();
            QVERIFY(word.isChecked() && barItem.isChecked());
        }
        QVERIFY(session().studyMode());
        QVERIFY(shell->markMemory().isOn());
        find<QAction>(barMenu(), "studyModeItem").trigger();
        QVERIFY(!session().studyMode());
        QVERIFY(!find<QAction>(wordMenu(), "studyModeItem").isChecked());
    }

    // With the study mode on, the buttons, the auto-browse timer and the bar pass over the
    // known words; with every word known the program's message box says so once.
    void studyModeSkipsKnownWordsEverywhere()
    {
        for (int k : {2, 3, 5, 6}) {
            session().markWord(*session().wordAt(k), WordMark::Known);
        }
        find<QAction>(wordMenu(), "studyModeItem").trigger();
        click(browse(), "BTNNEXT");
        QCOMPARE(textOf(browse(), "wdcount"), QStringLiteral("4/731"));
        click(browse(), "BTNPREV");
        QCOMPARE(textOf(browse(), "wdcount"), QStringLiteral("1/731"));
        tick(browse());
        QCOMPARE(textOf(browse(), "wdcount"), QStringLiteral("4/731"));
        click(browse(), "Button1");
        tick(bar());
        QCOMPARE(find<QLabel>(bar(), "ll").toolTip(), QStringLiteral("7/731"));
        QVERIFY(recorder->texts.isEmpty());

        for (int k = 1; k <= 731; ++k) {
            session().markWord(*session().wordAt(k), WordMark::Known);
        }
        tick(bar());
        tick(bar());
        QCOMPARE(find<QLabel>(bar(), "ll").toolTip(), QStringLiteral("9/731"));
        QTRY_COMPARE(recorder->texts,
                     QStringList{QStringLiteral("本词库的单词都已标为熟词，照常逐个浏览。")});
        QTest::qWait(20);
        QCOMPARE(recorder->texts.size(), 1);
        QCOMPARE(recorder->titles, QStringList{QStringLiteral("Tangora 2005")});
    }

    // An empty box lists the loaded bank's words marked not yet, in bank order, and a double
    // click opens one; without such marks it lists nothing, as described.
    void anEmptySearchListsTheWordsNotYetKnown()
    {
        click(browse(), "Button2");
        searchFor(QString());
        QCOMPARE(model().rowCount(), 1);
        QCOMPARE(model().entryAt(0), 0);
        search().close();

        session().markWord(*session().wordAt(7), WordMark::NotYet);
        session().markWord(*session().wordAt(3), WordMark::NotYet);
        session().markWord(*session().wordAt(5), WordMark::Known);
        session().loadBank(Bank::Level3);
        session().markWord(*session().wordAt(4), WordMark::NotYet); // another bank's
        session().loadBank(Bank::Level4);
        click(browse(), "Button2");
        searchFor(QString());
        QCOMPARE(model().rowCount(), 2);
        QCOMPARE(model().entryAt(0), 3);
        QCOMPARE(model().entryAt(1), 7);
        QCOMPARE(model().data(model().index(1, 0), Qt::DisplayRole).toString(),
                 orv::fromGbk(session().store().headword(7)));
        QVERIFY(grid().columnWidth(0) > 0);
        emit grid().doubleClicked(model().index(1, 0));
        QVERIFY(!search().isVisible());
        QCOMPARE(textOf(browse(), "wdcount"), QStringLiteral("7/731"));
    }

    // On, the marks go into the folder soon; off asks once, and only "yes" deletes the file.
    void turningTheMemoryOffAsksFirst()
    {
        const QString file = QDir(dataFolder->path()).filePath(MarkMemory::fileName);
        QAction &remember = find<QAction>(wordMenu(), "rememberMarksItem");
        QVERIFY(remember.toolTip().contains(QDir::toNativeSeparators(file)));
        remember.trigger();
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(file), 2000);
        QVERIFY(recorder->questions.isEmpty());

        recorder->answer = false;
        find<QAction>(barMenu(), "rememberMarksItem").trigger();
        QCOMPARE(recorder->questions.size(), 1);
        QVERIFY(remember.isChecked());
        QVERIFY(find<QAction>(barMenu(), "rememberMarksItem").isChecked());
        QVERIFY(QFile::exists(file));

        recorder->answer = true;
        remember.trigger();
        QCOMPARE(recorder->questions.size(), 2);
        QVERIFY(!remember.isChecked());
        QVERIFY(!find<QAction>(barMenu(), "rememberMarksItem").isChecked());
        QVERIFY(!QFile::exists(file));
        QVERIFY(recorder->texts.isEmpty());
    }

    // Asked for, the marks come back at the next start: the item is on, the badge shows.
    void marksComeBackAfterARestart()
    {
        const QTemporaryDir kept;
        destroyShell();
        createShell(BrowseSession::defaultSource(), {}, nullptr, kept.path());
        enter();
        press(browse(), Qt::Key_N);
        find<QAction>(wordMenu(), "rememberMarksItem").trigger();
        destroyShell(); // the program ends: what is left is written

        createShell(BrowseSession::defaultSource(), {}, nullptr, kept.path());
        QVERIFY(find<QAction>(wordMenu(), "rememberMarksItem").isChecked());
        QVERIFY(find<QAction>(barMenu(), "rememberMarksItem").isChecked());
        enter();
        auto &shown = find<MarkBadge>(browse(), "markBadge");
        QVERIFY(shown.isVisible());
        QCOMPARE(shown.accessibleName(), QStringLiteral("生"));
        QVERIFY(recorder->texts.isEmpty());
    }

    // A file that cannot be read is told once, in the program's message box, over the window
    // on show; the run starts with no marks.
    void anUnreadableFileIsToldOnce()
    {
        const QTemporaryDir kept;
        {
            QFile file(QDir(kept.path()).filePath(MarkMemory::fileName));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("{\"version\": 1, \"marks\": [{\"bank\": \"L4\"");
        }
        destroyShell();
        createShell(BrowseSession::defaultSource(), {}, nullptr, kept.path());
        enter();
        QTRY_COMPARE(recorder->texts.size(), 1);
        QVERIFY(recorder->texts[0].startsWith(QStringLiteral("标记文件无法读取")));
        QVERIFY(session().marks().isEmpty());
        QVERIFY(
            QFile::exists(QDir(kept.path()).filePath(QStringLiteral("marks.unreadable-1.json"))));
        QTest::qWait(50);
        QCOMPARE(recorder->texts.size(), 1);
    }

private:
    BrowseSession &session() { return shell->session(); }
    MiniBar &bar() { return shell->miniBar(); }
    SearchWindow &search() { return shell->searchWindow(); }
    QMenu &wordMenu() { return find<QMenu>(browse(), "speechMenu"); }
    QMenu &barMenu() { return find<QMenu>(bar(), "PopupMenu1"); }
    QTableView &grid() { return find<QTableView>(search(), "GRD"); }
    SearchResultModel &model() { return *static_cast<SearchResultModel *>(grid().model()); }

    void press(QWidget &widget, Qt::Key key) { QTest::keyClick(&widget, key); }
    void searchFor(const QString &text)
    {
        find<QLineEdit>(search(), "BOX").setText(text);
        click(search(), "Button1");
    }
};

QTEST_MAIN(MarksWindowTest)
#include "marks_window_test.moc"
