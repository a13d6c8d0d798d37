// Where the run's database copies live, and their removal at start.
// The directory is a dedicated folder of the application's own that holds
// nothing but the three copies; the removal still takes only those, so a
// misplaced folder or link can never cost user files.
#pragma once

#include "platform.h"

#include <QString>
#include <QStringList>

// The database directory for `platform`: on phones a folder in the app's
// private documents area, elsewhere the app's data location; both end in a
// folder named for the databases alone. QStandardPaths decides the base.
QString databaseDirectory(Platform platform);

// Clears the run's database directory `dir` of what the app itself writes
// there: the three copies, their SQLite side files (-journal, -wal, -shm)
// and the temporary files of an unfinished copy; then removes the folder if
// nothing else is left in it. Nothing is followed: a link in the folder's
// place or in it is removed as a link, and files of other names stay, so a
// data folder that is a link into the user's files costs none of them.
// Nothing the app did not make is ever deleted: a file in the folder's place
// (which would block every copy), or a folder by a copy's name inside it, is
// moved aside as "<name>.moved-<yyyyMMdd-HHmmss>" beside it, and the new
// names are returned for the window to show. Other failures (missing
// directory, a file in use, no access) are swallowed with a debug line.
QStringList removeOldDB(const QString &dir);

// What the window says about the entries removeOldDB moved aside ("" for
// none).
QString movedAsideNotice(const QStringList &movedTo);

// True for the names of the files removeOldDB removes.
bool isOwnDatabaseFile(const QString &fileName);
