// Delivers a future's outcome to the UI thread through a QFutureWatcher.
// QFuture::then(context, ...) in Qt 6.4 can lose the continuation when the
// future finishes on the worker while it is being attached (seen with the
// grammar database once open); a watcher reports finished futures reliably.
#pragma once

#include <QFutureWatcher>
#include <exception>

// Calls onResult(result) or onFailure() on `context`'s thread once `future`
// is done; nothing when `context` is destroyed first.
template <typename T, typename OnResult, typename OnFailure>
void watchFuture(QObject *context, QFuture<T> future, OnResult onResult, OnFailure onFailure)
{
    auto *watcher = new QFutureWatcher<T>(context);
    QObject::connect(
        watcher, &QFutureWatcherBase::finished, context,
        [watcher, onResult = std::move(onResult), onFailure = std::move(onFailure)]() mutable {
            watcher->deleteLater();
            T result;
            try {
                result = watcher->future().result();
            } catch (...) {
                onFailure();
                return;
            }
            onResult(result);
        });
    watcher->setFuture(future);
}
