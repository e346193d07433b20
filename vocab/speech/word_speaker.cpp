/*
 * Speaks the entry under the session's cursor and makes likely next words ahead of time. A request
 * is answered from the finished recordings in ready_, by joining the running job_, or by starting
 * a new job; the engine's finished() signal brings each job back to jobEnded(), which stores and
 * plays the result. Only one job runs at a time, and next_ holds at most one word waiting behind
 * it. The folder and the audio output are set up only when first needed.
 */
#include "vocab/speech/word_speaker.h"

#include "common/sound/clip_player.h"
#include "common/text/gbk_text.h"
#include "vocab/browsing/browse_session.h"
#include "vocab/speech/open_jtalk_engine.h"
#include "vocab/speech/speech_folder.h"
#include "vocab/words/bank_table.h"
#include "vocab/words/word_store.h"

#include <QFile>

namespace tangora {

// A null player is allowed: setUpOutput() then makes one that this object owns, while a player
// passed in is only borrowed.
WordSpeaker::WordSpeaker(const BrowseSession &session, std::unique_ptr<SpeechEngine> engine,
                         orv::SoundPlayer *player, QObject *parent)
    : QObject(parent), session_(session), engine_(std::move(engine)), player_(player)
{
    connect(engine_.get(), &SpeechEngine::finished, this, &WordSpeaker::jobEnded);
}

WordSpeaker::~WordSpeaker()
{
    // Disconnected first, so that nothing the engine does while stopping can reach jobEnded() on
    // an object being destroyed.
    engine_->disconnect(this);
    engine_->cancel();
}

bool WordSpeaker::isAvailable() { return engine_->missing() == SpeechSetup::Missing::Nothing; }

QString WordSpeaker::unavailableHint()
{
    switch (engine_->missing()) {
    case SpeechSetup::Missing::Nothing:
        return {};
    case SpeechSetup::Missing::Program:
#ifdef Q_OS_LINUX
        return QStringLiteral("朗读需要语音合成程序 Open JTalk：请安装软件包 open-jtalk");
#else
        return QStringLiteral("朗读需要语音合成程序 Open JTalk：请把 open_jtalk 放在 tangora "
                              "旁边，或用环境变量 TANGORA_OPEN_JTALK 指明它");
#endif
    case SpeechSetup::Missing::Dictionary:
#ifdef Q_OS_LINUX
        return QStringLiteral("朗读需要 Open JTalk 的词典：请安装软件包 "
                              "open-jtalk-mecab-naist-jdic");
#else
        return QStringLiteral("朗读需要 Open JTalk 的词典：请把它放在 tangora 旁边的 "
                              "share/orvalle/open-jtalk/dic，或用环境变量 "
                              "TANGORA_OPEN_JTALK_DICTIONARY 指明它的文件夹");
#endif
    case SpeechSetup::Missing::Voice:
#ifdef Q_OS_LINUX
        return QStringLiteral("朗读需要语音文件 tohoku-f01-neutral.htsvoice：请重新安装 orvalle");
#else
        return QStringLiteral("朗读需要语音文件 tohoku-f01-neutral.htsvoice：请重新安装 tangora");
#endif
    }
    return {};
}

// Positions count from 1. With no bank loaded or k out of range the word is empty, which speak()
// and prepare() ignore, so callers need no check.
SpokenWord WordSpeaker::wordAt(int k) const
{
    const WordStore &store = session_.store();
    const std::optional<Bank> bank = session_.loadedBank();
    if (!bank || k < 1 || k > store.wordCount()) {
        return {};
    }
    return spokenWord(orv::fromGbk(store.headword(k)), orv::fromGbk(store.reading(k)),
                      bankFacts(*bank).kanaFirst);
}

void WordSpeaker::speakCurrent()
{
    if (!isAvailable()) {
        return;
    }
    used_ = true;
    speak(wordAt(session_.store().cursor()));
}

void WordSpeaker::prepareCurrent()
{
    if (isAvailable()) {
        prepare(wordAt(session_.store().cursor()));
    }
}

void WordSpeaker::wordShown()
{
    // Nothing is made ahead until speech has been asked for once, so browsing alone starts no
    // synthesis.
    if (used_) {
        prepareCurrent();
    }
}

void WordSpeaker::timerStepped()
{
    if (!autoSpeak_ || !isAvailable()) {
        return;
    }
    speakCurrent();
    const WordStore &store = session_.store();
    // Past the last word it wraps to the first: with 300 words, 299 prepares 300 and 300 prepares
    // 1. It must follow speakCurrent(), so that a current word still being made goes first and
    // this one waits in next_.
    prepare(wordAt(store.cursor() < store.wordCount() ? store.cursor() + 1 : 1));
}

void WordSpeaker::setAutoSpeak(bool on)
{
    // Turning it on is refused while speech is unavailable; turning it off always works.
    if (on == autoSpeak_ || (on && !isAvailable())) {
        return;
    }
    autoSpeak_ = on;
    if (on && !player_) {
        // The player reaches the sound server now, so the first step finds it connected.
        setUpOutput();
    }
    emit autoSpeakChanged(on);
}

void WordSpeaker::speak(const SpokenWord &word)
{
    if (word.isEmpty() || !setUpOutput()) {
        return;
    }
    if (const Ready *ready = readyFor(word)) {
        play(ready->wav);
        return;
    }
    if (job_ && job_->word == word) {
        // The word is already being made, perhaps only in advance; the flag makes jobEnded() play
        // it, without starting over.
        job_->play = true;
        return;
    }
    // The waiting word belonged to an earlier position. startJob() below also replaces any running
    // job.
    next_.reset();
    startJob(word, true);
}

void WordSpeaker::prepare(const SpokenWord &word)
{
    // readyFor() also moves a hit to the front, so a word about to be needed is not the next to be
    // removed. Output is set up last, only when there is work for it.
    if (word.isEmpty() || (job_ && job_->word == word) || readyFor(word) || !setUpOutput()) {
        return;
    }
    if (job_ && job_->play) {
        next_ = word; // never at the cost of a word that was asked for
        return;
    }
    startJob(word, false);
}

void WordSpeaker::startJob(const SpokenWord &word, bool play)
{
    // A new number for each job keeps it from writing over a recording that is kept or playing.
    const QString wav = folder_->filePath(QStringLiteral("word%1.wav").arg(++files_));
    job_ = Job{word, wav, play, !word.written.isEmpty()};
    engine_->start(job_->writtenForm ? word.written : word.kana, wav);
}

// A job may take two runs. If the written form fails or is read differently, say 明日 spoken as asu
// for an entry あした, the kana is spoken into the same file. The kana run is not checked against the
// reading again.
void WordSpeaker::jobEnded(bool ok, const QStringList &phonemes)
{
    if (!job_) {
        return;
    }
    Job job = *job_;
    if (job.writtenForm) {
        // The dictionary may read the written form otherwise than the entry: the kana then.
        // Kana that spell no reading (none in the banks) cannot overrule the written form.
        const bool spelt = kanaPhonemes(job.word.kana).has_value();
        if (!ok || (spelt && !saysReading(phonemes, job.word.kana))) {
            // Set on job_, not on the local copy, so the next finished() is treated as the kana
            // run; the play flag carries over.
            job_->writtenForm = false;
            engine_->start(job.word.kana, job.wav);
            return;
        }
    }
    // Cleared before the signal and before prepare() below, which would otherwise take the
    // finished job for a running one.
    job_.reset();
    if (ok) {
        keep(job.word, job.wav);
        emit wordReady(job.writtenForm ? job.word.written : job.word.kana, phonemes);
        if (job.play) {
            play(job.wav);
        }
    }
    // Reached after a failure too, so one bad word does not hold up the waiting one. It is copied
    // out before the reset, as prepare() takes a reference.
    if (next_) {
        const SpokenWord next = *next_;
        next_.reset();
        prepare(next);
    }
}

void WordSpeaker::keep(const SpokenWord &word, const QString &wav)
{
    ready_.push_front({word, wav});
    // The list runs from most to least recently used, so the back goes first, and its file with
    // it.
    while (ready_.size() > size_t(keptWords)) {
        QFile::remove(ready_.back().wav);
        ready_.pop_back();
    }
}

const WordSpeaker::Ready *WordSpeaker::readyFor(const SpokenWord &word)
{
    for (auto it = ready_.begin(); it != ready_.end(); ++it) {
        if (it->word == word) {
            if (it != ready_.begin()) {
                // Copied before erase(), which ends the life of the element. The pointer returned
                // is good only until ready_ next changes.
                Ready found = *it;
                ready_.erase(it);
                ready_.push_front(found);
            }
            return &ready_.front();
        }
    }
    return nullptr;
}

void WordSpeaker::play(const QString &wav)
{
    if (player_) {
        player_->play(wav);
    }
}

bool WordSpeaker::setUpOutput()
{
    // On failure folder_ stays null, so the next request tries again.
    if (!folder_) {
        folder_ = SpeechFolder::make();
        if (!folder_) {
            return false;
        }
    }
    if (!player_) {
        ownPlayer_ = orv::ClipPlayer::forFiles(
            orv::makeAudioOutput(QStringLiteral("tangora"), OpenJTalkEngine::wordFormat));
        player_ = ownPlayer_.get();
    }
    return true;
}

} // namespace tangora
