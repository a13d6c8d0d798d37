#include "data/dictionary_queries.h"

#include "data/data_error.h"
#include "data/dictionaries.h"
#include "data/field_cipher.h"
#include "data/sql_util.h"
#include "logging.h"
#include "text/text_input.h"

#include <QMutex>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <array>
#include <optional>

using namespace Qt::StringLiterals;

namespace DictionaryQueries {

namespace {

enum class Rows { All, Distinct };

// The column the statements add for the row's rowid, which names a damaged
// row in the log.
constexpr auto kRowIdColumn = u"row_id";

// One line per damaged row for the whole run, however often a search meets
// it: the rowid, the file and what is wrong, never the row's content.
void reportDamagedRow(const QString &file, const QVariant &rowId, const QString &problem)
{
    static QMutex mutex;
    static QSet<QString> reported;
    const QString row = rowId.isValid() ? rowId.toString() : u"?"_s;
    {
        QMutexLocker lock(&mutex);
        // A bound on what is remembered: a file damaged throughout is
        // reported by its first ten thousand rows.
        if (reported.size() >= 10000 || reported.contains(file + u'\n' + row))
            return;
        reported.insert(file + u'\n' + row);
    }
    qCWarning(lcDb).noquote() << u"left out dictionary row %1 of %2: %3"_s.arg(row, file, problem);
}

// Rows of an executed query as Dicts, checking column types and decrypting
// `name` and `desc`. A row that fails a check is left out (and reported),
// so one damaged row costs one entry, not the whole result. Rows::Distinct
// drops a row equal in every column to the one before it (the query sorts
// identical rows next to each other).
DictList readDicts(QSqlQuery &query, const FieldCipher &cipher, Rows rows, const QString &file)
{
    const int columns[] = {
        SqlUtil::column(query, u"id"_s),   SqlUtil::column(query, u"dict"_s),
        SqlUtil::column(query, u"nick"_s), SqlUtil::column(query, u"name"_s),
        SqlUtil::column(query, u"desc"_s),
    };
    const int rowIdColumn = query.record().indexOf(QString::fromUtf16(kRowIdColumn));
    enum { Id, DictKey, Nick, Name, Desc };
    std::array<QVariant, 5> previous;
    DictList result;
    while (query.next()) {
        std::array<QVariant, 5> v;
        for (int i = 0; i < 5; ++i)
            v[i] = query.value(columns[i]);
        const auto leaveOut = [&](const QString &problem) {
            reportDamagedRow(file, rowIdColumn >= 0 ? query.value(rowIdColumn) : QVariant(),
                             problem);
        };
        if (!SqlUtil::isInteger(v[Id])) {
            leaveOut(u"the id is not an integer"_s);
            continue;
        }
        if (!SqlUtil::isText(v[Nick]) || !SqlUtil::isText(v[Name]) || !SqlUtil::isText(v[Desc]) ||
            !SqlUtil::isText(v[DictKey])) {
            leaveOut(u"a column is not text"_s);
            continue;
        }
        if (rows == Rows::Distinct && !result.isEmpty() && v == previous)
            continue;
        Dict entry;
        try {
            entry.name = cipher.decrypt(v[Name].toString());
            entry.desc = cipher.decrypt(v[Desc].toString());
        } catch (const DataError &error) {
            leaveOut(error.message());
            continue;
        }
        entry.nick = v[Nick].toString();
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
        u"SELECT dicts.*, hit.r AS row_id FROM (%1) AS hit JOIN dicts ON dicts.rowid = hit.r "
        u"ORDER BY dicts.id, dicts.dict, dicts.nick, dicts.name, dicts.\"desc\""_s.arg(
            parts.join(u" UNION "_s));
    QSqlQuery query = SqlUtil::exec(db, sql, args);
    return readDicts(query, cipher, Rows::Distinct, db.databaseName());
}

} // namespace

std::optional<bool> fieldsDecrypt(QSqlDatabase &db, const FieldCipher &cipher)
{
    // A few rows, so that one damaged row does not decide. A wrong key
    // passes the padding check of a field now and then by chance (about one
    // in 256), but then its bytes are hardly ever UTF-8 as well.
    QSqlQuery query =
        SqlUtil::exec(db, u"SELECT name FROM dicts WHERE typeof(name) = 'text' LIMIT 8"_s, {});
    bool any = false;
    while (query.next()) {
        any = true;
        const auto plain = cipher.decryptField(query.value(0).toString());
        if (plain && !TextInput::firstInvalidUtf8(*plain))
            return true;
    }
    return any ? std::optional<bool>(false) : std::nullopt;
}

DictList toDicts(QSqlQuery &query, const FieldCipher &cipher, const QString &file)
{
    return readDicts(query, cipher, Rows::All, file);
}

DictList getWord(QSqlDatabase &db, const FieldCipher &cipher, const QString &word,
                 const QString &dict)
{
    QSqlQuery query =
        dict.isEmpty()
            ? SqlUtil::exec(db, u"SELECT *, rowid AS row_id FROM dicts where nick = ?"_s, {word})
            : SqlUtil::exec(db,
                            u"SELECT *, rowid AS row_id FROM dicts where nick = ? and dict = ?"_s,
                            {word, dict});
    return toDicts(query, cipher, db.databaseName());
}

DictList getIastWord(QSqlDatabase &db, const FieldCipher &cipher, const QString &word,
                     const QString &dict)
{
    const QString stored = cipher.encrypt(word);
    QSqlQuery query =
        dict.isEmpty()
            ? SqlUtil::exec(db, u"SELECT *, rowid AS row_id FROM dicts where name = ?"_s, {stored})
            : SqlUtil::exec(db,
                            u"SELECT *, rowid AS row_id FROM dicts where name = ? and dict = ?"_s,
                            {stored, dict});
    return toDicts(query, cipher, db.databaseName());
}

DictList getIastWordTnv(QSqlDatabase &db, const FieldCipher &cipher, const QString &word)
{
    QSqlQuery query =
        SqlUtil::exec(db, u"SELECT *, rowid AS row_id FROM dicts where name = ? and dict = ?"_s,
                      {cipher.encrypt(word), Dictionaries::key(Dictionaries::Id::Tnv)});
    return toDicts(query, cipher, db.databaseName());
}

DictList getWordsHeadTnv(QSqlDatabase &db, const FieldCipher &cipher, const QString &prefix)
{
    if (prefix.isEmpty())
        return {};
    return prefixUnion(db, cipher, {Dictionaries::key(Dictionaries::Id::Tnv)}, prefix);
}

DictList getWordsHead(QSqlDatabase &db, const FieldCipher &cipher, const QString &prefix)
{
    if (prefix.isEmpty())
        return {};
    return prefixUnion(db, cipher, Dictionaries::keysSuggesting(Dictionaries::Suggests::Home),
                       prefix);
}

DictList getWords(QSqlDatabase &db, const FieldCipher &cipher, const QString &prefix)
{
    if (prefix.isEmpty())
        return {};
    return prefixUnion(db, cipher, Dictionaries::keysSuggesting(Dictionaries::Suggests::WordCard),
                       prefix);
}

} // namespace DictionaryQueries
