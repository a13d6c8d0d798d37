// One row of a noun declension table: case label and the three numbers.
#pragma once

#include <QList>
#include <QMetaType>
#include <QString>

struct Ge
{
    QString ge;     // case label, e.g. "一格"
    QString single; // singular
    QString dual;
    QString plural;

    friend bool operator==(const Ge &, const Ge &) = default;
};

using GeList = QList<Ge>;

Q_DECLARE_METATYPE(Ge)
