// Click and window-building benchmarks for pelomi, on Qt's offscreen platform.
#include "common/sound/audio_output.h"
#include "common/sound/clip_player.h"
#include "common/testing/recording_sound_player.h"
#include "kana/clips/clips.h"
#include "kana/windows/chart_window.h"
#include "kana/windows/clickable_label.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

using namespace pelomi;
using Clock = std::chrono::steady_clock;

namespace {

// Passes each clip on and notes when the player's start call has returned.
class TimedPlayer final : public orv::SoundPlayer {
public:
    explicit TimedPlayer(orv::SoundPlayer &inner) : inner_(inner) {}
    void play(const QString &clipName) override
    {
        inner_.play(clipName);
        returned = Clock::now();
    }
    bool hasAudioOutput() override { return inner_.hasAudioOutput(); }
    Clock::time_point returned;

private:
    orv::SoundPlayer &inner_;
};

void send(QWidget *label, QEvent::Type type)
{
    // A second apart, as separate clicks: presses closer together make one series of clicks.
    static quint64 timestamp = 0;
    timestamp += 1000;
    const QPointF at(4, 4);
    QMouseEvent event(type, at, label->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                      Qt::NoModifier);
    event.setTimestamp(timestamp);
    QApplication::sendEvent(label, &event);
}

// From the press on a chart kana to the return of the player's start call at its release:
// the press flash, the click handler, the clip lookup and the start of the clip.
void clickToPlay(benchmark::State &state, orv::SoundPlayer &player)
{
    TimedPlayer timed(player);
    ChartWindow window(&timed);
    window.show();
    QApplication::processEvents();
    const auto labels = window.findChild<QWidget *>(QStringLiteral("GroupBox3"))
                            ->findChildren<pelomi::ClickableLabel *>();
    int i = 0;
    for (auto _ : state) {
        QWidget *label = labels[i++ % labels.size()];
        const Clock::time_point start = Clock::now();
        send(label, QEvent::MouseButtonPress);
        send(label, QEvent::MouseButtonRelease);
        state.SetIterationTime(std::chrono::duration<double>(timed.returned - start).count());
        if (i % 64 == 0) {
            QApplication::processEvents(); // let the flashes end, as between real clicks
        }
    }
}

std::unique_ptr<orv::ClipPlayer> realPlayer()
{
    return orv::ClipPlayer::forClips({clipDirectory(), signalDirectory()},
                                     orv::makeAudioOutput(QStringLiteral("pelomi bench")));
}

// As pelomi plays: the click hands the decoded clip to the audio output, which writes it to the
// sound server's stream (where there is one) and returns.
void BM_ClickToPlayerStart_RealPlayer(benchmark::State &state)
{
    const auto player = realPlayer();
    QElapsedTimer waited;
    waited.start();
    while (!player->hasAudioOutput() && waited.elapsed() < 1000) {
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    state.SetLabel(player->hasAudioOutput() ? "sound server" : "no sound server");
    clickToPlay(state, *player);
}
BENCHMARK(BM_ClickToPlayerStart_RealPlayer)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_ClickToPlayerStart_Recorder(benchmark::State &state)
{
    orv::RecordingSoundPlayer player;
    clickToPlay(state, player);
    player.clear();
}
BENCHMARK(BM_ClickToPlayerStart_Recorder)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The real player's start call alone, cycling through the chart's clips.
void BM_PlayerStart(benchmark::State &state)
{
    const auto player = realPlayer();
    const QStringList clips = {QStringLiteral("KA"), QStringLiteral("ki"), QStringLiteral("NN"),
                               QStringLiteral("HUXAIRU")};
    int i = 0;
    for (auto _ : state) {
        player->play(clips[i++ % clips.size()]);
    }
}
BENCHMARK(BM_PlayerStart)->Unit(benchmark::kMicrosecond);

// Creating the window: both charts and their notes, and the six overlay panels, empty until
// each is first opened.
void BM_BuildWindow(benchmark::State &state)
{
    orv::RecordingSoundPlayer player;
    for (auto _ : state) {
        auto window = std::make_unique<ChartWindow>(&player);
        benchmark::DoNotOptimize(window.get());
    }
}
BENCHMARK(BM_BuildWindow)->Unit(benchmark::kMillisecond);

// Building and painting it once, as at start.
void BM_BuildAndPaintWindow(benchmark::State &state)
{
    orv::RecordingSoundPlayer player;
    for (auto _ : state) {
        ChartWindow window(&player);
        benchmark::DoNotOptimize(window.grab());
    }
}
BENCHMARK(BM_BuildAndPaintWindow)->Unit(benchmark::kMillisecond);

// The first opening of an overlay, which makes its controls: from the click on its button to
// the panel painted. Argument: the button (1 the hiragana readings, 3 the hiragana drill,
// 5 the hiragana words).
void BM_FirstOpeningOfAnOverlay(benchmark::State &state)
{
    orv::RecordingSoundPlayer player;
    const QString opener = QStringLiteral("Button%1").arg(state.range(0));
    const QString panelName = QStringLiteral("Panel%1").arg(state.range(0) == 1   ? 2
                                                            : state.range(0) == 3 ? 6
                                                                                  : 4);
    for (auto _ : state) {
        state.PauseTiming();
        auto window = std::make_unique<ChartWindow>(&player);
        window->show();
        QApplication::processEvents();
        auto *button = window->findChild<QAbstractButton *>(opener);
        auto *panel = window->findChild<QWidget *>(panelName);
        state.ResumeTiming();
        button->click();
        panel->repaint();
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstOpeningOfAnOverlay)->Arg(1)->Arg(3)->Arg(5)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
