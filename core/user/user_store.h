// The user store: one SQLite file in the user's data location that keeps the
// student's work between runs (search history, favourites, saved analyses,
// settings). It is opened and used on the database worker only.
//
// The file carries its schema version (PRAGMA user_version) and is brought up
// to date by forward migrations, each in one transaction with its version
// bump. It runs in WAL mode with synchronous=NORMAL, so a killed process
// loses no committed change, and waits for a second running instance's write
// instead of failing. A file that is damaged, is not a database or comes
// from a newer version is moved aside under a time-stamped name and a fresh
// store is made in its place; openReport() says so once.
#pragma once

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <functional>

class UserStore
{
public:
    // One schema step: the statements that bring version `to - 1` to `to`.
    struct Migration
    {
        int to;
        QList<QString> statements;
    };

    // What opening found; `movedTo` is set when the old file was moved aside.
    struct OpenReport
    {
        QString movedTo;
        QString reason; // why it was moved aside
        bool newer = false; // it came from a newer version (not damaged)
        bool recovered() const { return !movedTo.isEmpty(); }
    };

    // `path`: the store's file. Nothing is opened yet.
    explicit UserStore(QString path, QList<Migration> migrations = schema());
    ~UserStore();

    UserStore(const UserStore &) = delete;
    UserStore &operator=(const UserStore &) = delete;

    // The migrations of this version of the application, in order.
    static const QList<Migration> &schema();
    static int currentVersion();

    // The default file: "user.sqlite" in `dataDir` (AppDataLocation in the
    // app). Never the database folder that start-up empties.
    static QString defaultPath(const QString &dataDir);

    // Opens the file, recovering a damaged one as described above. Throws
    // DataError when no usable store can be had (the folder is not
    // writable, another process holds a lock for too long...).
    OpenReport open();
    bool isOpen() const { return m_open; }
    void close();

    QSqlDatabase db() const;
    QString path() const { return m_path; }
    int schemaVersion() const;

    // Runs `fn` in one write transaction (BEGIN IMMEDIATE ... COMMIT); a
    // throw rolls everything back and is rethrown.
    void transaction(const std::function<void(QSqlDatabase &)> &fn);

    // Applies the steps of `migrations` above the file's version, each with
    // its version bump in one transaction. A failing step throws DataError
    // and leaves the file at the last good version.
    static void migrate(QSqlDatabase &db, const QList<Migration> &migrations);

    // The name a damaged file is moved to: "<path>.damaged-<yyyyMMdd-HHmmss>",
    // with a counter when that exists already.
    static QString asideName(const QString &path, const QDateTime &when);

private:
    void openConnection();
    void checkUsable();
    QString moveAside();

    QString m_path;
    QList<Migration> m_migrations;
    QString m_connectionName;
    bool m_open = false;
};
