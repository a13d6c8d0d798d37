#include "user/user_settings.h"

#include "data/sql_util.h"

#include <QSqlDatabase>

using namespace Qt::StringLiterals;

namespace UserSettings {

QHash<QString, QString> readAll(QSqlDatabase &db)
{
    QSqlQuery q = SqlUtil::exec(db, u"SELECT key, value FROM settings"_s, {});
    QHash<QString, QString> out;
    while (q.next())
        out.insert(q.value(0).toString(), q.value(1).toString());
    return out;
}

void write(QSqlDatabase &db, const QString &key, const QString &value)
{
    SqlUtil::exec(db,
                  u"INSERT INTO settings (key, value) VALUES (?, ?) "
                  u"ON CONFLICT (key) DO UPDATE SET value = excluded.value"_s,
                  {key, value});
}

} // namespace UserSettings
