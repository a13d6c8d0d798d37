// A dictionary's files as they come: plain, gzip (.idx.gz, .dict.gz) or
// dictzip (.dict.dz: gzip with a table of chunks, so that any entry can be
// read without inflating what comes before it). zlib does the inflating;
// what a file expands to is bounded, so a compression bomb is refused.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryFile>
#include <memory>
#include <vector>

namespace UserDictionaries {

enum class Compression { None, Gzip, Dictzip };

// What the file at `path` is, by its first bytes: a gzip file with a
// dictzip chunk table is Dictzip. Throws SourceError naming `shown` when it
// cannot be read.
Compression compressionOf(const QString &path, const QString &shown);

// A file read once from start to end, inflated when it is gzip (members one
// after another read as one stream, as gzip does).
class SequentialFile
{
public:
    SequentialFile(const QString &path, QString shown, qint64 maxExpandedBytes);
    ~SequentialFile();
    SequentialFile(const SequentialFile &) = delete;
    SequentialFile &operator=(const SequentialFile &) = delete;

    // The bytes before the next `delimiter`, which is consumed; `*found`
    // tells whether it came or the file ended first. At most `maxBytes` + 1
    // bytes are taken, so a longer run shows as a longer result (with
    // `*found` false) without reading the rest into memory.
    QByteArray readUntil(char delimiter, qsizetype maxBytes, bool *found);
    // `n` bytes, or fewer at the end of the file.
    QByteArray read(qsizetype n);
    bool atEnd();

    // Expanded bytes handed out so far.
    qint64 position() const { return m_position; }
    // How far into the stored file, and its size: for progress.
    qint64 storedPosition() const;
    qint64 storedSize() const { return m_storedSize; }
    const QString &shown() const { return m_shown; }

private:
    struct Inflater;
    // Reads more into the buffer; false at the end of the file.
    bool fill();
    [[noreturn]] void fail(const QString &what) const;

    QString m_shown;
    qint64 m_maxExpanded;
    QFile m_file;
    qint64 m_storedSize = 0;
    std::unique_ptr<Inflater> m_inflater; // only for gzip
    QByteArray m_buffer;
    qsizetype m_pos = 0; // the next byte to hand out in m_buffer
    qint64 m_position = 0;
    qint64 m_expanded = 0;
    bool m_end = false;
};

// A file read at any offset: a plain one by seeking, a dictzip one chunk by
// chunk (the last chunks kept), and a gzip one without a chunk table
// inflated once into a temporary file, so memory never holds the whole.
class RandomAccessFile
{
public:
    RandomAccessFile(const QString &path, QString shown, qint64 maxExpandedBytes);
    ~RandomAccessFile();
    RandomAccessFile(const RandomAccessFile &) = delete;
    RandomAccessFile &operator=(const RandomAccessFile &) = delete;

    // Expanded size.
    qint64 size() const { return m_size; }
    // The `length` bytes at `offset`, which the caller has checked lie
    // within size().
    QByteArray read(qint64 offset, qsizetype length);
    const QString &shown() const { return m_shown; }

private:
    struct Chunk
    {
        qint64 index = -1;
        QByteArray data;
    };
    void openDictzip(qint64 maxExpanded);
    void inflateToTemporary(const QString &path, qint64 maxExpanded);
    const QByteArray &chunk(qint64 index);
    [[noreturn]] void fail(const QString &what) const;

    QString m_shown;
    QFile m_file;
    std::unique_ptr<QTemporaryFile> m_temporary;
    QFile *m_plain = nullptr; // the file read by seeking, when not dictzip
    qint64 m_size = 0;
    // dictzip: chunk length, where each chunk's deflated data begins (one
    // more at the end), and the last two chunks inflated.
    qint64 m_chunkLength = 0;
    std::vector<qint64> m_chunkStarts;
    Chunk m_recent[2];
    int m_nextSlot = 0;
};

} // namespace UserDictionaries
