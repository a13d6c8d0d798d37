// Which dictionaries a lookup reaches, and the exact search-key query the
// lookup's own additions (inflected forms, case-forgiving IAST) run in them.
#pragma once

#include "records/dict.h"

#include <QFuture>
#include <QSqlDatabase>
#include <QStringList>
#include <functional>

class DataLayer;

struct LookupScope
{
    bool main = true;        // search the main database
    QString mainDict;        // one dictionary of it, or "" for every one
    QStringList secondDicts; // dictionaries of the second database
    // The student's imported dictionaries ("user:<id>"), in their order.
    QStringList importedDicts;

    // The home screens' selection: "" = Tanvira's, every main dictionary
    // and every imported one switched on, "tnv" = Tanvira's alone, any other
    // key = that dictionary alone.
    static LookupScope forSelection(const QString &selectedDict);
    // The word cards' dictionaries: those of the second database (Tanvira's
    // and Kolvera's second one) and the imported ones switched on.
    static LookupScope wordCards();
    // Every dictionary of both databases and every imported one switched
    // on: the word cards' readings.
    static LookupScope everything();
};

namespace LookupQueries {

// The entries of the scope whose search key is one of `keys`, each key's in
// the order the store returns them, main database first, then the second,
// then the imported dictionaries in their order. Bound parameters
// only. Runs on the database worker; throws DataError like every query.
DictList entriesByKey(DataLayer &layer, const LookupScope &scope, const QStringList &keys);
// Calls `fn(db, key)` with each of `dictKeys`' imported dictionaries that
// is switched on and opens; a file that does not open is left out and
// reported to the layer's notice handler.
void forEachImported(DataLayer &layer, const QStringList &dictKeys,
                     const std::function<void(QSqlDatabase &, const QString &)> &fn);
// The entries of the scope's imported dictionaries only.
DictList importedByKeys(DataLayer &layer, const LookupScope &scope, const QStringList &keys);

// The home screens' exact search: the built-in dictionaries' queries
// (DictionaryService::homeSearch), then one for the imported dictionaries
// the selection reaches (search key, or IAST headword with `iast`).
QList<QFuture<DictList>> homeSearch(DataLayer &layer, const QString &text, bool iast,
                                    const QString &selectedDict);

// Suggestions from the imported dictionaries switched on: at most
// `perDictionary` entries from each whose key begins with `prefix`.
QFuture<DictList> importedSuggestions(DataLayer &layer, const QString &prefix, int perDictionary);

// The lists of `parts` one after the other, once all are done; a part that
// fails gives nothing and leaves the others (suggestions from several
// sources).
QFuture<DictList> appended(const QList<QFuture<DictList>> &parts);

} // namespace LookupQueries
