// One dictionary entry as the queries return it: the plain search key, the
// decrypted IAST headword and HTML description, and the dictionary key.
#pragma once

#include <QList>
#include <QMetaType>
#include <QString>

struct Dict
{
    QString nick; // search key, plain
    QString name; // IAST headword, decrypted
    QString desc; // entry text (HTML fragment), decrypted
    QString dict; // dictionary key

    friend bool operator==(const Dict &, const Dict &) = default;
};

using DictList = QList<Dict>;

Q_DECLARE_METATYPE(Dict)
