#include "data/dictionary_queries.h"

#include "data/data_error.h"
#include "data/field_cipher.h"
#include "data/sql_util.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace DictionaryQueries {

namespace {

// A prefix search: for each dictionary, the first five rows by id whose
// search key matches the LIKE pattern; the sub-selections are combined with
// a duplicate-removing UNION.
//
// The sub-selections pick ids only, which the (dict, nick) index answers
// without reading a single row; the matching rows are then read by id. The
// result is the union of the same rows, in the order SQLite's UNION gives
// (ascending by record, i.e. by the unique id), while the sorters never
// carry multi-kilobyte descriptions.
DictList prefixUnion(QSqlDatabase &db, const FieldCipher &cipher, const QStringList &dicts,
                     const QString &prefix)
{
    QStringList parts;
    QVariantList args;
    const QString pattern = prefix + u'%';
    for (const QString &key : dicts) {
        parts
            << u"SELECT id FROM (SELECT id FROM dicts WHERE dict = ? AND nick LIKE ? ORDER BY id LIMIT %1)"_s
                   .arg(kPrefixLimit);
        args << key << pattern;
    }
    const QString sql =
        u"SELECT dicts.* FROM (%1) AS hit JOIN dicts ON dicts.id = hit.id ORDER BY dicts.id"_s.arg(
            parts.join(u" UNION "_s));
    QSqlQuery query = SqlUtil::exec(db, sql, args);
    return toDicts(query, cipher);
}

} // namespace

DictList toDicts(QSqlQuery &query, const FieldCipher &cipher)
{
    const int id = SqlUtil::column(query, u"id"_s);
    const int nick = SqlUtil::column(query, u"nick"_s);
    const int name = SqlUtil::column(query, u"name"_s);
    const int desc = SqlUtil::column(query, u"desc"_s);
    const int dict = SqlUtil::column(query, u"dict"_s);

    DictList result;
    while (query.next()) {
        const QVariant vId = query.value(id);
        const QVariant vNick = query.value(nick);
        const QVariant vName = query.value(name);
        const QVariant vDesc = query.value(desc);
        const QVariant vDict = query.value(dict);
        if (!SqlUtil::isInteger(vId))
            throw DataError(u"a dictionary row has an id that is not an integer"_s);
        if (!SqlUtil::isText(vNick) || !SqlUtil::isText(vName) || !SqlUtil::isText(vDesc) ||
            !SqlUtil::isText(vDict))
            throw DataError(u"a dictionary row has a column that is not text"_s);
        Dict entry;
        entry.nick = vNick.toString();
        entry.name = cipher.decrypt(vName.toString());
        entry.desc = cipher.decrypt(vDesc.toString());
        entry.dict = vDict.toString();
        result.append(std::move(entry));
    }
    return result;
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
