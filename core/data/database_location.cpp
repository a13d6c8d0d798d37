#include "data/database_location.h"

#include "logging.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

QString databaseDirectory(Platform platform)
{
    // Phones: the app-private documents area (AppDataLocation is that sandbox
    // on Android and iOS). Other platforms: the app's data location, the
    // equivalent of the SQLite layer's own databases directory.
    const QString base = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return QDir(base).filePath(isPhone(platform) ? u"documents/databases"_s : u"databases"_s);
}

void removeOldDB(const QString &dir)
{
    // The main database's parent directory is the directory itself.
    const QFileInfo info(QFileInfo(QDir(dir).filePath(u"esk.o"_s)).absolutePath());
    if (info.isSymLink()) {
        if (!QFile::remove(info.absoluteFilePath()))
            qCDebug(lcStartup) << "could not remove the database directory link"
                               << info.absoluteFilePath();
        return;
    }
    if (!info.exists()) {
        qCDebug(lcStartup) << "no database directory to remove at" << info.absoluteFilePath();
        return;
    }
    // removeRecursively() deletes links inside as links, without following them.
    if (!QDir(info.absoluteFilePath()).removeRecursively())
        qCDebug(lcStartup) << "could not remove the whole database directory"
                           << info.absoluteFilePath();
}
