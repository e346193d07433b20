// Word store, bank loading, search and window benchmarks for tangora.
#include "browse_session.h"
#include "fonts.h"
#include "gbk_text.h"
#include "mini_bar.h"
#include "search_window.h"
#include "shell.h"
#include "word_banks.h"
#include "word_line_layout.h"
#include "word_search.h"
#include "word_store.h"

#include <QApplication>
#include <QMetaMethod>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <memory>

using namespace tangora;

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
