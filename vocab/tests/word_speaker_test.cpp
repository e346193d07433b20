// The speaking rules with a stand-in engine: which text is spoken, a new word dropping the one in
// progress, the words kept ready, preparing ahead, auto-speaking, and nothing without the engine.
#include "common/testing/recording_sound_player.h"
#include "common/text/gbk_text.h"
#include "vocab/browsing/browse_session.h"
#include "vocab/speech/word_speaker.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSignalSpy>
#include <QTest>

#include <deque>
#include <memory>
#include <string>
#include <vector>

using namespace tangora;

namespace {

// Says each text as its table gives it (a kana text, when not listed, as its kana spell it)
// and writes a file for it, but only when the test ends the run.
class FakeEngine final : public SpeechEngine {
public:
    void start(const QString &text, const QString &wavPath) override
    {
        // A start during a run replaces it, and the replaced text is noted in cancelled.
        cancel();
        started << text;
        running_ = true;
        text_ = text;
        wav_ = wavPath;
    }
    void cancel() override
    {
        // Cancelling while idle leaves no trace, so an empty list proves that no run was dropped.
        if (running_) {
            cancelled << text_;
        }
        running_ = false;
    }
    SpeechSetup::Missing missing() override { return missingPart; }

    bool isRunning() const { return running_; }
    // Ends the run in progress as the engine would.
    void finish(bool ok = true)
    {
        QVERIFY(running_);
        // Cleared before the signal goes out, because the speaker may start the next text from
        // inside it. Otherwise start() would note the finished text as cancelled.
        running_ = false;
        QFile file(wav_);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("RIFF");
        file.close();
        // A listed text wins even if its list is empty. Only an unlisted one is spelt from its
        // kana, and one that has no kana spelling gets no phonemes.
        QStringList phonemes = said.value(text_, kanaPhonemes(text_).value_or(QStringList()));
        // The leading silence is there so that the speaker has to see past it when it compares
        // phonemes with the kana.
        phonemes.prepend(QStringLiteral("sil"));
        // A failed run reports no phonemes, though its file has been written all the same.
        emit finished(ok, ok ? phonemes : QStringList());
    }

    QHash<QString, QStringList> said;
    QStringList started;
    QStringList cancelled;
    SpeechSetup::Missing missingPart = SpeechSetup::Missing::Nothing;

private:
    bool running_ = false;
    QString text_;
    QString wav_;
};

// Banks of a test's own: each entry (UTF-8) kept as code page 936 for as long as it is used.
struct TestBank {
    // A deque, because adding at its end leaves the earlier strings where they are. In a vector,
    // growth would move short strings and leave the views handed out by add() dangling.
    std::deque<std::string> texts;
    std::vector<BankEntry> entries;

    void add(const QString &headword, const QString &reading)
    {
        // The return type is spelt out so that the view refers to the string stored in texts, not
        // to a temporary.
        auto gbk = [this](const QString &t) -> std::string_view {
            return texts.emplace_back(orv::toGbkStrict(t).value().toStdString());
        };
        entries.push_back({gbk(headword), gbk(reading), gbk(QStringLiteral("意"))});
    }
};

} // namespace

// The tests play the learner and the engine by hand: session_ chooses the word, speaker_ is asked
// to speak or prepare it, engine_ ends a run when told to, and player_ lists the files played.
class WordSpeakerTest : public QObject {
    Q_OBJECT
private:
    TestBank bank_;
    std::unique_ptr<BrowseSession> session_;
    // Owned by speaker_, so it is valid only from load() until the speaker is reset.
    FakeEngine *engine_ = nullptr;
    orv::RecordingSoundPlayer player_;
    std::unique_ptr<WordSpeaker> speaker_;

