#include "common/sound/audio_output.h"
#include "common/sound/clip_index.h"
#include "common/sound/clip_player.h"

#include "common/sound/tests/wave_bytes.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Notes what reaches the sound system.
class RecordingOutput final : public orv::AudioOutput {
public:
    void play(const orv::SharedClip &clip) override { played.push_back(clip); }
    bool reachable() override { return isReachable; }

    std::vector<orv::SharedClip> played;
    bool isReachable = true;
};

QByteArray clipBytes(char level, int n = 800) { return QByteArray(n, level); }

// What the output is given for 8-bit samples: the same in 16 bits.
QByteArray heardBytes(char level, int n = 800)
{
    return orv::toSigned16({{8000, 1, 1}, clipBytes(level, n)}).samples;
}

} // namespace

class SoundPlayerTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        writeFile(dir_.filePath(QStringLiteral("KA.wav")), clipBytes('\x81'));
        writeFile(dir_.filePath(QStringLiteral("Hufu.WAV")), clipBytes('\x82'));
        writeFile(dir_.filePath(QStringLiteral("notes.txt")), clipBytes('\x83'));
        QFile broken(dir_.filePath(QStringLiteral("BROKEN.wav")));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("RIFF....WAVEnothing else");
    }

    void clipsAreFoundIgnoringCase_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("file");
        QTest::addColumn<char>("level"); // the sample the clip is made of; 0 for none played
        QTest::newRow("exact") << "KA"
                               << "KA.wav" << '\x81';
        QTest::newRow("lower case name") << "ka"
                                         << "KA.wav" << '\x81';
        QTest::newRow("mixed case file") << "HUFU"
                                         << "Hufu.WAV" << '\x82';
        QTest::newRow("missing") << "KI"
                                 << "" << '\0';
        QTest::newRow("not a clip") << "NOTES"
                                    << "" << '\0';
        QTest::newRow("empty") << ""
                               << "" << '\0';
        QTest::newRow("not a WAV file inside") << "broken"
                                               << "BROKEN.wav" << '\0';
    }

    void clipsAreFoundIgnoringCase()
    {
        QFETCH(QString, name);
        QFETCH(QString, file);
        QFETCH(char, level);
        const QString expected = file.isEmpty() ? QString() : dir_.filePath(file);
        QCOMPARE(orv::findClip({dir_.path()}, name), expected);

        auto output = std::make_unique<RecordingOutput>();
        RecordingOutput &heard = *output;
        const auto player = orv::ClipPlayer::forClips({dir_.path()}, std::move(output));
        player->play(name);
        QCOMPARE(heard.played.size(), size_t(level ? 1 : 0));
        if (level) {
            QCOMPARE(heard.played.front()->samples, heardBytes(level));
            QCOMPARE(heard.played.front()->format.bytesPerSample, 2);
        }
    }

    // Signals live apart from the clips; a name in both directories is the first one's clip.
    void clipsComeFromSeveralDirectories()
    {
        QTemporaryDir signalDir;
        QVERIFY(signalDir.isValid());
        writeFile(signalDir.filePath(QStringLiteral("WRONG.wav")), clipBytes('\x90'));
        writeFile(signalDir.filePath(QStringLiteral("ka.wav")), clipBytes('\x91'));
        const QStringList directories = {dir_.path(), signalDir.path()};
        QCOMPARE(orv::findClip(directories, QStringLiteral("wrong")),
                 signalDir.filePath("WRONG.wav"));
        QCOMPARE(orv::findClip(directories, QStringLiteral("KA")), dir_.filePath("KA.wav"));
        QCOMPARE(orv::clipIndex(directories).size(), 4);
    }

    // A clip is decoded once and handed over whole at every play, however often: the sound
    // system is given the same samples each time.
    void everyPlayHandsOverTheWholeClip()
    {
        auto output = std::make_unique<RecordingOutput>();
        RecordingOutput &heard = *output;
        const auto player = orv::ClipPlayer::forClips({dir_.path()}, std::move(output));
        for (int i = 0; i < 12; ++i) {
            player->play(QStringLiteral("ka"));
        }
        QCOMPARE(heard.played.size(), size_t(12));
        for (const orv::SharedClip &clip : heard.played) {
            QCOMPARE(clip.get(), heard.played.front().get());
            QCOMPARE(clip->samples.size(), 1600);
        }
    }

    // Words are files made while the program runs: each play reads the file as it is now.
    void filesAreReadAtEachPlay()
    {
        auto output = std::make_unique<RecordingOutput>();
        RecordingOutput &heard = *output;
        const auto player = orv::ClipPlayer::forFiles(std::move(output));
        const QString word = dir_.filePath(QStringLiteral("word1.wav"));
        writeFile(word, clipBytes('\x10', 100));
        player->play(word);
        writeFile(word, clipBytes('\x20', 200));
        player->play(word);
        player->play(dir_.filePath(QStringLiteral("word2.wav"))); // not there
        player->play(dir_.filePath(QStringLiteral("notes.txt"))); // what counts is what it holds
        QCOMPARE(heard.played.size(), size_t(3));
        QCOMPARE(heard.played[0]->samples, heardBytes('\x10', 100));
        QCOMPARE(heard.played[1]->samples, heardBytes('\x20', 200));
    }

    void audioOutputIsWhatTheOutputSays()
    {
        auto output = std::make_unique<RecordingOutput>();
        RecordingOutput &heard = *output;
        const auto player = orv::ClipPlayer::forClips({dir_.path()}, std::move(output));
        QVERIFY(player->hasAudioOutput());
        heard.isReachable = false;
        QVERIFY(!player->hasAudioOutput());
    }

    // The platform's output where no sound server can be reached (as on build machines):
    // silent, saying so, never blocking and never crashing, however it is used.
    void theRealOutputWithoutAServer()
    {
        qputenv("PULSE_SERVER", "unix:/nonexistent/orvalle-test");
        const auto player = orv::ClipPlayer::forClips(
            {dir_.path()}, orv::makeAudioOutput(QStringLiteral("orvalle test")));
        QElapsedTimer clock;
        clock.start();
        for (int i = 0; i < 200; ++i) {
            player->play(i % 3 == 0 ? QStringLiteral("KA") : i % 3 == 1 ? "hufu" : "NOPE");
            player->hasAudioOutput();
        }
        // Loose bound: only catches a player that waits for the clip or the server.
        QVERIFY2(clock.elapsed() < 2000, qPrintable(QString::number(clock.elapsed())));
        QTRY_VERIFY(!player->hasAudioOutput());
    }

private:
    static void writeFile(const QString &path, const QByteArray &samples)
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(orv::test::waveImage(1, 8000, 8, samples));
    }

    QTemporaryDir dir_;
};

QTEST_GUILESS_MAIN(SoundPlayerTest)
#include "sound_player_test.moc"
