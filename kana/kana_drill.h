#pragma once

#include <QObject>
#include <QTimer>

#include <cstdint>
#include <functional>

namespace pelomi {

// One recognition drill: the kana on show, the seconds counter, right and wrong answers and
// the short pause after a right answer. Knows nothing of windows; a window shows what the
// signals tell it and drives the counter from a one-second timer of its own.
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

public slots:
    // Shows a new kana with the counter at 0, and sets the counter going if it was stopped.
    void askNext();
    // The learner's answer, by drill number. An answer given during the pause answers
    // nothing: the learner cannot have seen the kana it would be checked against.
    void answer(int number);
    // One second has passed.
    void tick();

signals:
    void kanaShown(int number);
    void counterChanged(int seconds, bool late);
    void countingStarted();
    void countingStopped();
    void answeredRight(int number);
    void answeredWrong();

private:
    Draw draw_;
    QTimer pause_;
    int current_ = 0;
    int seconds_ = 0;
    bool late_ = false;
    bool counting_ = true;
};

} // namespace pelomi
