// The dictionaries a search can be restricted to, as the phone chooser and
// the desktop radio row list them: one row per choice with its label and the
// dictionary key it selects ("" = all dictionaries).
#pragma once

#include "lookup/lookup_profile.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

class DictChoiceModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The lookup controller owns the choices")

public:
    enum Role { LabelRole = Qt::UserRole + 1, KeyRole };

    explicit DictChoiceModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void setChoices(const QList<LookupProfile::Choice> &choices);
    // The row of the choice that selects `key`; -1 when none does.
    Q_INVOKABLE int indexOfKey(const QString &key) const;

private:
    QList<LookupProfile::Choice> m_choices;
};
