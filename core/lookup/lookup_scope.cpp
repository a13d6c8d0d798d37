#include "lookup/lookup_scope.h"

#include "data/data_layer.h"
#include "data/dictionaries.h"
#include "data/dictionary_queries.h"
#include "data/sql_util.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

LookupScope LookupScope::forSelection(const QString &selectedDict)
{
    const QString tnv = Dictionaries::key(Dictionaries::Id::Tnv);
    LookupScope scope;
    scope.main = selectedDict != tnv;
    scope.mainDict = scope.main ? selectedDict : QString();
    if (selectedDict.isEmpty() || selectedDict == tnv)
        scope.secondDicts << tnv;
    return scope;
}

LookupScope LookupScope::wordCards()
{
    LookupScope scope;
    scope.main = false;
    scope.secondDicts = Dictionaries::keysIn(Dictionaries::Database::Second);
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
    return out;
}

} // namespace LookupQueries
