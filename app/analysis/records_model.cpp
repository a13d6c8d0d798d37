#include "app/analysis/records_model.h"

#include "analysis/word_card.h"
#include "text/entry_text.h"

#include <algorithm>

namespace {
QVariantList attributeIndexes(const ToDo &r)
{
    QVariantList indexes;
    for (WordAttribute a : kCardOrder)
        indexes.append(indexOfValue(attributeOptions(a), r.attribute(a)));
    return indexes;
}

// What a change of the record's attributes or entry can alter on the card.
const QList<int> attributeRoles = {RecordsModel::AttributeIndexesRole};
} // namespace

RecordsModel::RecordsModel(QObject *parent) : QAbstractListModel(parent) {}

int RecordsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant RecordsModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const ToDo &r = m_session.todos().at(index.row());
    switch (role) {
    case IdRole:
        return r.id;
    case WordRole:
        return r.word;
    case TextRole:
        return r.text;
    case SelectedDescRole:
        return r.selectedDesc;
    case DevanagariLineRole:
        return WordCard::devanagariLine(r);
    case LookupTextRole:
        return m_session.cardFields(index.row()).lookup;
    case ExplanationRole: // shown without markup; the user edits what is shown
        return withoutTags(m_session.cardFields(index.row()).explanation);
    case AttributeIndexesRole:
        return attributeIndexes(r);
    default:
        return {};
    }
}

QHash<int, QByteArray> RecordsModel::roleNames() const
{
    return {{IdRole, "recordId"},
            {WordRole, "word"},
            {TextRole, "text"},
            {SelectedDescRole, "selectedDesc"},
            {DevanagariLineRole, "devanagariLine"},
            {LookupTextRole, "lookupText"},
            {ExplanationRole, "explanation"},
            {AttributeIndexesRole, "attributeIndexes"}};
}

bool RecordsModel::analyse()
{
    // A blank sentence leaves the cards; only a real replacement resets.
    if (m_session.sentence().trimmed().isEmpty())
        return false;
    beginResetModel();
    m_session.analyse();
    endResetModel();
    Q_EMIT countChanged();
    return true;
}

bool RecordsModel::addToDoItem(const QString &word)
{
    if (word.isEmpty())
        return false;
    const int row = count();
    beginInsertRows({}, row, row);
    m_session.addToDoItem(word);
    endInsertRows();
    Q_EMIT countChanged();
    return true;
}

void RecordsModel::deleteToDoItem(const QString &id)
{
    const qsizetype row = m_session.indexOf(id);
    if (row < 0)
        return;
    const auto matches = std::count_if(m_session.todos().cbegin(), m_session.todos().cend(),
                                       [&id](const ToDo &r) { return r.id == id; });
    if (matches == 1) {
        beginRemoveRows({}, int(row), int(row));
        m_session.deleteToDoItem(id);
        endRemoveRows();
    } else { // never made here (ids are fresh UUIDs), but the rule covers it
        beginResetModel();
        m_session.deleteToDoItem(id);
        endResetModel();
    }
    Q_EMIT countChanged();
}

void RecordsModel::chooseAttribute(const QString &id, WordAttribute attribute, const QString &value)
{
    rowChanged(m_session.chooseAttribute(id, attribute, value), attributeRoles);
}

void RecordsModel::chooseSuggestion(const QString &id, const Dict &entry)
{
    rowChanged(m_session.chooseSuggestion(id, entry),
               {WordRole, DevanagariLineRole, LookupTextRole, ExplanationRole});
}

void RecordsModel::editLookup(const QString &id, const QString &text)
{
    rowChanged(m_session.editLookup(id, text), {LookupTextRole});
}

void RecordsModel::editExplanation(const QString &id, const QString &text)
{
    rowChanged(m_session.editExplanation(id, text), {SelectedDescRole, ExplanationRole});
}

void RecordsModel::clearExplanation(const QString &id)
{
    rowChanged(m_session.clearExplanation(id), {ExplanationRole});
}

void RecordsModel::rowChanged(qsizetype row, const QList<int> &roles)
{
    if (row < 0)
        return;
    const QModelIndex i = index(int(row));
    Q_EMIT dataChanged(i, i, roles);
}

void RecordsModel::restore(const AnalysisSession::Snapshot &snapshot)
{
    beginResetModel();
    m_session.restore(snapshot);
    endResetModel();
    Q_EMIT countChanged();
}

void RecordsModel::reopen(const QString &sentence, bool hyf, std::optional<ScriptCode> docScript,
                          const AnalysisSession::Snapshot &cards)
{
    beginResetModel();
    m_session.reopen(sentence, hyf, docScript, cards);
    endResetModel();
    Q_EMIT countChanged();
}
