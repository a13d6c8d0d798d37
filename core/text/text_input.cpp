#include "text/text_input.h"

#include "text/utf8.h"

#include <QFile>
#include <QStringDecoder>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace TextInput {

std::optional<qsizetype> firstInvalidUtf8(QByteArrayView bytes)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        const unsigned char b = p[i];
        if (b < 0x80) {
            ++i;
            continue;
        }
        int length = 0;
        unsigned char lo = 0x80, hi = 0xbf; // allowed range of the second byte
        if (b >= 0xc2 && b <= 0xdf) {
            length = 2;
        } else if (b >= 0xe0 && b <= 0xef) {
            length = 3;
            if (b == 0xe0)
                lo = 0xa0; // overlong
            else if (b == 0xed)
                hi = 0x9f; // surrogates
        } else if (b >= 0xf0 && b <= 0xf4) {
            length = 4;
            if (b == 0xf0)
                lo = 0x90; // overlong
            else if (b == 0xf4)
                hi = 0x8f; // above U+10FFFF
        } else {
            return i;
        }
        if (i + length > n || p[i + 1] < lo || p[i + 1] > hi)
            return i;
        for (int k = 2; k < length; ++k) {
            if (!Utf8::isContinuation(p[i + k]))
                return i;
        }
        i += length;
    }
    return std::nullopt;
}

std::optional<QStringList> utf8Arguments(int argc, const char *const *argv, QString *error)
{
    QStringList out;
    for (int i = 1; i < argc; ++i) {
        const QByteArrayView bytes(argv[i]);
        if (const auto bad = firstInvalidUtf8(bytes)) {
            *error = u"argument %1 is not valid UTF-8 (byte %2): %3"_s.arg(i).arg(*bad + 1).arg(
                QString::fromUtf8(bytes));
            return std::nullopt;
        }
        out << QString::fromUtf8(bytes);
    }
    return out;
}

QString describePosition(const QByteArray &bytes, qsizetype offset)
{
    const qsizetype line = bytes.left(offset).count('\n') + 1;
    return u"line %1, byte %2"_s.arg(line).arg(offset + 1);
}

std::optional<QString> readUtf8(const QString &name, QString *error, qint64 maxBytes)
{
    const QString shown = name == u"-" ? u"standard input"_s : name;
    QFile file;
    const bool opened = name == u"-" ? file.open(stdin, QIODevice::ReadOnly)
                                     : (file.setFileName(name), file.open(QIODevice::ReadOnly));
    if (!opened) {
        *error = u"%1: cannot open: %2"_s.arg(shown, file.errorString());
        return std::nullopt;
    }
    // read(n) sets aside n bytes first: a file of known size asks for no
    // more than it holds (one byte more tells a file that grew).
    const qint64 want =
        file.isSequential() ? maxBytes + 1 : qMin(maxBytes + 1, file.size() + 1);
    QByteArray bytes = maxBytes < 0 ? file.readAll() : file.read(want);
    if (file.error() != QFileDevice::NoError) {
        *error = u"%1: cannot read: %2"_s.arg(shown, file.errorString());
        return std::nullopt;
    }
    if (maxBytes >= 0 && bytes.size() > maxBytes) {
        *error = u"%1: longer than %2 bytes"_s.arg(shown).arg(maxBytes);
        return std::nullopt;
    }
    // One leading byte-order mark says the encoding; positions in messages
    // still count it, as an editor shows the file.
    const qsizetype start = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    const QByteArray text = bytes.sliced(start);
    if (const auto bad = firstInvalidUtf8(text)) {
        *error = u"%1: not valid UTF-8 text (%2); save the file as UTF-8"_s.arg(
            shown, describePosition(bytes, start + *bad));
        return std::nullopt;
    }
    // A second mark is text (QString::fromUtf8 would drop it as well).
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    return utf8.decode(text);
}

namespace {

QString shownName(const QString &name)
{
    return name == u"-" ? u"standard input"_s : name;
}

} // namespace

LineReader::LineReader(const QString &name) : m_name(name), m_shown(shownName(name)) {}

LineReader::LineReader(QIODevice *device, const QString &shown)
    : m_shown(shown), m_device(device)
{}

LineReader::~LineReader() = default;

bool LineReader::open()
{
    auto file = std::make_unique<QFile>();
    const bool opened = m_name == u"-" ? file->open(stdin, QIODevice::ReadOnly)
                                       : (file->setFileName(m_name), file->open(QIODevice::ReadOnly));
    if (!opened)
        return fail(u"cannot open: %1"_s.arg(file->errorString()));
    m_device = file.get();
    m_owned = std::move(file);
    return true;
}

bool LineReader::fail(const QString &what)
{
    m_error = m_shown + u": "_s + what;
    return false;
}

bool LineReader::fill()
{
    // Read in large pieces: a device's own readLine() may read a byte at a
    // time from pipes and devices.
    constexpr qint64 kPiece = 64 * 1024;
    if (m_pos > 0) {
        m_buffer.remove(0, m_pos);
        m_pos = 0;
    }
    const qsizetype had = m_buffer.size();
    m_buffer.resize(had + kPiece);
    const qint64 n = m_device->read(m_buffer.data() + had, kPiece);
    m_buffer.resize(had + std::max<qint64>(n, 0));
    if (n < 0) {
        fail(u"cannot read: %1"_s.arg(m_device->errorString()));
        return false;
    }
    return n > 0;
}

std::optional<QString> LineReader::next()
{
    if (!m_device || !m_error.isEmpty())
        return std::nullopt;
    // The next line: up to and with a line feed, or what is left at the end.
    qsizetype searched = m_pos;
    qsizetype end = -1;
    bool atEnd = false;
    for (;;) {
        const qsizetype lf = m_buffer.indexOf('\n', searched);
        if (lf >= 0) {
            end = lf + 1;
            break;
        }
        searched = m_buffer.size();
        // Enough to know the line is too long: stop reading it.
        if (m_buffer.size() - m_pos > kMaxLineBytes)
            break;
        const qsizetype pos = m_pos;
        if (!fill()) {
            if (!m_error.isEmpty())
                return std::nullopt;
            atEnd = true;
            break;
        }
        searched -= pos - m_pos; // the buffer moved down by what was consumed
    }
    if (end < 0)
        end = atEnd ? m_buffer.size() : m_pos + kMaxLineBytes + 1;
    const qsizetype n = end - m_pos;
    if (n == 0)
        return std::nullopt;
    const QByteArrayView line(m_buffer.constData() + m_pos, n);
    ++m_line;
    const qsizetype start = m_offset == 0 && line.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    const QByteArrayView text = line.sliced(start);
    const qsizetype length = line.back() == '\n' ? n - 1 : n;
    const bool tooLong = length > kMaxLineBytes;
    // A line cut at the bound may end inside a sequence: that is no error.
    if (const auto bad = firstInvalidUtf8(text); bad && (!tooLong || *bad < text.size() - 3)) {
        fail(u"not valid UTF-8 text (line %1, byte %2); save the file as UTF-8"_s.arg(m_line).arg(
            m_offset + start + *bad + 1));
        return std::nullopt;
    }
    if (tooLong) {
        fail(u"line %1 is longer than %2 bytes; is it text? Break it into lines"_s.arg(m_line).arg(
            kMaxLineBytes));
        return std::nullopt;
    }
    m_offset += n;
    m_pos = end;
    // A later byte-order mark is text (QString::fromUtf8 would drop it).
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    return utf8.decode(text);
}

} // namespace TextInput
