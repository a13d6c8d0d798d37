// The readings a word card offers for its word: a declined form of a
// headword ("deva 阳 复 一格"), a verb form of a root, a participle,
// absolutive or infinitive, or a compound of headwords, in any dictionary.
// The student may apply one to the card's drop-downs. Each card keeps its
// own; only the answer to the latest analyse() is shown.
#pragma once

#include "lookup/word_readings.h"

#include <QList>
#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

class WordOffers : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QStringList offers READ offers NOTIFY offersChanged)

public:
    explicit WordOffers(QObject *parent = nullptr);

    // Reads `word` (any scheme) and offers its readings. With
    // `keepWhenNone`, a word without readings leaves the offers as they are.
    Q_INVOKABLE void analyse(const QString &word, bool keepWhenNone = false);
    QStringList offers() const;
    // The reading of offer `index` (an empty one out of range).
    CardReading offer(int index) const;

Q_SIGNALS:
    void offersChanged();

private:
    QList<CardReading> m_offers;
    quint64 m_generation = 0;
};
