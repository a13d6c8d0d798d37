// The user store's costs at start-up and on its screens, on a store as full
// as a long-time student's: 1,000 searches, 500 favourites and 1,000 saved
// analyses of nine words each. Measured: opening the store (integrity
// check and schema check included) with the first read of the recent
// history the search field offers, the "我的分析" list of 1,000 analyses,
// one analysis reopened, and the writes the screens make (one search, one
// autosave), each a committed transaction.
#include "analysis/todo.h"
#include "user/favourites.h"
#include "user/history.h"
#include "user/saved_analyses.h"
#include "user/user_store.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

constexpr int kAnalyses = 1000;
constexpr int kFavourites = 500;
constexpr int kRecent = 10; // rows the empty search field offers

SavedAnalysis nineWords(int n)
{
    SavedAnalysis a;
    a.sentence = u"sentence %1 dharmakṣetre kurukṣetre samavetā yuyutsavaḥ māmakāḥ pāṇḍavāś "
                 u"caiva kim akurvata"_s.arg(n);
    a.docScript = ScriptCode::Both;
    a.updated = QDateTime::currentDateTimeUtc().addSecs(n);
    a.records = ToDo::todoList(a.sentence.section(u' ', 2));
    for (ToDo &r : a.records) {
        r.desc = u"a description of some length, as the second dictionary gives it: 罗摩。"_s;
        r.selectedDesc = u"罗摩"_s;
        a.fields << WordCardFields(r);
    }
    return a;
}

struct FullStore
{
    QTemporaryDir dir;
    QString path = dir.filePath(u"user.sqlite"_s);

    FullStore()
    {
        UserStore store(path);
        store.open();
        store.transaction([](QSqlDatabase &db) {
            const QDateTime now = QDateTime::currentDateTimeUtc();
            for (int i = 0; i < History::kMaxHistory; ++i)
                History::add(db, {0, u"search %1"_s.arg(i), i % 2 == 0, u""_s, now.addSecs(i)});
            for (int i = 0; i < kFavourites; ++i) {
                Favourites::add(db, {0, u"Orvel"_s, u"head%1"_s.arg(i), u"head%1"_s.arg(i),
                                     QString(400, u'x'), now.addSecs(i)});
            }
            for (int i = 0; i < kAnalyses; ++i)
                SavedAnalyses::save(db, nineWords(i));
        });
    }
};

FullStore &fullStore()
{
    static FullStore store;
    return store;
}

void BM_OpenWithRecentHistory(benchmark::State &state)
{
    const QString path = fullStore().path;
    for (auto _ : state) {
        UserStore store(path);
        store.open();
        QSqlDatabase db = store.db();
        benchmark::DoNotOptimize(History::list(db, {}, kRecent));
        db = QSqlDatabase();
        store.close();
    }
}
BENCHMARK(BM_OpenWithRecentHistory)->Unit(benchmark::kMillisecond);

// An open store, shared by the reading and writing benchmarks.
struct OpenStore
{
    UserStore store{fullStore().path};
    OpenStore() { store.open(); }
};

OpenStore &openStore()
{
    static OpenStore s;
    return s;
}

void BM_AnalysisList(benchmark::State &state)
{
    QSqlDatabase db = openStore().store.db();
    for (auto _ : state) {
        const QList<AnalysisSummary> list = SavedAnalyses::list(db);
        if (list.size() != kAnalyses)
            state.SkipWithError("the store lost analyses");
        benchmark::DoNotOptimize(list);
    }
}
BENCHMARK(BM_AnalysisList)->Unit(benchmark::kMillisecond);

void BM_AnalysisReopen(benchmark::State &state)
{
    QSqlDatabase db = openStore().store.db();
    const qint64 id = SavedAnalyses::list(db).at(kAnalyses / 2).id;
    for (auto _ : state)
        benchmark::DoNotOptimize(SavedAnalyses::load(db, id));
}
BENCHMARK(BM_AnalysisReopen)->Unit(benchmark::kMicrosecond);

void BM_HistoryWrite(benchmark::State &state)
{
    UserStore &store = openStore().store;
    int i = 0;
    for (auto _ : state) {
        store.transaction([&](QSqlDatabase &db) {
            History::add(db, {0, u"search %1"_s.arg(i++ % 50), false, u"tnv"_s,
                              QDateTime::currentDateTimeUtc()});
        });
    }
}
BENCHMARK(BM_HistoryWrite)->Unit(benchmark::kMicrosecond);

void BM_AnalysisAutosave(benchmark::State &state)
{
    UserStore &store = openStore().store;
    QSqlDatabase db = store.db();
    SavedAnalysis a = *SavedAnalyses::load(db, SavedAnalyses::list(db).constFirst().id);
    int i = 0;
    for (auto _ : state) {
        a.records[0].selectedDesc = QString::number(i++);
        a.updated = QDateTime::currentDateTimeUtc();
        store.transaction([&](QSqlDatabase &db) { SavedAnalyses::save(db, a); });
    }
}
BENCHMARK(BM_AnalysisAutosave)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    fullStore();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
