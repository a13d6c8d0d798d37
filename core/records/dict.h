// One dictionary entry as the queries return it: the plain search key, the
// decrypted IAST headword and HTML description, and the dictionary key.
#pragma once

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringView>

struct Dict
{
    QString nick; // search key, plain
    QString name; // IAST headword, decrypted
    QString desc; // entry text (HTML fragment), decrypted
    QString dict; // dictionary key

    friend bool operator==(const Dict &, const Dict &) = default;
};

using DictList = QList<Dict>;

// The dictionary keys of the student's imported dictionaries: "user:<id>",
// <id> being the registry's number. Their entries are kept as given, so
// the built-in dictionaries' cleanup never touches them.
inline constexpr QStringView kImportedKeyPrefix = u"user:";
inline bool isImportedKey(QStringView key)
{
    return key.startsWith(kImportedKeyPrefix);
}

Q_DECLARE_METATYPE(Dict)
