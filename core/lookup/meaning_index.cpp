#include "lookup/meaning_index.h"

#include "data/data_error.h"
#include "data/db_helpers.h"
#include "data/dictionary_queries.h"
#include "data/sql_util.h"
#include "logging.h"

#include <QSqlQuery>
#include <algorithm>
#include <array>
#include <string_view>

using namespace Qt::StringLiterals;

namespace {

// Elements whose text is no gloss: the headings, hidden search data and
// source references of the entries.
bool isHiddenElement(QStringView name)
{
    static const std::array<QStringView, 5> hidden = {u"x-dev", u"x-rom", u"key2", u"l", u"tail"};
    return std::find(hidden.begin(), hidden.end(), name) != hidden.end();
}

bool isGlossBreak(QChar c)
{
    // Most text is ASCII: a table answers it; the few others by name.
    static constexpr auto ascii = [] {
        std::array<bool, 128> t{};
        for (char b : std::string_view(",;:()[]\"|/?!\n\t"))
            t[size_t(uchar(b))] = true;
        return t;
    }();
    const char16_t u = c.unicode();
    if (u < 128)
        return ascii[u];
    switch (u) {
    case u'，': case u'；': case u'：': case u'。': case u'、': case u'（': case u'）':
    case u'【': case u'】': case u'「': case u'」': case u'“': case u'”': case u'？': case u'！':
        return true;
    default:
        return false;
    }
}

bool isHan(QChar c)
{
    return c.unicode() >= 0x2E80 && c.script() == QChar::Script_Han;
}

bool isWordLetter(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 128)
        return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') ||
               u == u'\'';
    return (c.isLetterOrNumber() || c.isMark()) && !isHan(c);
}

// Calls `key(bytes)` for each posting key of `gloss`: every Chinese character,
// every pair of neighbouring ones, and every word of other letters.
template <typename Fn> void forEachKey(QStringView gloss, Fn key)
{
    qsizetype wordStart = -1;
    for (qsizetype i = 0; i <= gloss.size(); ++i) {
        const QChar c = i < gloss.size() ? gloss.at(i) : QChar();
        if (i < gloss.size() && isWordLetter(c)) {
            if (wordStart < 0)
                wordStart = i;
            continue;
        }
        if (wordStart >= 0) {
            key(gloss.mid(wordStart, i - wordStart).toUtf8());
            wordStart = -1;
        }
        if (i < gloss.size() && isHan(c)) {
            key(QString(c).toUtf8());
            if (i + 1 < gloss.size() && isHan(gloss.at(i + 1)))
                key(gloss.mid(i, 2).toUtf8());
        }
    }
}

// The glosses of an entry's description, lower-cased.
QStringList glossesOf(const QString &html)
{
    QStringList glosses;
    QString current;
    int hiddenDepth = 0;
    const auto flush = [&] {
        const QString g = current.trimmed();
        if (!g.isEmpty())
            glosses << g.toLower();
        current.clear();
    };
    for (qsizetype i = 0; i < html.size(); ++i) {
        const QChar c = html.at(i);
        if (c == u'<') {
            const qsizetype close = html.indexOf(u'>', i);
            if (close < 0)
                break;
            QStringView tag = QStringView(html).mid(i + 1, close - i - 1).trimmed();
            const bool closing = tag.startsWith(u'/');
            if (closing)
                tag = tag.mid(1);
            qsizetype n = 0;
            while (n < tag.size() && !tag.at(n).isSpace() && tag.at(n) != u'/')
                ++n;
            if (isHiddenElement(tag.left(n)) && !tag.endsWith(u'/'))
                hiddenDepth = closing ? std::max(0, hiddenDepth - 1) : hiddenDepth + 1;
            flush();
            i = close;
            continue;
        }
        if (hiddenDepth > 0)
            continue;
        if (c == u'&') {
            static const std::array<std::pair<QStringView, QChar>, 6> entities = {{
                {u"&quot;", u'"'}, {u"&apos;", u'\''}, {u"&amp;", u'&'},
                {u"&lt;", u'<'}, {u"&gt;", u'>'}, {u"&nbsp;", u' '},
            }};
            const QStringView rest = QStringView(html).mid(i);
            const auto e = std::find_if(entities.begin(), entities.end(),
                                        [&](const auto &p) { return rest.startsWith(p.first); });
            if (e != entities.end()) {
                i += e->first.size() - 1;
                if (isGlossBreak(e->second))
                    flush();
                else
                    current += e->second;
                continue;
            }
        }
        if (isGlossBreak(c))
            flush();
        else
            current += c.isSpace() ? QChar(u' ') : c;
    }
    flush();
    return glosses;
}

} // namespace

