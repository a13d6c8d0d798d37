// The readings a word card offers when its word is a declined form of a
// headword of Tanvira's or Kolvera's dictionaries: one choice per reading,
// "deva 阳 复 一格", which the student may apply to the card's gender, number
// and case drop-downs. Each card keeps its own; only the answer to the latest
// analyse() is shown.
#pragma once

#include "lookup/declension_endings.h"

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

    // Reads `word` (any scheme) as a declined form and offers its readings.
    Q_INVOKABLE void analyse(const QString &word);
    QStringList offers() const;
    // The reading of offer `index` (an empty one out of range).
    Inflection offer(int index) const;

Q_SIGNALS:
    void offersChanged();

private:
    QList<Inflection> m_offers;
    quint64 m_generation = 0;
};
