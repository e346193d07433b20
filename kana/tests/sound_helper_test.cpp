// pelomi-sound, the real helper, where there is no sound server (as on build machines).
#include "sound_helper_protocol.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

class SoundHelperTest : public QObject {
    Q_OBJECT

private slots:
    // It ends at once, saying nothing, so that the program rings the bell and tries again
    // later; it does not sit there unable to play.
    void withoutAServerItEndsAtOnce()
    {
        QTemporaryDir runtime;
        QVERIFY(runtime.isValid());
        QFile config(runtime.filePath(QStringLiteral("client.conf")));
        QVERIFY(config.open(QIODevice::WriteOnly));
        config.write("autospawn = no\n"); // no server of its own
        config.close();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("PULSE_SERVER"),
                           QStringLiteral("unix:") + runtime.filePath(QStringLiteral("none")));
        environment.insert(QStringLiteral("PULSE_CLIENTCONFIG"), config.fileName());
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());

        QProcess helper;
        helper.setProcessEnvironment(environment);
        helper.start(QStringLiteral(SOUND_HELPER_PATH), {});
        QVERIFY(helper.waitForStarted());
        helper.write("KA\n");
        QVERIFY(helper.waitForFinished(20000));
        QCOMPARE(helper.exitStatus(), QProcess::NormalExit);
        QCOMPARE(helper.exitCode(), orv::soundhelper::exitNoOutput);
        QCOMPARE(helper.readAllStandardOutput(), QByteArray());
    }
};

QTEST_MAIN(SoundHelperTest)
#include "sound_helper_test.moc"
