// Open JTalk as a child process, with a stand-in program: how it is found, what it is given,
// its trace read, its silence cut off, and its failures.
#include "vocab/speech/open_jtalk_engine.h"
#include "vocab/speech/speech_wave.h"

#include "common/sound/pcm_clip.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <cmath>
#include <vector>

using namespace tangora;

namespace {

// A 16-bit mono WAV file of these samples.
bool writeWave(const QString &path, int rate, const std::vector<qint16> &samples)
{
    // Uninitialized is fine here because the conversion below writes every byte: two for each
    // sample.
    QByteArray data(qsizetype(samples.size() * 2), Qt::Uninitialized);
    // PCM in a WAV file is little-endian whatever the host's byte order, so the samples are
    // converted rather than copied as they lie in memory.
    qToLittleEndian<qint16>(samples.data(), qsizetype(samples.size()), data.data());
    return orv::writeWaveFile(path, {{rate, 1, 2}, data});
}

// Gives an empty list for a file that can't be read, or that is not 16-bit mono, so that a
// caller's check of the length fails instead of comparing misread samples.
std::vector<qint16> readSamples(const QString &path)
{
    const std::optional<orv::PcmClip> clip = orv::readWaveFile(path);
    if (!clip || clip->format.channels != 1 || clip->format.bytesPerSample != 2) {
        return {};
    }
    std::vector<qint16> samples(size_t(clip->samples.size() / 2));
    qFromLittleEndian<qint16>(clip->samples.constData(), qsizetype(samples.size()), samples.data());
    return samples;
}

} // namespace

// Each engine here runs the program named by FAKE_OPEN_JTALK. The tests steer it through
// FAKE_JTALK_* environment variables, which a child process inherits when it starts, so they must
// be set before start() is called.
class OpenJTalkEngineTest : public QObject {
    Q_OBJECT
private:
    // Shared by all tests and removed with the object. Files stay from one test to the next, so
    // the tests use names of their own for the sound they write.
    QTemporaryDir dir_;
    QString dictionary_;
    QString voice_;
    QString log_;