    // A session on level 4, or the supplement for kana first, with these entries.
    void load(const QList<QPair<QString, QString>> &entries, bool kanaFirst = false)
    {
        // The old texts go before the new ones are added. After that the bank must not change,
        // since the session is given a span over its entries.
        bank_ = {};
        for (const auto &[headword, reading] : entries) {
            bank_.add(headword, reading);
        }
        // Every bank yields the same entries; the bank chosen below only decides which field holds
        // the kana.
        session_ = std::make_unique<BrowseSession>(
            [this](tangora::Bank) { return std::span<const BankEntry>(bank_.entries); });
        auto engine = std::make_unique<FakeEngine>();
        // Taken before the move, which leaves the unique_ptr empty.
        engine_ = engine.get();
        speaker_ = std::make_unique<WordSpeaker>(*session_, std::move(engine), &player_);
        session_->loadBank(kanaFirst ? tangora::Bank::Level2Supplement : tangora::Bank::Level4);
    }

    // Headword and reading are the same single kana, so each word takes just one engine run. There
    // are 15 kana: a larger n would add entries with empty texts.
    QList<QPair<QString, QString>> numbered(int n)
    {
        QList<QPair<QString, QString>> entries;
        const QString kana = QStringLiteral("あいうえおかきくけこさしすせそ");
        for (int i = 0; i < n; ++i) {
            entries.append({kana.mid(i, 1), kana.mid(i, 1)});
        }
        return entries;
    }

private slots:
    // The player outlives the single tests, so its list is emptied before each one.
    void init() { player_.clear(); }
    void cleanup()
    {
        // The speaker refers to the session and so has to go first.
        speaker_.reset();
        session_.reset();
    }

    // The written form where the engine reads it as the kana say, the kana otherwise.
    void speaksTheRightText_data()
    {
        QTest::addColumn<QString>("headword");
        QTest::addColumn<QString>("reading");
        QTest::addColumn<bool>("kanaFirst");
        QTest::addColumn<QStringList>("writtenSaid");
        QTest::addColumn<QStringList>("runs");
        QTest::newRow("read as spelt")
            << "会う"
            << "あう" << false << QStringList{"a", "u"} << QStringList{"会う"};
        // The engine says kawa where the kana say gawa, so a second run speaks the kana.
        QTest::newRow("read otherwise")
            << "側"
            << "がわ" << false << QStringList{"k", "a", "w", "a"} << QStringList{"側", "がわ"};
        QTest::newRow("devoiced and long vowels")
            << "北港"
            << "きたこう" << false << QStringList{"k", "I", "t", "a", "k", "o", "o"}
            << QStringList{"北港"};
        // Both fields are the same text, so there is no other form to fall back to, even with no
        // phonemes reported.
        QTest::newRow("kana only") << "あそこ"
                                   << "あそこ" << false << QStringList() << QStringList{"あそこ"};
        // In the supplement the fields swap roles: the headword holds the kana and the reading the
        // written form.
        QTest::newRow("kana first")
            << "あいじょう"
            << "愛情" << true << QStringList{"a", "i", "j", "o", "o"} << QStringList{"愛情"};
        QTest::newRow("kana first, read otherwise")
            << "いちば"
            << "市場" << true << QStringList{"sh", "i", "j", "o", "o"}
            << QStringList{"市場", "いちば"};
        QTest::newRow("empty reading") << "おい"
                                       << "" << true << QStringList() << QStringList{"おい"};
    }
    void speaksTheRightText()
    {
        QFETCH(QString, headword);
        QFETCH(QString, reading);
        QFETCH(bool, kanaFirst);
        QFETCH(QStringList, writtenSaid);
        QFETCH(QStringList, runs);
        load({{headword, reading}}, kanaFirst);
        const QString written = kanaFirst ? reading : headword;
        // Must be listed before the run ends, as finish() looks the text up.
        engine_->said.insert(written, writtenSaid);
        QSignalSpy ready(speaker_.get(), &WordSpeaker::wordReady);

        speaker_->speakCurrent();
        // A fallback run starts from inside finish(), so the loop goes round again: for 側 it ends
        // two runs, for 会う one.
        while (engine_->isRunning()) {
            engine_->finish();
        }
        QCOMPARE(engine_->started, runs);
        // Announced once per word, not per run, and with the text that was finally spoken.
        QCOMPARE(ready.count(), 1);
        QCOMPARE(ready.at(0).at(0).toString(), runs.last());
        QCOMPARE(player_.played().size(), 1);
        QVERIFY(QFileInfo(player_.played().at(0)).isFile());
    }

