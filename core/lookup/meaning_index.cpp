#include "lookup/meaning_index.h"

#include "data/data_error.h"
#include "data/data_layer.h"
#include "data/dictionary_queries.h"
#include "data/sql_util.h"
#include "dictionaries/imported_queries.h"
#include "logging.h"
#include "text/chinese_script.h"
#include "text/entry_glosses.h"
#include "text/utf8.h"

#include <QScopeGuard>
#include <QSqlQuery>
#include <QStringDecoder>
#include <QThread>
#include <algorithm>
#include <array>
#include <condition_variable>
#include <deque>
#include <exception>
#include <limits>
#include <mutex>
#include <optional>
#include <string_view>

using namespace Qt::StringLiterals;
using EntryGlosses::isHan;
using EntryGlosses::isWordLetter;
using Utf8::decodeAt;

namespace {

// ------------------------------------------------------------ glosses

// Calls `key(bytes)` for each posting key of `gloss` (valid UTF-8): every
// Chinese character, every pair of neighbouring ones, and every word of
// other letters.
template <typename Fn> void forEachKey(QByteArrayView gloss, Fn key)
{
    const auto *text = reinterpret_cast<const uchar *>(gloss.data());
    const qsizetype size = gloss.size();
    qsizetype wordStart = -1;
    for (qsizetype i = 0; i < size;) {
        int length = 0;
        const char32_t c = decodeAt(text + i, &length);
        if (isWordLetter(c)) {
            if (wordStart < 0)
                wordStart = i;
            i += length;
            continue;
        }
        if (wordStart >= 0) {
            key(gloss.sliced(wordStart, i - wordStart));
            wordStart = -1;
        }
        if (isHan(c)) {
            key(gloss.sliced(i, length));
            int nextLength = 0;
            if (i + length < size && isHan(decodeAt(text + i + length, &nextLength)))
                key(gloss.sliced(i, length + nextLength));
        }
        i += length;
    }
    if (wordStart >= 0)
        key(gloss.sliced(wordStart));
}

// Turns lists of numbers given one after another (`lists` from `starts`,
// no number twice in a list) into lists by number: the result's list of n
// holds, in ascending order, the lists that hold n.
void invert(const std::vector<quint32> &starts, const std::vector<quint32> &lists, quint32 count,
            std::vector<quint32> *outStarts, std::vector<quint32> *out)
{
    std::vector<quint32> &s = *outStarts;
    s.assign(size_t(count) + 1, 0);
    for (const quint32 n : lists)
        ++s[n + 1];
    for (size_t n = 1; n < s.size(); ++n)
        s[n] += s[n - 1];
    out->resize(lists.size());
    std::vector<quint32> next(s.begin(), s.end() - 1);
    for (size_t l = 0; l + 1 < starts.size(); ++l) {
        for (quint32 k = starts[l]; k < starts[l + 1]; ++k)
            (*out)[next[lists[k]]++] = quint32(l);
    }
}

template <typename T> qsizetype bytesOf(const std::vector<T> &v)
{
    return qsizetype(v.capacity() * sizeof(T));
}

// Batches handed from one thread to another, in order, at most `capacity`
// waiting at a time.
template <typename Batch> class Pipe
{
public:
    explicit Pipe(size_t capacity) : m_capacity(capacity) {}

    // Waits for room; a batch given after close() is dropped.
    void push(Batch batch)
    {
        std::unique_lock lock(m_mutex);
        m_notFull.wait(lock, [&] { return m_queue.size() < m_capacity || m_closed; });
        if (m_closed)
            return;
        m_queue.push_back(std::move(batch));
        m_notEmpty.notify_one();
    }

    // No more batches: the taker gets those waiting, then nothing.
    void close()
    {
        const std::lock_guard lock(m_mutex);
        m_closed = true;
        m_notEmpty.notify_all();
        m_notFull.notify_all();
    }

    std::optional<Batch> take()
    {
        std::unique_lock lock(m_mutex);
        m_notEmpty.wait(lock, [&] { return !m_queue.empty() || m_closed; });
        if (m_queue.empty())
            return std::nullopt;
        Batch batch = std::move(m_queue.front());
        m_queue.pop_front();
        m_notFull.notify_one();
        return batch;
    }

private:
    const size_t m_capacity;
    std::mutex m_mutex;
    std::condition_variable m_notEmpty, m_notFull;
    std::deque<Batch> m_queue;
    bool m_closed = false;
};

// A decrypted row on its way to the index.
struct PlainRow
{
    MeaningIndex::Database database;
    qint64 rowid;
    QString dict;
    QByteArray html;
};

} // namespace

