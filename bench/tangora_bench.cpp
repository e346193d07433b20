// Word store, bank loading, search, window and speech benchmarks for tangora.
#include "common/sound/sound_player.h"
#include "common/text/gbk_text.h"
#include "common/widgets/fonts.h"
#include "vocab/banks/word_banks.h"
#include "vocab/browsing/browse_session.h"
#include "vocab/speech/word_speaker.h"
#include "vocab/windows/browse_window.h"
#include "vocab/windows/mini_bar.h"
#include "vocab/windows/search_window.h"
#include "vocab/windows/shell.h"
#include "vocab/windows/start_window.h"
#include "vocab/windows/word_line_layout.h"
#include "vocab/words/word_search.h"
#include "vocab/words/word_store.h"

#include <QApplication>
#include <QEventLoop>
#include <QMetaMethod>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <vector>

using namespace tangora;
using Clock = std::chrono::steady_clock;

namespace {

// The windows are made once; benchmarks share them.
Shell &shell()
{
    static Shell s;
    return s;
}

void BM_LoadLevel1Store(benchmark::State &state)
{
    auto store = std::make_unique<WordStore>();
    const auto entries = bankEntries(Bank::Level1);
    for (auto _ : state) {
        const int n = fillStore(*store, entries);
        store->setCursor(1);
        store->setWordCount(n);
        benchmark::DoNotOptimize(store.get());
    }
}
BENCHMARK(BM_LoadLevel1Store);

// The load with the browsing window and the bar following it.
void BM_LoadLevel1Window(benchmark::State &state)
{
    BrowseSession &session = shell().session();
    for (auto _ : state) {
        session.loadBank(Bank::Level1);
    }
}
BENCHMARK(BM_LoadLevel1Window);

// One tick of auto-browse: a step and the browsing window's lines and counter.
void BM_StepAndShow(benchmark::State &state)
{
    BrowseSession &session = shell().session();
    session.loadBank(Bank::Level1);
    for (auto _ : state) {
        session.autoBrowseTick();
    }
}
BENCHMARK(BM_StepAndShow);

void BM_SearchA_Level1(benchmark::State &state)
{
    auto store = std::make_unique<WordStore>();
    store->setWordCount(fillStore(*store, bankEntries(Bank::Level1)));
    store->setCursor(1);
    const std::string needle = "\xA4\xA2"; // あ
    for (auto _ : state) {
        SearchResult r = searchStore(*store, needle);
        benchmark::DoNotOptimize(r.entries.data());
    }
}
BENCHMARK(BM_SearchA_Level1);

void BM_ShowSearchWindow_Level1(benchmark::State &state)
{
    shell().session().loadBank(Bank::Level1);
    SearchWindow &search = shell().searchWindow();
    for (auto _ : state) {
        search.showAfresh(); // fills the box with あ and searches
        search.grab();       // lays out and paints the visible rows
        state.PauseTiming();
        search.hide();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ShowSearchWindow_Level1)->Unit(benchmark::kMillisecond);

// One tick of the bar's timer: a step, the bar's line and the browsing window.
void BM_BarStep(benchmark::State &state)
{
    shell().session().loadBank(Bank::Level4);
    auto *timer = shell().miniBar().findChild<QTimer *>(QStringLiteral("Timer1"));
    const QMetaMethod timeout = QMetaMethod::fromSignal(&QTimer::timeout);
    for (auto _ : state) {
        timeout.invoke(timer);
    }
}
BENCHMARK(BM_BarStep);

// Laying out the meaning line for the longest meaning of the banks: two lines at the
// starting 22 points; at 44 points it does not fit and is laid out again at smaller sizes.
void BM_LayOutMeaningLine(benchmark::State &state)
{
    QString meaning;
    for (const BankEntry &e : bankEntries(Bank::Level1)) {
        if (orv::fromGbk(e.headword) == QStringLiteral("次第")) {
            meaning = orv::fromGbk(e.meaning);
        }
    }
    const int pixels = (int(state.range(0)) * 96 + 36) / 72;
    const QFont font = orv::fonts::pixelFont(orv::fonts::Face::Song, pixels);
    for (auto _ : state) {
        const auto layout = layOutWordLine(meaning, font, QSize(759, 64));
        benchmark::DoNotOptimize(layout.get());
    }
    state.SetLabel(QStringLiteral("%1 pt").arg(state.range(0)).toStdString());
}
BENCHMARK(BM_LayOutMeaningLine)->Arg(22)->Arg(44)->Unit(benchmark::kMicrosecond);

// Speech, with Open JTalk as Debian installs it and the voice of the build tree: from the key S
// in the browsing window to the spoken word handed to the sound layer, whose helper then only
// reads the file. The words are level-1 entries far apart, none spoken before.
class TimedPlayer final : public orv::SoundPlayer {
public:
    void play(const QString &) override
    {
        handed = Clock::now();
        ++count;
        if (loop) {
            loop->quit();
        }
    }
    bool hasAudioOutput() override { return true; }

    Clock::time_point handed;
    int count = 0;
    QEventLoop *loop = nullptr;
};

// The longest gap between the ticks of a 1 ms timer on the UI thread: how long a window could
// not have drawn or taken input.
class StallMeter {
public:
    StallMeter()
    {
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setInterval(1);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            const Clock::time_point now = Clock::now();
            longest_ = std::max(longest_, now - last_);
            last_ = now;
        });
    }
    void start()
    {
        last_ = Clock::now();
        timer_.start();
    }
    // Also the stretch since the last tick, should the UI thread still be held.
    double stopMs()
    {
        longest_ = std::max(longest_, Clock::now() - last_);
        timer_.stop();
        return std::chrono::duration<double, std::milli>(longest_).count();
    }

private:
    QTimer timer_;
    Clock::time_point last_;
    Clock::duration longest_{};
};

