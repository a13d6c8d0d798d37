#include "data/sqlite_memory.h"

#include <QSqlDriver>
#include <QVariant>
#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace SqliteMemory {

bool readOnlyBytes(QSqlDatabase &db, QByteArrayView bytes, QString *error)
{
    // Qt's SQLite driver hands out its connection as "sqlite3*".
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0) {
        *error = u"not an SQLite connection"_s;
        return false;
    }
    sqlite3 *connection = *static_cast<sqlite3 *const *>(handle.constData());
    if (!connection) {
        *error = u"the connection is not open"_s;
        return false;
    }
    // READONLY without FREEONCLOSE: SQLite never writes to nor frees the
    // bytes, which stay the caller's.
    auto *data = reinterpret_cast<unsigned char *>(const_cast<char *>(bytes.data()));
    const int rc = sqlite3_deserialize(connection, "main", data, bytes.size(), bytes.size(),
                                       SQLITE_DESERIALIZE_READONLY);
    if (rc != SQLITE_OK) {
        *error = QString::fromUtf8(sqlite3_errstr(rc));
        return false;
    }
    return true;
}

} // namespace SqliteMemory