// ------------------------------------------------------------ Strings

MeaningIndex::Strings::Strings() : m_starts{0}, m_slots(1024) {}

qsizetype MeaningIndex::Strings::slotOf(QByteArrayView s, quint32 hash) const
{
    const size_t mask = m_slots.size() - 1;
    for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        const Slot &at = m_slots[slot];
        if (at.id == 0 || (at.hash == hash && this->at(at.id - 1) == s))
            return qsizetype(slot);
    }
}

void MeaningIndex::Strings::grow()
{
    std::vector<Slot> slots(m_slots.size() * 2);
    const size_t mask = slots.size() - 1;
    for (const Slot &old : m_slots) {
        if (!old.id)
            continue;
        size_t slot = old.hash & mask;
        while (slots[slot].id)
            slot = (slot + 1) & mask;
        slots[slot] = old;
    }
    m_slots = std::move(slots);
}

quint32 MeaningIndex::Strings::intern(QByteArrayView s, quint32 hash, bool *added)
{
    const qsizetype slot = slotOf(s, hash);
    if (m_slots[size_t(slot)].id) {
        *added = false;
        return m_slots[size_t(slot)].id - 1;
    }
    Q_ASSERT(m_bytes.size() + size_t(s.size()) <= std::numeric_limits<quint32>::max());
    *added = true;
    const quint32 id = size();
    m_bytes.append(s.data(), size_t(s.size()));
    m_starts.push_back(quint32(m_bytes.size()));
    m_slots[size_t(slot)] = Slot{hash, id + 1};
    if (size_t(size()) * 2 > m_slots.size())
        grow();
    return id;
}

qint64 MeaningIndex::Strings::find(QByteArrayView s) const
{
    const quint32 id = m_slots[size_t(slotOf(s, hashOf(s)))].id;
    return id ? qint64(id) - 1 : -1;
}

qsizetype MeaningIndex::Strings::memoryBytes() const
{
    return qsizetype(m_bytes.capacity()) + bytesOf(m_starts) + bytesOf(m_slots);
}

void MeaningIndex::Strings::squeeze()
{
    m_bytes.shrink_to_fit();
    m_starts.shrink_to_fit();
}

// ------------------------------------------------------------ building

// What the build keeps until the postings are made.
struct MeaningIndex::Builder
{
    explicit Builder(MeaningIndex &index) : index(index) {}

    MeaningIndex &index;
    std::string current;                    // the gloss being read
    std::vector<quint32> glossKeyStarts{0}; // each distinct gloss's keys
    std::vector<quint32> glossKeys;
    std::vector<quint32> entryKeyStarts{0}; // each entry's distinct keys
    std::vector<quint32> entryKeys;
    // The entry (by its stamp) that last met each gloss and each key.
    quint32 stamps = 0;
    std::vector<quint32> glossStamps, keyStamps;
    struct Recent
    {
        quint32 stamp, hash, gloss;
    };
    std::array<Recent, 64> recent{};
    QString lastDict;
    quint8 lastDictIndex = 0;

    quint8 dictIndex(const QString &dict)
    {
        if (!index.m_dicts.isEmpty() && dict == lastDict)
            return lastDictIndex;
        qsizetype d = index.m_dicts.indexOf(dict);
        if (d < 0) {
            d = index.m_dicts.size();
            index.m_dicts << dict;
        }
        lastDict = dict;
        lastDictIndex = quint8(d);
        return lastDictIndex;
    }

