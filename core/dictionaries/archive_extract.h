// Taking a dictionary out of the .zip or .tar.gz (.tgz, .tar) a student was
// given, with libarchive: only regular files are written, only inside the
// work folder, and no more bytes than the bound, whatever the archive says.
#pragma once

#include "dictionaries/dictionary_source.h"

#include <QString>
#include <QStringList>

namespace UserDictionaries {

enum class ArchiveKind { None, Zip, Tar };

// What the file at `path` is by its first bytes: a tar archive may be
// gzip-compressed. Throws SourceError naming `shown` when it cannot be read.
ArchiveKind archiveKindOf(const QString &path, const QString &shown);

// Writes the regular files of the archive at `path` into `workDir`, folders
// kept, and returns their paths. Directories are made as needed; links,
// devices and the like are left out. A member named by an absolute path or
// through "..", more than kMaxArchiveMembers files, more than
// limits.maxExpandedBytes in all, or a broken archive is a SourceError
// naming `shown`.
QStringList extractArchive(const QString &path, const QString &shown, const QString &workDir,
                           const ReadLimits &limits);

inline constexpr int kMaxArchiveMembers = 10000;

} // namespace UserDictionaries
