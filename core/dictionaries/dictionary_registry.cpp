/*
 * Turns rows of the imported_dictionaries table into RegisteredDictionary values and back, with
 * one or a few SQL statements per call on the connection handed in. Nothing is cached, so each
 * listing reads the table again. An import becomes a row through registrationOf and then
 * addDictionary, which chooses the id and the place; a removal is undone by passing the struct
 * read beforehand to restoreDictionary. Names are checked before anything is written.
 */
#include "dictionaries/dictionary_registry.h"

#include "data/data_error.h"
#include "data/sql_util.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QSqlQuery>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace UserDictionaries {

QString nameOf(const SourceInfo &info, const QString &sourcePath)
{
    const QString own = info.name.trimmed();
    // completeBaseName takes off the last suffix only: "mw.v2.ifo" gives "mw.v2".
    return own.isEmpty() ? QFileInfo(sourcePath).completeBaseName() : own;
}

// id, enabled and position keep the struct's defaults here; addDictionary gives the row its real
// id and place.
RegisteredDictionary registrationOf(const ImportResult &result, const QString &sourcePath,
                                    const QString &fileName)
{
    RegisteredDictionary d;
    d.name = nameOf(result.info, sourcePath);
    d.format = formatName(result.info.format);
    d.entries = result.entries;
    d.imported = QDateTime::currentDateTimeUtc();
    d.description = result.info.description;
    d.copyright = result.info.copyright;
    d.fileName = fileName;
    d.bytes = result.bytes;
    return d;
}

namespace {

const QString kKeyPrefix = u"user:"_s;

// The order is a contract: fromRow reads these columns by number and restoreDictionary binds its
// eleven values in the same order. A column added here must be added in both.
const QString kColumns = u"id, name, format, entries, imported, description, copyright, file, "
                         u"bytes, enabled, position"_s;

RegisteredDictionary fromRow(const QSqlQuery &q)
{
    RegisteredDictionary d;
    d.id = q.value(0).toLongLong();
    d.name = q.value(1).toString();
    d.format = q.value(2).toString();
    d.entries = q.value(3).toLongLong();
    d.imported = QDateTime::fromString(q.value(4).toString(), Qt::ISODate).toUTC();
    d.description = q.value(5).toString();
    d.copyright = q.value(6).toString();
    d.fileName = q.value(7).toString();
    d.bytes = q.value(8).toLongLong();
    d.enabled = q.value(9).toInt() != 0;
    d.position = q.value(10).toInt();
    return d;
}

// Whole seconds in UTC, so milliseconds are lost: a struct read back can differ from the one
// passed in by less than a second.
QString storedTime(const QDateTime &time)
{
    return time.toUTC().toString(Qt::ISODate);
}

void checkName(const QString &name)
{
    if (name.trimmed().isEmpty())
        throw DataError(u"a dictionary needs a name"_s);
}

// Throws when the statement changed no row: `id` is not registered.
void expectOneRow(const QSqlQuery &q, qint64 id)
{
    // Below 1 covers both no matching row and the -1 Qt gives when the count is unknown.
    if (q.numRowsAffected() < 1)
        throw DataError(u"no imported dictionary has the id %1"_s.arg(id));
}

} // namespace

QString RegisteredDictionary::key() const
{
    return kKeyPrefix + QString::number(id);
}

