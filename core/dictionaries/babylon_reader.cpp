/*
 * Turns a line-based glossary into header data and a stream of entries, handed one at a time to a
 * callback. Lines sits between the file and the parsing: it numbers the lines, applies the line
 * bound and can hold one line handed back, which lets readHeader stop exactly before the first
 * headword. The constructor parses the header for info(); read() opens the file afresh and passes
 * over the header again, so each call starts from the beginning. Input that breaks a bound or the
 * layout is reported through TextChecks with the line number.
 */
#include "dictionaries/babylon_reader.h"

#include "dictionaries/compressed_file.h"

#include <QFileInfo>
#include <optional>

using namespace Qt::StringLiterals;

namespace UserDictionaries {

namespace {

constexpr int kProgressEvery = 1024;
constexpr char kBom[] = "\xef\xbb\xbf";

// Whitespace alone counts as blank, so a line of spaces ends an entry just as an empty one does.
bool isBlank(const QByteArray &line)
{
    return line.trimmed().isEmpty();
}

// The glossary's lines, numbered from 1, without line ends or the
// byte-order mark; one line can be handed back to be read again.
class Lines
{
public:
    // Keeps a reference to `checks`, which must outlive this object; both users declare it before
    // their Lines.
    Lines(const QString &path, const TextChecks &checks)
        : m_file(path, checks.file(), checks.limits().maxExpandedBytes), m_checks(checks),
          m_maxBytes(checks.limits().maxBodyBytes + 2)
    {}

