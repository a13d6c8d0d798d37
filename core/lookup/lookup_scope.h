// Which dictionaries a lookup reaches, and the exact search-key query the
// lookup's own additions (inflected forms, case-forgiving IAST) run in them.
#pragma once

#include "records/dict.h"

#include <QStringList>

class DataLayer;

struct LookupScope
{
    bool main = true;        // search the main database
    QString mainDict;        // one dictionary of it, or "" for every one
    QStringList secondDicts; // dictionaries of the second database

    // The home screens' selection: "" = Tanvira's and every main dictionary,
    // "tnv" = Tanvira's alone, any other key = that main dictionary.
    static LookupScope forSelection(const QString &selectedDict);
    // The word cards' dictionaries: those of the second database (Tanvira's
    // and Kolvera's second one).
    static LookupScope wordCards();
    // Every dictionary of both databases: the word cards' readings.
    static LookupScope everything();
};

namespace LookupQueries {

// The entries of the scope whose search key is one of `keys`, each key's in
// the order the store returns them, main database first. Bound parameters
// only. Runs on the database worker; throws DataError like every query.
DictList entriesByKey(DataLayer &layer, const LookupScope &scope, const QStringList &keys);

} // namespace LookupQueries
