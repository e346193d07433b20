#include "helper_sound_player.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using orv::HelperSoundPlayer;

// The player's side of a sound helper: when helpers are started and what they are given, with
// a stand-in helper that finds an output, finds none, or loses it.
class HelperSoundPlayerTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(logDir_.isValid());
        QVERIFY(notAProgram_.isValid());
        QFile file(notAProgram_.filePath(helperName));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a program");
        qputenv("FAKE_HELPER_LOG", logPath().toLocal8Bit());
    }

    void init()
    {
        QFile::remove(logPath());
        setMode("output");
    }

    void clipsGoToTheHelperTheFirstClipStarts()
    {
        HelperSoundPlayer player(helperName, {helperDir()});
        QVERIFY(!player.isRunning());
        player.play(QStringLiteral("KA"));
        QVERIFY(!player.isRunning()); // started after the click, not within it
        QTRY_COMPARE(log(), QStringList({"start", "KA"}));
        QTRY_VERIFY(player.hasAudioOutput());
        player.play(QStringLiteral("ki"));
        player.play(QStringLiteral("HUFU"));
        QTRY_COMPARE(log(), QStringList({"start", "KA", "ki", "HUFU"}));
        QVERIFY(player.isRunning());
    }

    // No sound at start (no server yet): silent, the bell for wrong answers, and each click
    // tries again, at most once a second. Once there is sound, the next click plays.
    void withoutOutputEachClickTriesAgain()
    {
        setMode("none");
        HelperSoundPlayer player(helperName, {helperDir()});
        QElapsedTimer clock;
        clock.start();
        player.start();
        QTRY_VERIFY(!player.isRunning());
        QVERIFY(!player.hasAudioOutput());
        for (int i = 0; i < 20; ++i) {
            player.play(QStringLiteral("KA"));
            QTest::qWait(10);
        }
        QVERIFY(!player.hasAudioOutput());
        QTest::qWait(100);
        // Not one helper per click: the first, then at most one a second.
        const qsizetype starts = log().count(QStringLiteral("start"));
        QVERIFY2(
            starts <= 1 + clock.elapsed() / HelperSoundPlayer::restartIntervalMs,
            qPrintable(QStringLiteral("%1 helpers in %2 ms").arg(starts).arg(clock.elapsed())));
        QTRY_VERIFY(!player.isRunning());

        QTest::qWait(HelperSoundPlayer::restartIntervalMs);
        QCOMPARE(log().count(QStringLiteral("start")), starts); // nor one without a click
        QVERIFY(!player.hasAudioOutput()); // a wrong answer's question is a click too
        QTRY_COMPARE(log().count(QStringLiteral("start")), starts + 1);
        QTRY_VERIFY(!player.isRunning());

        setMode("output"); // the sound server has come
        QTest::qWait(HelperSoundPlayer::restartIntervalMs);
        player.play(QStringLiteral("KI"));
        QTRY_COMPARE(log().mid(log().size() - 2), QStringList({"start", "KI"}));
        QTRY_VERIFY(player.hasAudioOutput());
    }

    // A helper that loses its output as it plays (the server went away) is replaced at once
    // for that clip, once: a replacement that loses it as well is not replaced in turn.
    void aLostOutputIsTriedAgainOnceForItsClip()
    {
        setMode("lose");
        HelperSoundPlayer player(helperName, {helperDir()});
        player.start();
        QTRY_VERIFY(player.hasAudioOutput());
        player.play(QStringLiteral("KA"));
        QTRY_COMPARE(log(), QStringList({"start", "KA", "start", "KA"}));
        QTRY_VERIFY(!player.isRunning());
        QTest::qWait(2 * HelperSoundPlayer::restartIntervalMs);
        QCOMPARE(log().size(), 4);
        QVERIFY(!player.hasAudioOutput());
    }

    void theHelperEndsWithThePlayer()
    {
#ifndef Q_OS_LINUX
        QSKIP("looks for the process in /proc");
#endif
        auto player = std::make_unique<HelperSoundPlayer>(helperName, QStringList{helperDir()});
        player->start();
        QTRY_VERIFY(player->hasAudioOutput());
        const QProcess *helper = player->findChild<QProcess *>();
        QVERIFY(helper);
        const QString proc = QStringLiteral("/proc/%1").arg(helper->processId());
        QVERIFY(QFile::exists(proc));
        player.reset();
        QVERIFY(!QFile::exists(proc)); // ended and reaped, not left behind
        QCOMPARE(log().value(log().size() - 1), QStringLiteral("end")); // on its own, not killed
    }

    void withoutTheHelperItStaysSilent_data()
    {
        QTest::addColumn<QString>("directory");
        QTest::newRow("missing directory") << QDir::tempPath() + QStringLiteral("/no-such-dir");
        // Even where the helper is: a relative place depends on the working directory.
        QTest::newRow("relative directory") << QDir::current().relativeFilePath(helperDir());
        QTest::newRow("a file of that name, not a program") << notAProgram_.path();
    }

    void withoutTheHelperItStaysSilent()
    {
        QFETCH(QString, directory);
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("sound helper .* was not found")));
        HelperSoundPlayer player(helperName, {directory});
        player.start();
        player.play(QStringLiteral("KA"));
        QVERIFY(!player.hasAudioOutput());
        QTest::qWait(50);
        QVERIFY(!player.isRunning());
        QVERIFY(!QFile::exists(logPath()));
    }

private:
    static constexpr char helperName[] = "fake_sound_helper";

    static QString helperDir() { return QStringLiteral(FAKE_HELPER_DIR); }
    QString logPath() const { return logDir_.filePath(QStringLiteral("helper.log")); }
    static void setMode(const char *mode) { qputenv("FAKE_HELPER_MODE", mode); }

    QStringList log() const
    {
        QFile file(logPath());
        if (!file.open(QIODevice::ReadOnly)) {
            return {};
        }
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    QTemporaryDir logDir_;
    QTemporaryDir notAProgram_;
};

QTEST_MAIN(HelperSoundPlayerTest)
#include "helper_sound_player_test.moc"
