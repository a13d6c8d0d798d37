// The read-only statements against an imported dictionary's file
// (dictionary_file.h), as plain functions on its open database; they run on
// the database worker and throw DataError when a statement fails. Entries
// come back as Dicts like the built-in ones: `nick` the matched search key,
// `name` the matched headword's IAST spelling, `desc` the display HTML of
// the text as given, `dict` the dictionary's key ("user:<id>").
#pragma once

#include "records/dict.h"

#include <QSqlDatabase>

namespace ImportedQueries {

// Entries having one of `keys` (plain search keys; hyphens do not count).
DictList byKeys(QSqlDatabase &db, const QString &dictKey, const QStringList &keys);
// Entries having the IAST headword `iast` exactly.
DictList byIast(QSqlDatabase &db, const QString &dictKey, const QString &iast);
// At most `limit` entries whose key begins with `prefix`, by key.
DictList byPrefix(QSqlDatabase &db, const QString &dictKey, const QString &prefix, int limit);
// The file's key set: every key, hyphens dropped, sorted, one per line.
QString keySet(QSqlDatabase &db);

struct GlossHit
{
    qint64 entry;
    int rank; // 0 a gloss equals the query, 1 begins with it, 2 contains it
};
// The entries whose glosses hold `query` (lower case), best first, at most
// `limit`; `total` gets the count of all.
QList<GlossHit> glossHits(QSqlDatabase &db, const QString &query, int limit, int *total);
// The entries of `ids`, in that order.
DictList byEntryIds(QSqlDatabase &db, const QString &dictKey, const QList<qint64> &ids);

// A search key as the files store it: hyphens dropped.
QString storedKey(const QString &key);

} // namespace ImportedQueries