    // Adds one entry; `html` is its decrypted description, valid UTF-8. A
    // row the index has no room for is left out and counted.
    void add(Database database, qint64 rowid, const QString &dict, QByteArrayView html)
    {
        // Offsets are 32 bits: a row that might not fit is left out. Its
        // glosses hold at most one and a half times its bytes (lower case
        // may be longer), their keys three times that (a Chinese character
        // alone and in two pairs).
        constexpr auto limit = std::numeric_limits<quint32>::max();
        if (index.m_glosses.byteCount() + 2 * quint64(html.size()) > limit ||
            index.m_keys.byteCount() + 6 * quint64(html.size()) > limit) {
            ++index.m_skipped;
            return;
        }
        const quint32 stamp = ++stamps;
        const size_t glossBegin = index.m_entryGlosses.size();
        EntryGlosses::forEach(html, current, [&](QByteArrayView gloss) {
            const quint32 g = glossNumber(gloss, stamp);
            if (glossStamps[g] == stamp)
                return; // met in this entry already
            glossStamps[g] = stamp;
            index.m_entryGlosses.push_back(g);
            for (quint32 k = glossKeyStarts[g]; k < glossKeyStarts[g + 1]; ++k) {
                const quint32 key = glossKeys[k];
                if (keyStamps[key] != stamp) {
                    keyStamps[key] = stamp;
                    entryKeys.push_back(key);
                }
            }
        });
        entryKeyStarts.push_back(quint32(entryKeys.size()));
        index.m_entries.push_back(Entry{rowid, quint32(glossBegin),
                                        quint32(index.m_entryGlosses.size()), database,
                                        dictIndex(dict)});
    }

    // The number of `gloss`, with its keys when it is new. Entries repeat
    // their glosses: the last few of this entry are known without the
    // whole table.
    quint32 glossNumber(QByteArrayView gloss, quint32 stamp)
    {
        const quint32 hash = Strings::hashOf(gloss);
        Recent &r = recent[hash % recent.size()];
        if (r.stamp == stamp && r.hash == hash && index.m_glosses.at(r.gloss) == gloss)
            return r.gloss;
        bool added = false;
        const quint32 g = index.m_glosses.intern(gloss, hash, &added);
        r = Recent{stamp, hash, g};
        if (added) {
            forEachKey(gloss, [&](QByteArrayView key) {
                glossKeys.push_back(index.m_keys.intern(key, &added));
            });
            glossKeyStarts.push_back(quint32(glossKeys.size()));
            glossStamps.push_back(0);
            keyStamps.resize(index.m_keys.size());
        }
        return g;
    }

    // The postings of keys and glosses, by entry.
    void finish()
    {
        invert(entryKeyStarts, entryKeys, index.m_keys.size(), &index.m_keyStarts,
               &index.m_keyEntries);
        std::vector<quint32> entryGlossStarts;
        entryGlossStarts.reserve(index.m_entries.size() + 1);
        entryGlossStarts.push_back(0);
        for (const Entry &e : index.m_entries)
            entryGlossStarts.push_back(e.glossEnd);
        invert(entryGlossStarts, index.m_entryGlosses, index.m_glosses.size(), &index.m_glossStarts,
               &index.m_glossEntries);
        index.m_entries.shrink_to_fit();
        index.m_entryGlosses.shrink_to_fit();
        index.m_glosses.squeeze();
        index.m_keys.squeeze();
    }
};

// ------------------------------------------------------------ searching

MeaningIndex::MeaningIndex() = default;
MeaningIndex::~MeaningIndex() = default;