    // The engine failing on the written form is no reason to stay silent.
    void failedWrittenFormFallsBackToKana()
    {
        load({{QStringLiteral("会う"), QStringLiteral("あう")}});
        speaker_->speakCurrent();
        engine_->finish(false);
        // The kana run has already started by the time finish(false) returns.
        QCOMPARE(engine_->started, QStringList({"会う", "あう"}));
        engine_->finish();
        QCOMPARE(player_.played().size(), 1);
    }

    void newWordDropsTheOneInProgress()
    {
        load(numbered(3));
        speaker_->speakCurrent();
        speaker_->speakCurrent(); // a double press is one word
        session_->stepForward();
        speaker_->speakCurrent();
        QCOMPARE(engine_->started, QStringList({"あ", "い"}));
        QCOMPARE(engine_->cancelled, QStringList({"あ"}));
        // Only い is left to end: the dropped あ is neither played nor taken up again.
        engine_->finish();
        QCOMPARE(player_.played().size(), 1);
        QVERIFY(!engine_->isRunning());
    }

    void recentWordsAreKeptAndOldOnesRemoved()
    {
        // One word more than is kept, so exactly the first has to give way.
        const int n = WordSpeaker::keptWords + 1;
        load(numbered(n));
        for (int k = 1; k <= n; ++k) {
            session_->goToEntry(k);
            speaker_->speakCurrent();
            engine_->finish();
        }
        QCOMPARE(engine_->started.size(), n);
        const QString first = player_.played().first();
        QVERIFY(!QFile::exists(first)); // the oldest went
        QVERIFY(QFile::exists(player_.played().at(1)));

        session_->goToEntry(2); // kept: played at once, no engine
        speaker_->speakCurrent();
        // The count stands still and the same file is played again, so nothing was made anew.
        QCOMPARE(engine_->started.size(), n);
        QCOMPARE(player_.played().last(), player_.played().at(1));

        session_->goToEntry(1); // no longer kept
        speaker_->speakCurrent();
        QCOMPARE(engine_->started.size(), n + 1);
        QVERIFY(engine_->isRunning());
    }

    void autoSpeakingSpeaksEachStepAndPreparesTheNext()
    {
        load(numbered(4));
        QSignalSpy changed(speaker_.get(), &WordSpeaker::autoSpeakChanged);
        // Moves to entry 2, which is never spoken, as auto-speaking is still off.
        session_->autoBrowseTick();
        speaker_->timerStepped(); // off: nothing
        QVERIFY(engine_->started.isEmpty());

        speaker_->setAutoSpeak(true);
        QCOMPARE(changed.count(), 1);
        session_->autoBrowseTick(); // entry 3
        speaker_->timerStepped();
        QCOMPARE(engine_->started, QStringList({"う"}));
        // Ending the run plays う and at once starts on the word after it.
        engine_->finish();
        QCOMPARE(player_.played().size(), 1);
        QCOMPARE(engine_->started, QStringList({"う", "え"})); // the next one, ahead
        engine_->finish();
        QCOMPARE(player_.played().size(), 1); // prepared, not played

        session_->barTick(); // entry 4, ready: played at once
        speaker_->timerStepped();
        QCOMPARE(player_.played().size(), 2);
        // After entry 4 of 4 comes entry 1, which has not been made yet because the test never
        // spoke it.
        QCOMPARE(engine_->started, QStringList({"う", "え", "あ"})); // wraps to entry 1
    }

