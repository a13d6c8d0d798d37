// The lookup's additions on a synthetic main database of 200,000 entries
// (and a second database of 5,000 Tanvira entries): reading and analysing one
// typed word, an inflected form to its stems' entries, the headword key set,
// a four-member compound and a 10,000-letter word, building the meaning
// index and its memory against the decrypted descriptions, and meaning
// queries of one and two Chinese characters and an English word. Queries go
// through the real path: worker thread -> SQLite -> decryption -> QFuture.
#include "asset_builder.h"
#include "data/data_layer.h"
#include "data/field_cipher.h"
#include "lookup/compound_splitter.h"
#include "lookup/declension_endings.h"
#include "lookup/headword_keys.h"
#include "lookup/meaning_index.h"
#include "lookup/query_reading.h"
#include "lookup/sentence_reading.h"
#include "lookup/verb_forms.h"
#include "lookup/word_finder.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <ctime>

using namespace Qt::StringLiterals;

namespace {

constexpr int kEntries = 200000;
constexpr int kSecondEntries = 5000;

const FieldCipher &cipher()
{
    static const FieldCipher c = *FieldCipher::create(u"Qx Rilvendo Tupa"_s, u"Wembril Oska 9Lf"_s);
    return c;
}

struct Corpus
{
    QString assetRoot;     // holds assets/esk.o and assets/fff.o
    QStringList declined;  // declined forms of a-stem headwords
    QStringList compounds; // four headwords run together, the last declined
    QString longWord;      // 10,000 letters of headwords without a space
};

// Builds the databases once and keeps them next to the binary.
const Corpus &corpus()
{
    static const Corpus c = [] {
        Corpus out;
        out.assetRoot = QCoreApplication::applicationDirPath() + u"/bench-data-lookup"_s;
        const auto main = AssetBuilder::syntheticEntries(kEntries, 20261216);
        const QString mainPath = out.assetRoot + u"/assets/esk.o"_s;
        const QString secondPath = out.assetRoot + u"/assets/fff.o"_s;
        if (!QFileInfo::exists(mainPath) || !QFileInfo::exists(secondPath)) {
            std::fprintf(stderr, "building the databases (once)...\n");
            QString error = AssetBuilder::writeDictionaryDatabase(mainPath, cipher(), main);
            auto second = AssetBuilder::syntheticEntries(kSecondEntries, 7);
            for (auto &e : second)
                e.dict = u"tnv"_s;
            if (error.isEmpty())
                error = AssetBuilder::writeDictionaryDatabase(secondPath, cipher(), second);
            if (!error.isEmpty())
                qFatal("%s", qPrintable(error));
        }
        // Instrumental singular and genitive plural of headwords in -a.
        for (const auto &e : main) {
            if (out.declined.size() >= 400)
                break;
            if (e.name.endsWith(u'a') && !e.name.endsWith(u"ai"_s) && !e.name.endsWith(u"au"_s))
                out.declined << e.name.chopped(1) + u"ena"_s << e.name + u"sya"_s;
        }
        // Four-member compounds: three headwords as they are, then an a-stem
        // in the instrumental.
        QStringList aStems, any;
        for (const auto &e : main) {
            if (e.name.endsWith(u'a') && !e.name.endsWith(u"ai"_s) && !e.name.endsWith(u"au"_s))
                aStems << e.name;
            else
                any << e.name;
            if (aStems.size() >= 100 && any.size() >= 300)
                break;
        }
        for (qsizetype i = 0; i < aStems.size(); ++i)
            out.compounds << any.at(3 * i) + any.at(3 * i + 1) + any.at(3 * i + 2) +
                                 aStems.at(i).chopped(1) + u"ena"_s;
        for (qsizetype i = 0; out.longWord.size() < 10000; ++i)
            out.longWord += main.at(i).name;
        out.longWord.truncate(10000);
        return out;
    }();
    return c;
}

struct Warm
{
    QTemporaryDir dir;
    std::unique_ptr<DataLayer> layer;
    Warm()
    {
        DataLayer::Options options;
        options.assetRoot = corpus().assetRoot;
        options.databaseDir = dir.path();
        layer = std::make_unique<DataLayer>(cipher(), options);
        WordFinder::findAsync(*layer, u"deva"_s, false, LookupScope::forSelection({}))
            .waitForFinished(); // copy + open
    }
};

// A layer of its own over the corpus, both databases copied and opened,
// and the time since then.
struct FreshLayer
{
    QTemporaryDir dir;
    std::unique_ptr<DataLayer> layer;
    QElapsedTimer since;

