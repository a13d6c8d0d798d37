#include "data/dictionary_queries.h"

#include "data/data_error.h"
#include "data/field_cipher.h"
#include "data/sql_util.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <array>
#include <optional>

using namespace Qt::StringLiterals;

namespace DictionaryQueries {

namespace {

enum class Rows { All, Distinct };

// Rows of an executed query as Dicts, checking column types and decrypting
// `name` and `desc`. Rows::Distinct drops a row equal in every column to the
// one before it (the query sorts identical rows next to each other).
DictList readDicts(QSqlQuery &query, const FieldCipher &cipher, Rows rows)
{
    const int columns[] = {
        SqlUtil::column(query, u"id"_s),   SqlUtil::column(query, u"dict"_s),
        SqlUtil::column(query, u"nick"_s), SqlUtil::column(query, u"name"_s),
        SqlUtil::column(query, u"desc"_s),
    };
    enum { Id, DictKey, Nick, Name, Desc };
    std::array<QVariant, 5> previous;
    DictList result;
    while (query.next()) {
        std::array<QVariant, 5> v;
        for (int i = 0; i < 5; ++i)
            v[i] = query.value(columns[i]);
        if (!SqlUtil::isInteger(v[Id]))
            throw DataError(u"a dictionary row has an id that is not an integer"_s);
        if (!SqlUtil::isText(v[Nick]) || !SqlUtil::isText(v[Name]) || !SqlUtil::isText(v[Desc]) ||
            !SqlUtil::isText(v[DictKey]))
            throw DataError(u"a dictionary row has a column that is not text"_s);
        if (rows == Rows::Distinct && !result.isEmpty() && v == previous)
            continue;
        Dict entry;
        entry.nick = v[Nick].toString();
        entry.name = cipher.decrypt(v[Name].toString());
        entry.desc = cipher.decrypt(v[Desc].toString());
        entry.dict = v[DictKey].toString();
        result.append(std::move(entry));
        if (rows == Rows::Distinct)
            previous = std::move(v);
    }
    return result;
}

// A prefix search: for each dictionary, the first five rows by id whose
// search key matches the LIKE pattern; the sub-selections are combined with
// a duplicate-removing UNION of whole rows.
//
// The sub-selections pick rowids only, which the (dict, nick) index answers
// without reading a single row; the matching rows are then read by rowid,
// so the sorters never carry multi-kilobyte descriptions. Rowids, not ids:
// a file may repeat an id, and joining on it would bring in rows of other
// dictionaries. The result is what the UNION of whole rows gives: identical
// rows once, in SQLite's order for it (every column ascending, id first).
// The one character of a prefix such as "k" or "ā", or nothing for a longer
// prefix or a LIKE wildcard.
std::optional<char32_t> singleCharacter(const QString &prefix)
{
    const QList<uint> codePoints = prefix.toUcs4();
    if (codePoints.size() != 1 || codePoints[0] == u'%' || codePoints[0] == u'_')
        return std::nullopt;
    return char32_t(codePoints[0]);
}

DictList prefixUnion(QSqlDatabase &db, const FieldCipher &cipher, const QStringList &dicts,
                     const QString &prefix)
{
    // LIKE 'c%' holds exactly when the first character is c, ASCII letters
    // in either case: lower() folds ASCII only, as LIKE does. Asked that
    // way, a one-letter prefix is answered by the (dict, initial, id) index
    // in five steps instead of a scan of every entry with that initial.
    QString condition = u"nick LIKE ?"_s;
    QString argument = prefix + u'%';
    if (const auto c = singleCharacter(prefix)) {
        condition = u"lower(substr(nick, 1, 1)) = ?"_s;
        argument = *c >= U'A' && *c <= U'Z' ? prefix.toLower() : prefix;
    }
    QStringList parts;
    QVariantList args;
    for (const QString &key : dicts) {
        parts << u"SELECT r FROM (SELECT rowid AS r FROM dicts WHERE dict = ? AND %1 "
                 u"ORDER BY id LIMIT %2)"_s.arg(condition)
                     .arg(kPrefixLimit);
        args << key << argument;
    }
    const QString sql =
        u"SELECT dicts.* FROM (%1) AS hit JOIN dicts ON dicts.rowid = hit.r "
        u"ORDER BY dicts.id, dicts.dict, dicts.nick, dicts.name, dicts.\"desc\""_s.arg(
            parts.join(u" UNION "_s));
    QSqlQuery query = SqlUtil::exec(db, sql, args);
    return readDicts(query, cipher, Rows::Distinct);
}

} // namespace

DictList toDicts(QSqlQuery &query, const FieldCipher &cipher)
{
    return readDicts(query, cipher, Rows::All);
}

DictList getWord(QSqlDatabase &db, const FieldCipher &cipher, const QString &word,
                 const QString &dict)
{
    QSqlQuery query =
        dict.isEmpty()
            ? SqlUtil::exec(db, u"SELECT * FROM dicts where nick = ?"_s, {word})
            : SqlUtil::exec(db, u"SELECT * FROM dicts where nick = ? and dict = ?"_s, {word, dict});
    return toDicts(query, cipher);
}

DictList getIastWord(QSqlDatabase &db, const FieldCipher &cipher, const QString &word,
                     const QString &dict)
{
    const QString stored = cipher.encrypt(word);
    QSqlQuery query = dict.isEmpty()
                          ? SqlUtil::exec(db, u"SELECT * FROM dicts where name = ?"_s, {stored})
                          : SqlUtil::exec(db, u"SELECT * FROM dicts where name = ? and dict = ?"_s,
                                          {stored, dict});
    return toDicts(query, cipher);
}

DictList getIastWordTnv(QSqlDatabase &db, const FieldCipher &cipher, const QString &word)
{
    QSqlQuery query = SqlUtil::exec(db, u"SELECT * FROM dicts where name = ? and dict = ?"_s,
                                    {cipher.encrypt(word), QString::fromUtf16(kTanvira)});
    return toDicts(query, cipher);
}

DictList getWordsHeadTnv(QSqlDatabase &db, const FieldCipher &cipher, const QString &prefix)
{
    if (prefix.isEmpty())
        return {};
    return prefixUnion(db, cipher, {QString::fromUtf16(kTanvira)}, prefix);
}

DictList getWordsHead(QSqlDatabase &db, const FieldCipher &cipher, const QString &prefix)
{
    if (prefix.isEmpty())
        return {};
    QStringList dicts;
    for (const char16_t *key : kMainSuggestionDicts)
        dicts << QString::fromUtf16(key);
    return prefixUnion(db, cipher, dicts, prefix);
}

DictList getWords(QSqlDatabase &db, const FieldCipher &cipher, const QString &prefix)
{
    if (prefix.isEmpty())
        return {};
    return prefixUnion(db, cipher, {QString::fromUtf16(kTanvira), QString::fromUtf16(kKolvera)},
                       prefix);
}

} // namespace DictionaryQueries