    void preparingNeverDropsAWordAskedFor()
    {
        load(numbered(3));
        speaker_->speakCurrent(); // あ
        session_->stepForward();
        speaker_->prepareCurrent(); // い waits
        QVERIFY(engine_->cancelled.isEmpty());
        // あ is still played although the session has moved on to い, and only then does the waiting
        // い get its run.
        engine_->finish();
        QCOMPARE(player_.played().size(), 1);
        QCOMPARE(engine_->started, QStringList({"あ", "い"}));

        // A preparation gives way to a newer one.
        session_->stepForward();
        speaker_->prepareCurrent(); // う
        QCOMPARE(engine_->cancelled, QStringList({"い"}));
        // And to a word asked for, which it may already be.
        speaker_->speakCurrent();
        // う is already being made for the preparation, so asking for it starts no second run; the
        // one in progress is played when it ends.
        QCOMPARE(engine_->started, QStringList({"あ", "い", "う"}));
        engine_->finish();
        QCOMPARE(player_.played().size(), 2);
    }

    // Until the learner has used speech, showing words costs nothing.
    void wordsOnShowArePreparedOnceSpeechWasUsed()
    {
        load(numbered(3));
        speaker_->wordShown();
        QVERIFY(engine_->started.isEmpty());
        // Speaking once is what turns preparing on for the words shown later.
        speaker_->speakCurrent();
        engine_->finish();
        session_->stepForward();
        speaker_->wordShown();
        QCOMPARE(engine_->started, QStringList({"あ", "い"}));
        engine_->finish();
        // い was prepared, so it is played straight away and the engine has still run only twice.
        speaker_->speakCurrent();
        QCOMPARE(player_.played().size(), 2);
        QCOMPARE(engine_->started.size(), 2);
    }

    void withoutTheEngineNothingHappens_data()
    {
        QTest::addColumn<SpeechSetup::Missing>("missing");
        QTest::addColumn<QString>("named");
        // Debian's package names where there are Debian packages, else where to put the parts.
#ifdef Q_OS_LINUX
        QTest::newRow("program") << SpeechSetup::Missing::Program << "open-jtalk";
        QTest::newRow("dictionary")
            << SpeechSetup::Missing::Dictionary << "open-jtalk-mecab-naist-jdic";
#else
        QTest::newRow("program") << SpeechSetup::Missing::Program << "TANGORA_OPEN_JTALK";
        QTest::newRow("dictionary")
            << SpeechSetup::Missing::Dictionary << "TANGORA_OPEN_JTALK_DICTIONARY";
#endif
        QTest::newRow("voice") << SpeechSetup::Missing::Voice << "tohoku-f01-neutral.htsvoice";
    }
    void withoutTheEngineNothingHappens()
    {
        QFETCH(SpeechSetup::Missing, missing);
        QFETCH(QString, named);
        load(numbered(2));
        // Set after the speaker was built, so the speaker has to ask the engine at the time of
        // each call and cannot rely on an answer from its construction.
        engine_->missingPart = missing;
        QVERIFY(!speaker_->isAvailable());
        QVERIFY2(speaker_->unavailableHint().contains(named),
                 qPrintable(speaker_->unavailableHint()));
        QSignalSpy changed(speaker_.get(), &WordSpeaker::autoSpeakChanged);
        // Refused without the engine: the setting stays off and no change is announced.
        speaker_->setAutoSpeak(true);
        speaker_->speakCurrent();
        speaker_->prepareCurrent();
        speaker_->timerStepped();
        QVERIFY(!speaker_->autoSpeaking());
        QCOMPARE(changed.count(), 0);
        QVERIFY(engine_->started.isEmpty());
    }

    void wordsLiveInAPrivateFolderThatGoesWithTheSpeaker()
    {
        load(numbered(1));
        speaker_->speakCurrent();
        engine_->finish();
        const QFileInfo wav(player_.played().at(0));
        const QString folder = wav.absolutePath();
        // Only the group and other bits are compared, and none may be set; the owner's own rights
        // are left open.
        QCOMPARE(QFileInfo(folder).permissions() &
                     (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                      QFile::WriteOther | QFile::ExeOther),
                 QFile::Permissions());
        // Reset here to see the folder go; the reset in cleanup() then finds an empty pointer and
        // does nothing.
        speaker_.reset();
        QVERIFY(!QFileInfo::exists(folder));
    }
};

// A core application without a GUI, so the tests run where there is no display.
QTEST_GUILESS_MAIN(WordSpeakerTest)
#include "word_speaker_test.moc"
