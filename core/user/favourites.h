// Favourites in the user store: starred dictionary entries, kept by
// dictionary and headword with a plain-text copy of the entry, so a
// favourite stays readable whatever happens to the bundled databases.
// Plain functions on an open store's connection, called on the database
// worker inside the caller's transaction.
#pragma once

#include "records/dict.h"

#include <QDateTime>
#include <QList>
#include <QString>

class QSqlDatabase;

struct Favourite
{
    qint64 id = 0;
    QString dict;   // dictionary key
    QString name;   // IAST headword
    QString nick;   // plain search key
    QString plain;  // the entry as plain text
    QDateTime time; // when it was starred (UTC)

    friend bool operator==(const Favourite &, const Favourite &) = default;
};

using FavouriteList = QList<Favourite>;

namespace Favourites {

// The favourite of a result entry: its keys and its text without markup.
Favourite fromEntry(const Dict &entry, const QDateTime &time);

// Stars `favourite`; an entry already starred keeps its row and time.
void add(QSqlDatabase &db, const Favourite &favourite);
void remove(QSqlDatabase &db, const QString &dict, const QString &name);
void removeId(QSqlDatabase &db, qint64 id);
void clear(QSqlDatabase &db);

// Newest first; `filter` keeps those whose headword, search key or text
// contains it (any case).
FavouriteList list(QSqlDatabase &db, const QString &filter = {});

// The "dict\nname" keys of every favourite, for the result cards' stars.
QStringList keys(QSqlDatabase &db);
QString key(const QString &dict, const QString &name);

} // namespace Favourites