std::optional<qint64> idOfKey(const QString &key)
{
    if (!key.startsWith(kKeyPrefix))
        return std::nullopt;
    const QStringView digits = QStringView(key).sliced(kKeyPrefix.size());
    // Only the spelling key() writes: no sign, blank or leading zero.
    if (digits.isEmpty() || digits.size() > 18 || digits.front() == u'0' ||
        !std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return std::nullopt;
    // Eighteen digits at most stay below the 64-bit limit, which has nineteen, so the conversion
    // cannot overflow. "user:12" gives 12; "user:012", "user:+12" and "user:0" were turned away
    // above.
    return digits.toLongLong();
}

bool isImportedKey(const QString &key)
{
    return idOfKey(key).has_value();
}

QString dictionariesFolder(const QString &dataDir)
{
    return QDir(dataDir).filePath(u"dictionaries"_s);
}

QList<RegisteredDictionary> listDictionaries(QSqlDatabase &db)
{
    // The id settles the order of rows that share a position.
    QSqlQuery q = SqlUtil::exec(
        db, u"SELECT %1 FROM imported_dictionaries ORDER BY position, id"_s.arg(kColumns), {});
    QList<RegisteredDictionary> out;
    while (q.next())
        out << fromRow(q);
    return out;
}

RegisteredDictionary addDictionary(QSqlDatabase &db, const RegisteredDictionary &d)
{
    checkName(d.name);
    // The new place is one past the highest in use: after positions 0 and 5 it is 6. In an empty
    // table MAX is NULL, and COALESCE makes it 0.
    QSqlQuery q = SqlUtil::exec(
        db,
        u"INSERT INTO imported_dictionaries (name, format, entries, imported, description, "
        u"copyright, file, bytes, enabled, position) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, "
        u"(SELECT COALESCE(MAX(position) + 1, 0) FROM imported_dictionaries))"_s,
        {d.name, d.format, d.entries, storedTime(d.imported), d.description, d.copyright,
         d.fileName, d.bytes, d.enabled ? 1 : 0});
    const qint64 id = q.lastInsertId().toLongLong();
    // Read back so that the caller gets the id, the place and the time as the table holds them.
    QSqlQuery row = SqlUtil::exec(
        db, u"SELECT %1 FROM imported_dictionaries WHERE id = ?"_s.arg(kColumns), {id});
    if (!row.next())
        throw DataError(u"the imported dictionary %1 was not stored"_s.arg(d.name));
    return fromRow(row);
}

void renameDictionary(QSqlDatabase &db, qint64 id, const QString &name)
{
    checkName(name);
    expectOneRow(
        SqlUtil::exec(db, u"UPDATE imported_dictionaries SET name = ? WHERE id = ?"_s, {name, id}),
        id);
}

void setDictionaryEnabled(QSqlDatabase &db, qint64 id, bool enabled)
{
    expectOneRow(SqlUtil::exec(db, u"UPDATE imported_dictionaries SET enabled = ? WHERE id = ?"_s,
                               {enabled ? 1 : 0, id}),
                 id);
}

void reorderDictionaries(QSqlDatabase &db, const QList<qint64> &ids)
{
    QSet<qint64> registered;
    for (const RegisteredDictionary &d : listDictionaries(db))
        registered.insert(d.id);
    const QSet<qint64> given(ids.begin(), ids.end());
    // The sizes differ when an id is repeated: 1, 1, 2 makes the right set for {1, 2} but has
    // three items. The set comparison finds missing and unknown ids. Both run before the first
    // update.
    if (given.size() != ids.size() || given != registered)
        throw DataError(u"the new order must name every imported dictionary once"_s);
    // Positions become 0, 1, 2 and so on, which also closes gaps left by removals.
    for (qsizetype i = 0; i < ids.size(); ++i)
        SqlUtil::exec(db, u"UPDATE imported_dictionaries SET position = ? WHERE id = ?"_s,
                      {int(i), ids.at(i)});
}

void removeDictionary(QSqlDatabase &db, qint64 id)
{
    // The other rows keep their positions, and the gap left is where restoreDictionary puts the
    // row back.
    expectOneRow(SqlUtil::exec(db, u"DELETE FROM imported_dictionaries WHERE id = ?"_s, {id}), id);
}

void restoreDictionary(QSqlDatabase &db, const RegisteredDictionary &d)
{
    checkName(d.name);
    // The ones at its place and after move one down, so it stands before
    // the one that followed it.
    SqlUtil::exec(db,
                  u"UPDATE imported_dictionaries SET position = position + 1 WHERE position >= ?"_s,
                  {d.position});
    // Inserted after the shift, or the restored row would be moved too. With b removed from a 0, b
    // 1, c 2, the shift makes c 3 and b goes back in at 1.
    SqlUtil::exec(
        db,
        u"INSERT INTO imported_dictionaries (%1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s.arg(
            kColumns),
        {d.id, d.name, d.format, d.entries, storedTime(d.imported), d.description, d.copyright,
         d.fileName, d.bytes, d.enabled ? 1 : 0, d.position});
}

} // namespace UserDictionaries
