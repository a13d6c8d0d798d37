#include "app/converter/paragraph_model.h"

ParagraphModel::ParagraphModel(QObject *parent) : QAbstractListModel(parent) {}

void ParagraphModel::setText(const QString &text)
{
    beginResetModel();
    m_lines = text.isEmpty() ? QStringList() : text.split(u'\n');
    endResetModel();
}

int ParagraphModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_lines.size());
}

QVariant ParagraphModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid) || role != ParagraphRole)
        return {};
    return m_lines.at(index.row());
}

QHash<int, QByteArray> ParagraphModel::roleNames() const
{
    return {{ParagraphRole, "paragraph"}};
}
