#include "user/favourites.h"

#include "data/sql_util.h"
#include "text/entry_text.h"
#include "user/store_values.h"

#include <QSqlDatabase>

using namespace Qt::StringLiterals;

namespace Favourites {

Favourite fromEntry(const Dict &entry, const QDateTime &time)
{
    Favourite f;
    f.dict = entry.dict;
    f.name = entry.name;
    f.nick = entry.nick;
    f.plain = removeAllHtmlTags(entry.desc).trimmed();
    f.time = time;
    return f;
}

void add(QSqlDatabase &db, const Favourite &favourite)
{
    SqlUtil::exec(db,
                  u"INSERT INTO favourites (dict, name, nick, plain, time) VALUES (?, ?, ?, ?, ?) "
                  u"ON CONFLICT (dict, name) DO NOTHING"_s,
                  {favourite.dict, favourite.name, favourite.nick, favourite.plain,
                   StoreValues::toStored(favourite.time)});
}

void remove(QSqlDatabase &db, const QString &dict, const QString &name)
{
    SqlUtil::exec(db, u"DELETE FROM favourites WHERE dict = ? AND name = ?"_s, {dict, name});
}

void removeId(QSqlDatabase &db, qint64 id)
{
    SqlUtil::exec(db, u"DELETE FROM favourites WHERE id = ?"_s, {id});
}

void clear(QSqlDatabase &db)
{
    SqlUtil::exec(db, u"DELETE FROM favourites"_s, {});
}

FavouriteList list(QSqlDatabase &db, const QString &filter)
{
    QSqlQuery q = SqlUtil::exec(db,
                                u"SELECT id, dict, name, nick, plain, time FROM favourites "
                                u"ORDER BY time DESC, id DESC"_s,
                                {});
    FavouriteList out;
    while (q.next()) {
        Favourite f;
        f.id = q.value(0).toLongLong();
        f.dict = q.value(1).toString();
        f.name = q.value(2).toString();
        f.nick = q.value(3).toString();
        f.plain = q.value(4).toString();
        f.time = StoreValues::fromStored(q.value(5).toLongLong());
        if (StoreValues::matches(filter, f.name, f.nick, f.plain))
            out << f;
    }
    return out;
}

QString key(const QString &dict, const QString &name)
{
    return dict + u'\n' + name;
}

QStringList keys(QSqlDatabase &db)
{
    QSqlQuery q = SqlUtil::exec(db, u"SELECT dict, name FROM favourites"_s, {});
    QStringList out;
    while (q.next())
        out << key(q.value(0).toString(), q.value(1).toString());
    return out;
}

} // namespace Favourites
