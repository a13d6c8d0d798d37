// A text as a list of its lines, for a view that builds only the lines in
// sight: a text field would lay out a whole megabyte before its next frame.
#pragma once

#include <QAbstractListModel>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

class ParagraphModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by the converter")

public:
    enum Role { ParagraphRole = Qt::UserRole + 1 };

    explicit ParagraphModel(QObject *parent = nullptr);

    // The lines of `text` (split at "\n"); the empty text has none.
    void setText(const QString &text);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QStringList m_lines;
};
