#pragma once

#include "kana/rules/kana_drill.h"
#include "kana/rules/kana_table.h"

#include <QWidget>

#include <functional>
#include <memory>

namespace orv {
class SoundPlayer;
} // namespace orv

namespace pelomi {

class ChartHalf;
class ClipLabels;

// The kana chart window: the hiragana half on the left, the katakana half on the right (see
// ChartHalf), with a divider between them. Every clickable label of both plays its clip
// when clicked and flashes red while pressed (see ClipLabels); a drill's wrong answer sounds
// the same in both.
class ChartWindow : public QWidget {
    Q_OBJECT

public:
    // The player (not owned) replaces the sound card for tests; without one the window
    // plays through a player of its own on the platform's audio output. Both drills
    // pick their kana through a copy of the draw; without one they pick at random.
    explicit ChartWindow(orv::SoundPlayer *player = nullptr, KanaDrill::Draw draw = {},
                         QWidget *parent = nullptr);
    ~ChartWindow() override;

    // A wrong drill answer plays its clip; only where the player has no audio output does it
    // sound this beep three times instead, the system beep by default.
    void setBeeper(std::function<void()> beep);

    KanaDrill &drill(Script script);

private slots:
    void signalWrongAnswer();

private:
    std::function<void()> beep_;
    // Before the halves, whose labels it plays.
    std::unique_ptr<ClipLabels> labels_;
    std::unique_ptr<ChartHalf> hiragana_;
    std::unique_ptr<ChartHalf> katakana_;
};

} // namespace pelomi
