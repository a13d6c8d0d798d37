#include "dictionaries/archive_extract.h"

#include "dictionaries/compressed_file.h"
#include "dictionaries/source_text.h"
#include "logging.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <archive.h>
#include <archive_entry.h>
#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

namespace UserDictionaries {

namespace {

constexpr qsizetype kTarBlock = 512;

// A tar header block: the POSIX "ustar" magic, or (for the old format
// without it) a checksum that adds up, counting its own field as blanks.
bool isTarHeader(const QByteArray &block)
{
    if (block.size() < kTarBlock || block[0] == '\0')
        return false;
    if (block.mid(257, 5) == "ustar")
        return true;
    bool ok = false;
    const qint64 stored = block.mid(148, 8).trimmed().replace('\0', "").toLongLong(&ok, 8);
    if (!ok)
        return false;
    qint64 sum = 0;
    for (qsizetype i = 0; i < kTarBlock; ++i)
        sum += (i >= 148 && i < 156) ? ' ' : uchar(block[i]);
    return sum == stored;
}

struct ArchiveDeleter
{
    void operator()(archive *a) const { archive_read_free(a); }
};

QString archiveError(archive *a)
{
    const char *message = archive_error_string(a);
    return message ? QString::fromUtf8(message) : u"未知错误"_s;
}

// The member's path split into its segments, or nothing when it is absolute or
// climbs out through "..". Backslashes count as separators, as some zip
// writers on Windows put them.
std::optional<QStringList> safeSegments(const QString &name)
{
    if (name.startsWith(u'/') || name.startsWith(u'\\') ||
        (name.size() >= 2 && name[1] == u':' && name[0].isLetter()))
        return std::nullopt;
    QStringList pieces;
    for (const QString &piece : QString(name).replace(u'\\', u'/').split(u'/')) {
        if (piece == u"..")
            return std::nullopt;
        if (!piece.isEmpty() && piece != u".")
            pieces << piece;
    }
    return pieces;
}

} // namespace

ArchiveKind archiveKindOf(const QString &path, const QString &shown)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw SourceError(shown, u"无法打开：%1"_s.arg(file.errorString()));
    const QByteArray head = file.read(kTarBlock);
    if (head.startsWith("PK\x03\x04") || head.startsWith("PK\x05\x06"))
        return ArchiveKind::Zip;
    if (isTarHeader(head))
        return ArchiveKind::Tar;
    file.close();
    if (compressionOf(path, shown) == Compression::None)
        return ArchiveKind::None;
    // A broken gzip is told apart later, by the reader of what it holds.
    try {
        // One inflate step may give up to 64 KiB, more than the block needed.
        SequentialFile inflated(path, shown, 1024 * 1024);
        if (isTarHeader(inflated.read(kTarBlock)))
            return ArchiveKind::Tar;
    } catch (const SourceError &) {
    }
    return ArchiveKind::None;
}

QStringList extractArchive(const QString &path, const QString &shown, const QString &workDir,
                           const ReadLimits &limits)
{
    const auto fail = [&](const QString &what) { throw SourceError(shown, what); };
    std::unique_ptr<archive, ArchiveDeleter> reader(archive_read_new());
    archive *a = reader.get();
    archive_read_support_filter_gzip(a);
    archive_read_support_format_zip(a);
    archive_read_support_format_tar(a);
    if (archive_read_open_filename(a, QFile::encodeName(path).constData(), 64 * 1024) != ARCHIVE_OK)
        fail(u"压缩包损坏或无法读取：%1"_s.arg(archiveError(a)));

    const QDir root(workDir);
    QStringList written;
    qint64 total = 0;
    QByteArray buffer(64 * 1024, Qt::Uninitialized);
    archive_entry *entry = nullptr;
    for (;;) {
        const int r = archive_read_next_header(a, &entry);
        if (r == ARCHIVE_EOF)
            break;
        if (r < ARCHIVE_WARN)
            fail(u"压缩包损坏或无法读取：%1"_s.arg(archiveError(a)));
        const char *utf8 = archive_entry_pathname_utf8(entry);
        const char *raw = archive_entry_pathname(entry);
        const QString name = utf8 ? QString::fromUtf8(utf8) : QFile::decodeName(raw ? raw : "");
        const auto type = archive_entry_filetype(entry);
        if (type == AE_IFDIR)
            continue;
        if (type != AE_IFREG || archive_entry_hardlink(entry) || archive_entry_symlink(entry)) {
            qCDebug(lcDictionaries) << "archive member left out, not a regular file:" << name;
            continue;
        }
        const auto pieces = safeSegments(name);
        if (!pieces)
            fail(u"压缩包中的“%1”路径不安全（绝对路径或含有“..”），已拒绝"_s.arg(name));
        if (pieces->isEmpty())
            continue;
        if (written.size() >= kMaxArchiveMembers)
            fail(u"压缩包中的文件超过 %1 个，已拒绝"_s.arg(kMaxArchiveMembers));
        const QString target = root.filePath(pieces->join(u'/'));
        if (!root.mkpath(QFileInfo(target).path()))
            fail(u"无法在工作文件夹中建立“%1”的文件夹"_s.arg(name));
        QFile out(target);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            fail(u"无法写出“%1”：%2"_s.arg(name, out.errorString()));
        for (;;) {
            const la_ssize_t n = archive_read_data(a, buffer.data(), std::size_t(buffer.size()));
            if (n == 0)
                break;
            if (n < 0)
                fail(u"压缩包中的“%1”损坏或无法读取：%2"_s.arg(name, archiveError(a)));
            total += n;
            if (total > limits.maxExpandedBytes)
                fail(expansionRefused(limits.maxExpandedBytes));
            if (out.write(buffer.constData(), n) != n)
                fail(u"无法写出“%1”：%2"_s.arg(name, out.errorString()));
        }
        if (!written.contains(target))
            written << target;
    }
    return written;
}

} // namespace UserDictionaries
