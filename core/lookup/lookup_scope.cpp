#include "lookup/lookup_scope.h"

#include "data/data_error.h"
#include "data/data_layer.h"
#include "data/dictionaries.h"
#include "data/dictionary_queries.h"
#include "data/dictionary_service.h"
#include "data/sql_util.h"
#include "dictionaries/imported_queries.h"
#include "logging.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

LookupScope LookupScope::forSelection(const QString &selectedDict)
{
    const QString tnv = Dictionaries::key(Dictionaries::Id::Tnv);
    LookupScope scope;
    if (isImportedKey(selectedDict)) {
        scope.main = false;
        if (Dictionaries::importedByKey(selectedDict))
            scope.importedDicts << selectedDict;
        return scope;
    }
    scope.main = selectedDict != tnv;
    scope.mainDict = scope.main ? selectedDict : QString();
    if (selectedDict.isEmpty() || selectedDict == tnv)
        scope.secondDicts << tnv;
    if (selectedDict.isEmpty())
        scope.importedDicts = Dictionaries::importedKeys();
    return scope;
}

LookupScope LookupScope::wordCards()
{
    LookupScope scope;
    scope.main = false;
    scope.secondDicts = Dictionaries::keysIn(Dictionaries::Database::Second);
    scope.importedDicts = Dictionaries::importedKeys();
    return scope;
}

LookupScope LookupScope::everything()
{
    LookupScope scope = wordCards();
    scope.main = true;
    return scope;
}

namespace LookupQueries {

namespace {

DictList byKey(QSqlDatabase db, const FieldCipher &cipher, const QStringList &keys,
               const QStringList &dicts)
{
    DictList out;
    for (const QString &key : keys) {
        if (dicts.isEmpty()) {
            QSqlQuery q =
                SqlUtil::exec(db, u"SELECT *, rowid AS row_id FROM dicts WHERE nick = ?"_s, {key});
            out += DictionaryQueries::toDicts(q, cipher, db.databaseName());
            continue;
        }
        for (const QString &dict : dicts) {
            QSqlQuery q = SqlUtil::exec(
                db, u"SELECT *, rowid AS row_id FROM dicts WHERE nick = ? AND dict = ?"_s,
                {key, dict});
            out += DictionaryQueries::toDicts(q, cipher, db.databaseName());
        }
    }
    return out;
}

} // namespace

DictList entriesByKey(DataLayer &layer, const LookupScope &scope, const QStringList &keys)
{
    DictList out;
    if (keys.isEmpty())
        return out;
    if (scope.main) {
        out += byKey(layer.main().db(), layer.cipher(), keys,
                     scope.mainDict.isEmpty() ? QStringList() : QStringList{scope.mainDict});
    }
    if (!scope.secondDicts.isEmpty())
        out += byKey(layer.second().db(), layer.cipher(), keys, scope.secondDicts);
    out += importedByKeys(layer, scope, keys);
    return out;
}

void forEachImported(DataLayer &layer, const QStringList &dictKeys,
                     const std::function<void(QSqlDatabase &, const QString &)> &fn)
{
    for (const QString &key : dictKeys) {
        const std::optional<Dictionaries::Imported> d = Dictionaries::importedByKey(key);
        if (!d)
            continue;
        QSqlDatabase db;
        try {
            db = layer.dictionaryFile(d->file);
        } catch (const DataError &error) {
            // A file gone or damaged since it was imported: the other
            // dictionaries still answer, and the window hears of it.
            qCDebug(lcDb) << "skipped an imported dictionary:" << error.message();
            layer.noticeOnce(error.message());
            continue;
        }
        fn(db, key);
    }
}

DictList importedByKeys(DataLayer &layer, const LookupScope &scope, const QStringList &keys)
{
    DictList out;
    forEachImported(layer, scope.importedDicts, [&](QSqlDatabase &db, const QString &key) {
        out += ImportedQueries::byKeys(db, key, keys);
    });
    return out;
}

QList<QFuture<DictList>> homeSearch(DataLayer &layer, const QString &text, bool iast,
                                    const QString &selectedDict)
{
    QList<QFuture<DictList>> queries;
    if (!isImportedKey(selectedDict))
        queries = DictionaryService(&layer).homeSearch(text, iast, selectedDict);
    const QStringList imported = LookupScope::forSelection(selectedDict).importedDicts;
    if (imported.isEmpty())
        return queries;
    queries << layer.worker().run([&layer, text, iast, imported] {
        DictList out;
        forEachImported(layer, imported, [&](QSqlDatabase &db, const QString &key) {
            out += iast ? ImportedQueries::byIast(db, key, text)
                        : ImportedQueries::byKeys(db, key, {text});
        });
        return out;
    });
    return queries;
}

QFuture<DictList> importedSuggestions(DataLayer &layer, const QString &prefix, int perDictionary)
{
    const QStringList imported = Dictionaries::importedKeys();
    if (imported.isEmpty() || prefix.isEmpty())
        return QtFuture::makeReadyFuture(DictList());
    return layer.worker().run([&layer, prefix, perDictionary, imported] {
        DictList out;
        forEachImported(layer, imported, [&](QSqlDatabase &db, const QString &key) {
            out += ImportedQueries::byPrefix(db, key, prefix, perDictionary);
        });
        return out;
    });
}

QFuture<DictList> appended(const QList<QFuture<DictList>> &parts)
{
    if (parts.isEmpty())
        return QtFuture::makeReadyFuture(DictList());
    if (parts.size() == 1)
        return parts.constFirst();
    QList<QFuture<DictList>> waiting = parts;
    return QtFuture::whenAll(waiting.begin(), waiting.end())
        .then([](const QList<QFuture<DictList>> &done) {
            DictList all;
            for (const QFuture<DictList> &part : done) {
                try {
                    all += part.result();
                } catch (const std::exception &error) {
                    qCDebug(lcDb) << "suggestion query failed:" << error.what();
                }
            }
            return all;
        });
}

} // namespace LookupQueries
