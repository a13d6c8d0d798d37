// Delivers a future's outcome to the UI thread through a QFutureWatcher.
// QFuture::then(context, ...) in Qt 6.4 can lose the continuation when the
// future finishes on the worker while it is being attached (seen with the
// grammar database once open); a watcher reports finished futures reliably.
#pragma once

#include <QFutureWatcher>
#include <exception>

namespace FutureWatchDetail {

template <typename T, typename OnResult, typename OnFailure>
void deliver(const QFuture<T> &future, OnResult &onResult, OnFailure &onFailure)
{
    T result;
    try {
        result = future.result();
    } catch (const std::exception &e) {
        onFailure(e.what());
        return;
    } catch (...) {
        onFailure("unknown error");
        return;
    }
    onResult(result);
}

} // namespace FutureWatchDetail

// Calls onResult(result), or onFailure(reason) with the exception's message,
// on `context`'s thread once `future` is done; nothing when `context` is
// destroyed first. A future that is already done (an answer given without a
// query) is delivered at once, on the caller's thread, so a screen never
// shows a waiting state for it.
template <typename T, typename OnResult, typename OnFailure>
void watchFuture(QObject *context, QFuture<T> future, OnResult onResult, OnFailure onFailure)
{
    if (future.isFinished()) {
        FutureWatchDetail::deliver(future, onResult, onFailure);
        return;
    }
    auto *watcher = new QFutureWatcher<T>(context);
    QObject::connect(
        watcher, &QFutureWatcherBase::finished, context,
        [watcher, onResult = std::move(onResult), onFailure = std::move(onFailure)]() mutable {
            watcher->deleteLater();
            FutureWatchDetail::deliver(watcher->future(), onResult, onFailure);
        });
    watcher->setFuture(future);
}
