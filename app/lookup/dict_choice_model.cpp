/*
 * Holds the choices as given and converts labels only when a view reads them, so a language change
 * needs just a change signal, not a new list.
 */
#include "app/lookup/dict_choice_model.h"

#include "app/settings/reader_settings.h"

DictChoiceModel::DictChoiceModel(QObject *parent) : QAbstractListModel(parent)
{
    connect(ReaderSettings::instance(), &ReaderSettings::languageChanged, this, [this] {
        // An empty list has no first or last row to name in the signal; keys stay the same in
        // every language, so only labels are announced.
        if (!m_choices.isEmpty())
            Q_EMIT dataChanged(index(0), index(rowCount() - 1), {LabelRole});
    });
}

int DictChoiceModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_choices.size());
}

QVariant DictChoiceModel::data(const QModelIndex &index, int role) const
{
    // Past this check the row is in range, as at() requires.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const LookupProfile::Choice &c = m_choices.at(index.row());
    switch (role) {
    case LabelRole:
        return ReaderSettings::instance()->shown(c.label);
    case KeyRole:
        return c.key;
    default:
        return {};
    }
}

QHash<int, QByteArray> DictChoiceModel::roleNames() const
{
    return {{LabelRole, "label"}, {KeyRole, "key"}};
}

void DictChoiceModel::setChoices(const QList<LookupProfile::Choice> &choices)
{
    beginResetModel();
    m_choices = choices;
    endResetModel();
}

int DictChoiceModel::indexOfKey(const QString &key) const
{
    // Should two choices share a key, the first row wins.
    for (qsizetype i = 0; i < m_choices.size(); ++i) {
        if (m_choices.at(i).key == key)
            return int(i);
    }
    return -1;
}
