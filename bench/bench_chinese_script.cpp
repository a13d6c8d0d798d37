// Chinese in the reader's script: an entry's gloss converted to Traditional
// the first time it is shown (goal ≤ 0.2 ms) and again from the cache, and
// a Traditional meaning query folded to Simplified.
#include "text/chinese_script.h"

#include <QString>
#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

// A gloss of the second dictionary's length, Chinese with IAST and markup.
QString gloss(int n)
{
    return u"<b>dharma</b> 阳 法，正法，法则；义务，责任；德行，善行；宗教，教法；"
           u"本质，性质；正义，公正。△ dharmaṃ carati 他奉行正法；"
           u"dharmeṇa 依法，合法地。见 dharma-kṣetra 法域，圣地。#%1"_s.arg(n);
}

void BM_GlossFirstShown(benchmark::State &state)
{
    int n = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(ChineseScript::toTraditional(gloss(++n)));
    state.SetLabel("uncached");
}
BENCHMARK(BM_GlossFirstShown)->Unit(benchmark::kMicrosecond);

void BM_GlossShownAgain(benchmark::State &state)
{
    const QString text = gloss(0);
    ChineseScript::toTraditional(text);
    for (auto _ : state)
        benchmark::DoNotOptimize(ChineseScript::toTraditional(text));
}
BENCHMARK(BM_GlossShownAgain)->Unit(benchmark::kMicrosecond);

void BM_InterfaceText(benchmark::State &state)
{
    const QString text = u"无法导入：只能读取本机上的文件（%1）"_s;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            ChineseScript::toTraditional(text, ChineseScript::Style::Interface));
}
BENCHMARK(BM_InterfaceText)->Unit(benchmark::kMicrosecond);

void BM_TraditionalQueryFolded(benchmark::State &state)
{
    const QString query = u"義務與責任"_s;
    for (auto _ : state)
        benchmark::DoNotOptimize(ChineseScript::toSimplified(query));
}
BENCHMARK(BM_TraditionalQueryFolded)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
