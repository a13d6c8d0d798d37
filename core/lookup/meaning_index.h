// Finding entries by what they mean: an index of the entries' glosses
// (Chinese and English text of the descriptions), built in memory at its
// first use and never written anywhere, since the descriptions are stored
// encrypted. The database worker reads and decrypts the rows; a thread of
// the build's own indexes them meanwhile.
//
// Each description is read without its markup and without the hidden parts
// (headings, search data, source references), lower-cased and cut into
// glosses at punctuation and element boundaries. Postings are kept for every
// Chinese character, every pair of neighbouring Chinese characters and every
// word of other letters, so one- and two-character Chinese queries are
// answered from the postings alone. Each distinct gloss and key is stored
// once; entries list their glosses, and the postings are sorted arrays of
// entry numbers. Hits whose gloss equals the query come first, then those
// with a gloss beginning with it, then the rest; ties keep the lookup's
// order (Tanvira's dictionary, then the main database's rows).
#pragma once

#include "lookup/lookup_scope.h"
#include "records/dict.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QFuture>
#include <functional>
#include <memory>
#include <string>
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

    MeaningIndex();
    ~MeaningIndex();
    MeaningIndex(const MeaningIndex &) = delete;
    MeaningIndex &operator=(const MeaningIndex &) = delete;

    // The hits for `query` in `scope`, best first; at most `limit` of them,
    // `total` gets the count of all. A query without a letter finds nothing.
    QList<Hit> search(const QString &query, const LookupScope &scope, int limit,
                      int *total = nullptr) const;

    int entryCount() const { return int(m_entries.size()); }
    int skippedRows() const { return m_skipped; }
    // Bytes the index holds (glosses, entries and postings).
    qsizetype memoryBytes() const;

    // Reads every row of both dictionary databases (worker thread only).
    // A row that cannot be read or decrypted is left out and counted; a
    // database that cannot be opened fails the build with DataError.
    // `progress(done, total)` is called on the worker now and then.
    static std::unique_ptr<MeaningIndex> build(DataLayer &layer,
                                               const std::function<void(int, int)> &progress);
    // The layer's index once a search has built it, else null; it lives as
    // long as the layer (worker thread only).
    static const MeaningIndex *built(DataLayer &layer);

private:
    // Distinct byte strings, each stored once and known by a number given
    // in order of first appearance.
    class Strings
    {
    public:
        Strings();
        // The number of `s`, which is added when new (`added` tells).
        quint32 intern(QByteArrayView s, bool *added) { return intern(s, hashOf(s), added); }
        quint32 intern(QByteArrayView s, quint32 hash, bool *added);
        static quint32 hashOf(QByteArrayView s) { return quint32(qHash(s)); }
        // The number of `s`, or -1.
        qint64 find(QByteArrayView s) const;
        QByteArrayView at(quint32 id) const
        {
            return QByteArrayView(m_bytes.data() + m_starts[id], m_starts[id + 1] - m_starts[id]);
        }
        quint32 size() const { return quint32(m_starts.size() - 1); }
        quint64 byteCount() const { return m_bytes.size(); }
        qsizetype memoryBytes() const;
        void squeeze();

    private:
        qsizetype slotOf(QByteArrayView s, quint32 hash) const;
        void grow();

        std::string m_bytes;           // the strings, one after another
        std::vector<quint32> m_starts; // where each begins; one more at the end
        struct Slot
        {
            quint32 hash;
            quint32 id; // the string's number + 1, 0 for none
        };
        std::vector<Slot> m_slots; // open addressing
    };

    struct Entry
    {
        qint64 rowid;
        quint32 glossBegin; // range in m_entryGlosses
        quint32 glossEnd;
        Database database;
        quint8 dict; // index into m_dicts
    };
    struct Builder;

    bool allowedIn(const Entry &e, const std::vector<bool> &allowed) const;

    std::vector<Entry> m_entries;
    Strings m_glosses;                   // distinct glosses, lower case, UTF-8
    std::vector<quint32> m_entryGlosses; // each entry's distinct glosses
    Strings m_keys;                      // distinct posting keys
    // Postings, as ranges of entry numbers in ascending order: of each key
    // (m_keyEntries from m_keyStarts[key]), and of each gloss, for the hits
    // whose gloss equals the query.
    std::vector<quint32> m_keyStarts, m_keyEntries;
    std::vector<quint32> m_glossStarts, m_glossEntries;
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
