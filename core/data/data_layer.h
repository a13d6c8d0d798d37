// The data layer: the database worker thread, the field cipher and one
// AssetDatabase per bundled file (the main and second dictionary databases
// and the grammar database). DictionaryService (dictionary_service.h) runs
// its statements here and delivers the results as QFutures. A failed copy,
// open, statement, row check or decryption resolves the future with a
// DataError, never a partial list.
#pragma once

#include "data/asset_database.h"
#include "data/db_worker.h"
#include "data/field_cipher.h"
#include "records/dict.h"
#include "records/ge.h"

#include <QFuture>
#include <QHash>
#include <QSet>
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>

class DataLayer
{
public:
    struct Options
    {
        QString assetRoot = QStringLiteral(":/"); // folder holding "assets/esk.o" ...
        QString databaseDir;                      // where the run's copies go
        // Read the assets where they are, in memory, and write no copy (the
        // command-line tools, which leave nothing behind).
        bool readInPlace = false;
    };

    DataLayer(const FieldCipher &cipher, const Options &options);
    ~DataLayer(); // closes the connections on the worker, then stops it

    DataLayer(const DataLayer &) = delete;
    DataLayer &operator=(const DataLayer &) = delete;

    // The process-wide data layer, installed once at start.
    static void install(std::unique_ptr<DataLayer> layer);
    static DataLayer *instance();

    const FieldCipher &cipher() const { return m_cipher; }
    DbWorker &worker() { return m_worker; }
    const Options &options() const { return m_options; }

    // Whether the field key and IV fit the two dictionary databases: false
    // only when stored fields were tried in at least one of them and none
    // decrypted in either; a file that cannot be read or holds no entry
    // does not count. Runs on the worker (it copies and opens the files).
    QFuture<bool> fieldKeyMatches();

    // Where the window hears of what went wrong with the copies (a folder
    // that cannot be written, a full disk, foreign files moved aside), once
    // per run and kind: called on the worker thread. Set it before the first
    // query.
    void setNoticeHandler(std::function<void(const QString &)> handler);
    // Passes `message` to the notice handler; nothing for "". Worker thread.
    void notice(const QString &message);
    // The same, but each message once per run. Worker thread.
    void noticeOnce(const QString &message);

    // The per-file state; use only on the worker thread.
    AssetDatabase &main() { return *m_main; }
    AssetDatabase &second() { return *m_second; }
    AssetDatabase &grammar() { return *m_grammar; }

    // An imported dictionary's file, opened read-only at its first use and
    // kept open; worker thread only. Throws DataError when it cannot be
    // opened or is not a dictionary file.
    QSqlDatabase dictionaryFile(const QString &path);
    // Closes it, so the file can be removed or replaced. Worker thread only.
    void closeDictionaryFile(const QString &path);

    // What another layer derives from these databases and keeps as long as
    // they are open (the lookup's meaning index and headword keys): one value
    // of each type, made and typed by its owner, which the layer only holds.
    // Worker thread only, like the connections.
    template <typename T> std::shared_ptr<T> derived() const
    {
        const auto it = m_derived.find(std::type_index(typeid(T)));
        return it == m_derived.end() ? nullptr : std::static_pointer_cast<T>(it->second);
    }
    template <typename T> void setDerived(std::shared_ptr<T> value)
    {
        m_derived[std::type_index(typeid(T))] = std::move(value);
    }

    // Runs `fn(db)` on the worker with `file`'s open database.
    template <typename Fn> auto query(AssetDatabase &file, Fn fn)
    {
        return m_worker.run([&file, fn = std::move(fn)] {
            QSqlDatabase db = file.db();
            return fn(db);
        });
    }

private:
    FieldCipher m_cipher;
    Options m_options;
    DbWorker m_worker;
    std::unique_ptr<AssetDatabase> m_main;
    std::unique_ptr<AssetDatabase> m_second;
    std::unique_ptr<AssetDatabase> m_grammar;
    std::unordered_map<std::type_index, std::shared_ptr<void>> m_derived;
    QHash<QString, QString> m_dictionaryConnections; // path -> connection name
    int m_nextConnection = 0;
    QSet<QString> m_told;
    std::function<void(const QString &)> m_notice;
    bool m_toldWriteFailure = false;
};