    std::optional<QByteArray> next()
    {
        if (m_pending) {
            // Moving out of an optional leaves it engaged, so without the reset the emptied line
            // would be served again.
            auto line = std::move(m_pending);
            m_pending.reset();
            return line;
        }
        if (m_file.atEnd())
            return std::nullopt;
        ++m_number;
        bool found = false;
        // The result can be one byte over the bound, which is how an overlong line shows. `found`
        // is not consulted, so a last line without a line end is accepted too.
        QByteArray line = m_file.readUntil('\n', m_maxBytes, &found);
        if (line.size() > m_maxBytes)
            m_checks.fail(u"第 %1 行超过 %2 字节的上限"_s.arg(m_number).arg(m_maxBytes));
        if (m_number == 1 && line.startsWith(kBom))
            line.remove(0, 3);
        if (line.endsWith('\r'))
            line.chop(1);
        return line;
    }
    // There is room for one line: a second call before next() replaces the first. number() is left
    // alone, so it still fits the line handed back.
    void unread(QByteArray line) { m_pending = std::move(line); }
    qint64 number() const { return m_number; }
    const SequentialFile &file() const { return m_file; }

private:
    SequentialFile m_file;
    const TextChecks &m_checks;
    qsizetype m_maxBytes;
    qint64 m_number = 0;
    std::optional<QByteArray> m_pending;
};

// Reads the "#key=value" lines at the start into `info`, leaving the lines
// to the first headword.
void readHeader(Lines &lines, const TextChecks &checks, SourceInfo *info)
{
    std::optional<QByteArray> line = lines.next();
    while (line && isBlank(*line))
        line = lines.next();
    QString author;
    QString email;
    QString copyright;
    while (line && line->startsWith('#')) {
        const qsizetype eq = line->indexOf('=');
        // In "#bookname=X" the "=" is at 9 and the key is the 8 bytes from 1. "#=X" has it at 1
        // and is passed over, as is a line without "=".
        if (eq > 1) {
            const QByteArray key = line->sliced(1, eq - 1).trimmed().toLower();
            const QString value =
                checks.info(line->sliced(eq + 1), u"第 %1 行"_s.arg(lines.number()));
            if (key == "bookname")
                info->name = value;
            else if (key == "description")
                info->description = value;
            else if (key == "author")
                author = value;
            else if (key == "email")
                email = value;
            else if (key == "copyright")
                copyright = value;
            else if (key == "website")
                info->website = value;
        }
        line = lines.next();
        // Clearing `line` ends the loop with nothing to hand back, so a headword after the blank
        // line may itself begin with "#".
        if (line && isBlank(*line))
            line.reset();
    }
    // The header can also end at a line without "#", which is already the first headword.
    if (line && !isBlank(*line))
        lines.unread(*line);
    QStringList owners;
    for (const QString &piece : {author, email, copyright}) {
        if (!piece.isEmpty())
            owners << piece;
    }
    info->copyright = owners.join(u'\n');
}

} // namespace

bool BabylonReader::looksLikeGlossary(const QByteArray &head)
{
    QByteArrayView view(head);
    if (view.startsWith(kBom))
        view = view.sliced(3);
    while (!view.isEmpty() && (view.front() == '\n' || view.front() == '\r'))
        view = view.sliced(1);
    if (!view.startsWith('#'))
        return false;
    // For "#bookname=" `i` stops at 9, on the "=". A `head` cut off before the "=" gives false.
    qsizetype i = 1;
    while (i < view.size() && ((view[i] >= 'a' && view[i] <= 'z') ||
                               (view[i] >= 'A' && view[i] <= 'Z') || view[i] == '_'))
        ++i;
    return i > 1 && i < view.size() && view[i] == '=';
}

BabylonReader::BabylonReader(const QString &path, const FileNaming &naming,
                             const ReadLimits &limits)
    : m_naming(naming), m_limits(limits)
{
    m_info.format = SourceFormat::Babylon;
    m_info.path = path;
    const TextChecks checks(m_naming(path), m_limits);
    Lines lines(path, checks);
    readHeader(lines, checks, &m_info);
    // Only the last suffix is dropped: "a.b.gls" becomes "a.b".
    if (m_info.name.isEmpty())
        m_info.name = QFileInfo(path).completeBaseName();
}

void BabylonReader::read(const std::function<bool(SourceEntry &&)> &sink,
                         const std::function<void(qint64, qint64)> &progress)
{
    const TextChecks checks(m_naming(m_info.path), m_limits);
    Lines lines(m_info.path, checks);
    SourceInfo header;
    readHeader(lines, checks, &header);
    qint64 count = 0;
    for (;;) {
        std::optional<QByteArray> line = lines.next();
        while (line && isBlank(*line))
            line = lines.next();
        if (!line)
            break;
        const qint64 headwordLine = lines.number();
        const QString where = u"第 %1 行"_s.arg(headwordLine);
        const QList<QByteArray> pieces = line->split('|');
        // Blank and repeated alternates count toward this bound, as they are dropped only below.
        if (pieces.size() > m_limits.maxHeadwordsPerEntry)
            checks.fail(u"%1有 %2 个词头，超过 %3 个的上限"_s.arg(where)
                            .arg(pieces.size())
                            .arg(m_limits.maxHeadwordsPerEntry));
        SourceEntry entry;
        entry.format = BodyFormat::Html;
        entry.headwords << checks.headword(pieces.front(), where);
        for (qsizetype i = 1; i < pieces.size(); ++i) {
            if (isBlank(pieces[i]))
                continue;
            const QString alternate = checks.headword(pieces[i], where);
            if (!entry.headwords.contains(alternate))
                entry.headwords << alternate;
        }

        QStringList definitions;
        qint64 bytes = 0;
        // The size is checked before each line is converted, so an oversized entry is refused
        // before the rest is gathered. Lines of 10 and 20 bytes count as 10 + 4 + 20 = 34.
        for (line = lines.next(); line && !isBlank(*line); line = lines.next()) {
            bytes += line->size() + (definitions.isEmpty() ? 0 : 4); // the <br> between
            checks.checkBodySize(bytes, u"%1起的词条"_s.arg(where));
            definitions << checks.body(*line, u"第 %1 行"_s.arg(lines.number()));
        }
        if (definitions.isEmpty())
            checks.fail(
                u"%1：词头%2之后没有释义（每个词条应是一行词头、一行或几行释义，再空一行）"_s.arg(
                    where, quoted(entry.headwords.front())));
        if (++count > m_limits.maxEntries)
            checks.fail(u"词条超过 %1 个的上限"_s.arg(m_limits.maxEntries));
        entry.body = definitions.join(u"<br>"_s);
        // A false from the sink ends the reading at once, without the closing progress call.
        if (!sink(std::move(entry)))
            return;
        if (progress && count % kProgressEvery == 0)
            progress(lines.file().storedPosition(), lines.file().storedSize());
    }
    if (progress)
        progress(lines.file().storedSize(), lines.file().storedSize());
}

} // namespace UserDictionaries
