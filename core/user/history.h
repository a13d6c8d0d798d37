// Search history in the user store: every search that was run, by text,
// mode and dictionary, newest first. A repeated search moves to the top, and
// only the newest kMaxHistory are kept. Plain functions on an open store's
// connection, called on the database worker; each change is one
// transaction of its caller (UserStore::transaction).
#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

class QSqlDatabase;

struct HistoryEntry
{
    qint64 id = 0;
    QString text;
    bool iast = false; // exact IAST headword search, else plain-key search
    QString dict;      // dictionary key; "" for every dictionary
    QDateTime time;    // UTC, millisecond precision

    friend bool operator==(const HistoryEntry &, const HistoryEntry &) = default;
};

using HistoryList = QList<HistoryEntry>;

namespace History {

inline constexpr int kMaxHistory = 1000;

// The stored form of `iast` ("iast" or "key").
QString modeName(bool iast);

// Records a search that ran at `entry.time`; an earlier run of the same
// text, mode and dictionary is moved to the top. Keeps the newest
// kMaxHistory. An empty text is not recorded.
void add(QSqlDatabase &db, const HistoryEntry &entry);

// Newest first; `filter` keeps entries whose text contains it (any case);
// `limit` < 0 means all.
HistoryList list(QSqlDatabase &db, const QString &filter = {}, int limit = -1);

void remove(QSqlDatabase &db, qint64 id);
void clear(QSqlDatabase &db);

// Drops all but the newest kMaxHistory entries.
void trim(QSqlDatabase &db);

} // namespace History
