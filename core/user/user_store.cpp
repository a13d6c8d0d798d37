#include "user/user_store.h"

#include "data/data_error.h"
#include "files/move_aside.h"
#include "logging.h"
#include "user/legacy_labels.h"

#include <QAtomicInt>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace {

// SQLite's primary result codes for a file that is not (or no longer) a
// sound database; any other failure (busy, read-only, cannot open) leaves
// the file alone.
constexpr int kSqliteCorrupt = 11;
constexpr int kSqliteNotADb = 26;

// The file cannot be used as it is and should be moved aside.
struct Unusable
{
    QString reason;
    bool newer = false; // written by a newer version, not damaged
};

bool isDamage(const QSqlError &error)
{
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok) & 0xff; // primary code of an extended one
    return ok && (code == kSqliteCorrupt || code == kSqliteNotADb);
}

// Runs one statement; damage becomes Unusable, anything else a DataError.
QSqlQuery run(QSqlDatabase &db, const QString &sql)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.exec(sql)) {
        const QSqlError error = query.lastError();
        if (isDamage(error))
            throw Unusable{error.text()};
        throw DataError(u"user store: %1"_s.arg(error.text()));
    }
    return query;
}

QString sqlError(const QSqlQuery &query)
{
    return query.lastError().text();
}

} // namespace

UserStore::UserStore(QString path, QList<Migration> migrations)
    : m_path(std::move(path)), m_migrations(std::move(migrations))
{
    // Several stores may be open in one process (tests, a second window):
    // each needs its own connection name.
    static QAtomicInt serial;
    m_connectionName = u"suvarkin-user:%1:%2"_s.arg(serial.fetchAndAddRelaxed(1)).arg(m_path);
}

UserStore::~UserStore()
{
    close();
}

const QList<UserStore::Migration> &UserStore::schema()
{
    static const QList<Migration> steps = {
        {1,
         {
             // Searches that were run; one row per text, mode and dictionary,
             // its time refreshed when it runs again.
             u"CREATE TABLE history (id INTEGER PRIMARY KEY, text TEXT NOT NULL, "
             u"mode TEXT NOT NULL, dict TEXT NOT NULL, time INTEGER NOT NULL, "
             u"UNIQUE (text, mode, dict))"_s,
             u"CREATE INDEX history_by_time ON history (time DESC, id DESC)"_s,
             // Starred entries by dictionary and headword, with a plain-text
             // copy that stays readable whatever happens to the databases.
             u"CREATE TABLE favourites (id INTEGER PRIMARY KEY, dict TEXT NOT NULL, "
             u"name TEXT NOT NULL, nick TEXT NOT NULL, plain TEXT NOT NULL, "
             u"time INTEGER NOT NULL, UNIQUE (dict, name))"_s,
             u"CREATE INDEX favourites_by_time ON favourites (time DESC, id DESC)"_s,
             // One saved analysis per sentence; the records as a JSON array.
             u"CREATE TABLE analyses (id INTEGER PRIMARY KEY, sentence TEXT NOT NULL UNIQUE, "
             u"title TEXT NOT NULL, hyf INTEGER NOT NULL, doc_script TEXT NOT NULL, "
             u"words INTEGER NOT NULL, records TEXT NOT NULL, updated INTEGER NOT NULL)"_s,
             u"CREATE INDEX analyses_by_update ON analyses (updated DESC, id DESC)"_s,
             // Settings that outlive the run (window, switches, choices).
             u"CREATE TABLE settings (key TEXT PRIMARY KEY, value TEXT NOT NULL)"_s,
         }},
        {2,
         {
             // Scripts are kept by their code ("i", "d", "a"; "" none), no
             // longer by the label of the entry or button that chose them.
             u"UPDATE analyses SET doc_script = "_s +
                 LegacyLabels::codeSql(LegacyLabels::kDocumentScripts, u"doc_script"_s),
             u"UPDATE settings SET value = "_s +
                 LegacyLabels::codeSql(LegacyLabels::kTemplateScripts, u"value"_s) +
                 u" WHERE key = 'template/script'"_s,
         }},
        {3,
         {
             // The dictionaries the student imported, each a file of its own
             // in the dictionaries folder (dictionaries/dictionary_registry.h).
             // Ids are never used twice: favourites and the chosen dictionary
             // keep "user:<id>", which must not come to name another one.
             u"CREATE TABLE imported_dictionaries (id INTEGER PRIMARY KEY AUTOINCREMENT, "
             u"name TEXT NOT NULL, "
             u"format TEXT NOT NULL, entries INTEGER NOT NULL, imported TEXT NOT NULL, "
             u"description TEXT NOT NULL, copyright TEXT NOT NULL, file TEXT NOT NULL UNIQUE, "
             u"bytes INTEGER NOT NULL, enabled INTEGER NOT NULL, position INTEGER NOT NULL)"_s,
         }},
    };
    return steps;
}

int UserStore::currentVersion()
{
    return schema().constLast().to;
}

QString UserStore::defaultPath(const QString &dataDir)
{
    return QDir(dataDir).filePath(u"user.sqlite"_s);
}

