// Putting a file or folder the application did not make out of its way
// without losing it: renamed in place under a dated name, so the student
// finds it again beside where it stood.
#pragma once

#include <QDateTime>
#include <QString>

namespace MoveAside {

// "<path>.<tag>-<yyyyMMdd-HHmmss>", with "-2", "-3"... when that exists.
QString asideName(const QString &path, const QString &tag, const QDateTime &when);

// Renames `path` (a file, a folder or a link, never followed) to its aside
// name; returns that name, or "" when the rename failed.
QString moveAside(const QString &path, const QString &tag);

} // namespace MoveAside
