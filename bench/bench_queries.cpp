// Dictionary query speed on a synthetic main database of 200,000 entries:
// warm exact searches, warm suggestions, the cold first query (copy + open +
// query) and the asset copy throughput. Queries go through the real path:
// DictionaryService -> worker thread -> SQLite -> decryption -> QFuture.
#include "asset_builder.h"
#include "data/data_layer.h"
#include "data/dictionary_queries.h"
#include "data/dictionary_service.h"
#include "data/field_cipher.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

constexpr int kEntries = 200000;

const FieldCipher &cipher()
{
    static const FieldCipher c = *FieldCipher::create(u"Qx Rilvendo Tupa"_s, u"Wembril Oska 9Lf"_s);
    return c;
}

struct Corpus
{
    QString assetRoot; // holds assets/esk.o
    QStringList nicks;
    QStringList names;
    qint64 fileSize = 0;
};

// Builds the synthetic database once and keeps it next to the benchmark
// binary (bench-data/), so later runs start at once.
const Corpus &corpus()
{
    static const Corpus c = [] {
        Corpus out;
        out.assetRoot = QCoreApplication::applicationDirPath() + u"/bench-data"_s;
        const QString path = out.assetRoot + u"/assets/esk.o"_s;
        const QString samplePath = out.assetRoot + u"/sample.tsv"_s;
        QFile sample(samplePath);
        if (!QFileInfo::exists(path) || !QFileInfo::exists(samplePath)) {
            std::fprintf(stderr, "building the %d-entry database (once)...\n", kEntries);
            const auto entries = AssetBuilder::syntheticEntries(kEntries, 20261216);
            const QString error = AssetBuilder::writeDictionaryDatabase(path, cipher(), entries);
            if (!error.isEmpty())
                qFatal("%s", qPrintable(error));
            // 1000 random entries to query for, kept beside the database.
            QRandomGenerator rng(7);
            if (!sample.open(QIODevice::WriteOnly))
                qFatal("cannot write %s", qPrintable(samplePath));
            for (int i = 0; i < 1000; ++i) {
                const auto &e = entries.at(int(rng.bounded(qsizetype(entries.size()))));
                sample.write((e.nick + u'\t' + e.name + u'\n').toUtf8());
            }
            sample.close();
        }
        if (!sample.open(QIODevice::ReadOnly))
            qFatal("cannot read %s", qPrintable(samplePath));
        for (const QByteArray &line : sample.readAll().split('\n')) {
            const QStringList fields = QString::fromUtf8(line).split(u'\t');
            if (fields.size() == 2) {
                out.nicks << fields[0];
                out.names << fields[1];
            }
        }
        out.fileSize = QFileInfo(path).size();
        return out;
    }();
    return c;
}

// A data layer over a fresh copy of the corpus database.
struct Warm
{
    QTemporaryDir dir;
    std::unique_ptr<DataLayer> layer;
    std::unique_ptr<DictionaryService> service;
    Warm()
    {
        DataLayer::Options options;
        options.assetRoot = corpus().assetRoot;
        options.databaseDir = dir.path();
        layer = std::make_unique<DataLayer>(cipher(), options);
        service = std::make_unique<DictionaryService>(layer.get());
        service->searchword(u"warm-up"_s, QString()).waitForFinished(); // copy + open
    }
};

Warm &warm()
{
    static Warm w;
    return w;
}

void BM_getWord(benchmark::State &state)
{
    const QStringList &nicks = corpus().nicks;
    DictionaryService &service = *warm().service;
    qsizetype i = 0;
    qint64 rows = 0;
    for (auto _ : state) {
        auto f = service.searchword(nicks.at(i++ % nicks.size()), QString());
        rows += f.result().size();
    }
    state.counters["rows/query"] = double(rows) / double(state.iterations());
}
BENCHMARK(BM_getWord)->Unit(benchmark::kMicrosecond);

void BM_getIastWord(benchmark::State &state)
{
    const QStringList &names = corpus().names;
    DictionaryService &service = *warm().service;
    qsizetype i = 0;
    qint64 rows = 0;
    for (auto _ : state) {
        auto f = service.searchiastword(names.at(i++ % names.size()), QString());
        rows += f.result().size();
    }
    state.counters["rows/query"] = double(rows) / double(state.iterations());
}
BENCHMARK(BM_getIastWord)->Unit(benchmark::kMicrosecond);

// Suggestions for a prefix of the given length taken from real search keys.
void BM_getWords_head(benchmark::State &state)
{
    const int length = int(state.range(0));
    QStringList prefixes;
    for (const QString &nick : corpus().nicks)
        prefixes << nick.left(length);
    DictionaryService &service = *warm().service;
    qsizetype i = 0;
    qint64 rows = 0;
    for (auto _ : state) {
        auto f = service.searchwords_head(prefixes.at(i++ % prefixes.size()));
        rows += f.result().size();
    }
    state.counters["rows/query"] = double(rows) / double(state.iterations());
}
BENCHMARK(BM_getWords_head)->Arg(1)->Arg(2)->Arg(3)->Arg(4)->Unit(benchmark::kMicrosecond);

// The same suggestions statement called directly on an open connection,
// without the worker thread: separates SQLite + decryption from the hop.
void BM_getWordsHeadDirect(benchmark::State &state)
{
    const int length = int(state.range(0));
    QStringList prefixes;
    for (const QString &nick : corpus().nicks)
        prefixes << nick.left(length);
    QTemporaryDir dir;
    AssetDatabase file(corpus().assetRoot, u"assets/esk.o"_s, dir.path(), u"esk.o"_s);
    QSqlDatabase db = file.db();
    qsizetype i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            DictionaryQueries::getWordsHead(db, cipher(), prefixes.at(i++ % prefixes.size())));
}
BENCHMARK(BM_getWordsHeadDirect)->Arg(2)->Arg(4)->Unit(benchmark::kMicrosecond);

// One field decryption of a typical description (about 1.3 KB).
void BM_decrypt(benchmark::State &state)
{
    const QString stored = cipher().encrypt(QString(int(state.range(0)), u'x'));
    for (auto _ : state)
        benchmark::DoNotOptimize(cipher().decrypt(stored));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_decrypt)->Arg(16)->Arg(1300)->Arg(6000);

// Copy + open + first query on an empty database directory, as at the first
// search of a run.
void BM_coldFirstQuery(benchmark::State &state)
{
    const QString nick = corpus().nicks.first();
    for (auto _ : state) {
        QTemporaryDir dir;
        DataLayer::Options options;
        options.assetRoot = corpus().assetRoot;
        options.databaseDir = dir.path() + u"/databases"_s;
        DataLayer layer(cipher(), options);
        DictionaryService service(&layer);
        benchmark::DoNotOptimize(service.searchword(nick, QString()).result());
    }
    state.SetBytesProcessed(state.iterations() * corpus().fileSize);
    state.counters["file MB"] = double(corpus().fileSize) / 1e6;
}
BENCHMARK(BM_coldFirstQuery)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    ::benchmark::Initialize(&argc, argv);
    corpus();
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    return 0;
}
