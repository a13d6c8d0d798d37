// The result cards of the current search, in the order their queries
// delivered them. Rows are presented entries: QML only lays them out.
#pragma once

#include "lookup/result_entry.h"

#include <QAbstractListModel>
#include <QSet>
#include <QtQml/qqmlregistration.h>

class ResultModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The lookup controller owns the results")
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)

public:
    enum Role {
        HeadwordRole = Qt::UserRole + 1,
        DevanagariRole,
        DictNameRole,
        CountLabelRole,
        BodyTextRole,
        BodyHtmlRole,
        BodyBoldRole,  // [start, length, start, length, ...] in bodyText
        FavouriteRole, // the card's star is on
    };

    explicit ResultModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void clear();
    void append(const QList<ResultEntry> &entries);
    const QList<ResultEntry> &entries() const { return m_entries; }

    // The favourites' keys (Favourites::key); the stars follow them.
    void setFavouriteKeys(const QSet<QString> &keys);
    bool isFavourite(int row) const;

    // The card's clipboard text; "" for a row that does not exist.
    Q_INVOKABLE QString copyText(int row) const;

Q_SIGNALS:
    void countChanged();

private:
    // An entry's plain text and its bold spans in the reader's script.
    struct ShownBody
    {
        QString text;
        QList<TextSpan> bold;
    };
    static ShownBody shownBody(const ResultEntry &entry);
    QList<ResultEntry> m_entries;
    QSet<QString> m_favouriteKeys;
};
