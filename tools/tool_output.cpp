/*
 * Collects output and sends it to standard output, checking that it arrived. Spool gathers bytes
 * in memory and moves them to a temporary file once they outgrow kMemoryBytes; reader() then hands
 * them back from the start to commitToStandardOutput, while writeToStandardOutput sends a ready
 * text directly. Both note where standard output stood before the first byte, then write, flush
 * and sync, and cut a regular file back to that position when one of these steps fails.
 */
#include "tool_output.h"

#include <QBuffer>
#include <QDir>
#include <cerrno>
#include <cstdio>
#include <cstring>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace Qt::StringLiterals;

namespace ToolOutput {

namespace {

// Reads errno, so it must run before cutBack or another library call can overwrite the failed
// call's value.
QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// Where standard output stood before anything was written: the size a
// regular file is cut back to after a failed write. -1: not a regular file.
qint64 regularFileStart()
{
#ifdef Q_OS_UNIX
    struct stat st;
    if (fstat(STDOUT_FILENO, &st) != 0 || !S_ISREG(st.st_mode))
        return -1;
    // In append mode writes go to the end whatever the offset says: with >> on a 500-byte file the
    // offset may still be 0, and cutting back to it would wipe the earlier contents.
    const int flags = fcntl(STDOUT_FILENO, F_GETFL);
    if (flags >= 0 && (flags & O_APPEND))
        return st.st_size;
    const off_t position = lseek(STDOUT_FILENO, 0, SEEK_CUR);
    return position < 0 ? -1 : qint64(position);
#else
    return -1;
#endif
}

void cutBack(qint64 start)
{
#ifdef Q_OS_UNIX
    if (start >= 0 && ftruncate(STDOUT_FILENO, off_t(start)) != 0)
        std::fprintf(stderr, "(the partial output could not be removed: %s)\n",
                     std::strerror(errno));
#else
    Q_UNUSED(start);
#endif
}

// A start of -1 skips the sync. EINVAL means that the file does not support syncing, so it does
// not count as a failure.
bool syncedIfFile(qint64 start)
{
#ifdef Q_OS_UNIX
    // A file's blocks may be allocated only when written back: a full disk
    // can show here rather than in the write.
    if (start >= 0 && fsync(STDOUT_FILENO) != 0 && errno != EINVAL)
        return false;
#else
    Q_UNUSED(start);
#endif
    return true;
}

} // namespace

Spool::Spool() = default;
Spool::~Spool() = default;

bool Spool::fail(const QString &what)
{
    m_error = what;
    return false;
}

bool Spool::write(QByteArrayView bytes)
{
    if (!m_error.isEmpty())
        return false;
    // A total of exactly kMemoryBytes stays in memory. The file is held in a local until the
    // earlier bytes are copied, so a failure leaves m_file null and m_memory unchanged.
    if (!m_file && m_memory.size() + bytes.size() > kMemoryBytes) {
        auto file = std::make_unique<QTemporaryFile>(QDir::tempPath() + u"/suvarkin-XXXXXX"_s);
        if (!file->open())
            return fail(u"cannot create a temporary file in %1: %2"_s.arg(
                QDir::toNativeSeparators(QDir::tempPath()), file->errorString()));
        if (file->write(m_memory) != m_memory.size())
            return fail(u"cannot write a temporary file: %1"_s.arg(file->errorString()));
        m_memory = QByteArray();
        m_file = std::move(file);
    }
    if (m_file) {
        if (m_file->write(bytes.data(), bytes.size()) != bytes.size())
            return fail(u"cannot write a temporary file: %1"_s.arg(m_file->errorString()));
    } else {
        m_memory.append(bytes);
    }
    m_size += bytes.size();
    return true;
}

bool Spool::truncate(qint64 size)
{
    if (size >= m_size)
        return true;
    if (m_file) {
        // Buffered bytes must reach the file before it is cut, and the seek makes the next write
        // continue there: 100 bytes cut to 40 go on at 40.
        if (!m_file->flush() || !m_file->resize(size) || !m_file->seek(size))
            return fail(u"cannot shorten a temporary file: %1"_s.arg(m_file->errorString()));
    } else {
        m_memory.truncate(size);
    }
    m_size = size;
    return true;
}

// The spool keeps ownership. In file mode this is the device that write() uses, so reading moves
// the write position: finish writing first.
QIODevice *Spool::reader()
{
    if (m_file) {
        if (!m_file->flush() || !m_file->seek(0)) {
            fail(u"cannot read a temporary file back: %1"_s.arg(m_file->errorString()));
            return nullptr;
        }
        return m_file.get();
    }
    auto buffer = std::make_unique<QBuffer>(&m_memory);
    buffer->open(QIODevice::ReadOnly);
    m_reader = std::move(buffer);
    return m_reader.get();
}

bool commitToStandardOutput(Spool &spool, QString *error)
{
    const qint64 start = regularFileStart();
    QIODevice *in = spool.reader();
    if (!in) {
        *error = spool.error();
        return false;
    }
    QByteArray piece(64 * 1024, Qt::Uninitialized);
    bool ok = true;
    // Counts down from the spool's size: 150000 bytes go out as 65536, 65536 and 18928.
    for (qint64 left = spool.size(); ok && left > 0;) {
        const qint64 n = in->read(piece.data(), std::min<qint64>(piece.size(), left));
        if (n <= 0) {
            *error = u"cannot read a temporary file back: %1"_s.arg(in->errorString());
            return false;
        }
        ok = std::fwrite(piece.constData(), 1, size_t(n), stdout) == size_t(n);
        left -= n;
    }
    // fwrite may only have filled stdio's buffer, so the flush has to come before the sync.
    ok = ok && std::fflush(stdout) == 0 && syncedIfFile(start);
    if (!ok) {
        *error = u"cannot write to standard output: %1"_s.arg(systemError());
        std::clearerr(stdout);
        cutBack(start);
    }
    return ok;
}

bool writeToStandardOutput(QByteArrayView bytes, QString *error)
{
    const qint64 start = regularFileStart();
    // fwrite takes no null buffer, which an empty view may have.
    if ((!bytes.isEmpty() &&
         std::fwrite(bytes.data(), 1, size_t(bytes.size()), stdout) != size_t(bytes.size())) ||
        std::fflush(stdout) != 0 || !syncedIfFile(start)) {
        *error = u"cannot write to standard output: %1"_s.arg(systemError());
        std::clearerr(stdout);
        cutBack(start);
        return false;
    }
    return true;
}

} // namespace ToolOutput
