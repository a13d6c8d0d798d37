#include "data/database_location.h"

#include "logging.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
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

bool isOwnDatabaseFile(const QString &fileName)
{
    // The copies, SQLite's side files, and QSaveFile's temporary name of a
    // copy that did not finish ("esk.o.AbC123").
    static const QRegularExpression own(
        u"^(esk|fff|ges)\\.o(-journal|-wal|-shm|\\.[A-Za-z0-9]{6})?$"_s);
    return own.match(fileName).hasMatch();
}

void removeOldDB(const QString &dir)
{
    // The main database's parent directory is the directory itself.
    const QFileInfo info(QFileInfo(QDir(dir).filePath(u"esk.o"_s)).absolutePath());
    const QString path = info.absoluteFilePath();
    if (info.isSymLink()) {
        if (!QFile::remove(path))
            qCDebug(lcStartup) << "could not remove the database directory link" << path;
        return;
    }
    if (!info.exists()) {
        qCDebug(lcStartup) << "no database directory to remove at" << path;
        return;
    }
    if (!info.isDir()) {
        // Nothing the app writes; but left there, no copy could ever be made.
        if (QFile::remove(path))
            qCWarning(lcStartup) << "removed a file that stood in the place of the database "
                                    "directory:"
                                 << path;
        else
            qCWarning(lcStartup) << "a file stands in the place of the database directory and "
                                    "cannot be removed; no dictionary can be opened until it "
                                    "is gone:"
                                 << path;
        return;
    }
    QDir folder(path);
    const QFileInfoList entries =
        folder.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    bool othersLeft = false;
    for (const QFileInfo &entry : entries) {
        // A directory by an own name is not one the app made: it stays.
        const bool own = isOwnDatabaseFile(entry.fileName()) &&
                         (entry.isSymLink() || !entry.isDir());
        if (!own) {
            othersLeft = true;
            continue;
        }
        if (!QFile::remove(entry.absoluteFilePath())) {
            othersLeft = true;
            qCDebug(lcStartup) << "could not remove the old database file"
                               << entry.absoluteFilePath();
        }
    }
    if (othersLeft) {
        qCDebug(lcStartup) << "the database directory holds files the app did not write; kept"
                           << path;
        return;
    }
    if (!QDir().rmdir(path))
        qCDebug(lcStartup) << "could not remove the database directory" << path;
}
