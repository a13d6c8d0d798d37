// Every headword's plain search key of both dictionary databases, read once
// on the database worker (column `nick` is stored in the clear), and of the
// imported dictionaries switched on (each file's key set, written when it
// was imported), so the compound splitter can ask whether a piece of a word
// is a headword without a query per candidate.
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

    // The layer's keys, read at the first call and kept with the layer; read
    // again when the imported dictionaries switched on change.
    // Worker thread only; throws DataError when the reading fails.
    static const HeadwordKeys &of(DataLayer &layer);

    // Keys given directly: (key, dictionary) pairs of the main database and
    // of the second one.
    static HeadwordKeys fromPairs(const QList<QPair<QString, QString>> &mainPairs,
                                  const QList<QPair<QString, QString>> &secondPairs);

    // A sorted list of keys, as an imported dictionary's key set gives it.
    class SortedKeys
    {
    public:
        // `lines`: keys in ascending order, one per line.
        explicit SortedKeys(QString lines);
        bool contains(QStringView key) const;
        bool beginsKey(QStringView prefix) const;
        int longest() const { return m_longest; }
        qsizetype size() const { return qsizetype(m_starts.size()) - 1; }
        qsizetype memoryBytes() const;

    private:
        QStringView at(qsizetype i) const;
        std::vector<quint32>::const_iterator lowerBound(QStringView key) const;
        QString m_text;
        std::vector<quint32> m_starts; // where each key begins; one more at the end
        int m_longest = 0;
    };
    // Adds an imported dictionary's keys as the next dictionary of the masks.
    void addImported(const QString &dictKey, std::shared_ptr<const SortedKeys> keys);

    Mask maskOf(const LookupScope &scope) const;

    // Whether `key` (a plain key, hyphens dropped) is a headword of `mask`.
    bool contains(QStringView key, Mask mask) const;

    // Whether some headword's key begins with `prefix`, in any dictionary.
    bool beginsKey(QStringView prefix) const;

    // The stored search keys `key` stands for: itself, or the hyphenated
    // keys some dictionaries keep ("deva-yajna").
    QStringList storedKeys(QStringView key) const;

    // Whether it was made with the imported dictionaries now switched on.
    bool isCurrent() const;

    int longestKey() const { return m_longest; }
    // What the keys take in memory, about.
    qsizetype memoryBytes() const;
    qsizetype size() const;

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
    Mask importedBit(size_t index) const;

    QString m_text;                              // every key, one after the other
    std::vector<Key> m_keys;                     // sorted by their text
    QList<QPair<QString, QString>> m_hyphenated; // plain key -> stored key
    QStringList m_mainDicts, m_secondDicts;      // bit i of a mask: dictionary i, main first
    struct Imported
    {
        QString dictKey;
        std::shared_ptr<const SortedKeys> keys;
    };
    std::vector<Imported> m_imported; // the bits after the databases' dictionaries
    quint64 m_importedGeneration = 0;
    int m_longest = 0;
};
