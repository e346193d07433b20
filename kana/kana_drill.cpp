/*
 * Runs a drill as a cycle: askNext() draws a kana and resets the counter, tick() advances it, and
 * a right answer stops it and starts a single-shot pause whose timeout calls askNext() again. A
 * wrong answer changes no state, so the same kana stays open. The constructor asks nothing: the
 * first askNext() has to come from outside.
 */
#include "kana_drill.h"

#include "kana_table.h"

#include <chrono>
#include <random>

namespace pelomi {

KanaDrill::KanaDrill(Draw draw, QObject *parent)
    : QObject(parent), draw_(draw ? std::move(draw) : reseedingDraw(clockSeed))
{
    pause_.setSingleShot(true);
    pause_.setInterval(pauseMs);
    connect(&pause_, &QTimer::timeout, this, &KanaDrill::askNext);
}

KanaDrill::Draw KanaDrill::reseedingDraw(SeedSource seeds)
{
    return [seeds = std::move(seeds)] {
        // The generator is new on each call, so the seed alone decides the number: a source that
        // repeats a seed repeats the kana.
        std::mt19937_64 random(seeds());
        return std::uniform_int_distribution<int>(1, kanaCount)(random);
    };
}

std::uint64_t KanaDrill::clockSeed()
{
    return std::uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
}

void KanaDrill::askNext()
{
    current_ = draw_();
    Q_ASSERT(current_ >= 1 && current_ <= kanaCount);
    seconds_ = 0;
    late_ = false;
    emit kanaShown(current_);
    if (!counting_) {
        // A running counter keeps its rhythm; a stopped one starts a full second from now.
        counting_ = true;
        emit countingStarted();
    }
    emit counterChanged(seconds_, late_);
}

void KanaDrill::answer(int number)
{
    if (isPausing()) {
        return;
    }
    if (number != current_) {
        emit answeredWrong();
        return;
    }
    // Emitted before the state changes: a directly connected slot still finds isCounting() true
    // and isPausing() false.
    emit answeredRight(number);
    counting_ = false;
    emit countingStopped();
    // Black at once, but the number stays until the next kana.
    late_ = false;
    emit counterChanged(seconds_, late_);
    pause_.start();
}

void KanaDrill::tick()
{
    ++seconds_;
    // With a limit of 8, the eighth tick is still in time and the ninth is late.
    late_ = seconds_ > lateAfterSeconds;
    emit counterChanged(seconds_, late_);
}

} // namespace pelomi
