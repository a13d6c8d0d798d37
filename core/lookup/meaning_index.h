// Finding entries by what they mean: an index of the entries' glosses
// (Chinese and English text of the descriptions), built in memory on the
// database worker at its first use and never written anywhere, since the
// descriptions are stored encrypted.
//
// Each description is read without its markup and without the hidden parts
// (headings, search data, source references), lower-cased and cut into
// glosses at punctuation and element boundaries. Postings are kept for every
// Chinese character, every pair of neighbouring Chinese characters and every
// word of other letters, so one- and two-character Chinese queries are
// answered from the postings alone. Hits whose gloss equals the query come
// first, then those with a gloss beginning with it, then the rest; ties keep
// the lookup's order (Tanvira's dictionary, then the main database's rows).
#pragma once

#include "data/dict.h"
#include "lookup/lookup_scope.h"

#include <QByteArray>
#include <QFuture>
#include <QHash>
#include <functional>
#include <memory>
#include <vector>

class DataLayer;

class MeaningIndex
{
public:
    enum Database : quint8 { Main, Second };

    struct Hit
    {
        Database database;
        qint64 rowid;
        int rank; // 0 a gloss equals the query, 1 begins with it, 2 contains it
    };

    // Adds one entry; `descHtml` is its decrypted description.
    void add(Database database, qint64 rowid, const QString &dict, const QString &descHtml);

    // The hits for `query` in `scope`, best first; at most `limit` of them,
    // `total` gets the count of all. A query without a letter finds nothing.
    QList<Hit> search(const QString &query, const LookupScope &scope, int limit,
                      int *total = nullptr) const;

    int entryCount() const { return int(m_entries.size()); }
    int skippedRows() const { return m_skipped; }
    void countSkipped() { ++m_skipped; }
    // Bytes the index holds (text, entries, glosses and postings).
    qsizetype memoryBytes() const;

    // Reads every row of both dictionary databases (worker thread only).
    // A row that cannot be read or decrypted is left out and counted; a
    // database that cannot be opened fails the build with DataError.
    // `progress(done, total)` is called on the worker now and then.
    static std::unique_ptr<MeaningIndex> build(DataLayer &layer,
                                               const std::function<void(int, int)> &progress);

private:
    struct Entry
    {
        qint64 rowid;
        quint32 glossBegin; // index into m_glossStarts
        quint32 glossEnd;
        quint32 textBegin;  // byte range in m_text
        quint32 textEnd;
        Database database;
        quint8 dict;        // index into m_dicts
    };
    void post(const QByteArray &key, quint32 entry);
    bool allowedIn(const Entry &e, const std::vector<bool> &allowed) const;
    int rank(const Entry &e, QByteArrayView query) const;

    std::vector<Entry> m_entries;
    std::vector<quint32> m_glossStarts;    // byte offsets in m_text
    QByteArray m_text;                     // glosses, UTF-8, each ended by \x1f
    QHash<QByteArray, std::vector<quint32>> m_postings;
    // Entries by the hash of each of their whole glosses: the hits whose
    // gloss equals the query without a scan.
    QHash<size_t, std::vector<quint32>> m_glossPostings;
    QStringList m_dicts;
    int m_skipped = 0;
};

namespace MeaningSearch {

// A meaning query: the text begins with "?" or "？", or holds a Chinese
// character.
bool isMeaningQuery(const QString &text);
// The text to look for: without the "?" and the blanks around it.
QString meaningText(const QString &text);

struct Result
{
    QString query;
    int total = 0;    // all hits, of which `entries` are the first
    DictList entries; // best first
};

// On the layer's worker: builds the layer's index when it has none yet
// (calling `progress` there), then searches it and reads the hits' entries.
QFuture<Result> searchAsync(DataLayer &layer, const QString &query, const LookupScope &scope,
                            int limit, std::function<void(int, int)> progress = {});

} // namespace MeaningSearch
