// How the user store keeps values that SQLite has no type for, and the one
// text filter its lists share.
#pragma once

#include <QDateTime>
#include <QString>

namespace StoreValues {

// Times are stored as milliseconds since the epoch (UTC).
inline qint64 toStored(const QDateTime &time)
{
    return time.toMSecsSinceEpoch();
}

inline QDateTime fromStored(qint64 ms)
{
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC);
}

// A list's search field: an empty filter keeps everything; otherwise any of
// `texts` contains it, in any case (IAST capitals too, which SQLite's
// lower() leaves alone).
template <typename... Texts> bool matches(const QString &filter, const Texts &...texts)
{
    return filter.isEmpty() || (texts.contains(filter, Qt::CaseInsensitive) || ...);
}

} // namespace StoreValues