    FreshLayer()
    {
        DataLayer::Options options;
        options.assetRoot = corpus().assetRoot;
        options.databaseDir = dir.path();
        layer = std::make_unique<DataLayer>(cipher(), options);
        layer->worker().runAndWait([this] {
            layer->main().db();
            layer->second().db();
        });
        since.start();
    }
    double seconds() const { return double(since.nsecsElapsed()) / 1e9; }
};

// Made at the first use, gone before the application object.
std::unique_ptr<Warm> &warmSlot()
{
    static std::unique_ptr<Warm> w;
    return w;
}

Warm &warm()
{
    if (!warmSlot())
        warmSlot() = std::make_unique<Warm>();
    return *warmSlot();
}

// Processor time of the whole process (the worker thread included), in ms.
double processCpuMs()
{
    return 1000.0 * double(std::clock()) / CLOCKS_PER_SEC;
}

// Reading and analysing one typed word, without the database.
void BM_readAndAnalyse(benchmark::State &state)
{
    const QStringList words = {u"devāḥ"_s, u"kRSNena"_s, u"रामेण"_s,
                               u"rāmo"_s,  u"manasā"_s,  u"tasmai"_s};
    qsizetype i = 0;
    for (auto _ : state) {
        const QString &w = words.at(i++ % words.size());
        const QueryReading r = readQuery(w, true);
        benchmark::DoNotOptimize(DeclensionEndings::builtIn().analyse(r.iast, false));
    }
}
BENCHMARK(BM_readAndAnalyse)->Unit(benchmark::kMicrosecond);

// A declined form to its stems' entries: the typed text as a headword, the
// analysis and the stems' rows, all selected dictionaries.
void BM_inflectedLookup(benchmark::State &state)
{
    const QStringList &forms = corpus().declined;
    DataLayer &layer = *warm().layer;
    qsizetype i = 0;
    qint64 stems = 0;
    const double cpu0 = processCpuMs();
    for (auto _ : state) {
        const WordFindings f = WordFinder::findAsync(layer, forms.at(i++ % forms.size()), true,
                                                     LookupScope::forSelection({}))
                                   .result();
        stems += f.stems.size();
    }
    state.counters["stems/query"] = double(stems) / double(state.iterations());
    state.counters["process CPU ms"] = (processCpuMs() - cpu0) / double(state.iterations());
}
BENCHMARK(BM_inflectedLookup)->Unit(benchmark::kMillisecond);

// The headword keys of both databases read on a fresh layer, once: the cost
// of the first compound split.
void BM_headwordKeysLoad(benchmark::State &state)
{
    for (auto _ : state) {
        FreshLayer fresh;
        DataLayer &layer = *fresh.layer;
        qsizetype keys = 0, bytes = 0;
        const double cpu0 = processCpuMs();
        layer.worker().runAndWait([&] {
            keys = HeadwordKeys::of(layer).size();
            bytes = HeadwordKeys::of(layer).memoryBytes();
        });
        state.SetIterationTime(fresh.seconds());
        state.counters["process CPU ms"] = processCpuMs() - cpu0;
        state.counters["keys"] = double(keys);
        state.counters["MB"] = double(bytes) / 1e6;
    }
}
BENCHMARK(BM_headwordKeysLoad)->Iterations(1)->Unit(benchmark::kMillisecond)->UseManualTime();

// A four-member compound to its members' entries, the key set loaded: the
// text as a headword, the declined-form analysis, the split and the query
// that confirms the members.
void BM_compoundLookup(benchmark::State &state)
{
    const QStringList &words = corpus().compounds;
    DataLayer &layer = *warm().layer;
    layer.worker().runAndWait([&] { HeadwordKeys::of(layer); });
    qsizetype i = 0;
    qint64 found = 0;
    const double cpu0 = processCpuMs();
    for (auto _ : state) {
        const WordFindings f = WordFinder::findAsync(layer, words.at(i++ % words.size()), true,
                                                     LookupScope::forSelection({}))
                                   .result();
        found += f.compounds.isEmpty() ? 0 : 1;
    }
    state.counters["split share"] = double(found) / double(state.iterations());
    state.counters["process CPU ms"] = (processCpuMs() - cpu0) / double(state.iterations());
}
BENCHMARK(BM_compoundLookup)->Unit(benchmark::kMillisecond);

// One typed verb form to all its readings: the text as a headword, the
// declined-form and verb analyses, the roots' and stems' rows, and the
// compound search where nothing else reads it.
void BM_verbLookup(benchmark::State &state)
{
    static const QStringList words = {u"gacchati"_s,  u"karoti"_s,    u"uvāca"_s,
                                      u"āgacchati"_s, u"bodhayati"_s, u"gatena"_s};
    DataLayer &layer = *warm().layer;
    layer.worker().runAndWait([&] {
        HeadwordKeys::of(layer);
        VerbForms::builtIn();
    });
    qsizetype i = 0;
    const double cpu0 = processCpuMs();
    for (auto _ : state)
        benchmark::DoNotOptimize(WordFinder::findAsync(layer, words.at(i++ % words.size()), true,
                                                       LookupScope::forSelection({}))
                                     .result());
    state.counters["process CPU ms"] = (processCpuMs() - cpu0) / double(state.iterations());
}
BENCHMARK(BM_verbLookup)->Unit(benchmark::kMillisecond);

// A line of 20 words (declined forms of the corpus and verb forms) to its
// rows: each word's findings, its best reading and the first gloss.
void BM_sentenceLine(benchmark::State &state)
{
    QStringList words = corpus().declined.mid(0, 14);
    words << u"gacchati"_s << u"karoti"_s << u"uvāca"_s << u"gatvā"_s << u"kriyate"_s
          << u"bodhayati"_s;
    const QString line = words.join(u' ');
    DataLayer &layer = *warm().layer;
    layer.worker().runAndWait([&] {
        HeadwordKeys::of(layer);
        VerbForms::builtIn();
    });
    qint64 rows = 0;
    const double cpu0 = processCpuMs();
    for (auto _ : state)
        rows += SentenceReading::readAsync(layer, line, true, LookupScope::forSelection({}))
                    .result()
                    .size();
    state.counters["rows"] = double(rows) / double(state.iterations());
    state.counters["process CPU ms"] = (processCpuMs() - cpu0) / double(state.iterations());
}
BENCHMARK(BM_sentenceLine)->Unit(benchmark::kMillisecond);

// Headwords without a space, both modes: 10,000 letters, 200, and 60, about
// the longest text four of these keys make, where the compound search
// explores the most (longer texts it leaves at once).
void BM_longWordLookup(benchmark::State &state)
{
    DataLayer &layer = *warm().layer;
    const bool iast = state.range(0) != 0;
    const QString word = corpus().longWord.left(state.range(1));
    layer.worker().runAndWait([&] { HeadwordKeys::of(layer); });
    const double cpu0 = processCpuMs();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            WordFinder::findAsync(layer, word, iast, LookupScope::forSelection({})).result());
    state.SetLabel(iast ? "IAST mode" : "plain mode");
    state.counters["process CPU ms"] = (processCpuMs() - cpu0) / double(state.iterations());
}
BENCHMARK(BM_longWordLookup)
    ->ArgsProduct({{0, 1}, {10000, 200, 60}})
    ->Unit(benchmark::kMillisecond);

