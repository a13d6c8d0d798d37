// The application as a user meets it: the `suvarkin` program launched as a
// whole process until its window has drawn the first frame of the home
// screen, on both form factors and with the software and the OpenGL scene
// graph; the same with a word on the command line until the frame that shows
// its results; and the resident memory of the idle program. Beside it, the
// least Qt Quick program (bench_startup_floor) to its first frame, for what
// the toolkit and the graphics stack cost alone. Needs a display: run it
// under xvfb-run (see bench/README.md).
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <benchmark/benchmark.h>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

// How long the program is left alone before its idle memory is read: the
// database removal, the update check (failing offline) and any late work
// after the first frame are over by then.
constexpr int kIdleMs = 1500;

// The pause before each launch. A launch that follows the end of the last
// one at once is 50 to 60 ms slower on the shared virtual machines these
// figures come from, the toolkit's least program as much as the
// application; a user does not start the program twice within milliseconds.
constexpr int kPauseMs = 1000;

struct Launch
{
    QString formFactor; // "desktop" or "phone"; for the floor "quick" or "controls"
    QString backend;    // "software" or "opengl"
    QStringList words;  // the command line's search, if any
    bool floor = false; // bench_startup_floor instead of the application
};

// The user's folders (settings, the student's store, the database copies)
// of the launches: the bench's own, not the developer's, so that their
// history does not open the desktop's recent-search list. Launches with a
// word keep theirs apart, since each one adds that word to the history; each
// folder is used once before the timed launches, as a user's is.
QString userHome(const Launch &how)
{
    static QTemporaryDir plain;
    static QTemporaryDir withWord;
    return (how.words.isEmpty() ? plain : withWord).path();
}

// One whole-process run: launch, wait for the probe line `awaited`, then
// optionally let it idle and read its memory, then end it.
struct Outcome
{
    double seconds = 0;
    double rssMb = 0;
    double pssMb = 0;
    int results = 0;
};

// "Name: 123 kB" of a /proc file, in MB (10^6 bytes).
double procField(qint64 pid, const char *file, const QByteArray &name)
{
    QFile f(u"/proc/%1/%2"_s.arg(pid).arg(QString::fromLatin1(file)));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : f.readAll().split('\n')) {
        if (line.startsWith(QByteArray(name + ':')))
            return line.mid(name.size() + 1).simplified().split(' ').value(0).toDouble() * 1.024e-3;
    }
    return 0;
}

Outcome launch(const Launch &how, const QByteArray &awaited, bool readMemory)
{
    // Its own runtime directory: no running Suvarkin of the same user takes
    // the launch over, and none is disturbed.
    static QTemporaryDir runtime;
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcess app;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"SUVARKIN_STARTUP_PROBE"_s, u"1"_s);
    env.insert(u"XDG_RUNTIME_DIR"_s, runtime.path());
    env.insert(u"XDG_DATA_HOME"_s, userHome(how) + u"/data"_s);
    env.insert(u"XDG_CONFIG_HOME"_s, userHome(how) + u"/config"_s);
    // Named either way: without a graphics device the application would
    // choose the software scene graph by itself.
    if (how.backend == u"software") {
        env.insert(u"QT_QUICK_BACKEND"_s, how.backend);
        env.remove(u"QSG_RHI_BACKEND"_s);
    } else {
        env.remove(u"QT_QUICK_BACKEND"_s);
        env.insert(u"QSG_RHI_BACKEND"_s, u"opengl"_s);
    }
    app.setProcessEnvironment(env);
    app.setProcessChannelMode(QProcess::SeparateChannels);
    QStringList args{(how.floor ? u"--"_s : u"--form-factor="_s) + how.formFactor};
    args += how.words;

    Outcome outcome;
    QThread::msleep(kPauseMs);
    QElapsedTimer clock;
    clock.start();
    // Another build of the program can be compared with the same harness.
    const QString program = how.floor ? QStringLiteral(SUVARKIN_FLOOR_BINARY)
                            : qEnvironmentVariableIsSet("SUVARKIN_BENCH_APP")
                                ? qEnvironmentVariable("SUVARKIN_BENCH_APP")
                                : QStringLiteral(SUVARKIN_APP_BINARY);
    app.start(program, args);
    app.setReadChannel(QProcess::StandardError); // where the probe writes
    QByteArray seen;
    const QDeadlineTimer limit(30000);
    const auto arrived = [&] {
        while (app.canReadLine()) {
            const QByteArray line = app.readLine();
            seen += line;
            if (line.startsWith(QByteArray("suvarkin-probe: " + awaited))) {
                outcome.seconds = double(clock.nsecsElapsed()) * 1e-9;
                outcome.results = line.trimmed().split(' ').value(2).toInt();
                return true;
            }
        }
        return false;
    };
    while (!arrived()) {
        if (limit.hasExpired() || !app.waitForReadyRead(int(limit.remainingTime())))
            qFatal("no \"%s\" from suvarkin: %s", awaited.constData(), seen.constData());
    }
    if (readMemory) {
        QDeadlineTimer idle(kIdleMs);
        while (!idle.hasExpired())
            app.waitForFinished(int(idle.remainingTime()));
        outcome.rssMb = procField(app.processId(), "status", "VmRSS");
        outcome.pssMb = procField(app.processId(), "smaps_rollup", "Pss");
    }
    app.terminate();
    if (!app.waitForFinished(5000)) {
        app.kill();
        app.waitForFinished();
    }
    return outcome;
}

