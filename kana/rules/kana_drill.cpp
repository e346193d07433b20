#include "kana/rules/kana_drill.h"

#include "kana/rules/kana_table.h"

#include <algorithm>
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
        std::mt19937_64 random(seeds());
        return std::uniform_int_distribution<int>(1, kanaCount)(random);
    };
}

std::uint64_t KanaDrill::clockSeed()
{
    return std::uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
}

QList<int> KanaDrill::missedKana() const
{
    QList<int> numbers;
    for (const Missed &m : missed_) {
        numbers.append(m.number);
    }
    return numbers;
}

int KanaDrill::nextNumber()
{
    // The first missed kana whose turn has come, else the draw; the draw is made either way
    // only when needed, so that a seeded draw gives the same kana as without revisiting.
    for (Missed &m : missed_) {
        --m.due;
    }
    const auto due =
        std::find_if(missed_.begin(), missed_.end(), [](const Missed &m) { return m.due <= 0; });
    if (due != missed_.end()) {
        // Asked now, and again later unless it is answered right at once.
        due->due = missedComesBackAfter + 1;
        return due->number;
    }
    return draw_();
}

void KanaDrill::askNext()
{
    current_ = nextNumber();
    Q_ASSERT(current_ >= 1 && current_ <= kanaCount);
    seconds_ = 0;
    late_ = false;
    missedThisTime_ = false;
    hidden_ = listening_;
    emit kanaShown(current_);
    if (listening_) {
        emit playRequested(current_);
    }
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
        ++wrong_;
        missedThisTime_ = true;
        if (revisiting_ && current_ != 0) {
            const auto known =
                std::find_if(missed_.begin(), missed_.end(),
                             [this](const Missed &m) { return m.number == current_; });
            if (known == missed_.end()) {
                missed_.push_back({current_, missedComesBackAfter + 1});
            } else {
                known->due = missedComesBackAfter + 1;
            }
        }
        emit tallyChanged(right_, wrong_);
        emit answeredWrong();
        return;
    }
    ++right_;
    if (!missedThisTime_) {
        std::erase_if(missed_, [number](const Missed &m) { return m.number == number; });
    }
    emit tallyChanged(right_, wrong_);
    setHidden(false);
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
    late_ = seconds_ > lateAfterSeconds;
    emit counterChanged(seconds_, late_);
}

} // namespace pelomi

namespace pelomi {

void KanaDrill::setListening(bool on)
{
    if (on == listening_) {
        return;
    }
    listening_ = on;
    // During the pause the kana answered right stays shown.
    const bool hide = on && current_ != 0 && !isPausing();
    setHidden(hide);
    if (hide) {
        emit playRequested(current_);
    }
}

void KanaDrill::replay()
{
    if (listening_ && current_ != 0) {
        emit playRequested(current_);
    }
}

void KanaDrill::setRevisiting(bool on)
{
    revisiting_ = on;
    if (!on) {
        missed_.clear();
    }
}

void KanaDrill::setHidden(bool hidden)
{
    if (hidden != hidden_) {
        hidden_ = hidden;
        emit kanaHiddenChanged(hidden_);
    }
}

} // namespace pelomi