QString UserStore::asideName(const QString &path, const QDateTime &when)
{
    return MoveAside::asideName(path, u"damaged"_s, when);
}

QSqlDatabase UserStore::db() const
{
    return QSqlDatabase::database(m_connectionName, false);
}

void UserStore::openConnection()
{
    QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, m_connectionName);
    db.setDatabaseName(m_path);
    // A second running instance may hold the write lock for a moment.
    db.setConnectOptions(u"QSQLITE_BUSY_TIMEOUT=5000"_s);
    if (!db.open()) {
        const QString why = db.lastError().text();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connectionName);
        throw DataError(u"cannot open the user store %1: %2"_s.arg(m_path, why));
    }
}

void UserStore::close()
{
    if (!QSqlDatabase::contains(m_connectionName))
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_connectionName);
    m_open = false;
}

void UserStore::checkUsable()
{
    QSqlDatabase db = this->db();
    // The first statement reads the header: a file that is not a database
    // fails here.
    run(db, u"PRAGMA journal_mode = WAL"_s);
    run(db, u"PRAGMA synchronous = NORMAL"_s);
    run(db, u"PRAGMA foreign_keys = ON"_s);
    {
        QSqlQuery check = run(db, u"PRAGMA quick_check"_s);
        const QString verdict = check.next() ? check.value(0).toString() : QString();
        if (verdict != u"ok")
            throw Unusable{u"integrity check: "_s + verdict};
    }
    const int version = schemaVersion();
    if (version > m_migrations.constLast().to)
        throw Unusable{u"written by a newer version (schema %1)"_s.arg(version), true};
    migrate(db, m_migrations);
}

UserStore::OpenReport UserStore::open()
{
    close();
    const QFileInfo file(m_path);
    if (!QDir().mkpath(file.absolutePath()))
        throw DataError(u"cannot create the folder of the user store %1"_s.arg(m_path));

    OpenReport report;
    openConnection();
    try {
        checkUsable();
    } catch (const Unusable &u) {
        report.reason = u.reason;
        report.newer = u.newer;
        report.movedTo = moveAside();
        qCWarning(lcUser) << "the user store was unusable (" << u.reason << "); moved to"
                          << report.movedTo;
        openConnection();
        try {
            checkUsable();
        } catch (const Unusable &again) {
            close();
            throw DataError(u"cannot make a fresh user store: %1"_s.arg(again.reason));
        }
    } catch (...) {
        close();
        throw;
    }
    m_open = true;
    qCDebug(lcUser) << "opened the user store at schema" << schemaVersion();
    return report;
}

QString UserStore::moveAside()
{
    close();
    const QString aside = asideName(m_path, QDateTime::currentDateTime());
    if (!QFile::rename(m_path, aside))
        throw DataError(u"cannot move the damaged user store %1 aside"_s.arg(m_path));
    // The journal belongs to the moved file; the shared-memory index is
    // rebuilt from it.
    const QString wal = m_path + u"-wal"_s;
    if (QFileInfo::exists(wal) && !QFile::rename(wal, aside + u"-wal"_s))
        QFile::remove(wal);
    QFile::remove(m_path + u"-shm"_s);
    return aside;
}

int UserStore::schemaVersion() const
{
    QSqlQuery query(db());
    if (!query.exec(u"PRAGMA user_version"_s) || !query.next())
        throw DataError(u"user store: %1"_s.arg(sqlError(query)));
    return query.value(0).toInt();
}

void UserStore::migrate(QSqlDatabase &db, const QList<Migration> &migrations)
{
    for (const Migration &step : migrations) {
        QSqlQuery version(db);
        if (!version.exec(u"PRAGMA user_version"_s) || !version.next())
            throw DataError(u"user store: %1"_s.arg(sqlError(version)));
        if (version.value(0).toInt() >= step.to)
            continue;
        version = QSqlQuery();
        run(db, u"BEGIN IMMEDIATE"_s);
        try {
            // Another instance may have migrated while this one waited.
            QSqlQuery again = run(db, u"PRAGMA user_version"_s);
            const bool done = again.next() && again.value(0).toInt() >= step.to;
            again = QSqlQuery();
            if (!done) {
                for (const QString &sql : step.statements)
                    run(db, sql);
                run(db, u"PRAGMA user_version = %1"_s.arg(step.to));
            }
            run(db, u"COMMIT"_s);
        } catch (...) {
            QSqlQuery(db).exec(u"ROLLBACK"_s);
            throw;
        }
        qCDebug(lcUser) << "user store migrated to schema" << step.to;
    }
}

void UserStore::transaction(const std::function<void(QSqlDatabase &)> &fn)
{
    QSqlDatabase db = this->db();
    if (!m_open)
        throw DataError(u"the user store is not open"_s);
    run(db, u"BEGIN IMMEDIATE"_s);
    try {
        fn(db);
        run(db, u"COMMIT"_s);
    } catch (...) {
        QSqlQuery(db).exec(u"ROLLBACK"_s);
        throw;
    }
}
