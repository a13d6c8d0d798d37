// Where the run's database copies live, and their removal at start.
// The directory is a dedicated folder of the application's own that holds
// nothing but the three copies, so deleting it can never touch user files.
#pragma once

#include "platform.h"

#include <QString>

// The database directory for `platform`: on phones a folder in the app's
// private documents area, elsewhere the app's data location; both end in a
// folder named for the databases alone. QStandardPaths decides the base.
QString databaseDirectory(Platform platform);

// Deletes `dir` with everything in it. A symbolic link is removed as a link,
// never followed. Every failure (missing directory, a file in use, no
// access) is swallowed with a debug line.
void removeOldDB(const QString &dir);
