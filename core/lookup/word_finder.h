// What the lookup finds beside the exact queries for a typed text: how the
// text was read, whether it is a headword, the headwords that differ from it
// only in case (IAST mode), the stems it is a declined form of, and else the
// compound it splits into.
#pragma once

#include "lookup/declension_endings.h"
#include "lookup/lookup_scope.h"
#include "lookup/query_reading.h"
#include "lookup/verb_forms.h"
#include "records/dict.h"

#include <QFuture>

class DataLayer;

// One stem the typed word is a declined form of, as a headword of the scope.
struct StemCard
{
    QString typed;    // the word as read (IAST)
    QString headword; // the stem as its dictionaries spell it (IAST)
    QString key;      // its plain search key
    QList<Inflection> inflections;
    DictList entries; // the stem's entries in the scope

    // "devāḥ ← deva 阳 复 一格/呼格": the readings of one gender and number
    // together, groups joined by "；", cases in the word cards' labels.
    QString label() const;
};

// One member of a compound, as a headword of the scope.
struct CompoundMember
{
    QString headword; // as its dictionaries spell it (IAST)
    QString key;      // its plain search key
    DictList entries; // its entries in the scope
};

// A word read as a compound: its members, the last one declined.
struct CompoundCard
{
    QString typed;                 // the word as read (IAST)
    QList<CompoundMember> members; // two to four
    QList<Inflection> inflections; // the last member's readings; empty when bare

    // "dharmārthau = dharma + artha (阳 双 一格/二格/呼格)": the members, then
    // the last one's readings grouped as on the stem cards.
    QString label() const;
};

// A root the typed word is a verb form of, as a headword of the scope: its
// finite forms, absolutive or infinitive, or a declined participle of it.
struct VerbCard
{
    QString typed;    // the word as read (IAST)
    QString headword; // the root, or the compound verb ("āgam") where that is a headword
    QString key;      // its plain search key
    QList<VerbReading> readings; // one root with the same prefixes
    // A declined participle's case readings (of its stem); else empty.
    QList<Inflection> inflections;
    DictList entries; // the headword's entries in the scope

    bool isParticiple() const;
    // "gacchati ← gam 陈 主 三 单", "bhavata ← bhū 未 主 二 复；命 主 二 复",
    // "gatena ← gam 过去被动分词 gata 阳 单 三格；中 单 三格".
    QString label() const;
};

struct WordFindings
{
    // Built like the aggregate it was ({reading, isHeadword, candidates, stems}).
    WordFindings(QueryReading reading = {}, bool isHeadword = false,
                 QStringList caseCandidates = {}, QList<StemCard> stems = {},
                 QList<CompoundCard> compounds = {}, QList<VerbCard> verbs = {})
        : reading(std::move(reading)), isHeadword(isHeadword),
          caseCandidates(std::move(caseCandidates)), stems(std::move(stems)),
          compounds(std::move(compounds)), verbs(std::move(verbs))
    {}

    QueryReading reading;
    bool isHeadword = false;    // the text itself is a headword of the scope
    QStringList caseCandidates; // IAST mode: "您要找的是" headwords
    // Empty when the text is exactly a headword; a plain key that is one
    // ("dharman" for "dharmān") still has the readings of its diacritics.
    QList<StemCard> stems;
    // When the text is neither a headword nor a declined form of one: the
    // best readings as a compound (the fewest members, then the longest).
    QList<CompoundCard> compounds;
    // The roots the text is a verb form or a declined participle of.
    QList<VerbCard> verbs;
    // The scope's entries whose search key is the text's, as the finder
    // read them to tell whether the text is a headword.
    DictList sameKey;
};

namespace WordFinder {

// Runs on the database worker; throws DataError when a query fails.
WordFindings find(DataLayer &layer, const QueryReading &reading, bool iastMode,
                  const LookupScope &scope);

// Builds the lookup's ending and verb tables on the layer's worker, so the
// first search does not wait for them.
void prepareAsync(DataLayer &layer);

// Reads `typed` and runs find() on the layer's worker.
QFuture<WordFindings> findAsync(DataLayer &layer, const QString &typed, bool iastMode,
                                const LookupScope &scope);

// The word cards' case labels for a stored case value ("一" → "一格").
QString caseLabel(const QString &caseValue);

// Readings grouped by gender and number: "阳 复 一格/呼格；中 单 七格".
QString inflectionGroups(const QList<Inflection> &inflections);

} // namespace WordFinder