// The compound search alone at its limits: the members as long as real
// dictionaries' longest keys allow, over 216 letters (the longest text it
// explores) of the shortest headwords run together.
void BM_compoundSearchAtItsLimits(benchmark::State &state)
{
    DataLayer &layer = *warm().layer;
    const HeadwordKeys *keys = nullptr;
    layer.worker().runAndWait([&] { keys = &HeadwordKeys::of(layer); });
    const HeadwordKeys::Mask mask = keys->maskOf(LookupScope::forSelection({}));
    const QString &word = corpus().longWord;
    QString shortest;
    for (qsizetype i = 0; i + 3 <= word.size() && shortest.isEmpty(); ++i) {
        if (keys->contains(plainKey(word.mid(i, 3)), mask))
            shortest = word.mid(i, 3);
    }
    QString text;
    while (text.size() < 216)
        text += shortest;
    text.truncate(216);
    CompoundSplitter::Limits limits;
    const bool folded = state.range(0) == 0;
    const QString typed = folded ? plainKey(text) : text;
    qsizetype splits = 0;
    for (auto _ : state)
        splits = CompoundSplitter::split(
                     typed, folded, [&](QStringView k) { return keys->contains(k, mask); }, limits,
                     [&](QStringView p) { return keys->beginsKey(p); })
                     .size();
    const QString label = u'"' + shortest + u"\" repeated, "_s + (folded ? u"plain"_s : u"IAST"_s);
    state.SetLabel(label.toStdString());
    state.counters["splits"] = double(splits);
}
BENCHMARK(BM_compoundSearchAtItsLimits)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