    // Built on each call, since the dictionary and voice paths are empty until initTestCase() has
    // filled them.
    SpeechSetup fakeSetup() const { return {QStringLiteral(FAKE_OPEN_JTALK), dictionary_, voice_}; }

private slots:
    // Runs once, before all tests. The dictionary is a folder with an empty sys.dic and the voice
    // is an empty file: enough to be found, as the "all there" row below expects.
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        dictionary_ = dir_.filePath(QStringLiteral("dic"));
        QVERIFY(QDir().mkdir(dictionary_));
        QFile sys(dictionary_ + QStringLiteral("/sys.dic"));
        QVERIFY(sys.open(QIODevice::WriteOnly));
        voice_ = dir_.filePath(QStringLiteral("voice.htsvoice"));
        QFile voice(voice_);
        QVERIFY(voice.open(QIODevice::WriteOnly));
        log_ = dir_.filePath(QStringLiteral("texts.log"));
        qputenv("FAKE_JTALK_LOG", log_.toLocal8Bit());
    }
    // Runs before each test. The log must go, as a test compares its whole content, and a mode or
    // phonemes left by a failed test would change what the next one hears.
    void init()
    {
        QFile::remove(log_);
        qunsetenv("FAKE_JTALK_MODE");
        qunsetenv("FAKE_JTALK_PHONEMES");
    }

    void missingPartsAreFoundInOrder_data()
    {
        QTest::addColumn<bool>("program");
        QTest::addColumn<bool>("dictionary");
        QTest::addColumn<bool>("voice");
        QTest::addColumn<SpeechSetup::Missing>("missing");
        QTest::newRow("all there") << true << true << true << SpeechSetup::Missing::Nothing;
        // With several parts missing, the first in the order program, dictionary, voice is
        // reported: this row lacks all three and expects Program, the next lacks two and expects
        // Dictionary.
        QTest::newRow("no program") << false << false << false << SpeechSetup::Missing::Program;
        QTest::newRow("no dictionary")
            << true << false << false << SpeechSetup::Missing::Dictionary;
        QTest::newRow("no voice") << true << true << false << SpeechSetup::Missing::Voice;
    }
    void missingPartsAreFoundInOrder()
    {
        QFETCH(bool, program);
        QFETCH(bool, dictionary);
        QFETCH(bool, voice);
        QFETCH(SpeechSetup::Missing, missing);
        // A path in the temporary folder at which nothing is ever created.
        const QString nowhere = dir_.filePath(QStringLiteral("nowhere"));
        OpenJTalkEngine engine({program ? QStringLiteral(FAKE_OPEN_JTALK) : nowhere,
                                dictionary ? dictionary_ : nowhere, voice ? voice_ : nowhere});
        QCOMPARE(engine.missing(), missing);
    }

    // The installed setup looks the program up on PATH, once, and runs it by its full path.
    void programIsFoundOnPath()
    {
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", QFileInfo(QStringLiteral(FAKE_OPEN_JTALK)).absolutePath().toLocal8Bit());
        // Only the bare file name is given, so the lookup has to go through PATH; locate() then
        // writes the full path back into setup.program.
        SpeechSetup setup{QFileInfo(QStringLiteral(FAKE_OPEN_JTALK)).fileName(), dictionary_,
                          voice_};
        const SpeechSetup::Missing missing = setup.locate();
        // Put back before the checks: a failing QCOMPARE returns at once and would leave the
        // changed PATH to the later tests.
        qputenv("PATH", path);
        QCOMPARE(missing, SpeechSetup::Missing::Nothing);
        QCOMPARE(setup.program, QFileInfo(QStringLiteral(FAKE_OPEN_JTALK)).absoluteFilePath());
    }

    // The first place that holds a part is taken, whatever comes after it.
    void laterPlacesAreTriedInOrder()
    {
        const QString nowhere = dir_.filePath(QStringLiteral("nowhere"));
        // A second dictionary that is just as complete, so that taking a later place than the
        // first good one would show in the result.
        const QString secondDictionary = dir_.filePath(QStringLiteral("second"));
        QVERIFY(QDir().mkpath(secondDictionary));
        QVERIFY(QFile::copy(dictionary_ + QStringLiteral("/sys.dic"),
                            secondDictionary + QStringLiteral("/sys.dic")));
        // The program and dictionary named first don't exist, which sends locate() on to the
        // lists. The voice is there at once and needs no other place.
        SpeechSetup setup{nowhere, nowhere, voice_};
        // The folder exists but must be passed over. The fake program comes next and has to win
        // over the entry after it.
        setup.otherPrograms = {dictionary_ /* a folder, not a program */,
                               QStringLiteral(FAKE_OPEN_JTALK), QStringLiteral("/bin/true")};
        setup.otherDictionaries = {nowhere, dictionary_, secondDictionary};
        QCOMPARE(setup.locate(), SpeechSetup::Missing::Nothing);
        QCOMPARE(setup.program, QStringLiteral(FAKE_OPEN_JTALK));
        QCOMPARE(setup.dictionary, dictionary_);
    }

    // The environment names the parts, and then only there are they looked for: a program on
    // PATH does not stand in for one the learner named.
    void environmentNamesTheParts()
    {
        const QString nowhere = dir_.filePath(QStringLiteral("nowhere"));
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", QFileInfo(QStringLiteral(FAKE_OPEN_JTALK)).absolutePath().toLocal8Bit());
        qputenv(SpeechSetup::programVariable, QByteArray(FAKE_OPEN_JTALK));
        qputenv(SpeechSetup::dictionaryVariable, dictionary_.toLocal8Bit());
        // installed() is called anew after each change below, as the variables must hold their
        // values by the time it and locate() run.
        SpeechSetup named = SpeechSetup::installed();
        const SpeechSetup::Missing namedMissing = named.locate();
        qputenv(SpeechSetup::programVariable, nowhere.toLocal8Bit());
        const SpeechSetup::Missing wrongProgram = SpeechSetup::installed().locate();
        // The good program is named again, because the program is looked for first and its absence
        // would hide that of the dictionary.
        qputenv(SpeechSetup::programVariable, QByteArray(FAKE_OPEN_JTALK));
        qputenv(SpeechSetup::dictionaryVariable, nowhere.toLocal8Bit());
        const SpeechSetup::Missing wrongDictionary = SpeechSetup::installed().locate();
        // The whole environment is restored before the first check, since a failing check leaves
        // the function.
        qunsetenv(SpeechSetup::programVariable);
        qunsetenv(SpeechSetup::dictionaryVariable);
        qputenv("PATH", path);

        // No variable names a voice here, and whether one is installed depends on the machine, so
        // a missing voice is accepted as well as nothing missing.
        QVERIFY(namedMissing != SpeechSetup::Missing::Program &&
                namedMissing != SpeechSetup::Missing::Dictionary);
        QCOMPARE(named.program, QStringLiteral(FAKE_OPEN_JTALK));
        QCOMPARE(named.dictionary, dictionary_);
        QCOMPARE(wrongProgram, SpeechSetup::Missing::Program);
        QCOMPARE(wrongDictionary, SpeechSetup::Missing::Dictionary);
    }

    // As a Windows or macOS build ships them: the program in tangora's folder, the dictionary in
    // share/orvalle/open-jtalk/dic relative to it. Found there before PATH and the system's.
    void partsBesideTheProgramAreFound()
    {
        const QDir programDir(QCoreApplication::applicationDirPath());
        const QString program = programDir.filePath(QStringLiteral("open_jtalk"));
        const QString dictionary =
            QDir::cleanPath(programDir.filePath(QStringLiteral("../share/orvalle/open-jtalk/dic")));
        const QString share = QDir::cleanPath(programDir.filePath(QStringLiteral("../share")));
        // Decides how much to delete afterwards: a share folder that was there before the test may
        // hold other things and has to stay.
        const bool shareWasThere = QFileInfo::exists(share);
        // This test writes beside its own executable, outside the temporary folder, and deletes
        // what it wrote. It stops here if something is already there, so as not to overwrite or
        // remove it.
        QVERIFY2(!QFileInfo::exists(program) && !QFileInfo::exists(dictionary),
                 "left over from an earlier run");
        QVERIFY(QFile::copy(QStringLiteral(FAKE_OPEN_JTALK), program));
        QVERIFY(QDir().mkpath(dictionary));
        QVERIFY(QFile::copy(dictionary_ + QStringLiteral("/sys.dic"),
                            dictionary + QStringLiteral("/sys.dic")));
        SpeechSetup setup = SpeechSetup::installed();
        const SpeechSetup::Missing missing = setup.locate();
        // Removed before the checks, so that a failing one leaves no copies for the next run to
        // stumble on.
        QFile::remove(program);
        // With share there before, only the open-jtalk folder goes: ".." after
        // ".../open-jtalk/dic" cleans to ".../open-jtalk". Otherwise the whole share folder was
        // made here and is removed.
        QDir(shareWasThere ? QDir::cleanPath(dictionary + QStringLiteral("/..")) : share)
            .removeRecursively();

        // As above, the voice may be missing on this machine; only the two copied parts are
        // certain.
        QVERIFY(missing != SpeechSetup::Missing::Program &&
                missing != SpeechSetup::Missing::Dictionary);
        QCOMPARE(setup.program, program);
        QCOMPARE(setup.dictionary, dictionary);
    }

    void speaksTrimmedSpeechAndItsPhonemes()
    {
        qputenv("FAKE_JTALK_PHONEMES", "k a w a");
        OpenJTalkEngine engine(fakeSetup());
        QSignalSpy finished(&engine, &SpeechEngine::finished);
        const QString wav = dir_.filePath(QStringLiteral("kawa.wav"));
        // Text that would be an option or a second line on a command line stays text.
        engine.start(QStringLiteral("-x 側"), wav);
        // The program runs as a child process, so the result comes through the event loop; wait()
        // runs the loop until the signal arrives or its time is up.
        QVERIFY(finished.wait());
        QCOMPARE(finished.at(0).at(0).toBool(), true);
        QCOMPARE(finished.at(0).at(1).toStringList(),
                 QStringList({"sil", "k", "a", "w", "a", "sil"}));
        QFile log(log_);
        QVERIFY(log.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(log.readAll()), QStringLiteral("-x 側\n"));
        // The 0.1 s of sound with 20 ms before and 30 ms after it, out of 0.3 s.
        const std::vector<qint16> samples = readSamples(wav);
        // 20 + 100 + 30 ms are 0.15 s, which at 16000 samples a second makes 2400.
        QCOMPARE(int(samples.size()), 16000 * 15 / 100);
        // Only the word is left behind.
        QCOMPARE(QDir(dir_.path()).entryList({QStringLiteral("kawa*")}, QDir::Files),
                 QStringList({"kawa.wav"}));
    }

    void failuresAreReported_data()
    {
        QTest::addColumn<QByteArray>("mode");
        QTest::addColumn<QByteArray>("phonemes");
        QTest::newRow("exit code") << QByteArray("fail") << QByteArray("a");
        // The program succeeds here, but its phonemes hold nothing except silence and pause, so
        // there is no speech to cut out.
        QTest::newRow("only silence") << QByteArray("speak") << QByteArray("sil pau");
        QTest::newRow("timings that miss the speech") << QByteArray("miss") << QByteArray("a");
    }
    void failuresAreReported()
    {
        QFETCH(QByteArray, mode);
        QFETCH(QByteArray, phonemes);
        qputenv("FAKE_JTALK_MODE", mode);
        qputenv("FAKE_JTALK_PHONEMES", phonemes);
        OpenJTalkEngine engine(fakeSetup());
        QSignalSpy finished(&engine, &SpeechEngine::finished);
        const QString wav = dir_.filePath(QStringLiteral("fail.wav"));
        // All rows use the same path, and the second half of this test leaves a good file there,
        // which would spoil the check that a failure leaves none.
        QFile::remove(wav);
        engine.start(QStringLiteral("あ"), wav);
        QVERIFY(finished.wait());
        QCOMPARE(finished.at(0).at(0).toBool(), false);
        QVERIFY(!QFile::exists(wav)); // nothing is left to be taken for the word

        // Once the engine works again, the same text is spoken.
        qunsetenv("FAKE_JTALK_MODE");
        qunsetenv("FAKE_JTALK_PHONEMES");
        // The same engine and the same path as in the failed attempt, so a failure must not leave
        // the engine unable to start again. Its signal is the second one recorded, hence index 1
        // below.
        engine.start(QStringLiteral("あ"), wav);
        QVERIFY(finished.wait());
        QCOMPARE(finished.at(1).at(0).toBool(), true);
        QVERIFY(QFile::exists(wav));
    }

    void missingProgramFailsLater()
    {
        OpenJTalkEngine engine({dir_.filePath(QStringLiteral("nowhere")), dictionary_, voice_});
        QSignalSpy finished(&engine, &SpeechEngine::finished);
        engine.start(QStringLiteral("あ"), dir_.filePath(QStringLiteral("none.wav")));
        QCOMPARE(finished.count(), 0); // never within start()
        QVERIFY(finished.wait());
        QCOMPARE(finished.at(0).at(0).toBool(), false);
    }

    void cancelledTextReportsNothing()
    {
        OpenJTalkEngine engine(fakeSetup());
        QSignalSpy finished(&engine, &SpeechEngine::finished);
        engine.start(QStringLiteral("あ"), dir_.filePath(QStringLiteral("one.wav")));
        // Started before the event loop has run again, so the first text is still under way and
        // gives way to this one.
        engine.start(QStringLiteral("い"), dir_.filePath(QStringLiteral("two.wav")));
        QVERIFY(finished.wait());
        // Time for a late signal from the first text to arrive; without it a second report could
        // be missed by the count.
        QTest::qWait(200);
        QCOMPARE(finished.count(), 1);
        QVERIFY(!QFile::exists(dir_.filePath(QStringLiteral("one.wav"))));
        QVERIFY(QFile::exists(dir_.filePath(QStringLiteral("two.wav"))));
    }

    // The phoneme stands between "-" and "+" in each label, and 10000000 units of time make a
    // second. Speech runs from the start of the first label that isn't silence to the end of the
    // last: "a" begins at 5550000, which is 0.555 s, and "u" ends at 8050000, which is 0.805 s.
    void traceGivesPhonemesAndSpeechTimes()
    {
        const QByteArray trace =
            "[Text analysis result]\n"
            "会う,動詞,自立,*,*,五段・ワ行促音便,基本形,会う,アウ,アウ,1/2,*,-1\n"
            "\n[Output label]\n"
            "0 5550000 xx^xx-sil+a=u/A:xx+xx+xx/B:xx-xx_xx\n"
            "5550000 6500000 xx^sil-a+u=sil/A:0+1+2/B:xx-xx_xx\n"
            "6500000 8050000 sil^a-u+sil=xx/A:1+2+1/B:xx-xx_xx\n"
            "8050000 13300000 a^u-sil+xx=xx/A:xx+xx+xx/B:xx-xx_xx\n"
            "\n[Global parameter]\n"
            "Gamma -> 0.00000\n";
        const auto read = OpenJTalkEngine::readTrace(trace);
        QVERIFY(read);
        QCOMPARE(read->phonemes, QStringList({"sil", "a", "u", "sil"}));
        QCOMPARE(read->speechFrom, 0.555);
        QCOMPARE(read->speechTo, 0.805);
        // Refused although the label is well formed: its only phoneme is silence, so there are no
        // speech times to give.
        QVERIFY(!OpenJTalkEngine::readTrace("[Output label]\n0 5 x^x-sil+x=x/A\n"));
        QVERIFY(!OpenJTalkEngine::readTrace("not a trace"));
    }

    void cutSpeechLevelsAndFades()
    {
        const QString in = dir_.filePath(QStringLiteral("in.wav"));
        const QString out = dir_.filePath(QStringLiteral("out.wav"));
        // One second at 8000 Hz: silence, then from 0.2 s to 0.8 s a sound that swings between
        // -4000 and 4000, then silence.
        std::vector<qint16> samples(8000, 0);
        for (int k = 1600; k < 6400; ++k) {
            samples[size_t(k)] = qint16(k % 2 ? 4000 : -4000);
        }
        QVERIFY(writeWave(in, 8000, samples));
        // The times are kept as given, with no margin added: 0.1 s to 0.9 s is 0.8 s, or 6400
        // samples.
        QVERIFY(cutSpeech(in, out, 0.1, 0.9));
        const std::vector<qint16> cut = readSamples(out);
        QCOMPARE(int(cut.size()), 6400);
        QCOMPARE(cut.front(), qint16(0));
        int peak = 0;
        for (qint16 s : cut) {
            peak = std::max(peak, std::abs(int(s)));
        }
        QCOMPARE(peak, 16000); // half full scale: four times louder
        QVERIFY(!cutSpeech(dir_.filePath(QStringLiteral("absent.wav")), out, 0, 1));
        // Too short to be a word, and a stretch of near silence: refused.
        QVERIFY(!cutSpeech(in, out, 0.2, 0.23));
        QVERIFY(!cutSpeech(in, out, 0.0, 0.2));
        QFile text(in);
        // Opening for writing empties in.wav, so this has to come after every check that needs the
        // sound in it.
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("RIFF\x10\0\0\0WAVEdata");
        text.close();
        QVERIFY(!cutSpeech(in, out, 0, 1));
    }
};

// Creates a QCoreApplication without a GUI: enough for the child process, the event loop and
// applicationDirPath(), and it needs no display.
QTEST_GUILESS_MAIN(OpenJTalkEngineTest)
#include "open_jtalk_engine_test.moc"