void runLaunches(benchmark::State &state, const Launch &how, const QByteArray &awaited)
{
    Outcome last;
    for (auto _ : state) {
        last = launch(how, awaited, false);
        state.SetIterationTime(last.seconds);
    }
    if (!how.words.isEmpty())
        state.counters["results"] = last.results;
}

void idleMemory(benchmark::State &state, const Launch &how)
{
    Outcome last;
    for (auto _ : state) {
        last = launch(how, "first-frame", true);
        state.SetIterationTime(last.seconds);
    }
    state.counters["RSS_MB"] = last.rssMb;
    state.counters["PSS_MB"] = last.pssMb;
}

void registerAll()
{
    for (const QString &formFactor : {u"desktop"_s, u"phone"_s}) {
        for (const QString &backend : {u"software"_s, u"opengl"_s}) {
            const Launch plain{formFactor, backend, {}};
            const Launch word{formFactor, backend, {u"deva"_s}};
            const std::string suffix = QString(formFactor + u'/' + backend).toStdString();
            benchmark::RegisterBenchmark(
                ("BM_LaunchToFirstFrame/" + suffix).c_str(),
                [plain](benchmark::State &s) { runLaunches(s, plain, "first-frame"); })
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1);
            benchmark::RegisterBenchmark(
                ("BM_LaunchToSearchShown/" + suffix).c_str(),
                [word](benchmark::State &s) { runLaunches(s, word, "search-shown"); })
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1);
        }
        const Launch idle{formFactor, u"software"_s, {}};
        benchmark::RegisterBenchmark(
            ("BM_IdleMemory/" + formFactor.toStdString() + "/software").c_str(),
            [idle](benchmark::State &s) { idleMemory(s, idle); })
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    }
    for (const QString &kind : {u"quick"_s, u"controls"_s}) {
        for (const QString &backend : {u"software"_s, u"opengl"_s}) {
            const Launch floor{kind, backend, {}, true};
            benchmark::RegisterBenchmark(
                ("BM_FloorToFirstFrame/" + QString(kind + u'/' + backend).toStdString()).c_str(),
                [floor](benchmark::State &s) { runLaunches(s, floor, "first-frame"); })
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1);
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        std::fprintf(stderr, "bench_startup needs a display: run it under xvfb-run -a\n");
        return 2;
    }
    // The first run in each folder makes the store and copies the databases.
    for (const Launch &first : {Launch{u"desktop"_s, u"software"_s, {}},
                                Launch{u"desktop"_s, u"software"_s, {u"deva"_s}}})
        launch(first, first.words.isEmpty() ? "first-frame" : "search-shown", true);
    registerAll();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
