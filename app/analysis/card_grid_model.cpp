/*
 * Presents a flat list model as a table by computing each cell from the row and column, without
 * storing any items. Changes in the source come in pairs: the signal before a change picks how the
 * grid will report it and notes that in m_pending, and the signal after it ends the same operation
 * through finishPending. Simple cases become row operations or cell updates; the others reset the
 * grid. The views rely on each begin being matched by its end.
 */
#include "app/analysis/card_grid_model.h"

#include <algorithm>
#include <utility>

CardGridModel::CardGridModel(QObject *parent) : QAbstractTableModel(parent) {}

void CardGridModel::setSource(QAbstractItemModel *source)
{
    if (m_source == source)
        return;
    beginResetModel();
    // Drops all connections from the old source, so its later changes can no longer begin or end
    // operations on this grid.
    if (m_source)
        m_source->disconnect(this);
    m_source = source;
    if (m_source) {
        connect(m_source, &QAbstractItemModel::modelAboutToBeReset, this,
                &CardGridModel::beginResetModel);
        connect(m_source, &QAbstractItemModel::modelReset, this, &CardGridModel::endResetModel);
        connect(m_source, &QAbstractItemModel::layoutAboutToBeChanged, this,
                &CardGridModel::beginResetModel);
        connect(m_source, &QAbstractItemModel::layoutChanged, this, &CardGridModel::endResetModel);
        // Begin and end both run after the move, since the reset only has to make views read the
        // cells again.
        connect(m_source, &QAbstractItemModel::rowsMoved, this, [this] {
            beginResetModel();
            endResetModel();
        });
        // One column maps rows exactly. In several columns an item added
        // at the end fills the last row or starts a new one; any other
        // insert or remove moves every later item to another cell, which no
        // row operation describes, so the grid is reset.
        connect(m_source, &QAbstractItemModel::rowsAboutToBeInserted, this,
                [this](const QModelIndex &, int first, int last) {
                    // Counted before the source changes; finishPending compares it with the new
                    // count to tell an insertion from a removal.
                    m_pendingOldCount = itemCount();
                    if (m_columns == 1) {
                        m_pending = Pending::Rows;
                        beginInsertRows({}, first, last);
                        return;
                    }
                    if (first != m_pendingOldCount) {
                        m_pending = Pending::Reset;
                        beginResetModel();
                        return;
                    }
                    // With two columns and 3 items, adding one keeps 2 rows, so only cells change.
                    // Adding another makes 5 items and 3 rows, so row 2 is inserted.
                    const int oldRows = rowsFor(m_pendingOldCount);
                    const int newRows = rowsFor(m_pendingOldCount + last - first + 1);
                    m_pending = newRows > oldRows ? Pending::Rows : Pending::Cells;
                    if (newRows > oldRows)
                        beginInsertRows({}, oldRows, newRows - 1);
                });
        connect(m_source, &QAbstractItemModel::rowsInserted, this,
                [this](const QModelIndex &, int first, int) { finishPending(first); });
        connect(m_source, &QAbstractItemModel::rowsAboutToBeRemoved, this,
                [this](const QModelIndex &, int first, int last) {
                    m_pendingOldCount = itemCount();
                    if (m_columns == 1) {
                        m_pending = Pending::Rows;
                        beginRemoveRows({}, first, last);
                        return;
                    }
                    // Even removing the last item resets here; only a single column reports
                    // removed rows.
                    m_pending = Pending::Reset;
                    beginResetModel();
                });
        connect(m_source, &QAbstractItemModel::rowsRemoved, this,
                [this](const QModelIndex &, int first, int) { finishPending(first); });
        connect(m_source, &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex &topLeft, const QModelIndex &bottomRight,
                       const QList<int> &roles) {
                    // Items are announced one by one because a run of them need not be a
                    // rectangle: in two columns, items 1 and 2 are the cells (0, 1) and (1, 0).
                    for (int row = topLeft.row(); row <= bottomRight.row(); ++row) {
                        const QModelIndex cell = cellOf(row);
                        Q_EMIT dataChanged(cell, cell, roles);
                    }
                });
        // The QPointer is already null when destroyed is emitted, so after this reset the grid
        // counts no items.
        connect(m_source, &QObject::destroyed, this, [this] {
            beginResetModel();
            endResetModel();
        });
    }
    endResetModel();
    Q_EMIT sourceChanged();
}

// The count is a divisor in rowsFor, cellOf and finishPending, so anything below 1 is raised to 1.
void CardGridModel::setColumns(int columns)
{
    columns = std::max(1, columns);
    if (columns == m_columns)
        return;
    beginResetModel();
    m_columns = columns;
    endResetModel();
    Q_EMIT columnsChanged();
}

int CardGridModel::itemCount() const
{
    return m_source ? m_source->rowCount() : 0;
}

// A table has no children, so a valid parent gives 0. Otherwise a partly filled last row counts in
// full: 5 items in two columns make 3 rows.
int CardGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : rowsFor(itemCount());
}

int CardGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_columns;
}

// The inverse of the sum in data: in two columns, item 5 is at row 2, column 1.
QModelIndex CardGridModel::cellOf(int row) const
{
    return index(row / m_columns, row % m_columns);
}

QVariant CardGridModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const int row = index.row() * m_columns + index.column();
    // With 5 items in two columns, cell (2, 1) would be item 5, past the last one, so it is valid
    // but not present.
    const bool present = row < itemCount();
    if (role == PresentRole)
        return present;
    // An empty cell still gives its delegate a value for every role.
    return present ? m_source->data(m_source->index(row, 0), role) : QVariant(QString());
}

// Added to the source's own names; data answers this role itself and does not ask the source for
// it.
QHash<int, QByteArray> CardGridModel::roleNames() const
{
    QHash<int, QByteArray> names = m_source ? m_source->roleNames() : QHash<int, QByteArray>();
    names.insert(PresentRole, "present");
    return names;
}

void CardGridModel::finishPending(int first)
{
    // Cleared while it is read, so one begun change cannot be ended twice.
    const Pending pending = std::exchange(m_pending, Pending::None);
    switch (pending) {
    case Pending::None:
        return;
    case Pending::Reset:
        endResetModel();
        return;
    case Pending::Rows:
        if (itemCount() > m_pendingOldCount)
            endInsertRows();
        else
            endRemoveRows();
        break;
    case Pending::Cells:
        break;
    }
    // When 3 items in two columns grow by two, row 2 is inserted, but the free cell in row 1 is
    // filled as well. The first new item is 3, and 3 / 2 gives that row 1 to refresh.
    if (m_columns > 1) { // the row that was last may have gained cells
        const int row = first / m_columns;
        Q_EMIT dataChanged(index(row, 0), index(row, m_columns - 1));
    }
}