QList<MeaningIndex::Hit> MeaningIndex::search(const QString &query, const LookupScope &scope,
                                              int limit, int *total) const
{
    if (total)
        *total = 0;
    // The glosses are indexed as written (Simplified): a query in
    // Traditional script finds what its Simplified form finds.
    const QByteArray q8 = ChineseScript::toSimplified(query.trimmed()).toLower().toUtf8();
    QList<QByteArrayView> keys;
    forEachKey(q8, [&](QByteArrayView key) {
        if (!keys.contains(key))
            keys << key;
    });
    // The pairs of a Chinese query already hold its single characters.
    if (keys.size() > 1)
        keys.removeIf([](QByteArrayView k) { return k.size() == 3 && uchar(k.at(0)) >= 0xe0; });
    qsizetype shortestBegin = 0, shortestEnd = -1;
    for (const QByteArrayView k : std::as_const(keys)) {
        const qint64 id = m_keys.find(k);
        if (id < 0)
            return {};
        const qsizetype begin = m_keyStarts[size_t(id)], end = m_keyStarts[size_t(id) + 1];
        if (shortestEnd < 0 || end - begin < shortestEnd - shortestBegin) {
            shortestBegin = begin;
            shortestEnd = end;
        }
    }
    if (shortestEnd < 0)
        return {};

    std::vector<bool> allowed(size_t(m_dicts.size()) * 2);
    for (qsizetype d = 0; d < m_dicts.size(); ++d) {
        allowed[size_t(d) * 2 + Main] =
            scope.main && (scope.mainDict.isEmpty() || scope.mainDict == m_dicts.at(d));
        allowed[size_t(d) * 2 + Second] = scope.secondDicts.contains(m_dicts.at(d));
    }
    // How each gloss meets the query, worked out once: many entries share
    // their glosses.
    enum : quint8 { Known = 1, Contains = 2, Begins = 4, Equals = 8 };
    std::vector<quint8> match(m_glosses.size());
    const auto matchOf = [&](quint32 g) {
        quint8 &m = match[g];
        if (!m) {
            const QByteArrayView gloss = m_glosses.at(g);
            m = Known;
            if (gloss.startsWith(q8))
                m |= Contains | Begins | (gloss.size() == q8.size() ? Equals : 0);
            else if (gloss.indexOf(q8) >= 0)
                m |= Contains;
        }
        return m;
    };
    const auto all = [&](const Entry &e) {
        quint8 m = 0;
        for (quint32 k = e.glossBegin; k < e.glossEnd; ++k)
            m |= matchOf(m_entryGlosses[k]);
        return m;
    };
    const bool verify = keys.size() > 1 || keys.constFirst() != QByteArrayView(q8);
    // Equal glosses first, straight from their postings.
    QList<Hit> hits;
    std::vector<bool> taken;
    if (const qint64 g = m_glosses.find(q8); g >= 0) {
        for (size_t k = m_glossStarts[size_t(g)]; k < m_glossStarts[size_t(g) + 1]; ++k) {
            const quint32 id = m_glossEntries[k];
            const Entry &e = m_entries[id];
            if (hits.size() < limit && allowedIn(e, allowed)) {
                hits.append({e.database, e.rowid, 0});
                taken.resize(m_entries.size());
                taken[id] = true;
            }
        }
    }
    // Then the rest in order: beginnings before the others, until the list
    // is full; the total counts every hit.
    QList<Hit> others;
    int count = 0;
    for (qsizetype k = shortestBegin; k < shortestEnd; ++k) {
        const quint32 id = m_keyEntries[size_t(k)];
        const Entry &e = m_entries[id];
        if (!allowedIn(e, allowed))
            continue;
        const bool full = hits.size() >= limit;
        if (full && !verify) {
            ++count; // a hit for sure: only counted
            continue;
        }
        const quint8 m = all(e);
        if (verify && !(m & Contains))
            continue;
        ++count;
        if (full || (!taken.empty() && taken[id]))
            continue;
        if (m & Equals)
            continue; // among the equal ones only when taken, as limited
        if (m & Begins)
            hits.append({e.database, e.rowid, 1});
        else if (others.size() < limit)
            others.append({e.database, e.rowid, 2});
    }
    if (total)
        *total = count;
    for (const Hit &h : std::as_const(others)) {
        if (hits.size() >= limit)
            break;
        hits.append(h);
    }
    return hits;
}
bool MeaningIndex::allowedIn(const Entry &e, const std::vector<bool> &allowed) const
{
    return allowed[size_t(e.dict) * 2 + e.database];
}

