#include "app/diagnostics/startup_probe.h"

#include "app/lookup/lookup_controller.h"
#include "logging.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QQuickItem>
#include <QQuickWindow>
#include <cstdio>

namespace {

void report(const char *line, int number = -1)
{
    if (number >= 0)
        std::fprintf(stderr, "suvarkin-probe: %s %d\n", line, number);
    else
        std::fprintf(stderr, "suvarkin-probe: %s\n", line);
    std::fflush(stderr);
}

// Runs `fn` as the window swaps the first frame made from the scene as it is
// now, on the thread that swaps it (the GUI thread, or the threaded render
// loop's own): the time is the frame's. A queued call would wait for the GUI
// thread, which may first draw another frame; and a frame the render thread
// took before now does not show the present state, so the swap counted is the
// one after the next synchronisation. `fn` must be safe on any thread.
template <typename Fn> void afterNextFrame(QQuickWindow *window, Fn fn)
{
    constexpr auto once = Qt::ConnectionType(Qt::DirectConnection | Qt::SingleShotConnection);
    QObject::connect(
        window, &QQuickWindow::afterSynchronizing, window,
        [window, fn] { QObject::connect(window, &QQuickWindow::frameSwapped, window, fn, once); },
        once);
    window->update();
}

// The home page's controller: pages on a StackView have no QObject parent,
// so the items are walked.
LookupController *findLookup(QQuickItem *item)
{
    if (auto *found = item->findChild<LookupController *>(QString(), Qt::FindDirectChildrenOnly))
        return found;
    for (QQuickItem *child : item->childItems()) {
        if (LookupController *found = findLookup(child))
            return found;
    }
    return nullptr;
}

} // namespace

static QElapsedTimer &startupClock()
{
    static QElapsedTimer clock;
    return clock;
}

void startStartupClock()
{
    startupClock().start();
}

void startupStep(const char *step)
{
    qCDebug(lcStartup, "%s at %.1f ms", step, double(startupClock().nsecsElapsed()) / 1e6);
}

bool startupProbeEnabled()
{
    static const bool enabled = qEnvironmentVariableIsSet("SUVARKIN_STARTUP_PROBE");
    return enabled;
}

void installStartupProbe(QQuickWindow *window)
{
    afterNextFrame(window, [] {
        startupStep("first frame drawn");
        if (!startupProbeEnabled())
            return;
        report("first-frame");
        // For profiles of the start alone (perf record -- suvarkin).
        if (qgetenv("SUVARKIN_STARTUP_PROBE") == "exit")
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [] { QCoreApplication::exit(0); },
                Qt::QueuedConnection);
    });
}

void probeFirstSearch(QQuickWindow *window)
{
    if (!startupProbeEnabled())
        return;
    LookupController *lookup = findLookup(window->contentItem());
    if (!lookup)
        return;
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = QObject::connect(
        lookup->results(), &ResultModel::countChanged, window, [connection, window, lookup] {
            const int count = lookup->results()->rowCount();
            if (count == 0)
                return;
            QObject::disconnect(*connection);
            afterNextFrame(window, [count] { report("search-shown", count); });
        });
}
