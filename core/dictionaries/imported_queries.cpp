/*
 * Reads one imported dictionary's database and answers headword, prefix, gloss and id lookups.
 * Headword queries share one SELECT whose rows pass through toDicts, which renders each body to
 * display HTML and drops entries already seen. Gloss search returns only ranked entry ids;
 * byEntryIds can turn such ids into displayable entries, in the order given.
 */
#include "dictionaries/imported_queries.h"

#include "data/sql_util.h"
#include "dictionaries/entry_display.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace ImportedQueries {

namespace {

// Rows of (key, iast, body, format, id), one Dict per entry.
DictList toDicts(QSqlQuery &q, const QString &dictKey, QSet<qint64> &seen)
{
    // Reads columns by position, so it depends on the order in kSelect. The caller owns `seen`:
    // passing the same set to several calls keeps an entry reached through two keys once, under
    // the first.
    DictList out;
    while (q.next()) {
        const qint64 id = q.value(4).toLongLong();
        if (seen.contains(id))
            continue;
        seen.insert(id);
        const auto format = UserDictionaries::BodyFormat(q.value(3).toInt());
        out << Dict{q.value(0).toString(), q.value(1).toString(),
                    UserDictionaries::entryDisplayHtml(q.value(2).toString(), format), dictKey};
    }
    return out;
}

const QString kSelect = u"SELECT k.key, k.iast, e.body, e.format, e.id FROM keys k "
                        "JOIN entries e ON e.id = k.entry "_s;

// The first key that sorts after every key beginning with `prefix`.
QString pastPrefix(const QString &prefix)
{
    // Serves as an exclusive upper bound: for "ab" the range runs from "ab" up to "ab" plus
    // U+FFFF, which takes in "abc" but not "ac".
    return prefix + QChar(0xffff);
}

} // namespace

QString storedKey(const QString &key)
{
    return QString(key).remove(u'-');
}

DictList byKeys(QSqlDatabase &db, const QString &dictKey, const QStringList &keys)
{
    DictList out;
    QSet<qint64> seen;
    for (const QString &key : keys) {
        QSqlQuery q =
            SqlUtil::exec(db, kSelect + u"WHERE k.key = ? ORDER BY e.id"_s, {storedKey(key)});
        out += toDicts(q, dictKey, seen);
    }
    return out;
}

DictList byIast(QSqlDatabase &db, const QString &dictKey, const QString &iast)
{
    QSet<qint64> seen;
    QSqlQuery q = SqlUtil::exec(db, kSelect + u"WHERE k.iast = ? ORDER BY e.id"_s, {iast});
    return toDicts(q, dictKey, seen);
}

DictList byPrefix(QSqlDatabase &db, const QString &dictKey, const QString &prefix, int limit)
{
    const QString key = storedKey(prefix);
    // A prefix of hyphens alone is empty by now and would not narrow the range.
    if (key.isEmpty())
        return {};
    QSet<qint64> seen;
    // An entry may match under several keys and collapse to one result, so spare rows are read: a
    // limit of 10 reads up to 40.
    QSqlQuery q = SqlUtil::exec(
        db, kSelect + u"WHERE k.key >= ? AND k.key < ? ORDER BY k.key, e.id LIMIT ?"_s,
        {key, pastPrefix(key), limit * 4});
    DictList out = toDicts(q, dictKey, seen);
    if (out.size() > limit)
        out.resize(limit);
    return out;
}

QString keySet(QSqlDatabase &db)
{
    QSqlQuery q = SqlUtil::exec(db, u"SELECT data FROM key_set"_s, {});
    if (!q.next())
        return QString();
    const QByteArray bytes = q.value(0).toByteArray();
    // The blob is taken as UTF-16 code units, two bytes each; QString copies them, so the result
    // outlives `bytes`.
    return QString(reinterpret_cast<const QChar *>(bytes.constData()), bytes.size() / 2);
}

QList<GlossHit> glossHits(QSqlDatabase &db, const QString &query, int limit, int *total)
{
    QList<GlossHit> hits;
    QSet<qint64> seen;
    // Each rank reads at most what the page still has room for; the total
    // is one count of the entries with a gloss holding the query, which
    // every rank's hit has.
    const auto collect = [&](const QString &where, const QVariantList &args, int rank) {
        if (hits.size() >= limit)
            return;
        // Entries ranked earlier can match again and be skipped, so the limit grows by their
        // number: with 3 seen and a limit of 10, 13 are read.
        QSqlQuery q = SqlUtil::exec(db,
                                    u"SELECT DISTINCT entry FROM glosses WHERE "_s + where +
                                        u" ORDER BY entry LIMIT ?"_s,
                                    args + QVariantList{limit + int(seen.size())});
        while (q.next() && hits.size() < limit) {
            const qint64 id = q.value(0).toLongLong();
            if (seen.contains(id))
                continue;
            seen.insert(id);
            hits << GlossHit{id, rank};
        }
    };
    // Best rank first, since an entry keeps the rank that finds it first: whole gloss, gloss
    // start, then further inside (instr counts from 1).
    collect(u"gloss = ?"_s, {query}, 0);
    collect(u"gloss > ? AND gloss < ?"_s, {query, pastPrefix(query)}, 1);
    collect(u"instr(gloss, ?) > 1"_s, {query}, 2);
    if (total) {
        QSqlQuery q = SqlUtil::exec(
            db, u"SELECT count(DISTINCT entry) FROM glosses WHERE instr(gloss, ?) > 0"_s, {query});
        *total = q.next() ? q.value(0).toInt() : int(hits.size());
    }
    return hits;
}

DictList byEntryIds(QSqlDatabase &db, const QString &dictKey, const QList<qint64> &ids)
{
    DictList out;
    QSet<qint64> seen;
    for (qint64 id : ids) {
        // One query per id keeps the caller's order; the lowest key rowid supplies the headword.
        QSqlQuery q =
            SqlUtil::exec(db, kSelect + u"WHERE e.id = ? ORDER BY k.rowid LIMIT 1"_s, {id});
        out += toDicts(q, dictKey, seen);
    }
    return out;
}

} // namespace ImportedQueries