void MeaningIndex::post(const QByteArray &key, quint32 entry)
{
    std::vector<quint32> &list = m_postings[key];
    if (list.empty() || list.back() != entry)
        list.push_back(entry);
}

void MeaningIndex::add(Database database, qint64 rowid, const QString &dict,
                       const QString &descHtml)
{
    qsizetype d = m_dicts.indexOf(dict);
    if (d < 0) {
        d = m_dicts.size();
        m_dicts << dict;
    }
    const auto id = quint32(m_entries.size());
    Entry e{rowid, quint32(m_glossStarts.size()), 0, quint32(m_text.size()), 0, database,
            quint8(d)};
    // Keys repeat within an entry; each is posted once.
    std::vector<QByteArray> keys;
    for (const QString &gloss : glossesOf(descHtml)) {
        m_glossStarts.push_back(quint32(m_text.size()));
        const QByteArray bytes = gloss.toUtf8();
        m_text += bytes;
        m_text += '\x1f';
        std::vector<quint32> &same = m_glossPostings[qHash(bytes)];
        if (same.empty() || same.back() != id)
            same.push_back(id);
        forEachKey(gloss, [&](const QByteArray &key) { keys.push_back(key); });
    }
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    for (const QByteArray &key : keys)
        post(key, id);
    e.glossEnd = quint32(m_glossStarts.size());
    e.textEnd = quint32(m_text.size());
    m_entries.push_back(e);
}

int MeaningIndex::rank(const Entry &e, QByteArrayView query) const
{
    int best = 2;
    for (quint32 g = e.glossBegin; g < e.glossEnd; ++g) {
        const QByteArrayView gloss =
            QByteArrayView(m_text).sliced(m_glossStarts[g], e.textEnd - m_glossStarts[g]);
        if (!gloss.startsWith(query))
            continue;
        if (gloss.size() > query.size() && gloss.at(query.size()) == '\x1f')
            return 0;
        best = 1;
    }
    return best;
}

