#include "data/asset_database.h"

#include "data/data_error.h"
#include "data/sqlite_memory.h"
#include "logging.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QResource>
#include <QSaveFile>
#include <QSqlError>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace {
constexpr qint64 kCopyChunk = 1 << 20;
}

AssetDatabase::AssetDatabase(QString assetRoot, QString assetName, QString databaseDir,
                             QString fileName)
    : m_assetRoot(std::move(assetRoot)), m_assetName(std::move(assetName)),
      m_databaseDir(std::move(databaseDir)), m_fileName(std::move(fileName)),
      m_connectionName(u"suvarkin:"_s + QDir(m_databaseDir).filePath(m_fileName))
{}

AssetDatabase::~AssetDatabase()
{
    close();
}

QString AssetDatabase::targetPath() const
{
    return QDir(m_databaseDir).filePath(m_fileName);
}

void AssetDatabase::close()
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

QString AssetDatabase::copyAsset(const QString &target)
{
    // A failure to create the directory is not fatal by itself; the write
    // below reports what actually went wrong.
    if (!QDir().mkpath(QFileInfo(target).absolutePath()))
        qCDebug(lcDb) << "could not create the database directory" << m_databaseDir;

    const QString source = QDir(m_assetRoot).filePath(m_assetName);
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        throw DataError(u"cannot read the asset %1: %2"_s.arg(m_assetName, in.errorString()));

    // Written to a temporary file and renamed into place once complete and
    // flushed, so a crash never leaves a half-written database behind.
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return out.errorString();
    QByteArray buffer(kCopyChunk, Qt::Uninitialized);
    for (;;) {
        const qint64 n = in.read(buffer.data(), buffer.size());
        if (n < 0)
            throw DataError(u"cannot read the asset %1: %2"_s.arg(m_assetName, in.errorString()));
        if (n == 0)
            break;
        if (out.write(buffer.constData(), n) != n)
            return out.errorString();
    }
    if (!out.commit())
        return out.errorString();
    ++m_copies;
    qCDebug(lcDb) << "copied" << m_assetName << "to" << target;
    return {};
}

void AssetDatabase::finishOpen(QSqlDatabase &db, const QString &name)
{
    // SQLite opens lazily; read the schema now so a damaged file fails here.
    // The queries only read: map the file into memory so pages are not
    // copied through read() on every query, and keep a larger page cache.
    QSqlQuery probe(db);
    if (!probe.exec(u"PRAGMA mmap_size = 1073741824"_s) ||
        !probe.exec(u"PRAGMA cache_size = -16384"_s) ||
        !probe.exec(u"SELECT count(*) FROM sqlite_master"_s)) {
        const QString why = probe.lastError().text();
        probe = QSqlQuery();
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connectionName);
        throw DataError(u"cannot open %1: %2"_s.arg(name, why));
    }
    m_open = true;
    ++m_opens;
    qCDebug(lcDb) << "opened" << name;
}

QSqlDatabase AssetDatabase::openInPlace()
{
    const QString source = QDir(m_assetRoot).filePath(m_assetName);
    // A resource built in uncompressed is read where the program holds it;
    // any other asset is read into memory once.
    const QResource resource(source);
    QByteArrayView bytes;
    if (resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression) {
        bytes = QByteArrayView(reinterpret_cast<const char *>(resource.data()), resource.size());
    } else {
        if (m_bytes.isEmpty()) {
            QFile in(source);
            if (!in.open(QIODevice::ReadOnly))
                throw DataError(
                    u"cannot read the asset %1: %2"_s.arg(m_assetName, in.errorString()));
            m_bytes = in.readAll();
        }
        bytes = m_bytes;
    }
    QSqlDatabase db = QSqlDatabase::contains(m_connectionName)
                          ? QSqlDatabase::database(m_connectionName, false)
                          : QSqlDatabase::addDatabase(u"QSQLITE"_s, m_connectionName);
    db.setDatabaseName(u":memory:"_s);
    QString why;
    if (!db.open()) {
        why = db.lastError().text();
    } else if (!SqliteMemory::readOnlyBytes(db, bytes, &why)) {
        db.close();
    }
    if (!why.isEmpty()) {
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connectionName);
        throw DataError(u"cannot open the asset %1: %2"_s.arg(m_assetName, why));
    }
    finishOpen(db, m_assetName);
    return db;
}

QSqlDatabase AssetDatabase::db()
{
    if (m_open)
        return QSqlDatabase::database(m_connectionName, false);
    if (m_inPlace)
        return openInPlace();

    const QString target = targetPath();
    if (!QFileInfo::exists(target)) {
        const QString why = copyAsset(target);
        if (!why.isEmpty()) {
            qCWarning(lcDb).noquote()
                << u"cannot write %1: %2; the asset is read in place"_s.arg(target, why);
            m_inPlace = true;
            if (m_onWriteFailure)
                m_onWriteFailure(why);
            return openInPlace();
        }
    }

    QSqlDatabase db = QSqlDatabase::contains(m_connectionName)
                          ? QSqlDatabase::database(m_connectionName, false)
                          : QSqlDatabase::addDatabase(u"QSQLITE"_s, m_connectionName);
    db.setDatabaseName(target);
    if (!db.open()) {
        const QString why = db.lastError().text();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connectionName);
        throw DataError(u"cannot open %1: %2"_s.arg(target, why));
    }
    finishOpen(db, target);
    return db;
}
