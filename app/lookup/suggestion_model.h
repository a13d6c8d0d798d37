// The suggestion list of a lookup field, as the home screens' search field
// and the word cards' "查单词" field both show it: asked for when the field
// gains the focus and `delay` ms after the last change of its text (a newer
// change restarts the wait). Only the answer to the latest request is shown;
// an empty or failed answer shows no rows. The owner supplies the query and
// how an entry reads as a row; rows never carry markup.
#pragma once

#include "records/dict.h"

#include <QAbstractListModel>
#include <QFuture>
#include <QStringList>
#include <QTimer>
#include <QtQml/qqmlregistration.h>
#include <functional>

class SuggestionModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Each lookup field's controller owns its suggestions")
    // A request is pending: a progress indicator stands in place of the rows.
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    // Milliseconds from the last edit to the request.
    Q_PROPERTY(int delay READ delay WRITE setDelay NOTIFY delayChanged)

public:
    enum Role {
        TitleRole = Qt::UserRole + 1, // the row's text
        SubtitleRole,                 // a second line ("" for none)
        TanviraRole,                  // from Tanvira's dictionary (its icon)
    };

    struct Row
    {
        QString title;
        QString subtitle;
        bool tanvira = false;
    };
    using Query = std::function<QFuture<DictList>(const QString &text)>;
    using Present = std::function<Row(const Dict &entry)>;

    SuggestionModel(Query query, Present present, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    bool busy() const { return m_busy; }
    int count() const { return int(m_entries.size()); }
    int delay() const { return m_timer.interval(); }
    void setDelay(int ms);

    // The field gained the focus (or the list opened): query `text` now.
    Q_INVOKABLE void queryNow(const QString &text);
    // The user changed the text: query it once the typing pauses.
    Q_INVOKABLE void textEdited(const QString &text);
    // The field lost the focus, or a suggestion was chosen: no rows, and
    // answers still on their way are dropped.
    Q_INVOKABLE void close();

    // The entry of row `row` (an empty one out of range).
    Dict entry(int row) const;
    // Every row's title, in order.
    QStringList titles() const;

Q_SIGNALS:
    void busyChanged();
    void countChanged();
    void delayChanged();

private:
    void run();
    void show(quint64 generation, const DictList &entries);
    void setEntries(const DictList &entries);
    void setBusy(bool busy);

    Query m_query;
    Present m_present;
    QTimer m_timer;
    QString m_text;
    quint64 m_generation = 0;
    bool m_busy = false;
    DictList m_entries;
};
