// Opening a database image held in memory with SQLite itself, for the
// bundled databases read where the program holds them (no copy on disk).
#pragma once

#include <QByteArrayView>
#include <QSqlDatabase>
#include <QString>

namespace SqliteMemory {

// Makes the open SQLite connection `db` read the database image `bytes`,
// read-only and in place: `bytes` must outlive the connection. False, with
// `error` set, when the driver is not SQLite or the image is refused.
bool readOnlyBytes(QSqlDatabase &db, QByteArrayView bytes, QString *error);

} // namespace SqliteMemory
