// The one thread that owns every database connection. Work is queued in
// order and runs one task at a time, so copy-and-open of a file is
// serialised and concurrent first requests cause exactly one copy.
#pragma once

#include <QFuture>
#include <QPromise>
#include <QThreadPool>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>

class DbWorker
{
public:
    DbWorker();
    ~DbWorker(); // waits for queued work

    DbWorker(const DbWorker &) = delete;
    DbWorker &operator=(const DbWorker &) = delete;

    // Runs `fn` on the worker thread. The future gets its result, or the
    // exception it threw (a DataError for data failures).
    template <typename Fn> auto run(Fn fn) -> QFuture<std::invoke_result_t<Fn>>
    {
        using T = std::invoke_result_t<Fn>;
        auto promise = std::make_shared<QPromise<T>>();
        QFuture<T> future = promise->future();
        promise->start();
        m_used = true;
        m_pool.start([promise, fn = std::move(fn)]() mutable {
            try {
                if constexpr (std::is_void_v<T>)
                    fn();
                else
                    promise->addResult(fn());
            } catch (...) {
                promise->setException(std::current_exception());
            }
            promise->finish();
        });
        return future;
    }

    // Runs `fn` on the worker and waits for it. For shutdown and tests.
    void runAndWait(const std::function<void()> &fn);

private:
    QThreadPool m_pool;
    bool m_used = false; // a task was queued, so the thread exists
};
