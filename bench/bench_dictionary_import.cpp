// The import of a large dictionary a student brings: 200,000 entries with
// IAST headwords (some accented, some with an alternate) and bodies of 200
// to 600 bytes, half plain text and half HTML, made up as they are read so
// that the source holds no memory of its own. Times importFrom into a fresh
// file and reports entries per second and the process's peak resident
// memory (VmHWM, reset before the import), whole and above the start.
#include "dictionaries/dictionary_import.h"
#include "process_memory.h"

#include <QCoreApplication>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;
using namespace UserDictionaries;

namespace {

// Entries made up from a seed: the same every run.
class SyntheticSource : public DictionarySource
{
public:
    // Makes no entries yet: read() generates them on demand. The declared count equals the number
    // that read() delivers if the sink never stops it.
    explicit SyntheticSource(qint64 count) : m_count(count)
    {
        m_info.name = u"Synthetic"_s;
        m_info.path = u"synthetic.ifo"_s;
        m_info.declaredEntries = count;
    }

    const SourceInfo &info() const override { return m_info; }

    // Hands entries to the sink one at a time and stops as soon as the sink returns false. The
    // progress callback may be empty.
    void read(const std::function<bool(SourceEntry &&)> &sink,
              const std::function<void(qint64, qint64)> &progress) override
    {
        static const QStringList onsets = {u"k"_s, u"kh"_s, u"g"_s,  u"c"_s, u"j"_s,  u"ṭ"_s,
                                           u"ḍ"_s, u"t"_s,  u"th"_s, u"d"_s, u"dh"_s, u"n"_s,
                                           u"p"_s, u"bh"_s, u"m"_s,  u"y"_s, u"r"_s,  u"l"_s,
                                           u"v"_s, u"ś"_s,  u"ṣ"_s,  u"s"_s, u"h"_s,  u"kṣ"_s};
        static const QStringList vowels = {u"a"_s, u"ā"_s, u"i"_s, u"ī"_s, u"u"_s,
                                           u"ū"_s, u"ṛ"_s, u"e"_s, u"o"_s, u"ai"_s};
        static const QStringList codas = {u""_s, u""_s, u"ḥ"_s, u"m"_s, u"ṃ"_s, u"n"_s, u"t"_s};
        static const QStringList words = {u"god"_s,       u"fire"_s,   u"king"_s,   u"water"_s,
                                          u"speech"_s,    u"to go"_s,  u"mind"_s,   u"heaven"_s,
                                          u"earth"_s,     u"light"_s,  u"friend"_s, u"son of"_s,
                                          u"sacrifice"_s, u"priest"_s, u"horse"_s,  u"cow"_s,
                                          u"天"_s,        u"神"_s,     u"火"_s,     u"王"_s};
        // Created anew with a fixed seed in each call, so repeated reads give the same entries.
        // Adding, removing or moving a draw below changes the entries that follow.
        QRandomGenerator rng(20261218);
        // bounded() excludes its upper limit, so the index stays inside the list, which must not
        // be empty.
        const auto pick = [&rng](const QStringList &list) {
            return list.at(qsizetype(rng.bounded(quint32(list.size()))));
        };
        for (qint64 i = 0; i < m_count; ++i) {
            QString headword;
            const int syllables = 1 + int(rng.bounded(4));
            for (int s = 0; s < syllables; ++s) {
                headword += pick(onsets) + pick(vowels);
                // About one headword in eight gets the accent. The mark is a combining character,
                // so it has to follow the first syllable's vowel directly, before further
                // syllables or the coda.
                if (s == 0 && rng.bounded(8) == 0)
                    headword += u'\u0301'; // an accent, as in Vedic dictionaries
            }
            headword += pick(codas);
            SourceEntry e;
            e.headwords << headword;
            // About one entry in five gets a second headword, built from the finished first one,
            // accent included.
            if (rng.bounded(5) == 0)
                e.headwords << headword + u"-kṛta"_s;
            const bool html = i % 2 == 1;
            e.format = html ? BodyFormat::Html : BodyFormat::Plain;
            // bounded(401) gives 0 to 400, so the target is 200 to 600 bytes, both ends included.
            const int length = 200 + int(rng.bounded(401));
            QString body;
            body.reserve(length + 64);
            int sense = 1;
            // Adds whole senses until the target is reached, so a body can overshoot by part of a
            // piece. With target 200 and the plain piece "1. m. god, fire; " plus newline, 18
            // bytes, nine such pieces make 162; senses 10 and 11 take 19 each and end the loop at
            // exactly 200.
            for (qsizetype bytes = 0; bytes < length; ++sense) {
                const QString gloss = pick(words) + u", "_s + pick(words) + u"; "_s;
                const QString piece = html ? u"<b>%1.</b> <i>m.</i> %2<br>"_s.arg(sense).arg(gloss)
                                           : u"%1. m. %2\n"_s.arg(sense).arg(gloss);
                // Counted in UTF-8, because a Chinese word such as 天 is one QChar but three bytes.
                bytes += piece.toUtf8().size();
                body += piece;
            }
            e.body = std::move(body);
            // The entry is moved out, so nothing of it may be used after this call. A refusal ends
            // the read without a further progress report.
            if (!sink(std::move(e)))
                return;
            // Reports the index just delivered, at 0, 1000, 2000 and so on. For 200,000 entries
            // the last report is 199,000.
            if (progress && i % 1000 == 0)
                progress(i, m_count);
        }
    }

private:
    qint64 m_count;
    SourceInfo m_info;
};

// The source alone: what the import's time holds of making the entries.
void BM_GenerateOnly(benchmark::State &state)
{
    SyntheticSource source(state.range(0));
    qint64 bytes = 0;
    for (auto _ : state) {
        source.read(
            [&](SourceEntry &&e) {
                // Adding up the sizes gives the generated bodies a use, and the total is passed to
                // DoNotOptimize after the loop.
                bytes += e.body.size();
                return true;
            },
            {});
    }
    benchmark::DoNotOptimize(bytes);
    // The rate multiplies the count by the iterations and divides by the elapsed time: 200,000
    // entries in 4 seconds show as 50,000.
    state.counters["entries_per_s"] =
        benchmark::Counter(double(state.range(0)), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_GenerateOnly)
    ->Arg(200000)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

void BM_ImportDictionary(benchmark::State &state)
{
    QTemporaryDir dir;
    SyntheticSource source(state.range(0));
    qint64 peakKb = 0, baseKb = 0, fileBytes = 0, keys = 0;
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The run number gives each iteration a file name of its own, so the import starts without
        // an existing target.
        const QString target = dir.filePath(u"dictionary-%1.sqlite"_s.arg(++run));
        // The high-water mark covers the whole process, so without the reset it could still show
        // an earlier benchmark's peak. The resident size read next is the baseline for the growth
        // figure.
        ProcessMemory::resetPeak();
        baseKb = ProcessMemory::statusKb("VmRSS");
        state.ResumeTiming();
        // The source makes its entries while the import reads them, so this time includes
        // generation. BM_GenerateOnly measures that share.
        const ImportResult r = importFrom(source, target);
        state.PauseTiming();
        // Read while timing is paused and before the file is removed, so neither the bookkeeping
        // nor the deletion counts as import time.
        peakKb = std::max(peakKb, ProcessMemory::statusKb("VmHWM"));
        fileBytes = r.bytes;
        keys = r.keys;
        QFile::remove(target);
        state.ResumeTiming();
    }
    state.counters["entries_per_s"] =
        benchmark::Counter(double(state.range(0)), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["keys"] = double(keys);
    state.counters["file_MB"] = double(fileBytes) / 1e6;
    // The kernel's kB are 1024 bytes while the MB here are decimal: 500,000 kB show as 512 MB.
    state.counters["peak_rss_MB"] = double(peakKb) * 1024 / 1e6;
    state.counters["peak_above_start_MB"] = double(peakKb - baseKb) * 1024 / 1e6;
}
// A single iteration keeps the peak and the baseline from the same import.
BENCHMARK(BM_ImportDictionary)
    ->Arg(200000)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Takes argc and argv by address because it removes the benchmark flags it recognises.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
