// Output of the command-line tools, all or nothing and checked: what a run
// produces is kept (in memory up to a bound, then in a temporary file) and
// goes to standard output only once the whole input has been read and
// converted, so an input error leaves the output empty; every write and
// flush is checked, and a failed write of a regular file is cut back to
// what the file held before, so a full disk leaves no partial output.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QTemporaryFile>
#include <functional>
#include <memory>

class QIODevice;

namespace ToolOutput {

// Bytes in memory up to kMemoryBytes, beyond that in a temporary file.
class Spool
{
public:
    static constexpr qsizetype kMemoryBytes = 1024 * 1024;

    Spool();
    ~Spool();
    Spool(const Spool &) = delete;
    Spool &operator=(const Spool &) = delete;

    bool write(QByteArrayView bytes);
    qint64 size() const { return m_size; }
    // Drops everything after the first `size` bytes.
    bool truncate(qint64 size);
    // A device that reads everything written, from the start.
    QIODevice *reader();
    // What went wrong, for "cannot ...: <error>".
    QString error() const { return m_error; }

private:
    bool fail(const QString &what);

    QByteArray m_memory;
    std::unique_ptr<QTemporaryFile> m_file;
    std::unique_ptr<QIODevice> m_reader;
    qint64 m_size = 0;
    QString m_error;
};

// Copies all of `spool` to standard output, flushed (and, for a regular
// file, synced to storage). On failure returns false with `error` set and
// cuts a regular file back to its size before; nothing of the spool
// remains there.
bool commitToStandardOutput(Spool &spool, QString *error);

// Writes `bytes` to standard output and flushes it; false with `error` set
// when that fails (a full disk, /dev/full, a closed pipe). For --help and
// the like, which are written at once.
bool writeToStandardOutput(QByteArrayView bytes, QString *error);

} // namespace ToolOutput
