#include "data/dictionaries.h"

#include <QMutex>
#include <QMutexLocker>
#include <iterator>

namespace Dictionaries {

namespace {
template <typename Keep> QStringList keysWhere(Keep keep)
{
    QStringList keys;
    for (const Row &r : kDictionaries) {
        if (keep(r))
            keys << r.keyString();
    }
    return keys;
}
} // namespace

constexpr bool rowsInIdOrder()
{
    for (std::size_t i = 0; i < std::size(kDictionaries); ++i) {
        if (std::size_t(kDictionaries[i].id) != i)
            return false;
    }
    return true;
}
static_assert(rowsInIdOrder(), "kDictionaries lists the ids in their order");

const Row &row(Id id)
{
    return kDictionaries[std::size_t(id)];
}

QString key(Id id)
{
    return row(id).keyString();
}

const Row *byKey(QStringView key)
{
    for (const Row &r : kDictionaries) {
        if (key == QStringView(r.key))
            return &r;
    }
    return nullptr;
}

QStringList keysIn(Database database)
{
    return keysWhere([database](const Row &r) { return r.database == database; });
}

QStringList keysSuggesting(Suggests suggests)
{
    return keysWhere([suggests](const Row &r) { return r.suggests == suggests; });
}

QStringList offeredKeys()
{
    return keysWhere([](const Row &r) { return r.offered(); });
}

namespace {
struct ImportedState
{
    QMutex mutex;
    QList<Imported> list;
    quint64 generation = 0;
};
ImportedState &importedState()
{
    static ImportedState state;
    return state;
}
} // namespace

void setImported(const QList<Imported> &enabled)
{
    ImportedState &s = importedState();
    QMutexLocker lock(&s.mutex);
    if (s.list == enabled)
        return;
    s.list = enabled;
    ++s.generation;
}

QList<Imported> imported()
{
    ImportedState &s = importedState();
    QMutexLocker lock(&s.mutex);
    return s.list;
}

QStringList importedKeys()
{
    QStringList keys;
    for (const Imported &d : imported())
        keys << d.key;
    return keys;
}

std::optional<Imported> importedByKey(QStringView key)
{
    ImportedState &s = importedState();
    QMutexLocker lock(&s.mutex);
    for (const Imported &d : std::as_const(s.list)) {
        if (d.key == key)
            return d;
    }
    return std::nullopt;
}

quint64 importedGeneration()
{
    ImportedState &s = importedState();
    QMutexLocker lock(&s.mutex);
    return s.generation;
}

} // namespace Dictionaries
