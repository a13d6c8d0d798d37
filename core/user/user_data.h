// The process-wide user store, used through the database worker: reads and
// writes are plain functions `T fn(QSqlDatabase &)` (History, Favourites,
// SavedAnalyses, UserSettings, UserExport) run on the worker, each write in
// one transaction, their outcome delivered as a QFuture. A store that could
// not be opened fails every future with a DataError; the application runs
// on without it.
#pragma once

#include "data/data_error.h"
#include "data/db_worker.h"
#include "user/user_store.h"

#include <QFuture>
#include <memory>
#include <type_traits>

class UserData
{
public:
    // `worker` must outlive this object; `path` is the store's file.
    UserData(DbWorker &worker, const QString &path);
    ~UserData(); // closes the store on the worker

    UserData(const UserData &) = delete;
    UserData &operator=(const UserData &) = delete;

    // The process-wide store, installed once at start (nullptr removes it).
    static void install(std::unique_ptr<UserData> data);
    static UserData *instance();

    // Opens the store on the worker (see UserStore::open).
    QFuture<UserStore::OpenReport> open();

    QString path() const { return m_store->path(); }

    // Runs `fn(db)` on the worker against the open store.
    template <typename Fn> auto read(Fn fn)
    {
        return m_worker.run([store = m_store.get(), fn = std::move(fn)] {
            if (!store->isOpen())
                throw DataError(QStringLiteral("the user store is not open"));
            QSqlDatabase db = store->db();
            return fn(db);
        });
    }

    // Runs `fn(db)` on the worker in one transaction; its result, if any,
    // once committed.
    template <typename Fn> auto write(Fn fn)
    {
        return m_worker.run([store = m_store.get(), fn = std::move(fn)] {
            using T = std::invoke_result_t<Fn, QSqlDatabase &>;
            if constexpr (std::is_void_v<T>) {
                store->transaction(fn);
            } else {
                T result{};
                store->transaction([&](QSqlDatabase &db) { result = fn(db); });
                return result;
            }
        });
    }

    // Runs `prepare()` on the worker outside any transaction (reading and
    // checking an import file), then `apply(db, prepared)` in one
    // transaction: the store is locked only while it is written.
    template <typename Prepare, typename Apply> auto prepareAndWrite(Prepare prepare, Apply apply)
    {
        return m_worker.run(
            [store = m_store.get(), prepare = std::move(prepare), apply = std::move(apply)] {
                using P = std::invoke_result_t<Prepare>;
                using T = std::invoke_result_t<Apply, QSqlDatabase &, P &>;
                if (!store->isOpen())
                    throw DataError(QStringLiteral("the user store is not open"));
                P prepared = prepare();
                T result{};
                store->transaction([&](QSqlDatabase &db) { result = apply(db, prepared); });
                return result;
            });
    }

private:
    DbWorker &m_worker;
    std::unique_ptr<UserStore> m_store; // used on the worker only
};