qsizetype MeaningIndex::memoryBytes() const
{
    return bytesOf(m_entries) + m_glosses.memoryBytes() + bytesOf(m_entryGlosses) +
           m_keys.memoryBytes() + bytesOf(m_keyStarts) + bytesOf(m_keyEntries) +
           bytesOf(m_glossStarts) + bytesOf(m_glossEntries);
}

std::unique_ptr<MeaningIndex> MeaningIndex::build(DataLayer &layer,
                                                  const std::function<void(int, int)> &progress)
{
    auto index = std::make_unique<MeaningIndex>();
    struct Source
    {
        Database database;
        QSqlDatabase db;
    };
    // Tanvira's dictionary comes first in the lookup's order.
    const std::array<Source, 2> sources = {Source{Second, layer.second().db()},
                                           Source{Main, layer.main().db()}};
    int total = 0;
    for (const Source &s : sources) {
        QSqlDatabase db = s.db;
        QSqlQuery count = SqlUtil::exec(db, u"SELECT count(*) FROM dicts"_s, {});
        if (count.next())
            total += count.value(0).toInt();
    }

    // This thread reads and decrypts the rows; another cuts them into
    // glosses and indexes them meanwhile, so the two halves of the work
    // take the time of one.
    using Batch = std::vector<PlainRow>;
    Pipe<Batch> pipe(8);
    Builder builder(*index);
    int unreadable = 0; // rows left out here; the builder counts its own
    std::exception_ptr failure;
    std::unique_ptr<QThread> indexer(QThread::create([&] {
        try {
            while (std::optional<Batch> batch = pipe.take()) {
                for (PlainRow &row : *batch)
                    builder.add(row.database, row.rowid, row.dict, row.html);
            }
        } catch (...) {
            failure = std::current_exception();
            pipe.close(); // the reader stops handing over
        }
    }));
    indexer->setObjectName(u"suvarkin-index"_s);
    indexer->start();
    const auto stopIndexer = qScopeGuard([&] {
        pipe.close();
        indexer->wait();
    });

    int done = 0;
    if (progress)
        progress(0, total);
    const FieldCipher &cipher = layer.cipher();
    constexpr size_t kBatch = 128;
    Batch batch;
    batch.reserve(kBatch);
    for (const Source &s : sources) {
        QSqlDatabase db = s.db;
        // The stored text as the database holds it (UTF-8, base64 being
        // ASCII), without a detour through UTF-16.
        QSqlQuery encoding = SqlUtil::exec(db, u"PRAGMA encoding"_s, {});
        const bool utf8 = encoding.next() && encoding.value(0).toString() == u"UTF-8";
        QSqlQuery rows = SqlUtil::exec(
            db,
            utf8 ? u"SELECT rowid, dict, typeof(\"desc\") = 'text', CAST(\"desc\" AS BLOB) "
                   "FROM dicts ORDER BY rowid"_s
                 : u"SELECT rowid, dict, typeof(\"desc\") = 'text', \"desc\" "
                   "FROM dicts ORDER BY rowid"_s,
            {});
        while (rows.next()) {
            ++done;
            const QVariant dict = rows.value(1), desc = rows.value(3);
            std::optional<QByteArray> plain;
            if (SqlUtil::isText(dict) && rows.value(2).toBool()) {
                plain = desc.typeId() == QMetaType::QByteArray
                            ? cipher.decryptField(QByteArrayView(desc.toByteArray()))
                            : cipher.decryptField(desc.toString());
            }
            if (plain && !plain->isValidUtf8()) {
                // Malformed bytes are read as U+FFFD, as decrypt() reads them.
                QStringDecoder utf8(QStringDecoder::Utf8,
                                    QStringDecoder::Flag::Stateless |
                                        QStringDecoder::Flag::ConvertInitialBom);
                plain = QString(utf8.decode(*plain)).toUtf8();
            }
            if (plain) {
                batch.push_back(PlainRow{s.database, rows.value(0).toLongLong(), dict.toString(),
                                         std::move(*plain)});
            } else {
                ++unreadable;
            }
            if (batch.size() == kBatch) {
                pipe.push(std::move(batch));
                batch = Batch();
                batch.reserve(kBatch);
            }
            if (progress && done % 4096 == 0)
                progress(done, total);
        }
    }
    pipe.push(std::move(batch));
    pipe.close();
    indexer->wait();
    if (failure)
        std::rethrow_exception(failure);
    builder.finish();
    index->m_skipped += unreadable;
    if (progress)
        progress(done, total);
    if (index->skippedRows() > 0)
        qCDebug(lcDb) << "meaning index: left out" << index->skippedRows() << "unreadable rows";
    return index;
}