// The index build of a fresh layer, once; its memory against the decrypted
// descriptions (UTF-8 bytes).
void BM_meaningIndexBuild(benchmark::State &state)
{
    for (auto _ : state) {
        FreshLayer fresh;
        DataLayer &layer = *fresh.layer;
        const double cpu0 = processCpuMs();
        std::shared_ptr<MeaningIndex> index;
        layer.worker().runAndWait([&] { index = MeaningIndex::build(layer, {}); });
        state.SetIterationTime(fresh.seconds());
        state.counters["process CPU s"] = (processCpuMs() - cpu0) / 1000.0;
        state.PauseTiming();
        qint64 textBytes = 0;
        layer.worker().runAndWait([&] {
            for (QSqlDatabase db : {layer.main().db(), layer.second().db()}) {
                QSqlQuery q(u"SELECT \"desc\" FROM dicts"_s, db);
                while (q.next())
                    textBytes += cipher().decrypt(q.value(0).toString()).toUtf8().size();
            }
        });
        state.counters["entries"] = index->entryCount();
        state.counters["text MB"] = double(textBytes) / 1e6;
        state.counters["index MB"] = double(index->memoryBytes()) / 1e6;
        state.counters["index/text"] = double(index->memoryBytes()) / double(textBytes);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_meaningIndexBuild)->Iterations(1)->Unit(benchmark::kMillisecond)->UseManualTime();

// A meaning query after the build: the hits ranked, the first 50 entries read.
void BM_meaningQuery(benchmark::State &state)
{
    static const QStringList queries = {u"法"_s, u"智慧"_s, u"?made"_s, u"火神"_s};
    const QString &query = queries.at(state.range(0));
    DataLayer &layer = *warm().layer;
    MeaningSearch::searchAsync(layer, query, LookupScope::forSelection({}), 50).waitForFinished();
    qint64 total = 0;
    const double cpu0 = processCpuMs();
    for (auto _ : state)
        total = MeaningSearch::searchAsync(layer, query, LookupScope::forSelection({}), 50)
                    .result()
                    .total;
    state.SetLabel(query.toStdString());
    state.counters["hits"] = double(total);
    state.counters["process CPU ms"] = (processCpuMs() - cpu0) / double(state.iterations());
}
BENCHMARK(BM_meaningQuery)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    ::benchmark::Initialize(&argc, argv);
    corpus();
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    warmSlot().reset();
    return 0;
}
