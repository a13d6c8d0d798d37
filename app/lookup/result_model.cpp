/*
 * Holds the entries a search found as a flat list and hands them to the view one role at a time.
 * Entries are stored as they arrive and converted to the reader's Chinese script only when read,
 * by data() or copyText(), so a change of script needs a repaint but no new search. Rows are only
 * added at the end or cleared all at once. Whether a row is a favourite is not stored in it but
 * looked up in a separate set of keys.
 */
#include "app/lookup/result_model.h"

#include "app/settings/reader_settings.h"
#include "text/chinese_script.h"
#include "user/favourites.h"

ResultModel::ResultModel(QObject *parent) : QAbstractListModel(parent)
{
    // The entries' Chinese follows the reader's script as it changes.
    connect(ReaderSettings::instance(), &ReaderSettings::languageChanged, this, [this] {
        // With no rows, index(0) would be invalid. The roles named are those data() converts, so a
        // newly converted role must be added here too.
        if (!m_entries.isEmpty())
            Q_EMIT dataChanged(
                index(0), index(rowCount() - 1),
                {DictNameRole, CountLabelRole, BodyTextRole, BodyHtmlRole, BodyBoldRole});
    });
}

int ResultModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_entries.size());
}

ResultModel::ShownBody ResultModel::shownBody(const ResultEntry &entry)
{
    if (!ReaderSettings::instance()->traditional())
        return {entry.bodyText, entry.bodyBold};
    // Converted piece by piece, so that the bold spans stay on their words.
    ShownBody body{QString(), entry.bodyBold};
    // The spans passed for adjustment are the copy in body; the stored entry keeps its own.
    body.text = ChineseScript::toTraditional(entry.bodyText, &body.bold);
    return body;
}

QVariant ResultModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const ResultEntry &e = m_entries.at(index.row());
    const ReaderSettings *reader = ReaderSettings::instance();
    switch (role) {
    case HeadwordRole:
        return e.headword;
    case DevanagariRole:
        return e.devanagari;
    case DictNameRole:
        return reader->shown(e.dictName);
    case CountLabelRole:
        return reader->shown(e.countLabel);
    case BodyTextRole:
        return shownBody(e).text;
    case BodyHtmlRole:
        return reader->shown(e.bodyHtml);
    case BodyBoldRole: {
        // Taken from shownBody() so that the positions fit the text BodyTextRole returns in the
        // same script.
        const ShownBody body = shownBody(e);
        QList<int> flat;
        flat.reserve(body.bold.size() * 2);
        // Start and length alternate: spans (0, 5) and (9, 3) give 0, 5, 9, 3.
        for (const TextSpan &span : body.bold)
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
    // The last row is inclusive: 2 entries added to 3 are rows 3 to 4. An empty list would put the
    // last before the first, hence the early return.
    beginInsertRows(QModelIndex(), first, first + int(entries.size()) - 1);
    m_entries += entries;
    endInsertRows();
    Q_EMIT countChanged();
}

QString ResultModel::copyText(int row) const
{
    return row >= 0 && row < m_entries.size()
               ? ReaderSettings::instance()->shown(m_entries.at(row).copyText)
               : QString();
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
    // The key comes from the source entry, not the displayed dictionary name, so it stays the same
    // in either script.
    const Dict &entry = m_entries.at(row).source;
    return m_favouriteKeys.contains(Favourites::key(entry.dict, entry.name));
}
