#include "files/move_aside.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace MoveAside {

QString asideName(const QString &path, const QString &tag, const QDateTime &when)
{
    const QString base = path + u'.' + tag + u'-' + when.toString(u"yyyyMMdd-HHmmss"_s);
    QString name = base;
    // A dangling link counts as taken too.
    for (int n = 2; QFileInfo(name).exists() || QFileInfo(name).isSymLink(); ++n)
        name = base + u'-' + QString::number(n);
    return name;
}

QString moveAside(const QString &path, const QString &tag)
{
    const QString aside = asideName(path, tag, QDateTime::currentDateTime());
    // rename(2) moves the entry itself, whatever it is, and never follows a
    // link.
    return QDir().rename(path, aside) ? aside : QString();
}

} // namespace MoveAside
