#include "lookup/headword_keys.h"

#include "data/data_layer.h"
#include "data/sql_util.h"
#include "logging.h"

#include <QElapsedTimer>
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

const HeadwordKeys &HeadwordKeys::of(DataLayer &layer)
{
    std::shared_ptr<HeadwordKeys> keys = layer.derived<HeadwordKeys>();
    if (!keys) {
        QElapsedTimer t;
        t.start();
        keys = std::make_shared<HeadwordKeys>(
            fromPairs(readPairs(layer.main().db()), readPairs(layer.second().db())));
        qCDebug(lcDb) << "headword keys:" << keys->size() << "in" << t.elapsed() << "ms";
        layer.setDerived(keys);
    }
    return *keys;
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

bool HeadwordKeys::contains(QStringView key, Mask mask) const
{
    const Key *k = find(key);
    return k && (k->mask & mask);
}

qsizetype HeadwordKeys::memoryBytes() const
{
    qsizetype bytes =
        m_text.capacity() * qsizetype(sizeof(QChar)) + qsizetype(m_keys.capacity() * sizeof(Key));
    for (const auto &[plain, stored] : m_hyphenated)
        bytes += (plain.capacity() + stored.capacity()) * qsizetype(sizeof(QChar)) + 64;
    return bytes;
}

bool HeadwordKeys::beginsKey(QStringView prefix) const
{
    const auto it =
        std::lower_bound(m_keys.begin(), m_keys.end(), prefix,
                         [this](const Key &k, QStringView v) { return keyText(k) < v; });
    return it != m_keys.end() && keyText(*it).startsWith(prefix);
}

QStringList HeadwordKeys::storedKeys(QStringView key) const
{
    QStringList out;
    const Key *k = find(key);
    if (!k)
        return out;
    out << key.toString();
    if (k->hyphenated) {
        for (const auto &[plain, stored] : m_hyphenated) {
            if (plain == key && !out.contains(stored))
                out << stored;
        }
    }
    return out;
}