const MeaningIndex *MeaningIndex::built(DataLayer &layer)
{
    return layer.derived<MeaningIndex>().get();
}

namespace MeaningSearch {

bool isMeaningQuery(const QString &text)
{
    const QString t = text.trimmed();
    if (t.startsWith(u'?') || t.startsWith(u'？'))
        return true;
    return std::any_of(t.begin(), t.end(), [](QChar c) { return isHan(c.unicode()); });
}

QString meaningText(const QString &text)
{
    QString t = text.trimmed();
    if (t.startsWith(u'?') || t.startsWith(u'？'))
        t = t.mid(1).trimmed();
    return t;
}

QFuture<Result> searchAsync(DataLayer &layer, const QString &query, const LookupScope &scope,
                            int limit, std::function<void(int, int)> progress)
{
    return layer.worker().run([&layer, query, scope, limit, progress = std::move(progress)] {
        std::shared_ptr<MeaningIndex> index = layer.derived<MeaningIndex>();
        if (!index) {
            index = MeaningIndex::build(layer, progress);
            layer.setDerived(index);
        }
        Result r;
        r.query = meaningText(query);
        // Built-in hits and each imported dictionary's, merged by rank; within
        // a rank the built-in dictionaries come first, then the imported ones
        // in their order.
        struct Ranked
        {
            int rank;
            DictList entries;
        };
        QList<Ranked> ranked;
        const QList<MeaningIndex::Hit> hits = index->search(r.query, scope, limit, &r.total);
        for (const MeaningIndex::Hit &h : hits) {
            QSqlDatabase db =
                h.database == MeaningIndex::Main ? layer.main().db() : layer.second().db();
            QSqlQuery row = SqlUtil::exec(
                db, u"SELECT *, rowid AS row_id FROM dicts WHERE rowid = ?"_s, {h.rowid});
            ranked << Ranked{h.rank,
                             DictionaryQueries::toDicts(row, layer.cipher(), db.databaseName())};
        }
        const QString lowered = r.query.toLower().simplified();
        if (std::any_of(lowered.begin(), lowered.end(), [](QChar c) { return c.isLetter(); })) {
            LookupQueries::forEachImported(
                layer, scope.importedDicts, [&](QSqlDatabase &db, const QString &key) {
                    int total = 0;
                    for (const ImportedQueries::GlossHit &h :
                         ImportedQueries::glossHits(db, lowered, limit, &total))
                        ranked << Ranked{h.rank, ImportedQueries::byEntryIds(db, key, {h.entry})};
                    r.total += total;
                });
        }
        std::stable_sort(ranked.begin(), ranked.end(),
                         [](const Ranked &a, const Ranked &b) { return a.rank < b.rank; });
        for (const Ranked &x : std::as_const(ranked)) {
            if (r.entries.size() >= limit)
                break;
            r.entries += x.entries;
        }
        return r;
    });
}

} // namespace MeaningSearch