QList<MeaningIndex::Hit> MeaningIndex::search(const QString &query, const LookupScope &scope,
                                              int limit, int *total) const
{
    if (total)
        *total = 0;
    const QString q = query.trimmed().toLower();
    QList<QByteArray> keys;
    forEachKey(q, [&](const QByteArray &key) {
        if (!keys.contains(key))
            keys << key;
    });
    // The pairs of a Chinese query already hold its single characters.
    if (keys.size() > 1)
        keys.removeIf([](const QByteArray &k) { return k.size() == 3 && uchar(k.at(0)) >= 0xe0; });
    const std::vector<quint32> *shortest = nullptr;
    for (const QByteArray &k : std::as_const(keys)) {
        const auto it = m_postings.constFind(k);
        if (it == m_postings.constEnd())
            return {};
        if (!shortest || it->size() < shortest->size())
            shortest = &*it;
    }
    if (!shortest)
        return {};

    std::vector<bool> allowed(size_t(m_dicts.size()) * 2);
    for (qsizetype d = 0; d < m_dicts.size(); ++d) {
        allowed[size_t(d) * 2 + Main] =
            scope.main && (scope.mainDict.isEmpty() || scope.mainDict == m_dicts.at(d));
        allowed[size_t(d) * 2 + Second] = scope.secondDicts.contains(m_dicts.at(d));
    }
    const QByteArray q8 = q.toUtf8();
    const bool verify = keys.size() > 1 || keys.constFirst() != q8;
    const auto contains = [&](const Entry &e) {
        return !verify || QByteArrayView(m_text)
                                  .sliced(e.textBegin, e.textEnd - e.textBegin)
                                  .indexOf(QByteArrayView(q8)) >= 0;
    };
    // Equal glosses first, straight from their postings.
    QList<Hit> hits;
    std::vector<bool> taken;
    const auto equal = m_glossPostings.constFind(qHash(q8));
    if (equal != m_glossPostings.constEnd()) {
        for (quint32 id : *equal) {
            const Entry &e = m_entries[id];
            if (hits.size() < limit && allowedIn(e, allowed) && rank(e, q8) == 0) {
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
    for (quint32 id : *shortest) {
        const Entry &e = m_entries[id];
        if (!allowedIn(e, allowed))
            continue;
        const bool full = hits.size() >= limit;
        if (full && !verify) {
            ++count; // a hit for sure: only counted
            continue;
        }
        if (!contains(e))
            continue;
        ++count;
        if (full || (!taken.empty() && taken[id]))
            continue;
        const int r = rank(e, q8);
        if (r == 1)
            hits.append({e.database, e.rowid, 1});
        else if (r == 2 && others.size() < limit)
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
    qsizetype bytes = m_text.capacity() + qsizetype(m_entries.capacity() * sizeof(Entry)) +
                      qsizetype(m_glossStarts.capacity() * sizeof(quint32));
    for (auto it = m_glossPostings.cbegin(); it != m_glossPostings.cend(); ++it)
        bytes += 32 + qsizetype(sizeof(std::vector<quint32>)) +
                 qsizetype(it->capacity() * sizeof(quint32));
    for (auto it = m_postings.cbegin(); it != m_postings.cend(); ++it) {
        // The node: key header and bytes, the vector and its elements.
        bytes += 32 + it.key().capacity() + qsizetype(sizeof(std::vector<quint32>)) +
                 qsizetype(it->capacity() * sizeof(quint32));
    }
    return bytes;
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
    const std::array<Source, 2> sources = {
        Source{Second, layer.second().db()}, Source{Main, layer.main().db()}};
    int total = 0;
    for (const Source &s : sources) {
        QSqlDatabase db = s.db;
        QSqlQuery count = SqlUtil::exec(db, u"SELECT count(*) FROM dicts"_s, {});
        if (count.next())
            total += count.value(0).toInt();
    }
    int done = 0;
    if (progress)
        progress(0, total);
    const FieldCipher &cipher = layer.cipher();
    for (const Source &s : sources) {
        QSqlDatabase db = s.db;
        QSqlQuery rows =
            SqlUtil::exec(db, u"SELECT rowid, dict, \"desc\" FROM dicts ORDER BY rowid"_s, {});
        while (rows.next()) {
            ++done;
            const QVariant rowid = rows.value(0), dict = rows.value(1), desc = rows.value(2);
            try {
                if (!SqlUtil::isText(dict) || !SqlUtil::isText(desc))
                    throw DataError(u"a dictionary row has a column that is not text"_s);
                index->add(s.database, rowid.toLongLong(), dict.toString(),
                           cipher.decrypt(desc.toString()));
            } catch (const DataError &) {
                index->countSkipped();
            }
            if (progress && done % 4096 == 0)
                progress(done, total);
        }
    }
    if (progress)
        progress(done, total);
    if (index->skippedRows() > 0)
        qCDebug(lcDb) << "meaning index: left out" << index->skippedRows() << "unreadable rows";
    return index;
}

namespace MeaningSearch {

bool isMeaningQuery(const QString &text)
{
    const QString t = text.trimmed();
    if (t.startsWith(u'?') || t.startsWith(u'？'))
        return true;
    return std::any_of(t.begin(), t.end(), [](QChar c) { return isHan(c); });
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
        std::shared_ptr<MeaningIndex> &index = layer.meaningIndex();
        if (!index)
            index = MeaningIndex::build(layer, progress);
        Result r;
        r.query = meaningText(query);
        const QList<MeaningIndex::Hit> hits = index->search(r.query, scope, limit, &r.total);
        for (const MeaningIndex::Hit &h : hits) {
            QSqlDatabase db = h.database == MeaningIndex::Main ? layer.main().db()
                                                               : layer.second().db();
            QSqlQuery row = SqlUtil::exec(
                db, u"SELECT *, rowid AS row_id FROM dicts WHERE rowid = ?"_s, {h.rowid});
            r.entries += DictionaryQueries::toDicts(row, layer.cipher(), db.databaseName());
        }
        return r;
    });
}

} // namespace MeaningSearch
