#include "data/database_location.h"

#include "files/move_aside.h"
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

namespace {

// Moves `path`, which the app did not make but which stands where it keeps
// its copies, out of the way; adds the new name to `movedTo`.
void moveForeignAside(const QString &path, QStringList *movedTo)
{
    const QString aside = MoveAside::moveAside(path, u"moved"_s);
    if (aside.isEmpty()) {
        qCWarning(lcStartup) << "something the app did not make stands where it keeps its "
                                "database copies and cannot be moved aside:"
                             << path;
        return;
    }
    qCWarning(lcStartup) << "moved" << path << "aside to" << aside
                         << "(it stood where the app keeps its database copies)";
    *movedTo << aside;
}

} // namespace

QString movedAsideNotice(const QStringList &movedTo)
{
    if (movedTo.isEmpty())
        return {};
    QStringList names;
    for (const QString &path : movedTo)
        names << QDir::toNativeSeparators(path);
    return u"词典数据库的位置上有不是 Suvarkin 建立的文件或文件夹，已原样改名为 %1。"_s.arg(
        names.join(u"、"_s));
}

QStringList removeOldDB(const QString &dir)
{
    QStringList movedTo;
    // The main database's parent directory is the directory itself.
    const QFileInfo info(QFileInfo(QDir(dir).filePath(u"esk.o"_s)).absolutePath());
    const QString path = info.absoluteFilePath();
    if (info.isSymLink()) {
        if (!QFile::remove(path))
            qCDebug(lcStartup) << "could not remove the database directory link" << path;
        return movedTo;
    }
    if (!info.exists()) {
        qCDebug(lcStartup) << "no database directory to remove at" << path;
        return movedTo;
    }
    if (!info.isDir()) {
        // Nothing the app writes (the student's notes, say); left there, no
        // copy could ever be made.
        moveForeignAside(path, &movedTo);
        return movedTo;
    }
    QDir folder(path);
    const QFileInfoList entries =
        folder.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    bool othersLeft = false;
    for (const QFileInfo &entry : entries) {
        if (!isOwnDatabaseFile(entry.fileName())) {
            othersLeft = true;
            continue;
        }
        // A directory by an own name is not one the app made, and it would
        // block the copy.
        if (entry.isDir() && !entry.isSymLink()) {
            moveForeignAside(entry.absoluteFilePath(), &movedTo);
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
        return movedTo;
    }
    if (!QDir().rmdir(path))
        qCDebug(lcStartup) << "could not remove the database directory" << path;
    return movedTo;
}
