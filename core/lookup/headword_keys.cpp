#include "lookup/headword_keys.h"

#include "data/data_layer.h"
#include "data/dictionaries.h"
#include "data/sql_util.h"
#include "dictionaries/imported_queries.h"
#include "logging.h"

#include <QElapsedTimer>
#include <QHash>
#include <QSqlQuery>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

using Pairs = QList<QPair<QString, QString>>;

// Dictionary by dictionary, so each key comes from the (dict, nick) index
// alone and the dictionary's name is read once.
Pairs readPairs(QSqlDatabase db)
{
    QStringList dicts;
    QSqlQuery names = SqlUtil::exec(db, u"SELECT DISTINCT dict FROM dicts"_s, {});
    while (names.next())
        dicts << names.value(0).toString();
    Pairs out;
    for (const QString &dict : std::as_const(dicts)) {
        QSqlQuery q = SqlUtil::exec(db, u"SELECT nick FROM dicts WHERE dict = ?"_s, {dict});
        while (q.next())
            out.append({q.value(0).toString(), dict});
    }
    return out;
}

constexpr int kMaskBits = 64;

} // namespace

// The key sets of imported files already read, by file: switching a
// dictionary off and on again does not read its keys again.
struct ImportedKeySets
{
    QHash<QString, std::shared_ptr<const HeadwordKeys::SortedKeys>> byFile;
};

const HeadwordKeys &HeadwordKeys::of(DataLayer &layer)
{
    std::shared_ptr<HeadwordKeys> keys = layer.derived<HeadwordKeys>();
    const quint64 generation = Dictionaries::importedGeneration();
    if (keys && keys->isCurrent())
        return *keys;
    QElapsedTimer t;
    t.start();
    auto fresh = std::make_shared<HeadwordKeys>(
        keys ? *keys : fromPairs(readPairs(layer.main().db()), readPairs(layer.second().db())));
    fresh->m_imported.clear();
    fresh->m_importedGeneration = generation;
    std::shared_ptr<ImportedKeySets> sets = layer.derived<ImportedKeySets>();
    if (!sets) {
        sets = std::make_shared<ImportedKeySets>();
        layer.setDerived(sets);
    }
    for (const Dictionaries::Imported &d : Dictionaries::imported()) {
        std::shared_ptr<const SortedKeys> set = sets->byFile.value(d.file);
        if (!set) {
            LookupQueries::forEachImported(layer, {d.key}, [&](QSqlDatabase &db, const QString &) {
                set = std::make_shared<const SortedKeys>(ImportedQueries::keySet(db));
            });
            if (!set)
                continue;
            sets->byFile.insert(d.file, set);
        }
        fresh->addImported(d.key, set);
    }
    qCDebug(lcDb) << "headword keys:" << fresh->size() << "in" << t.elapsed() << "ms";
    layer.setDerived(fresh);
    return *fresh;
}

HeadwordKeys::SortedKeys::SortedKeys(QString lines) : m_text(std::move(lines))
{
    m_starts.reserve(size_t(m_text.size() / 8 + 2));
    m_starts.push_back(0);
    const QChar *data = m_text.constData();
    for (qsizetype i = 0; i < m_text.size(); ++i) {
        if (data[i] == u'\n')
            m_starts.push_back(quint32(i + 1));
    }
    if (!m_text.isEmpty() && !m_text.endsWith(u'\n'))
        m_starts.push_back(quint32(m_text.size() + 1));
    if (m_text.isEmpty())
        m_starts.clear();
    if (m_starts.empty())
        m_starts.push_back(0);
    for (qsizetype i = 0; i < size(); ++i)
        m_longest = std::max(m_longest, int(at(i).size()));
}

QStringView HeadwordKeys::SortedKeys::at(qsizetype i) const
{
    const quint32 begin = m_starts[size_t(i)];
    return QStringView(m_text).mid(begin, m_starts[size_t(i) + 1] - 1 - begin);
}

std::vector<quint32>::const_iterator HeadwordKeys::SortedKeys::lowerBound(QStringView key) const
{
    qsizetype lo = 0, hi = size();
    while (lo < hi) {
        const qsizetype mid = (lo + hi) / 2;
        if (at(mid) < key)
            lo = mid + 1;
        else
            hi = mid;
    }
    return m_starts.begin() + lo;
}

bool HeadwordKeys::SortedKeys::contains(QStringView key) const
{
    const qsizetype i = lowerBound(key) - m_starts.begin();
    return i < size() && at(i) == key;
}

bool HeadwordKeys::SortedKeys::beginsKey(QStringView prefix) const
{
    const qsizetype i = lowerBound(prefix) - m_starts.begin();
    return i < size() && at(i).startsWith(prefix);
}

qsizetype HeadwordKeys::SortedKeys::memoryBytes() const
{
    return m_text.capacity() * qsizetype(sizeof(QChar)) +
           qsizetype(m_starts.capacity() * sizeof(quint32));
}

void HeadwordKeys::addImported(const QString &dictKey, std::shared_ptr<const SortedKeys> keys)
{
    m_longest = std::max(m_longest, keys->longest());
    m_imported.push_back({dictKey, std::move(keys)});
}

bool HeadwordKeys::isCurrent() const
{
    return m_importedGeneration == Dictionaries::importedGeneration();
}

qsizetype HeadwordKeys::size() const
{
    qsizetype n = qsizetype(m_keys.size());
    for (const Imported &i : m_imported)
        n += i.keys->size();
    return n;
}

