// The student's imported dictionaries as the user store lists them (table
// imported_dictionaries): name, source format, entries, import date,
// description, copyright, the dictionary file's name in the dictionaries
// folder, whether it is enabled and its place in the order. Plain
// functions on the user store's connection (database worker only), which
// makes the table (UserStore::schema); each throws DataError when its
// statement fails, when the id it is given is not registered, or when a
// name is blank. Run the ones of several statements (reorder, restore) in
// one transaction.
#pragma once

#include "dictionaries/dictionary_import.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace UserDictionaries {

struct RegisteredDictionary
{
    qint64 id = 0;  // the store's row id; the dictionary key is "user:<id>"
    QString name;   // as shown; the student may rename it
    QString format; // formatName()
    qint64 entries = 0;
    QDateTime imported; // UTC
    QString description;
    QString copyright;
    QString fileName; // the SQLite file, relative to the dictionaries folder
    qint64 bytes = 0; // its size when imported
    bool enabled = true;
    int position = 0; // order among the imported ones, ascending

    QString key() const; // "user:<id>"
};

// The name a dictionary read from `sourcePath` is known by: its own, else
// its file's.
QString nameOf(const SourceInfo &info, const QString &sourcePath);
// The row that registers a dictionary just imported from `sourcePath` into
// `fileName` (in the dictionaries folder), switched on, imported now.
RegisteredDictionary registrationOf(const ImportResult &result, const QString &sourcePath,
                                    const QString &fileName);

// "user:<id>" → id; nothing for any other key.
std::optional<qint64> idOfKey(const QString &key);
bool isImportedKey(const QString &key);

// The folder the dictionary files live in: "dictionaries" in `dataDir`.
QString dictionariesFolder(const QString &dataDir);

// Every registered dictionary, in the student's order.
QList<RegisteredDictionary> listDictionaries(QSqlDatabase &db);
// Registers `d` (id and position ignored: a new id, last place); returns it as stored.
RegisteredDictionary addDictionary(QSqlDatabase &db, const RegisteredDictionary &d);
void renameDictionary(QSqlDatabase &db, qint64 id, const QString &name);
void setDictionaryEnabled(QSqlDatabase &db, qint64 id, bool enabled);
// Puts the dictionaries in the order of `ids` (every registered id once).
void reorderDictionaries(QSqlDatabase &db, const QList<qint64> &ids);
// Takes it out of the registry (the file is the caller's to delete).
void removeDictionary(QSqlDatabase &db, qint64 id);
// Puts back a removed one with its id, name, switch and place.
void restoreDictionary(QSqlDatabase &db, const RegisteredDictionary &d);

} // namespace UserDictionaries
