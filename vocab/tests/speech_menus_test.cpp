// Speech in the windows: the browsing window's menu on the word lines and its key, the bar's two
// added items, auto-speaking on the step timers, and the items without the engine. The engine
// is a stand-in program; what would be played is recorded.
#include "vocab/tests/shell_fixture.h"

#include "common/testing/recording_sound_player.h"
#include "vocab/speech/word_speaker.h"
#include "vocab/windows/mini_bar.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>

using namespace tangora;

class SpeechMenusTest : public QObject, public ShellFixture {
    Q_OBJECT
private:
    QTemporaryDir dir_;
    orv::RecordingSoundPlayer player_;
    QString log_;

    SpeechSetup fakeEngine() const
    {
        return {QStringLiteral(FAKE_OPEN_JTALK), dir_.path(), log_ + QStringLiteral(".voice")};
    }
    MiniBar &bar() { return shell->miniBar(); }
    QMenu &wordMenu() { return find<QMenu>(browse(), "speechMenu"); }
    QMenu &barMenu() { return find<QMenu>(bar(), "PopupMenu1"); }
    QAction &item(QMenu &menu, const char *name) { return find<QAction>(menu, name); }

    // A right click on a word line, as the learner makes it.
    void rightClickWordLine(const char *line)
    {
        auto &label = find<QLabel>(browse(), line);
        const QPoint at = label.rect().center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, label.mapToGlobal(at));
        QApplication::sendEvent(&label, &event);
    }
    // What the engine was given, one text a line.
    QStringList texts() const
    {
        QFile file(log_);
        if (!file.open(QIODevice::ReadOnly)) {
            return {};
        }
        return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        log_ = dir_.filePath(QStringLiteral("texts.log"));
        QFile(dir_.filePath(QStringLiteral("sys.dic"))).open(QIODevice::WriteOnly);
        QFile(log_ + QStringLiteral(".voice")).open(QIODevice::WriteOnly);
        qputenv("FAKE_JTALK_LOG", log_.toLocal8Bit());
    }
    void init()
    {
        QFile::remove(log_);
        player_.clear();
        createShell(BrowseSession::defaultSource(), fakeEngine(), &player_);
        enter();
        QVERIFY(QTest::qWaitForWindowExposed(&browse()));
    }
    void cleanup() { destroyShell(); }

    void wordLinesOfferSpeech()
    {
        for (const char *line : {"JPJM", "JPHZ", "CNMEAN"}) {
            rightClickWordLine(line);
            QTRY_VERIFY(wordMenu().isVisible());
            // Speech first, then the accent mark; the marks follow.
            QCOMPARE(wordMenu().actions().mid(0, 3),
                     QList<QAction *>({&item(wordMenu(), "speakItem"),
                                       &item(wordMenu(), "autoSpeakItem"),
                                       &item(wordMenu(), "accentItem")}));
            wordMenu().hide();
        }
        QCOMPARE(item(wordMenu(), "speakItem").text(), QStringLiteral("朗读"));
        QCOMPARE(item(wordMenu(), "speakItem").shortcut(), QKeySequence(Qt::Key_S));
        QAction &autoSpeak = item(wordMenu(), "autoSpeakItem");
        QCOMPARE(autoSpeak.text(), QStringLiteral("自动朗读"));
        QVERIFY(autoSpeak.isCheckable());
        QVERIFY(!autoSpeak.isChecked());
        QVERIFY(autoSpeak.isEnabled());
        QVERIFY(autoSpeak.toolTip() == autoSpeak.text()); // none of its own
    }

    // Nothing runs, is made or is started for speech until the learner asks for it.
    void showingWordsRunsNothing()
    {
        click(browse(), "BTNNEXT");
        click(browse(), "BTNPREV");
        QTest::qWait(100);
        QVERIFY(texts().isEmpty());
        QVERIFY(player_.played().isEmpty());
    }

    // The letter S speaks in either case: with Shift held, and unshifted (also under Caps Lock,
    // which leaves the key unshifted).
    void keyAndItemSpeakTheWordOnShow_data()
    {
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::newRow("s") << Qt::KeyboardModifiers(Qt::NoModifier);
        QTest::newRow("Shift+S") << Qt::KeyboardModifiers(Qt::ShiftModifier);
    }

    void keyAndItemSpeakTheWordOnShow()
    {
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QTest::keyClick(&browse(), Qt::Key_S, modifiers);
        QTRY_COMPARE(player_.played().size(), 1);
        QCOMPARE(texts().first(), QStringLiteral("会う"));
        QCOMPARE(textOf(browse(), "wdcount"), QStringLiteral("1/731")); // nothing else moved

        // Also with the focus on a button, which takes Space and Enter but not this key.
        auto &next = find<QPushButton>(browse(), "BTNNEXT");
        next.setFocus();
        QTest::keyClick(&next, Qt::Key_S, modifiers);
        QTest::qWait(50);
        QCOMPARE(player_.played().size(), 2); // kept: played at once
        QCOMPARE(textOf(browse(), "wdcount"), QStringLiteral("1/731"));

        click(browse(), "BTNNEXT");
        rightClickWordLine("JPHZ");
        QTRY_VERIFY(wordMenu().isVisible());
        item(wordMenu(), "speakItem").trigger();
        wordMenu().hide();
        QTRY_COMPARE(player_.played().size(), 3);
        QVERIFY(player_.played().at(2) != player_.played().at(0));
    }

    // The two menus share one auto-speak; it speaks the steps of the timer of the window on show
    // and not those by hand.
    void autoSpeakFollowsTheTimers()
    {
        QVERIFY(!item(barMenu(), "autoSpeakItem").isChecked());
        item(wordMenu(), "autoSpeakItem").trigger();
        QVERIFY(shell->speaker().autoSpeaking());
        QVERIFY(item(barMenu(), "autoSpeakItem").isChecked());

        click(browse(), "BTNNEXT");
        QTest::qWait(100);
        QVERIFY(player_.played().isEmpty()); // a step by hand is not spoken

        tick(browse());
        QTRY_COMPARE(player_.played().size(), 1);

        click(browse(), "Button1"); // the bar, over the hidden browsing window
        QTRY_VERIFY(bar().isVisible());
        tick(browse()); // hidden: steps on, says nothing
        QTest::qWait(100);
        QCOMPARE(player_.played().size(), 1);
        tick(bar());
        QTRY_COMPARE(player_.played().size(), 2);

        item(barMenu(), "autoSpeakItem").trigger();
        QVERIFY(!item(wordMenu(), "autoSpeakItem").isChecked());
        tick(bar());
        QTest::qWait(100);
        QCOMPARE(player_.played().size(), 2);
    }

    void withoutTheEngineItemsAreDisabledAndSayWhatToInstall_data()
    {
        QTest::addColumn<int>("missing");
        QTest::addColumn<QString>("package");
        QTest::newRow("no open_jtalk") << 0 << "open-jtalk";
        QTest::newRow("no dictionary") << 1 << "open-jtalk-mecab-naist-jdic";
        QTest::newRow("no voice") << 2 << "tohoku-f01-neutral.htsvoice";
    }
    void withoutTheEngineItemsAreDisabledAndSayWhatToInstall()
    {
        QFETCH(int, missing);
        QFETCH(QString, package);
        destroyShell();
        SpeechSetup setup = fakeEngine();
        const QString nowhere = dir_.filePath(QStringLiteral("nowhere"));
        (missing == 0 ? setup.program : missing == 1 ? setup.dictionary : setup.voice) = nowhere;
        createShell(BrowseSession::defaultSource(), setup, &player_);
        enter();

        rightClickWordLine("JPHZ");
        QTRY_VERIFY(wordMenu().isVisible());
        wordMenu().hide();
        barMenu().popup(QPoint(40, 40));
        QTRY_VERIFY(barMenu().isVisible());
        barMenu().hide();
        for (QMenu *menu : {&wordMenu(), &barMenu()}) {
            for (const char *name : {"speakItem", "autoSpeakItem"}) {
                QAction &action = item(*menu, name);
                QVERIFY2(!action.isEnabled(), name);
                QVERIFY2(action.toolTip().contains(package), qPrintable(action.toolTip()));
            }
            QVERIFY(menu->toolTipsVisible());
        }
        // The bar's own items stay as they were.
        for (const char *name : {"N1", "N2", "N11", "N21", "N22", "N31", "N41", "N4"}) {
            QAction &action = item(barMenu(), name);
            QVERIFY2(action.isEnabled(), name);
            QCOMPARE(action.toolTip(), action.text());
        }
        QTest::keyClick(&browse(), Qt::Key_S);
        QTest::qWait(100);
        QVERIFY(player_.played().isEmpty());
        QVERIFY(texts().isEmpty());
    }
};

QTEST_MAIN(SpeechMenusTest)
#include "speech_menus_test.moc"
