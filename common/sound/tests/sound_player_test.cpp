/*
 * Checks clip lookup and playback on small generated files instead of real clips. initTestCase()
 * fills dir_ once and the tests only read it; the one that needs a second directory makes its own.
 * The lookup rows ask both findClip() and EffectSoundPlayer::clipPath(), so that the two must
 * agree. The playback test holds with or without an audio device, since it compares outputLost
 * with what hasAudioOutput() reports.
 */
#include "clip_index.h"
#include "effect_sound_player.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// The real player on a machine without sound (as on the build machines): it must stay
// silent, never block and never crash.
class SoundPlayerTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        // notes.txt gets the same sound data as the others, so it can be refused only for its
        // name.
        for (const char *name : {"KA.wav", "Hufu.WAV", "notes.txt"}) {
            QFile file(dir_.filePath(QLatin1String(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(wave());
        }
    }

    void clipsAreFoundIgnoringCase_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("file");
        QTest::newRow("exact") << "KA"
                               << "KA.wav";
        QTest::newRow("lower case name") << "ka"
                                         << "KA.wav";
        QTest::newRow("mixed case file") << "HUFU"
                                         << "Hufu.WAV";
        QTest::newRow("missing") << "KI"
                                 << "";
        QTest::newRow("not a clip") << "NOTES"
                                    << "";
        QTest::newRow("empty") << ""
                               << "";
    }

    void clipsAreFoundIgnoringCase()
    {
        QFETCH(QString, name);
        QFETCH(QString, file);
        const QString expected = file.isEmpty() ? QString() : dir_.filePath(file);
        QCOMPARE(orv::findClip({dir_.path()}, name), expected);
        orv::EffectSoundPlayer player({dir_.path()});
        QCOMPARE(player.clipPath(name), expected);
    }

    // Signals live apart from the clips; a name in both directories is the first one's clip.
    void clipsComeFromSeveralDirectories()
    {
        QTemporaryDir signalDir;
        QVERIFY(signalDir.isValid());
        for (const char *name : {"WRONG.wav", "ka.wav"}) {
            QFile file(signalDir.filePath(QLatin1String(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(wave());
        }
        const QStringList directories = {dir_.path(), signalDir.path()};
        orv::EffectSoundPlayer player(directories);
        QCOMPARE(player.clipPath(QStringLiteral("wrong")), signalDir.filePath("WRONG.wav"));
        QCOMPARE(player.clipPath(QStringLiteral("KA")), dir_.filePath("KA.wav"));
        QCOMPARE(orv::findClip(directories, QStringLiteral("HUFU")), dir_.filePath("Hufu.WAV"));
        // Four sound files but three names: KA, HUFU and WRONG, as the second directory's ka.wav
        // falls under KA.
        QCOMPARE(orv::clipIndex(directories).size(), 3);
    }

    void playingNeverBlocksOrFails()
    {
        orv::EffectSoundPlayer player({dir_.path()});
        // Attached before the first play(), or a loss reported during the loop would be missed.
        QSignalSpy lost(&player, &orv::EffectSoundPlayer::outputLost);
        QElapsedTimer clock;
        clock.start();
        for (int i = 0; i < 200; ++i) {
            // Cycles through an exact name, one in another case and one without a clip, so known
            // clips keep cutting each other off.
            player.play(i % 3 == 0 ? QStringLiteral("KA") : i % 3 == 1 ? "hufu" : "NOPE");
            if (i % 20 == 0) {
                // Runs on every twentieth round only, so that most calls follow each other without
                // the event loop in between.
                QCoreApplication::processEvents();
            }
        }
        // Gives an outputLost still on its way time to arrive before the spy is read.
        QTest::qWait(50);
        // Loose bound: only catches a player that waits for the clip or a device.
        QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
        // Where there is no output, a sound helper learns that it has none.
        QCOMPARE(lost.isEmpty(), player.hasAudioOutput());
    }

private:
    static QByteArray wave()
    {
        // 0.1 s of 8-bit mono silence at 8000 Hz.
        const QByteArray samples(800, char(0x80));
        QByteArray data;
        // WAV numbers are little-endian, lowest byte first: 836 is 0x344 and is written as 44 03
        // 00 00.
        const auto u32 = [&data](quint32 v) {
            for (int i = 0; i < 4; ++i) {
                data.append(char((v >> (8 * i)) & 0xff));
            }
        };
        const auto u16 = [&data](quint16 v) {
            data.append(char(v & 0xff));
            data.append(char(v >> 8));
        };
        data.append("RIFF");
        // The size of all that follows this field: 36 bytes of remaining header and 800 samples
        // make 836.
        u32(36 + quint32(samples.size()));
        data.append("WAVEfmt ");
        u32(16);
        // Format 1 is plain PCM; the next 1 is the channel count.
        u16(1);
        u16(1);
        u32(8000);
        // Bytes per second, equal to the sample rate here because a mono 8-bit frame is one byte.
        // It must change with the rate, the channels or the sample width.
        u32(8000);
        u16(1);
        u16(8);
        data.append("data");
        u32(quint32(samples.size()));
        data.append(samples);
        return data;
    }

    QTemporaryDir dir_;
};

QTEST_MAIN(SoundPlayerTest)
#include "sound_player_test.moc"
