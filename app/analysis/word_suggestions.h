// The suggestion list of a word card's "查单词" field: prefix matches from
// Tanvira's and Kolvera's dictionaries (searchwords) for the text read in
// any scheme (a plain key as typed), asked for when the
// field gains the focus and 300 ms after the last change of its text. Only
// the answer to the latest request is shown; an empty or failed answer shows
// no list at all.
#pragma once

#include "data/dict.h"
#include "lookup/declension_endings.h"

#include <QAbstractListModel>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

class WordSuggestions : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    // A request is pending: a progress indicator stands in place of the list.
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    // Delay after the last edit before the query runs.
    Q_PROPERTY(int delay READ delay WRITE setDelay NOTIFY delayChanged)
    // When the card's word is a declined form of a headword of these
    // dictionaries: one choice per reading, "deva 阳 复 一格", which the
    // student may apply to the gender, number and case drop-downs.
    Q_PROPERTY(QStringList offers READ offers NOTIFY offersChanged)

public:
    enum Role {
        TitleRole = Qt::UserRole + 1, // "headword - (Tanvira)" or "(Kolvera)"
        SubtitleRole,                 // the entry's description
        TanviraRole,                  // Hindu-temple icon rather than Buddhist
    };

    explicit WordSuggestions(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    bool busy() const { return m_busy; }
    int count() const { return int(m_entries.size()); }
    int delay() const { return m_timer.interval(); }
    void setDelay(int ms);

    // The field gained the focus: query its text now.
    Q_INVOKABLE void queryNow(const QString &text);
    // The user changed the text: query it once the typing pauses.
    Q_INVOKABLE void textEdited(const QString &text);
    // The field lost the focus, or a suggestion was chosen: no list, and
    // answers still on their way are dropped.
    Q_INVOKABLE void close();

    // The entry of row `row` (an empty one out of range).
    Dict entry(int row) const;

    // Reads `word` (any scheme) as a declined form and offers its readings.
    Q_INVOKABLE void analyse(const QString &word);
    QStringList offers() const;
    // The reading of offer `index` (an empty one out of range).
    Inflection offer(int index) const;

Q_SIGNALS:
    void busyChanged();
    void countChanged();
    void delayChanged();
    void offersChanged();

private:
    void run();
    void show(quint64 generation, const DictList &entries);
    void setBusy(bool busy);

    QTimer m_timer;
    QString m_text;
    quint64 m_generation = 0;
    bool m_busy = false;
    DictList m_entries;
    QList<Inflection> m_offers;
    quint64 m_analysis = 0;
};
