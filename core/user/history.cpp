#include "user/history.h"

#include "data/data_error.h"
#include "data/sql_util.h"
#include "user/store_values.h"

#include <QSqlDatabase>

using namespace Qt::StringLiterals;

namespace History {

QString modeName(bool iast)
{
    return iast ? u"iast"_s : u"key"_s;
}

void add(QSqlDatabase &db, const HistoryEntry &entry)
{
    if (entry.text.isEmpty())
        return;
    SqlUtil::exec(
        db,
        u"INSERT INTO history (text, mode, dict, time) VALUES (?, ?, ?, ?) "
        u"ON CONFLICT (text, mode, dict) DO UPDATE SET time = excluded.time, "
        u"id = (SELECT max(id) + 1 FROM history)"_s,
        {entry.text, modeName(entry.iast), entry.dict, StoreValues::toStored(entry.time)});
    trim(db);
}

HistoryList list(QSqlDatabase &db, const QString &filter, int limit)
{
    // At most kMaxHistory rows: the filter runs here, with Unicode case rules.
    QSqlQuery q = SqlUtil::exec(
        db, u"SELECT id, text, mode, dict, time FROM history ORDER BY time DESC, id DESC"_s, {});
    HistoryList out;
    while ((limit < 0 || out.size() < limit) && q.next()) {
        HistoryEntry e;
        e.text = q.value(1).toString();
        if (!StoreValues::matches(filter, e.text))
            continue;
        e.id = q.value(0).toLongLong();
        e.iast = q.value(2).toString() == u"iast";
        e.dict = q.value(3).toString();
        e.time = StoreValues::fromStored(q.value(4).toLongLong());
        out << e;
    }
    return out;
}

void remove(QSqlDatabase &db, qint64 id)
{
    SqlUtil::exec(db, u"DELETE FROM history WHERE id = ?"_s, {id});
}

void clear(QSqlDatabase &db)
{
    SqlUtil::exec(db, u"DELETE FROM history"_s, {});
}

void trim(QSqlDatabase &db)
{
    SqlUtil::exec(db,
                  u"DELETE FROM history WHERE id IN "
                  u"(SELECT id FROM history ORDER BY time DESC, id DESC LIMIT -1 OFFSET ?)"_s,
                  {kMaxHistory});
}

} // namespace History
