// toDevanagari throughput on 1 MB of IAST prose (verses and sentences joined
// by line feeds), against the literal rule-by-rule cascade in the same run,
// and the cost of one call for a typical headword.
//
//   bench_translit                       run, then print the speed-up
//   bench_translit --write-corpus=FILE   write the 1 MB prose (UTF-8) and exit
#include "iast_prose.h"
#include "recording_reporter.h"
#include "text/transliteration.h"
#include "translit_reference.h"

#include <QFile>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>

using namespace Qt::StringLiterals;

namespace {

constexpr qsizetype kProseBytes = 1024 * 1024;

const QString &prose()
{
    static const QString text = iastProse(kProseBytes);
    return text;
}

qint64 proseBytes()
{
    static const qint64 bytes = prose().toUtf8().size();
    return bytes;
}

void BM_toDevanagari_prose(benchmark::State &state)
{
    const QString &text = prose();
    for (auto _ : state)
        benchmark::DoNotOptimize(toDevanagari(text));
    state.SetBytesProcessed(state.iterations() * proseBytes());
}
BENCHMARK(BM_toDevanagari_prose)->Unit(benchmark::kMillisecond);

void BM_reference_prose(benchmark::State &state)
{
    const QString &text = prose();
    for (auto _ : state)
        benchmark::DoNotOptimize(referenceToDevanagari(text));
    state.SetBytesProcessed(state.iterations() * proseBytes());
}
// A few seconds a call: a fixed, small number of iterations.
BENCHMARK(BM_reference_prose)->Unit(benchmark::kMillisecond)->Iterations(3);

// What a result card pays: one headword.
void BM_toDevanagari_headword(benchmark::State &state)
{
    const QString word = u"dharmakṣetra"_s;
    for (auto _ : state)
        benchmark::DoNotOptimize(toDevanagari(word));
}
BENCHMARK(BM_toDevanagari_headword)->Unit(benchmark::kNanosecond);

} // namespace

int main(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        constexpr const char *flag = "--write-corpus=";
        if (std::strncmp(argv[i], flag, std::strlen(flag)) == 0) {
            QFile file(QString::fromLocal8Bit(argv[i] + std::strlen(flag)));
            const QByteArray bytes = prose().toUtf8();
            if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
                return 1;
            }
            return 0;
        }
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // The same text through both, once, before any timing.
    if (toDevanagari(prose()) != referenceToDevanagari(prose())) {
        std::fprintf(stderr, "toDevanagari and the reference cascade disagree on the corpus\n");
        return 1;
    }
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto fast = reporter.seconds.find("BM_toDevanagari_prose");
    const auto slow = reporter.seconds.find("BM_reference_prose");
    if (fast != reporter.seconds.end() && slow != reporter.seconds.end()) {
        std::printf("\ncorpus: %lld bytes of UTF-8, %lld UTF-16 units\n",
                    static_cast<long long>(proseBytes()), static_cast<long long>(prose().size()));
        std::printf("toDevanagari: %.1f MB/s; reference cascade: %.2f MB/s; speed-up: %.0fx\n",
                    double(proseBytes()) / 1e6 / fast->second,
                    double(proseBytes()) / 1e6 / slow->second, slow->second / fast->second);
    }
    return 0;
}
