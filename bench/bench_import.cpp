// An import of an export file near the 64 MiB bound: its time (reading,
// checking and merging into an empty store in one transaction) and the
// process's peak memory above what it held before, against the file's
// size. One run per measurement: the peak is the kernel's high-water mark,
// reset before each import.
#include "process_memory.h"
#include "user/history.h"
#include "user/user_export.h"
#include "user/user_store.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

// An export of `searches` searches (and a thousand favourites) of about
// 190 bytes each, written to `path` piece by piece, so that making it leaves
// no memory behind to hide the import's.
qint64 writeExport(const QString &path, int searches)
{
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return 0;
    const QDateTime t0 = QDateTime::currentDateTimeUtc();
    const auto time = [&t0](int i) { return t0.addSecs(-i).toString(Qt::ISODateWithMs).toUtf8(); };
    out.write("{\n  \"format\": \"suvarkin-user-data\",\n  \"version\": 1,\n  \"history\": [\n");
    for (int i = 0; i < searches; ++i) {
        out.write(QByteArray(i == 0 ? "" : ",\n") +
                  "    {\"text\": \"dharmakṣetre kurukṣetre search " + QByteArray::number(i) +
                  "\", \"mode\": \"" + (i % 2 ? "key" : "iast") +
                  "\", \"dict\": \"Orvel\", \"time\": \"" + time(i) + "\"}");
    }
    out.write("\n  ],\n  \"favourites\": [\n");
    for (int i = 0; i < 1000; ++i) {
        const QByteArray head = "head" + QByteArray::number(i);
        out.write(QByteArray(i == 0 ? "" : ",\n") + "    {\"dict\": \"Orvel\", \"name\": \"" +
                  head + "\", \"nick\": \"" + head + "\", \"text\": \"" + QByteArray(200, 'x') +
                  "\", \"time\": \"" + time(i) + "\"}");
    }
    out.write("\n  ],\n  \"analyses\": []\n}\n");
    out.close();
    return out.size();
}

void BM_ImportLargeExport(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(u"export.json"_s);
    const qint64 bytes = writeExport(file, int(state.range(0)));
    qint64 peakKb = 0;
    for (auto _ : state) {
        state.PauseTiming();
        UserStore store(dir.filePath(u"user-%1.sqlite"_s.arg(peakKb)));
        store.open();
        ProcessMemory::resetPeak();
        const qint64 baseKb = ProcessMemory::statusKb("VmRSS");
        state.ResumeTiming();
        auto parsed = UserExport::readImport(file);
        UserExport::MergeCounts counts;
        store.transaction([&](QSqlDatabase &db) {
            counts = UserExport::merge(db, std::get<UserExport::Contents>(parsed));
        });
        state.PauseTiming();
        peakKb = std::max(peakKb, ProcessMemory::statusKb("VmHWM") - baseKb);
        benchmark::DoNotOptimize(counts);
        store.close();
        state.ResumeTiming();
    }
    state.counters["file_MB"] = double(bytes) / 1e6;
    state.counters["peak_MB"] = double(peakKb) * 1024 / 1e6;
    state.counters["peak_per_file"] = double(peakKb) * 1024 / double(bytes);
}
// About 60 MB, under the 64 MiB bound.
BENCHMARK(BM_ImportLargeExport)->Arg(300000)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
