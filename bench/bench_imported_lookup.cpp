// A student's dictionary of 200,000 entries, as StarDict files written by
// bench/dictionaries/make_stardict.py (made once next to this binary, never
// committed): importing it, then searching it as the lookup screens do (the
// exact queries, the word's readings, the cards), and the first compound
// reading after a start, which reads the dictionary's key set written at
// import instead of every key row.
#include "asset_builder.h"
#include "data/data_layer.h"
#include "data/dictionaries.h"
#include "data/field_cipher.h"
#include "dictionaries/dictionary_import.h"
#include "lookup/headword_keys.h"
#include "lookup/lookup_profile.h"
#include "lookup/lookup_scope.h"
#include "lookup/result_entry.h"
#include "lookup/word_finder.h"
#include "process_memory.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

const FieldCipher &cipher()
{
    static const FieldCipher c = *FieldCipher::create(u"Qx Rilvendo Tupa"_s, u"Wembril Oska 9Lf"_s);
    return c;
}

struct Corpus
{
    QString root;         // next to the binary
    QString ifo;          // the StarDict dictionary
    QString imported;     // its imported file
    QString assetRoot;    // small built-in databases
    QStringList words;    // headwords of the dictionary, plain keys
    QStringList declined; // instrumental singulars of its a-stems
};

const Corpus &corpus()
{
    static const Corpus c = [] {
        Corpus out;
        out.root = QCoreApplication::applicationDirPath() + u"/bench-data-imported"_s;
        out.ifo = out.root + u"/stardict/bench.ifo"_s;
        out.imported = out.root + u"/bench.sqlite"_s;
        out.assetRoot = out.root + u"/builtin"_s;
        if (!QFileInfo::exists(out.ifo)) {
            std::fprintf(stderr, "writing the StarDict dictionary (once)...\n");
            const int status = QProcess::execute(
                u"/usr/bin/python3"_s,
                {QStringLiteral(SUVARKIN_SOURCE_DIR) + u"/bench/dictionaries/make_stardict.py"_s,
                 out.root + u"/stardict"_s});
            if (status != 0)
                qFatal("make_stardict.py failed");
        }
        if (!QFileInfo::exists(out.imported)) {
            std::fprintf(stderr, "importing it (once)...\n");
            UserDictionaries::importDictionary(out.ifo, out.imported);
        }
        const QString main = out.assetRoot + u"/assets/esk.o"_s;
        if (!QFileInfo::exists(main)) {
            QDir().mkpath(out.assetRoot + u"/assets"_s);
            auto entries = AssetBuilder::syntheticEntries(200, 7);
            QString error = AssetBuilder::writeDictionaryDatabase(main, cipher(), entries);
            for (auto &e : entries)
                e.dict = u"tnv"_s;
            if (error.isEmpty())
                error = AssetBuilder::writeDictionaryDatabase(out.assetRoot + u"/assets/fff.o"_s,
                                                              cipher(), entries.mid(0, 20));
            if (!error.isEmpty())
                qFatal("%s", qPrintable(error));
        }
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"bench-words"_s);
            db.setDatabaseName(out.imported);
            if (!db.open())
                qFatal("cannot open the imported file");
            QSqlQuery q(db);
            q.exec(u"SELECT k.key, k.iast FROM keys k JOIN entries e ON e.id = k.entry "
                   "WHERE e.id % 397 = 0"_s);
            while (q.next()) {
                out.words << q.value(0).toString();
                const QString iast = q.value(1).toString();
                if (iast.endsWith(u'a') && !iast.endsWith(u"ai"_s) && !iast.endsWith(u"au"_s))
                    out.declined << iast.chopped(1) + u"ena"_s;
            }
        }
        QSqlDatabase::removeDatabase(u"bench-words"_s);
        return out;
    }();
    return c;
}

std::unique_ptr<DataLayer> openLayer(const QString &copies)
{
    DataLayer::Options options;
    options.assetRoot = corpus().assetRoot;
    options.databaseDir = copies;
    auto layer = std::make_unique<DataLayer>(cipher(), options);
    Dictionaries::setImported({{u"user:1"_s, u"Synthetic"_s, corpus().imported}});
    return layer;
}

// The whole import of the StarDict files: reading, keys, glosses, indexes.
void BM_importStarDict(benchmark::State &state)
{
    qint64 entries = 0;
    for (auto _ : state) {
        QTemporaryDir dir;
        const UserDictionaries::ImportResult r =
            UserDictionaries::importDictionary(corpus().ifo, dir.filePath(u"d.sqlite"_s));
        entries = r.entries;
        state.counters["file MB"] = double(r.bytes) / 1e6;
    }
    state.counters["entries"] = double(entries);
    state.counters["entries/s"] = benchmark::Counter(double(entries) * double(state.iterations()),
                                                     benchmark::Counter::kIsRate);
    state.counters["process peak MB"] = double(ProcessMemory::statusKb("VmHWM")) / 1024.0;
}
BENCHMARK(BM_importStarDict)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

// What a search does before the cards show: the exact queries of every
// dictionary, the word's readings, and the cards made from the entries.
void BM_searchToCards(benchmark::State &state)
{
    QTemporaryDir copies;
    auto layer = openLayer(copies.path());
    const QStringList &words = state.range(0) ? corpus().declined : corpus().words;
    const LookupScope scope = LookupScope::forSelection({});
    qsizetype i = 0, cards = 0;
    for (auto _ : state) {
        const QString &w = words.at(i++ % words.size());
        DictList entries;
        for (const QFuture<DictList> &q : LookupQueries::homeSearch(*layer, w, false, {}))
            entries += q.result();
        const WordFindings f = WordFinder::findAsync(*layer, w, false, scope).result();
        for (const StemCard &s : f.stems)
            entries += s.entries;
        cards += presentEntries(entries, LookupProfile::desktop()).size();
    }
    state.counters["cards/search"] = double(cards) / double(state.iterations());
    state.SetLabel(state.range(0) ? "declined forms" : "headwords");
}
BENCHMARK(BM_searchToCards)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The first compound reading after a start: the key set of the built-in
// databases and of the imported file, then the split.
void BM_firstCompoundReading(benchmark::State &state)
{
    const QString compound = corpus().words.at(3) + corpus().words.at(5) + corpus().words.at(8);
    qsizetype keys = 0, bytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir copies;
        auto layer = openLayer(copies.path());
        layer->worker().runAndWait([&] {
            layer->main().db();
            layer->second().db();
            layer->dictionaryFile(corpus().imported);
        });
        state.ResumeTiming();
        const WordFindings f =
            WordFinder::findAsync(*layer, compound, false, LookupScope::forSelection({})).result();
        benchmark::DoNotOptimize(f.compounds.size());
        layer->worker().runAndWait([&] {
            const HeadwordKeys &k = HeadwordKeys::of(*layer);
            keys = k.size();
            bytes = k.memoryBytes();
        });
    }
    state.counters["keys"] = double(keys);
    state.counters["key set MB"] = double(bytes) / 1e6;
}
BENCHMARK(BM_firstCompoundReading)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    corpus();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Dictionaries::setImported({});
    return 0;
}
