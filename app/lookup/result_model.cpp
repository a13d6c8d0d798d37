#include "app/lookup/result_model.h"

#include "user/favourites.h"

ResultModel::ResultModel(QObject *parent) : QAbstractListModel(parent) {}

int ResultModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_entries.size());
}

QVariant ResultModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const ResultEntry &e = m_entries.at(index.row());
    switch (role) {
    case HeadwordRole:
        return e.headword;
    case DevanagariRole:
        return e.devanagari;
    case DictNameRole:
        return e.dictName;
    case CountLabelRole:
        return e.countLabel;
    case BodyTextRole:
        return e.bodyText;
    case BodyHtmlRole:
        return e.bodyHtml;
    case BodyBoldRole: {
        QList<int> flat;
        flat.reserve(e.bodyBold.size() * 2);
        for (const TextSpan &span : e.bodyBold)
            flat << int(span.start) << int(span.length);
        return QVariant::fromValue(flat);
    }
    case FavouriteRole:
        return isFavourite(index.row());
    default:
        return {};
    }
}

QHash<int, QByteArray> ResultModel::roleNames() const
{
    return {{HeadwordRole, "headword"}, {DevanagariRole, "devanagari"},
            {DictNameRole, "dictName"}, {CountLabelRole, "countLabel"},
            {BodyTextRole, "bodyText"}, {BodyHtmlRole, "bodyHtml"},
            {BodyBoldRole, "bodyBold"}, {FavouriteRole, "favourite"}};
}

void ResultModel::clear()
{
    if (m_entries.isEmpty())
        return;
    beginResetModel();
    m_entries.clear();
    endResetModel();
    Q_EMIT countChanged();
}

void ResultModel::append(const QList<ResultEntry> &entries)
{
    if (entries.isEmpty())
        return;
    const int first = int(m_entries.size());
    beginInsertRows(QModelIndex(), first, first + int(entries.size()) - 1);
    m_entries += entries;
    endInsertRows();
    Q_EMIT countChanged();
}

QString ResultModel::copyText(int row) const
{
    return row >= 0 && row < m_entries.size() ? m_entries.at(row).copyText : QString();
}

void ResultModel::setFavouriteKeys(const QSet<QString> &keys)
{
    if (keys == m_favouriteKeys)
        return;
    m_favouriteKeys = keys;
    if (!m_entries.isEmpty())
        Q_EMIT dataChanged(index(0), index(rowCount() - 1), {FavouriteRole});
}

bool ResultModel::isFavourite(int row) const
{
    if (row < 0 || row >= m_entries.size())
        return false;
    const Dict &entry = m_entries.at(row).source;
    return m_favouriteKeys.contains(Favourites::key(entry.dict, entry.name));
}
