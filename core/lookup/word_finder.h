// What the lookup finds beside the Part's own queries for a typed text: how
// the text was read, whether it is a headword, the headwords that differ from
// it only in case (IAST mode), and the stems it is a declined form of.
#pragma once

#include "data/dict.h"
#include "lookup/declension_endings.h"
#include "lookup/lookup_scope.h"
#include "lookup/query_reading.h"

#include <QFuture>

class DataLayer;

// One stem the typed word is a declined form of, as a headword of the scope.
struct StemCard
{
    QString typed;      // the word as read (IAST)
    QString headword;   // the stem as its dictionaries spell it (IAST)
    QString key;        // its plain search key
    QList<Inflection> inflections;
    DictList entries;   // the stem's entries in the scope

    // "devāḥ ← deva 阳 复 一格/呼格": the readings of one gender and number
    // together, groups joined by "；", cases in the word cards' labels.
    QString label() const;
};

struct WordFindings
{
    QueryReading reading;
    bool isHeadword = false;    // the text itself is a headword of the scope
    QStringList caseCandidates; // IAST mode: "您要找的是" headwords
    QList<StemCard> stems;      // empty when the text is a headword
};

namespace WordFinder {

// Runs on the database worker; throws DataError when a query fails.
WordFindings find(DataLayer &layer, const QueryReading &reading, bool iastMode,
                  const LookupScope &scope);

// Reads `typed` and runs find() on the layer's worker.
QFuture<WordFindings> findAsync(DataLayer &layer, const QString &typed, bool iastMode,
                                const LookupScope &scope);

// The word cards' case labels for a stored case value ("一" → "一格").
QString caseLabel(const QString &caseValue);

} // namespace WordFinder