struct SpeechBench {
    TimedPlayer player;
    Shell shell{BrowseSession::defaultSource(), SpeechSetup::installed(), &player};
    int entry = 1;

    // The browsing window on show and active, on level 1.
    bool open(benchmark::State &state)
    {
        if (!shell.speaker().isAvailable()) {
            state.SkipWithError("open_jtalk, its dictionary or the voice is missing");
            return false;
        }
        shell.startWindow().show();
        shell.startWindow().findChild<QPushButton *>(QStringLiteral("Button1"))->click();
        BrowseWindow &browse = shell.browseWindow();
        browse.activateWindow();
        if (!QTest::qWaitForWindowActive(&browse)) {
            state.SkipWithError("the browsing window did not become active");
            return false;
        }
        shell.session().loadBank(Bank::Level1);
        return true;
    }
    // A word not spoken or prepared before.
    void nextWord()
    {
        entry = (entry + 89) % shell.session().store().wordCount() + 1;
        shell.session().goToEntry(entry);
    }
    // Waits for the word to be handed on; false after 10 s.
    bool waitHanded(int count)
    {
        if (player.count < count) {
            QEventLoop loop;
            player.loop = &loop;
            QTimer::singleShot(10000, &loop, &QEventLoop::quit);
            loop.exec();
            player.loop = nullptr;
        }
        return player.count >= count;
    }
    // Presses the key (on a word shown just then, with showNextWord) and waits for the word to
    // be handed on: the seconds from the start, or nullopt after 10 s.
    std::optional<double> timeSpeakKey(bool showNextWord)
    {
        const int handed = player.count;
        const Clock::time_point start = Clock::now();
        if (showNextWord) {
            nextWord();
        }
        QTest::keyClick(&shell.browseWindow(), BrowseWindow::speakKey);
        if (!waitHanded(handed + 1)) {
            return std::nullopt;
        }
        return std::chrono::duration<double>(player.handed - start).count();
    }
};

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// The key's times over the iterations, with the longest stall of the UI thread meanwhile.
class KeyTimes {
public:
    // Notes one iteration's time (false, the benchmark skipped, if no word was handed on).
    bool record(benchmark::State &state, std::optional<double> time, double stallMs)
    {
        if (!time) {
            state.SkipWithError("no word was handed to the sound layer");
            return false;
        }
        longestStall_ = std::max(longestStall_, stallMs);
        times_.push_back(*time);
        state.SetIterationTime(*time);
        return true;
    }
    void report(benchmark::State &state) const
    {
        state.counters["median_ms"] = median(times_) * 1000;
        state.counters["max_ms"] = *std::max_element(times_.begin(), times_.end()) * 1000;
        state.counters["longest_stall_ms"] = longestStall_;
    }

private:
    std::vector<double> times_;
    double longestStall_ = 0;
};

// The word shown and the key pressed at once: nothing of the word was made before.
void BM_SpeakKeyCold(benchmark::State &state)
{
    SpeechBench bench;
    if (!bench.open(state)) {
        return;
    }
    StallMeter stall;
    KeyTimes times;
    for (auto _ : state) {
        stall.start();
        const std::optional<double> time = bench.timeSpeakKey(true);
        if (!times.record(state, time, stall.stopMs())) {
            return;
        }
    }
    times.report(state);
}
BENCHMARK(BM_SpeakKeyCold)->UseManualTime()->Iterations(40)->Unit(benchmark::kMillisecond);

// The reference of the stall figures: the same timer on an idle UI thread, where only the
// machine's scheduling holds it.
void BM_IdleStall(benchmark::State &state)
{
    StallMeter stall;
    double longest = 0;
    for (auto _ : state) {
        stall.start();
        QEventLoop loop;
        QTimer::singleShot(150, &loop, &QEventLoop::quit);
        loop.exec();
        longest = std::max(longest, stall.stopMs());
    }
    state.counters["longest_stall_ms"] = longest;
}
BENCHMARK(BM_IdleStall)->Iterations(40)->Unit(benchmark::kMillisecond);

// The key on a word prepared while it was on show, as once speech has been used.
void BM_SpeakKeyWarm(benchmark::State &state)
{
    SpeechBench bench;
    if (!bench.open(state)) {
        return;
    }
    QTest::keyClick(&bench.shell.browseWindow(), BrowseWindow::speakKey); // speech now in use
    bench.waitHanded(1);
    StallMeter stall;
    KeyTimes times;
    for (auto _ : state) {
        bench.nextWord();
        QEventLoop loop;
        const auto ready = QObject::connect(&bench.shell.speaker(), &WordSpeaker::wordReady, &loop,
                                            &QEventLoop::quit);
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        stall.start();
        loop.exec();
        QObject::disconnect(ready);
        const std::optional<double> time = bench.timeSpeakKey(false);
        if (!times.record(state, time, stall.stopMs())) {
            return;
        }
    }
    times.report(state);
}
BENCHMARK(BM_SpeakKeyWarm)->UseManualTime()->Iterations(40)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Where the marks would be kept: a test folder, never the user's.
    QStandardPaths::setTestModeEnabled(true);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
