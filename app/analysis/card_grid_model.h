// A list model laid out in a fixed number of columns for a TableView: cell
// (row, column) is item row * columns + column of the source, so items keep
// list order reading left to right, and only the cells on screen are built.
// A cell past the last item has `present` false and empty texts.
#pragma once

#include <QAbstractTableModel>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class CardGridModel : public QAbstractTableModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QAbstractItemModel *source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(int columns READ columns WRITE setColumns NOTIFY columnsChanged)

public:
    // Extra roles besides the source's.
    enum Role {
        PresentRole = Qt::UserRole + 1000, // "present": the cell holds an item
    };

    explicit CardGridModel(QObject *parent = nullptr);

    QAbstractItemModel *source() const { return m_source; }
    void setSource(QAbstractItemModel *source);
    int columns() const { return m_columns; }
    void setColumns(int columns); // at least 1

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The cell of source row `row`.
    Q_INVOKABLE QModelIndex cellOf(int row) const;

Q_SIGNALS:
    void sourceChanged();
    void columnsChanged();

private:
    int itemCount() const;
    int rowsFor(int items) const { return (items + m_columns - 1) / m_columns; }
    // Ends the structural change begun before the source changed.
    void finishPending(int first);

    enum class Pending { None, Rows, Cells, Reset };
    Pending m_pending = Pending::None;

    QPointer<QAbstractItemModel> m_source;
    int m_columns = 1;
    int m_pendingOldCount = 0;
};
