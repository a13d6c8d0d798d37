// Scheme conversion and detection: Devanagari to IAST and IAST to
// Harvard-Kyoto on the 1 MB prose corpus, detectScheme on 200-character
// lines, and, in the same run, sanscript.js converting the same texts (timed
// by bench/sanscript_bench.js under node) for the ratio.
#include "iast_prose.h"
#include "recording_reporter.h"
#include "text/scheme_conversion.h"
#include "text/scheme_detection.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

constexpr qsizetype kProseBytes = 1024 * 1024;

struct Corpus
{
    QString iast;       // the 1 MB prose
    QString devanagari; // the same text in Devanagari
    qint64 iastBytes = 0;
    qint64 devanagariBytes = 0;
};

const Corpus &corpus()
{
    static const Corpus c = [] {
        Corpus c;
        c.iast = iastProse(kProseBytes);
        c.devanagari = transliterate(c.iast, Scheme::Iast, Scheme::Devanagari);
        c.iastBytes = c.iast.toUtf8().size();
        c.devanagariBytes = c.devanagari.toUtf8().size();
        return c;
    }();
    return c;
}

void BM_devanagariToIast(benchmark::State &state)
{
    const Corpus &c = corpus();
    for (auto _ : state)
        benchmark::DoNotOptimize(transliterate(c.devanagari, Scheme::Devanagari, Scheme::Iast));
    state.SetBytesProcessed(state.iterations() * c.devanagariBytes);
}
BENCHMARK(BM_devanagariToIast)->Unit(benchmark::kMillisecond);

void BM_iastToHk(benchmark::State &state)
{
    const Corpus &c = corpus();
    for (auto _ : state)
        benchmark::DoNotOptimize(transliterate(c.iast, Scheme::Iast, Scheme::HarvardKyoto));
    state.SetBytesProcessed(state.iterations() * c.iastBytes);
}
BENCHMARK(BM_iastToHk)->Unit(benchmark::kMillisecond);

// A 200-character line of the prose in `scheme`, line feeds as spaces.
QString line(Scheme scheme)
{
    QString text = corpus().iast.left(400);
    text.replace(u'\n', u' ');
    return transliterate(text, Scheme::Iast, scheme).left(200);
}

// Roman schemes without diacritics are read to the end; Devanagari and
// IAST stop early or skip most of the weighing.
void BM_detectScheme_line(benchmark::State &state)
{
    const Scheme scheme = allSchemes()[size_t(state.range(0))].scheme;
    const QString text = line(scheme);
    if (detectScheme(text).scheme != scheme)
        state.SkipWithError("the line is not detected as its own scheme");
    for (auto _ : state)
        benchmark::DoNotOptimize(detectScheme(text));
    state.SetLabel(schemeName(scheme).toStdString());
}
BENCHMARK(BM_detectScheme_line)->DenseRange(0, 5)->Unit(benchmark::kNanosecond);

// Median seconds of one sanscript.js conversion of `text`, or a negative
// number when node or sanscript.js is not there.
double sanscriptSeconds(const QString &text, Scheme from, Scheme to)
{
    const QString node = QStandardPaths::findExecutable(u"node"_s);
    QTemporaryDir dir;
    if (node.isEmpty() || !dir.isValid())
        return -1;
    QFile file(dir.filePath(u"text.txt"_s));
    const QByteArray bytes = text.toUtf8();
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return -1;
    file.close();
    QProcess p;
    p.start(node, {QStringLiteral(SUVARKIN_SOURCE_DIR "/bench/sanscript_bench.js"), file.fileName(),
                   schemeName(from), schemeName(to), u"5"_s});
    if (!p.waitForFinished(600000) || p.exitCode() != 0) {
        std::fprintf(stderr, "sanscript_bench.js failed: %s\n", p.readAllStandardError().data());
        return -1;
    }
    bool ok = false;
    const double seconds = p.readAllStandardOutput().trimmed().toDouble(&ok);
    return ok ? seconds : -1;
}

void compare(const RecordingReporter &reporter, const char *benchmark, const char *label,
             const QString &text, qint64 bytes, Scheme from, Scheme to)
{
    const auto ours = reporter.seconds.find(benchmark);
    if (ours == reporter.seconds.end())
        return;
    const double theirs = sanscriptSeconds(text, from, to);
    std::printf("%s: %.1f MB/s", label, double(bytes) / 1e6 / ours->second);
    if (theirs > 0)
        std::printf("; sanscript.js %.2f MB/s; %.0f times as fast\n", double(bytes) / 1e6 / theirs,
                    theirs / ours->second);
    else
        std::printf("; sanscript.js not available (run scripts/setup)\n");
}

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    const Corpus &c = corpus();
    if (transliterate(c.devanagari, Scheme::Devanagari, Scheme::Iast) != c.iast.toLower()) {
        std::fprintf(stderr, "the corpus does not come back from Devanagari\n");
        return 1;
    }
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\ncorpus: %lld bytes of IAST, %lld bytes of Devanagari (UTF-8)\n",
                static_cast<long long>(c.iastBytes), static_cast<long long>(c.devanagariBytes));
    compare(reporter, "BM_devanagariToIast", "Devanagari to IAST", c.devanagari, c.devanagariBytes,
            Scheme::Devanagari, Scheme::Iast);
    compare(reporter, "BM_iastToHk", "IAST to HK", c.iast, c.iastBytes, Scheme::Iast,
            Scheme::HarvardKyoto);
    return 0;
}
