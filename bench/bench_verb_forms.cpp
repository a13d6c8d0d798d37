// The verb analyser: building its tables from the built-in data (once per
// process in the app), reading one typed word to its verb readings, and one
// participle stem to its roots. Words cover a plain present, a prefixed
// form, a passive, a perfect, a word with no verb reading and a word too
// long to be one.
#include "lookup/verb_forms.h"

#include <QCoreApplication>
#include <QFile>
#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

QString resource(const QString &name)
{
    QFile file(u":/lookup/"_s + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("%s is missing", qPrintable(name));
    return QString::fromUtf8(file.readAll());
}

const QStringList &words()
{
    static const QStringList w = {u"gacchati"_s, u"samāgacchati"_s, u"kriyate"_s,
                                  u"uvāca"_s,    u"devānām"_s,      u"dharmakṣetre"_s};
    return w;
}

void BM_buildTables(benchmark::State &state)
{
    const QString roots = resource(u"verb_roots.tsv"_s);
    const QString endings = resource(u"verb_endings.tsv"_s);
    for (auto _ : state) {
        VerbForms v = VerbForms::parse(roots, endings);
        benchmark::DoNotOptimize(v);
        state.counters["forms"] = v.formCount();
        state.counters["table bytes"] = double(v.memoryBytes());
    }
}
BENCHMARK(BM_buildTables)->Unit(benchmark::kMillisecond);

void BM_analyse(benchmark::State &state)
{
    const VerbForms &v = VerbForms::builtIn();
    const QString word = words().at(state.range(0));
    qsizetype readings = 0;
    for (auto _ : state) {
        const QList<VerbReading> r = v.analyse(word);
        readings = r.size();
        benchmark::DoNotOptimize(r);
    }
    state.SetLabel(word.toStdString());
    state.counters["readings"] = double(readings);
}
BENCHMARK(BM_analyse)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);

void BM_participle(benchmark::State &state)
{
    const VerbForms &v = VerbForms::builtIn();
    for (auto _ : state) {
        const QList<VerbReading> r = v.participle(u"gacchant"_s);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_participle)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    ::benchmark::Initialize(&argc, argv);
    VerbForms::builtIn();
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    return 0;
}