HeadwordKeys HeadwordKeys::fromPairs(const Pairs &mainPairs, const Pairs &secondPairs)
{
    HeadwordKeys keys;
    struct Raw
    {
        QString key;
        bool hyphenated;
        Mask bit;
    };
    std::vector<Raw> raw;
    raw.reserve(size_t(mainPairs.size() + secondPairs.size()));
    const auto add = [&](const Pairs &pairs, QStringList &dicts, int firstBit) {
        for (const auto &[nick, dict] : pairs) {
            qsizetype index = dicts.indexOf(dict);
            if (index < 0) {
                index = dicts.size();
                dicts << dict;
            }
            // Dictionaries past the mask's width share its last bit: the
            // set only proposes, the entries' query decides.
            const int bit = std::min(firstBit + int(index), kMaskBits - 1);
            QString key = nick.toLower();
            const bool hyphenated = key.contains(u'-');
            if (hyphenated) {
                key.remove(u'-');
                keys.m_hyphenated.append({key, nick});
            }
            if (key.isEmpty() || key.size() > 0xffff)
                continue;
            raw.push_back({key, hyphenated, Mask(1) << bit});
        }
    };
    add(mainPairs, keys.m_mainDicts, 0);
    add(secondPairs, keys.m_secondDicts, int(keys.m_mainDicts.size()));
    std::sort(raw.begin(), raw.end(), [](const Raw &a, const Raw &b) { return a.key < b.key; });
    for (const Raw &r : raw) {
        if (!keys.m_keys.empty() && keys.keyText(keys.m_keys.back()) == r.key) {
            keys.m_keys.back().mask |= r.bit;
            keys.m_keys.back().hyphenated |= r.hyphenated;
            continue;
        }
        keys.m_keys.push_back(
            {quint32(keys.m_text.size()), quint16(r.key.size()), quint16(r.hyphenated), r.bit});
        keys.m_text += r.key;
        keys.m_longest = std::max(keys.m_longest, int(r.key.size()));
    }
    keys.m_keys.shrink_to_fit();
    keys.m_text.squeeze();
    return keys;
}

HeadwordKeys::Mask HeadwordKeys::maskOf(const LookupScope &scope) const
{
    Mask mask = 0;
    const auto bitOf = [](qsizetype index) {
        return Mask(1) << std::min(int(index), kMaskBits - 1);
    };
    if (scope.main) {
        for (qsizetype i = 0; i < m_mainDicts.size(); ++i) {
            if (scope.mainDict.isEmpty() || m_mainDicts.at(i) == scope.mainDict)
                mask |= bitOf(i);
        }
    }
    for (qsizetype i = 0; i < m_secondDicts.size(); ++i) {
        if (scope.secondDicts.contains(m_secondDicts.at(i)))
            mask |= bitOf(m_mainDicts.size() + i);
    }
    for (size_t i = 0; i < m_imported.size(); ++i) {
        if (scope.importedDicts.contains(m_imported[i].dictKey))
            mask |= importedBit(i);
    }
    return mask;
}

const HeadwordKeys::Key *HeadwordKeys::find(QStringView key) const
{
    const auto it =
        std::lower_bound(m_keys.begin(), m_keys.end(), key,
                         [this](const Key &k, QStringView v) { return keyText(k) < v; });
    if (it == m_keys.end() || keyText(*it) != key)
        return nullptr;
    return &*it;
}

HeadwordKeys::Mask HeadwordKeys::importedBit(size_t index) const
{
    return Mask(1) << std::min(int(m_mainDicts.size() + m_secondDicts.size() + qsizetype(index)),
                               kMaskBits - 1);
}

bool HeadwordKeys::contains(QStringView key, Mask mask) const
{
    const Key *k = find(key);
    if (k && (k->mask & mask))
        return true;
    for (size_t i = 0; i < m_imported.size(); ++i) {
        if ((importedBit(i) & mask) && m_imported[i].keys->contains(key))
            return true;
    }
    return false;
}

qsizetype HeadwordKeys::memoryBytes() const
{
    qsizetype bytes =
        m_text.capacity() * qsizetype(sizeof(QChar)) + qsizetype(m_keys.capacity() * sizeof(Key));
    for (const auto &[plain, stored] : m_hyphenated)
        bytes += (plain.capacity() + stored.capacity()) * qsizetype(sizeof(QChar)) + 64;
    for (const Imported &i : m_imported)
        bytes += i.keys->memoryBytes();
    return bytes;
}

bool HeadwordKeys::beginsKey(QStringView prefix) const
{
    const auto it =
        std::lower_bound(m_keys.begin(), m_keys.end(), prefix,
                         [this](const Key &k, QStringView v) { return keyText(k) < v; });
    if (it != m_keys.end() && keyText(*it).startsWith(prefix))
        return true;
    return std::any_of(m_imported.begin(), m_imported.end(),
                       [&](const Imported &i) { return i.keys->beginsKey(prefix); });
}

QStringList HeadwordKeys::storedKeys(QStringView key) const
{
    QStringList out;
    const Key *k = find(key);
    if (!k) {
        // The imported files keep their keys without hyphens.
        if (std::any_of(m_imported.begin(), m_imported.end(),
                        [&](const Imported &i) { return i.keys->contains(key); }))
            out << key.toString();
        return out;
    }
    out << key.toString();
    if (k->hyphenated) {
        for (const auto &[plain, stored] : m_hyphenated) {
            if (plain == key && !out.contains(stored))
                out << stored;
        }
    }
    return out;
}
