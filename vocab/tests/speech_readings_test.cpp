// The real Open JTalk over entries of every bank: the text chosen for each entry is said with
// the phonemes of the entry's kana, whichever form was chosen; entries with symbols neither
// crash nor hang the engine; and the sound is cut close around the word.
#include "common/sound/pcm_clip.h"
#include "common/testing/recording_sound_player.h"
#include "common/text/gbk_text.h"
#include "vocab/banks/word_banks.h"
#include "vocab/browsing/browse_session.h"
#include "vocab/speech/open_jtalk_engine.h"
#include "vocab/speech/speech_text.h"
#include "vocab/speech/word_speaker.h"
#include "vocab/words/bank_table.h"

#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>

using namespace tangora;

namespace {

// TANGORA_SPEECH_SAMPLES takes more, for a survey of the banks.
int samplesPerBank()
{
    bool ok = false;
    const int asked = qEnvironmentVariableIntValue("TANGORA_SPEECH_SAMPLES", &ok);
    return ok && asked > 0 ? asked : 14;
}

SpeechSetup debianSetup()
{
    return {QStringLiteral("open_jtalk"),
            QStringLiteral("/var/lib/mecab/dic/open-jtalk/naist-jdic"), QStringLiteral(VOICE_FILE)};
}

bool hasSymbol(const QString &text) { return speakableText(text) != text; }

} // namespace

class SpeechReadingsTest : public QObject {
    Q_OBJECT
private:
    BrowseSession session_;
    orv::RecordingSoundPlayer player_;
    std::unique_ptr<WordSpeaker> speaker_;
    QString said_;
    QStringList phonemes_;
    int written_ = 0;
    int kanaOnly_ = 0;
    int kanaInstead_ = 0; // the dictionary reads the written form otherwise

    // Speaks entry k of the loaded bank and waits for its sound.
    void speak(int k)
    {
        QSignalSpy ready(speaker_.get(), &WordSpeaker::wordReady);
        const qsizetype played = player_.played().size();
        session_.goToEntry(k);
        speaker_->speakCurrent();
        QVERIFY2(ready.wait(20000), qPrintable(QStringLiteral("entry %1 was not spoken").arg(k)));
        said_ = ready.at(0).at(0).toString();
        phonemes_ = ready.at(0).at(1).toStringList();
        QCOMPARE(player_.played().size(), played + 1);
    }

private slots:
    void initTestCase()
    {
        auto engine = std::make_unique<OpenJTalkEngine>(debianSetup());
        QVERIFY2(engine->missing() == SpeechSetup::Missing::Nothing,
                 "open_jtalk, its dictionary or the voice is missing (scripts/deps.sh installs "
                 "open-jtalk and open-jtalk-mecab-naist-jdic)");
        speaker_ = std::make_unique<WordSpeaker>(session_, std::move(engine), &player_);
    }
    void cleanupTestCase()
    {
        qInfo("of the sampled entries %d spoke their written form, %d their kana instead of it, "
              "%d (written in kana only) their kana",
              written_, kanaInstead_, kanaOnly_);
    }

    void chosenTextSaysTheReading_data()
    {
        QTest::addColumn<Bank>("bank");
        for (const BankFacts &facts : bankTable()) {
            QTest::newRow(facts.file) << facts.bank;
        }
    }
    void chosenTextSaysTheReading()
    {
        QFETCH(Bank, bank);
        session_.loadBank(bank);
        const auto entries = bankEntries(bank);
        const bool kanaFirst = bankFacts(bank).kanaFirst;
        QStringList wrong;
        const int samples = std::min(samplesPerBank(), int(entries.size()));
        for (int i = 0; i < samples; ++i) {
            const int k = 1 + int(qint64(i) * qint64(entries.size()) / samples);
            const BankEntry &entry = entries[size_t(k - 1)];
            const SpokenWord word =
                spokenWord(orv::fromGbk(entry.headword), orv::fromGbk(entry.reading), kanaFirst);
            speak(k);
            if (!saysReading(phonemes_, word.kana)) {
                wrong << QStringLiteral("%1 %2 (%3): said [%4]")
                             .arg(k)
                             .arg(said_, word.kana, comparablePhonemes(phonemes_));
            }
            ++(word.written.isEmpty()  ? kanaOnly_
               : said_ == word.written ? written_
                                       : kanaInstead_);
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u'\n')));
    }

    // Every entry whose written form or reading holds a symbol (～, ×, letters), in level 1 and
    // the supplement, where they are: each one spoken, none hangs the engine.
    void entriesWithSymbolsAreSpoken_data()
    {
        QTest::addColumn<Bank>("bank");
        QTest::newRow("L1") << Bank::Level1;
        QTest::newRow("S") << Bank::Level2Supplement;
    }
    void entriesWithSymbolsAreSpoken()
    {
        QFETCH(Bank, bank);
        session_.loadBank(bank);
        const auto entries = bankEntries(bank);
        int spoken = 0;
        for (size_t i = 0; i < entries.size(); ++i) {
            const QString headword = orv::fromGbk(entries[i].headword);
            const QString reading = orv::fromGbk(entries[i].reading);
            // One in four, so the test stays short; all of the rare ones.
            if ((hasSymbol(headword) || hasSymbol(reading)) &&
                (i % 4 == 0 || !headword.contains(u'～'))) {
                speak(int(i + 1));
                ++spoken;
            }
        }
        QVERIFY(spoken > 10);
    }

    // The silence Open JTalk puts around a word (about half a second each side) is cut off.
    void soundStartsAtTheWord()
    {
        session_.loadBank(Bank::Level4);
        speak(1); // 会う
        // In the format whose stream tangora opens ahead, about 0.3 s of speech and 50 ms kept
        // around it.
        const std::optional<orv::PcmClip> word = orv::readWaveFile(player_.played().last());
        QVERIFY(word);
        QVERIFY(word->format == OpenJTalkEngine::wordFormat);
        const double seconds = word->seconds();
        QVERIFY2(seconds > 0.2 && seconds < 0.6, qPrintable(QString::number(seconds)));
    }
};

QTEST_GUILESS_MAIN(SpeechReadingsTest)
#include "speech_readings_test.moc"
