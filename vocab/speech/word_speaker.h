#pragma once

#include "vocab/speech/speech_engine.h"
#include "vocab/speech/speech_text.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <deque>
#include <memory>
#include <optional>

namespace orv {
class SoundPlayer;
} // namespace orv

namespace tangora {

class BrowseSession;
class SpeechFolder;

// Speaks the words of the browsing session. Each word is spoken by its written form when the
// engine reads that as the entry's kana says, and by the kana otherwise. The engine works while
// the windows go on: a new word to speak drops the one in progress, the last few words are kept
// ready in a private temporary folder, and a word is prepared before it is asked for where that
// can be foreseen (the next step of auto-speaking, the word on show once speech has been used,
// the word under an opened menu). Nothing is started, looked up or made before speech is first
// wanted. The words are kept in a SpeechFolder.
class WordSpeaker : public QObject {
    Q_OBJECT
public:
    static constexpr int keptWords = 8;

    // player: null for a player of its own on the platform's audio output, made when speech is
    // first wanted.
    WordSpeaker(const BrowseSession &session, std::unique_ptr<SpeechEngine> engine,
                orv::SoundPlayer *player = nullptr, QObject *parent = nullptr);
    ~WordSpeaker() override;

    // Whether the engine, its dictionary and the voice are all there; found at the first call.
    bool isAvailable();
    // For items that cannot speak: what to install. Empty while available.
    QString unavailableHint();

    // The word at the cursor, now (the key, the menu item).
    void speakCurrent();
    // The word at the cursor is likely to be asked for soon: a menu over it opened.
    void prepareCurrent();
    // A window shows the word at the cursor; prepared once speech has been used.
    void wordShown();
    // A window's step timer moved the cursor: with auto-speaking on, the word is spoken and the
    // one after it prepared.
    void timerStepped();

    bool autoSpeaking() const { return autoSpeak_; }
    void setAutoSpeak(bool on);

signals:
    void autoSpeakChanged(bool on);
    // A word's sound is ready: the text that was spoken and the phonemes the engine said.
    void wordReady(const QString &text, const QStringList &phonemes);

private:
    struct Ready {
        SpokenWord word;
        QString wav;
    };
    struct Job {
        SpokenWord word;
        QString wav;
        bool play = false;
        bool writtenForm = false; // the written form is being spoken, the kana may follow
    };

    SpokenWord wordAt(int k) const;
    void speak(const SpokenWord &word);
    void prepare(const SpokenWord &word);
    void startJob(const SpokenWord &word, bool play);
    void jobEnded(bool ok, const QStringList &phonemes);
    void keep(const SpokenWord &word, const QString &wav);
    const Ready *readyFor(const SpokenWord &word);
    void play(const QString &wav);
    // Makes the private folder the words are kept in and, without a given player, the player
    // of the words; false without a folder.
    bool setUpOutput();

    const BrowseSession &session_;
    std::unique_ptr<SpeechEngine> engine_;
    std::unique_ptr<orv::SoundPlayer> ownPlayer_;
    orv::SoundPlayer *player_ = nullptr;
    std::unique_ptr<SpeechFolder> folder_;
    std::deque<Ready> ready_; // the most recently used first
    std::optional<Job> job_;
    std::optional<SpokenWord> next_; // to prepare once the job that is wanted has ended
    quint64 files_ = 0;
    bool used_ = false;
    bool autoSpeak_ = false;
};

} // namespace tangora
