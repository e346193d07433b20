#pragma once

#include <QList>
#include <QObject>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <vector>

namespace pelomi {

// One recognition drill: the kana on show, the seconds counter, right and wrong answers and
// the short pause after a right answer. Knows nothing of windows; a window shows what the
// signals tell it and drives the counter from a one-second timer of its own.
//
// Two ways of drilling the learner may choose, both off at the start:
// - listening: each kana is asked by its clip, hidden until it is answered right;
// - revisiting: a kana answered wrong is asked again after a few others, and again after
//   every wrong answer, until it is answered right at its first try; other kana come by the
//   draw as before.
// The right and wrong answers of the session are counted whatever is chosen.
class KanaDrill : public QObject {
    Q_OBJECT

public:
    // Returns the drill number of the next kana to ask, 1 to 71.
    using Draw = std::function<int()>;
    using SeedSource = std::function<std::uint64_t()>;

    // Between a right answer and the next kana.
    static constexpr int pauseMs = 100;
    // The counter turns red once the learner has taken longer than this.
    static constexpr int lateAfterSeconds = 8;
    // While revisiting, the kana asked between a missed kana and its next asking.
    static constexpr int missedComesBackAfter = 2;

    // Without a draw the drill reseeds from the clock before every draw.
    explicit KanaDrill(Draw draw = {}, QObject *parent = nullptr);

    // Draws uniformly over the 71 kana after reseeding from the seed source, so the kana on
    // show may come again at once.
    static Draw reseedingDraw(SeedSource seeds);
    static std::uint64_t clockSeed();

    int current() const { return current_; } // drill number on show, 0 before the first
    int seconds() const { return seconds_; }
    bool isLate() const { return late_; }
    // The counter runs from the start, before the first kana is asked.
    bool isCounting() const { return counting_; }
    bool isPausing() const { return pause_.isActive(); }

    bool isListening() const { return listening_; }
    // Listening, and the kana on show not yet answered right.
    bool isKanaHidden() const { return hidden_; }
    bool isRevisiting() const { return revisiting_; }
    // The missed kana waiting to be asked again, by drill number, while revisiting.
    QList<int> missedKana() const;
    int rightCount() const { return right_; }
    int wrongCount() const { return wrong_; }

public slots:
    // Shows a new kana with the counter at 0, and sets the counter going if it was stopped.
    void askNext();
    // The learner's answer, by drill number. An answer given during the pause answers
    // nothing: the learner cannot have seen the kana it would be checked against.
    void answer(int number);
    // One second has passed.
    void tick();
    // Turned on, the kana on show is hidden and played; turned off, it is shown.
    void setListening(bool on);
    // Plays the kana on show again, while listening.
    void replay();
    // Turned off, the missed kana are forgotten.
    void setRevisiting(bool on);

signals:
    void kanaShown(int number);
    void counterChanged(int seconds, bool late);
    void countingStarted();
    void countingStopped();
    void answeredRight(int number);
    void answeredWrong();
    // The clip of the kana asked, to be played: listening asks by ear.
    void playRequested(int number);
    void kanaHiddenChanged(bool hidden);
    void tallyChanged(int right, int wrong);

private:
    struct Missed {
        int number;
        int due; // askings until it is asked again
    };

    int nextNumber();
    void setHidden(bool hidden);

    Draw draw_;
    std::vector<Missed> missed_;
    QTimer pause_;
    int current_ = 0;
    int seconds_ = 0;
    bool late_ = false;
    bool counting_ = true;
    bool listening_ = false;
    bool hidden_ = false;
    bool revisiting_ = false;
    bool missedThisTime_ = false; // the kana on show has had a wrong answer
    int right_ = 0;
    int wrong_ = 0;
};

} // namespace pelomi
