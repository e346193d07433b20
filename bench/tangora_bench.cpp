// Word store, bank loading, search and window benchmarks for tangora.
#include "main_window.h"
#include "mini_bar.h"
#include "search_window.h"
#include "windows.h"
#include "word_banks.h"
#include "word_search.h"
#include "word_store.h"

#include <QApplication>
#include <QLineEdit>

#include <benchmark/benchmark.h>

#include <memory>

using namespace tangora;

namespace {

// The windows are made once; benchmarks share them.
Windows &windows()
{
    static Windows w;
    return w;
}

void BM_LoadLevel1Store(benchmark::State &state)
{
    auto store = std::make_unique<WordStore>();
    for (auto _ : state) {
        const int n = fillStore(*store, Bank::Level1);
        store->setCursor(1);
        store->setWordCount(n);
        benchmark::DoNotOptimize(store.get());
    }
}
BENCHMARK(BM_LoadLevel1Store);

void BM_LoadLevel1Window(benchmark::State &state)
{
    TForm1 &form = *windows().form1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(form.LoadLevel1Bank());
    }
}
BENCHMARK(BM_LoadLevel1Window);

void BM_StepAndShow(benchmark::State &state)
{
    TForm1 &form = *windows().form1;
    form.LoadLevel1Bank();
    for (auto _ : state) {
        form.NextWord();
        form.ShowCurrentWord();
    }
}
BENCHMARK(BM_StepAndShow);

void BM_SearchA_Level1(benchmark::State &state)
{
    auto store = std::make_unique<WordStore>();
    store->setWordCount(fillStore(*store, Bank::Level1));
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
    Windows &w = windows();
    w.form1->LoadLevel1Bank();
    for (auto _ : state) {
        w.form3->show(); // fills the box with あ and searches
        w.form3->grab(); // lays out and paints the visible rows
        state.PauseTiming();
        w.form3->hide();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ShowSearchWindow_Level1)->Unit(benchmark::kMillisecond);

void BM_BarStep(benchmark::State &state)
{
    Windows &w = windows();
    w.form1->LoadLevel4Bank();
    for (auto _ : state) {
        w.form2->Timer1Timer();
    }
}
BENCHMARK(BM_BarStep);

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
