// Reading text inputs (files or standard input) as strict UTF-8, for the
// command-line tools and the asset builder: a bad byte is reported with its
// line and offset instead of being replaced.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class QIODevice;

namespace TextInput {

// Offset of the first byte that does not start a well-formed UTF-8 sequence
// (RFC 3629: no overlong forms, no surrogates, nothing above U+10FFFF), or
// nothing when all of `bytes` is well formed.
std::optional<qsizetype> firstInvalidUtf8(QByteArrayView bytes);

// The program's arguments after its name, each decoded as strict UTF-8
// (bytes on Unix are what was typed; a wrong byte is not silently replaced).
// Nothing, with `error` saying which argument and where, when one is not
// well formed.
std::optional<QStringList> utf8Arguments(int argc, const char *const *argv, QString *error);

// "line L, byte B" of offset `offset` in `bytes` (both counted from 1).
QString describePosition(const QByteArray &bytes, qsizetype offset);

// The whole of input `name` ("-" is standard input) as text, without a
// leading byte-order mark. On failure returns nothing and sets `error` to
// "<name>: <what went wrong>", naming "standard input" for "-".
// With `maxBytes` set, an input longer than that is refused unread beyond
// the bound.
std::optional<QString> readUtf8(const QString &name, QString *error, qint64 maxBytes = -1);

// Reads one input line by line as strict UTF-8, for programs that convert
// as they read: memory stays bounded by one line whatever the input's size,
// and a bad byte is reported as soon as its line is read. One leading
// byte-order mark is skipped; positions in messages count it, as an editor
// shows the file.
class LineReader
{
public:
    // The longest line read, line break not counted: a longer one is an
    // error (an input without line breaks, such as /dev/zero, is not text).
    static constexpr qsizetype kMaxLineBytes = 1024 * 1024;

    // Input `name` ("-" is standard input).
    explicit LineReader(const QString &name);
    // An open device (read from its current position), named `shown` in
    // messages.
    LineReader(QIODevice *device, const QString &shown);
    ~LineReader();
    LineReader(const LineReader &) = delete;
    LineReader &operator=(const LineReader &) = delete;

    // Opens the named input; on failure sets error() and returns false.
    bool open();

    // The next line with its line feed (none on the last line when the input
    // does not end with one); nothing at the end of the input or on an
    // error, which error() then says: "<name>: <what went wrong>".
    std::optional<QString> next();

    QString error() const { return m_error; }
    // Lines read so far.
    qint64 lineNumber() const { return m_line; }

private:
    bool fail(const QString &what);
    // Reads a piece more into the buffer; false at the end or on an error.
    bool fill();

    QString m_name;
    QString m_shown;
    QIODevice *m_device = nullptr;
    std::unique_ptr<QIODevice> m_owned;
    QByteArray m_buffer; // read ahead; the next line starts at m_pos
    qsizetype m_pos = 0;
    qint64 m_offset = 0; // of the next line's first byte in the input
    qint64 m_line = 0;
    QString m_error;
};

} // namespace TextInput
