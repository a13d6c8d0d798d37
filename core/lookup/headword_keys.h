// Every headword's plain search key of both dictionary databases, read once
// on the database worker (column `nick` is stored in the clear), so the
// compound splitter can ask whether a piece of a word is a headword without a
// query per candidate.
#pragma once

#include "lookup/lookup_scope.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <memory>
#include <vector>

class DataLayer;

class HeadwordKeys
{
public:
    // Which dictionaries of the two databases a lookup reaches.
    using Mask = quint64;

    // The layer's keys, read at the first call and kept with the layer.
    // Worker thread only; throws DataError when the reading fails.
    static const HeadwordKeys &of(DataLayer &layer);

    // Keys given directly: (key, dictionary) pairs of the main database and
    // of the second one.
    static HeadwordKeys fromPairs(const QList<QPair<QString, QString>> &mainPairs,
                                  const QList<QPair<QString, QString>> &secondPairs);

    Mask maskOf(const LookupScope &scope) const;

    // Whether `key` (a plain key, hyphens dropped) is a headword of `mask`.
    bool contains(QStringView key, Mask mask) const;

    // Whether some headword's key begins with `prefix`, in any dictionary.
    bool beginsKey(QStringView prefix) const;

    // The stored search keys `key` stands for: itself, or the hyphenated
    // keys some dictionaries keep ("deva-yajna").
    QStringList storedKeys(QStringView key) const;

    int longestKey() const { return m_longest; }
    // What the keys take in memory, about.
    qsizetype memoryBytes() const;
    qsizetype size() const { return qsizetype(m_keys.size()); }

private:
    struct Key
    {
        quint32 offset; // into m_text
        quint16 length;
        quint16 hyphenated; // 1 when some stored spelling has hyphens
        Mask mask;
    };
    QStringView keyText(const Key &k) const { return QStringView(m_text).mid(k.offset, k.length); }
    const Key *find(QStringView key) const;

    QString m_text;                              // every key, one after the other
    std::vector<Key> m_keys;                     // sorted by their text
    QList<QPair<QString, QString>> m_hyphenated; // plain key -> stored key
    QStringList m_mainDicts, m_secondDicts;      // bit i of a mask: dictionary i, main first
    int m_longest = 0;
};
