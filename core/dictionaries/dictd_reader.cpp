/*
 * Turns a dictd index and the text file beside it into entries with their headwords. The
 * constructor runs readIndex, which parses the index, gathers the lines that share a text, opens
 * the text file, checks each place against its size and fills m_info from the metadata. read
 * builds on that: it walks the sorted m_entries, fetches their texts through m_dict and hands them
 * to the sink one at a time. Headword spellings are settled only there, because they depend on the
 * text's first line, compared by way of firstLineHeadwords and indexForm.
 */
#include "dictionaries/dictd_reader.h"

#include "dictionaries/compressed_file.h"
#include "text/text_input.h"

#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <tuple>

using namespace Qt::StringLiterals;

namespace UserDictionaries {

namespace {

// Entries delivered between two progress calls.
constexpr int kProgressEvery = 1024;

int digitValue(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

// dictfmt writes "00-database-short" as "00databaseshort" unless told to
// keep every character; both name the same metadata entry.
QByteArray metadataKey(const QByteArray &word)
{
    QByteArray key = word.toLower();
    key.replace('-', "");
    // "00database" is ten characters, so "00-database-short" gives "short". An empty result means
    // an ordinary headword, and a bare "00database" counts as one too.
    return key.startsWith("00database") ? key.sliced(10) : QByteArray();
}

// A metadata entry's text without the line naming the entry, which older
// dictfmt versions put first.
QString metadataText(const QString &text)
{
    QString out = text.trimmed();
    const qsizetype end = out.indexOf(u'\n');
    const QString first = out.first(end < 0 ? out.size() : end).trimmed();
    // A text that is nothing but the naming line comes out empty.
    if (!metadataKey(first.toUtf8()).isEmpty())
        out = end < 0 ? QString() : out.sliced(end + 1).trimmed();
    return out;
}

// Only newlines are taken off the front, so the first line keeps its indentation; at the end any
// white space goes.
QString withoutBlankEnds(const QString &text)
{
    qsizetype begin = 0;
    while (begin < text.size() && text[begin] == u'\n')
        ++begin;
    qsizetype end = text.size();
    while (end > begin && text[end - 1].isSpace())
        --end;
    return text.sliced(begin, end - begin);
}

} // namespace

qint64 DictdReader::decodeNumber(QByteArrayView digits)
{
    // Ten digits reach 2^60; an eleventh could overflow.
    if (digits.isEmpty() || digits.size() > 10)
        return -1;
    qint64 value = 0;
    for (const char c : digits) {
        const int d = digitValue(c);
        if (d < 0)
            return -1;
        // Each digit is worth six bits: "BC" is 1 * 64 + 2 = 66.
        value = value * 64 + d;
    }
    return value;
}

bool DictdReader::looksLikeIndex(const QByteArray &head)
{
    // Only lines seen whole count; at least one must be.
    const qsizetype end = head.lastIndexOf('\n');
    // Without a newline even the first line may be cut short, so nothing can be judged.
    if (end < 0)
        return false;
    const QList<QByteArray> lines = head.first(end).split('\n');
    int checked = 0;
    for (QByteArray line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.isEmpty())
            continue;
        const QList<QByteArray> fields = line.split('\t');
        if (fields.size() < 3 || fields.size() > 4 || fields[0].isEmpty() ||
            decodeNumber(fields[1]) < 0 || decodeNumber(fields[2]) < 0)
            return false;
        // Three good lines are enough; blank ones were skipped above without being counted.
        if (++checked == 3)
            break;
    }
    return checked > 0;
}

QStringList DictdReader::firstLineHeadwords(const QString &firstLine)
{
    static const QRegularExpression grammar(u"<[^>]*>"_s);
    static const QRegularExpression pronunciation(u"/[^/]*/"_s);
    static const QRegularExpression separators(u"[,;]"_s);
    QString line = firstLine;
    // Both go before the split, so a comma inside them makes no headword: "deva /de:va/ <m.,
    // adj.>, sura" gives "deva" and "sura". Grammar goes first, so that a slash inside the
    // brackets cannot pair with one outside.
    line.remove(grammar).remove(pronunciation);
    QStringList out;
    for (const QString &piece : line.split(separators)) {
        const QString word = piece.simplified();
        if (!word.isEmpty())
            out << word;
    }
    return out;
}

// Keeps case-folded letters and digits, with single spaces between words. Marks are dropped only
// where they are code points of their own: the text is not decomposed first, so a precomposed "ā"
// stays as it is.
QString DictdReader::indexForm(const QString &word)
{
    QString out;
    bool space = false;
    for (const char32_t c : word.toUcs4()) {
        const QChar::Category category = QChar::category(c);
        if (category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining ||
            category == QChar::Mark_Enclosing)
            continue;
        if (QChar::isLetterOrNumber(c)) {
            // A space is written only once another letter or digit follows, which drops blanks at
            // the ends and merges runs: " Deva - loka " becomes "deva loka", while "deva-loka"
            // becomes "devaloka".
            if (space && !out.isEmpty())
                out += u' ';
            space = false;
            const char32_t folded = QChar::toCaseFolded(c);
            out += QString::fromUcs4(&folded, 1);
        } else if (QChar::isSpace(c)) {
            space = true;
        }
    }
    return out;
}

DictdReader::DictdReader(const QString &indexPath, const FileNaming &naming,
                         const ReadLimits &limits)
    : m_naming(naming), m_limits(limits)
{
    m_info.format = SourceFormat::Dictd;
    m_info.path = indexPath;
    readIndex(indexPath);
}

// Defined here because the header only declares RandomAccessFile, and unique_ptr needs the
// complete type to delete it.
DictdReader::~DictdReader() = default;

void DictdReader::readIndex(const QString &indexPath)
{
    const TextChecks checks(m_naming(indexPath), m_limits);
    const QFileInfo fi(indexPath);
    QString base = fi.fileName();
    if (base.endsWith(u".index"_s, Qt::CaseInsensitive))
        base.chop(6);

    struct Metadata
    {
        QByteArray key;
        Entry entry;
    };
    std::vector<Metadata> metadata;
    // Maps offset and length to a position in m_entries. Positions survive the vector's growth,
    // where pointers would not. Both numbers must match: texts that start together but differ in
    // length stay separate entries.
    QHash<std::pair<qint64, qint64>, std::size_t> byText;
    SequentialFile index(indexPath, checks.file(), m_limits.maxExpandedBytes);
    // Room for two headwords at their limit, the word and its original spelling, with the tabs and
    // two numbers of up to ten digits.
    const qsizetype maxLine = 2 * m_limits.maxHeadwordBytes + 64;
    qint64 lineNumber = 0;
    while (!index.atEnd()) {
        ++lineNumber;
        const QString where = u"第 %1 行"_s.arg(lineNumber);
        bool found = false;
        QByteArray line = index.readUntil('\n', maxLine, &found);
        if (line.size() > maxLine)
            checks.fail(u"%1超过 %2 字节，不像 dictd 的索引"_s.arg(where).arg(maxLine));
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.trimmed().isEmpty())
            continue;
        if (const auto bad = TextInput::firstInvalidUtf8(line))
            checks.fail(u"%1不是有效的 UTF-8 文本（第 %2 字节）"_s.arg(where).arg(*bad + 1));
        const QList<QByteArray> fields = line.split('\t');
        if (fields.size() < 3)
            checks.fail(u"%1格式不对：应为“词头<Tab>位置<Tab>长度”"_s.arg(where));
        Entry text;
        text.offset = decodeNumber(fields[1]);
        text.length = decodeNumber(fields[2]);
        text.line = lineNumber;
        for (const QByteArray &number : {fields[1], fields[2]}) {
            if (decodeNumber(number) < 0)
                checks.fail(u"%1的“%2”不是 dictd 的 base64 数字"_s.arg(where).arg(
                    QString::fromUtf8(number.left(40))));
        }
        Word word{fields[0], fields.size() > 3 ? fields[3] : QByteArray()};
        // Metadata is set aside before the headword checks and the entry limit, so it is neither
        // counted nor delivered. Its text has to wait until the .dict is open.
        if (const QByteArray key = metadataKey(word.word); !key.isEmpty()) {
            text.words.push_back(word);
            metadata.push_back({key, text});
            continue;
        }
        checks.headword(word.word, where);
        if (!word.original.isEmpty())
            checks.headword(word.original, where);
        const std::pair<qint64, qint64> at{text.offset, text.length};
        if (const auto it = byText.constFind(at); it != byText.constEnd()) {
            Entry &entry = m_entries[*it];
            if (qsizetype(entry.words.size()) >= m_limits.maxHeadwordsPerEntry)
                checks.fail(u"%1：指向同一段释义的词头超过 %2 个的上限"_s.arg(where).arg(
                    m_limits.maxHeadwordsPerEntry));
            entry.words.push_back(word);
            continue;
        }
        if (qint64(m_entries.size()) >= m_limits.maxEntries)
            checks.fail(u"词条超过 %1 个的上限"_s.arg(m_limits.maxEntries));
        text.words.push_back(word);
        // The size before push_back is the position the new entry is about to take.
        byText.insert(at, m_entries.size());
        m_entries.push_back(std::move(text));
    }

    const QString dictPath =
        findCompanion(fi.absolutePath(), base, {u".dict"_s, u".dict.dz"_s, u".dict.gz"_s});
    if (dictPath.isEmpty())
        checks.fail(u"找不到配套的 %1.dict 或 %1.dict.dz 文件"_s.arg(base));
    m_dict =
        std::make_unique<RandomAccessFile>(dictPath, m_naming(dictPath), m_limits.maxExpandedBytes);
    const auto checkPlace = [&](const Entry &entry) {
        const QString where = u"第 %1 行"_s.arg(entry.line);
        // The first test keeps the subtraction from going negative. In a file of 100 bytes, offset
        // 90 with length 10 just fits and length 11 does not.
        if (entry.offset > m_dict->size() || entry.length > m_dict->size() - entry.offset)
            checks.fail(u"%1指向 %2 的第 %3 字节起的 %4 字节，超出了文件末尾（%5 字节）"_s
                            .arg(where, m_dict->shown())
                            .arg(entry.offset)
                            .arg(entry.length)
                            .arg(m_dict->size()));
        checks.checkBodySize(entry.length, where);
    };
    for (const Entry &entry : m_entries)
        checkPlace(entry);
    // Sorting moves the entries, so the positions in byText no longer hold from here on.
    std::sort(m_entries.begin(), m_entries.end(), [](const Entry &a, const Entry &b) {
        return std::tie(a.offset, a.length, a.line) < std::tie(b.offset, b.length, b.line);
    });

    const TextChecks dictChecks(m_dict->shown(), m_limits);
    for (const Metadata &m : metadata) {
        checkPlace(m.entry);
        const QString where =
            u"%1（索引第 %2 行）"_s.arg(QString::fromUtf8(m.entry.words[0].word)).arg(m.entry.line);
        const QString text = metadataText(
            dictChecks.info(m_dict->read(m.entry.offset, qsizetype(m.entry.length)), where));
        // Only the first line can serve as a name. When a key occurs twice, the later index line
        // replaces the earlier value; keys not listed here are read and then ignored.
        if (m.key == "short")
            m_info.name = text.section(u'\n', 0, 0).trimmed();
        else if (m.key == "info")
            m_info.description = text;
        else if (m.key == "url" && text != u"unknown")
            m_info.website = text;
    }
    if (m_info.name.isEmpty())
        m_info.name = base;
    // Counts texts, not index lines: three lines of which two share a text make 2.
    m_info.declaredEntries = qint64(m_entries.size());
}

void DictdReader::read(const std::function<bool(SourceEntry &&)> &sink,
                       const std::function<void(qint64, qint64)> &progress)
{
    const TextChecks checks(m_dict->shown(), m_limits);
    qint64 done = 0;
    for (const Entry &e : m_entries) {
        const QString where =
            u"索引第 %1 行%2所指的词条"_s.arg(e.line).arg(quoted(e.words.front().word));
        const QString body =
            withoutBlankEnds(checks.body(m_dict->read(e.offset, qsizetype(e.length)), where));
        const qsizetype lineEnd = body.indexOf(u'\n');
        const QStringList firstLine =
            firstLineHeadwords(body.first(lineEnd < 0 ? body.size() : lineEnd));
        // Runs parallel to firstLine, so a position found in one list is valid in the other.
        QStringList forms;
        for (const QString &word : firstLine)
            forms << indexForm(word);

        SourceEntry entry;
        for (const Word &w : e.words) {
            QString headword;
            if (!w.original.isEmpty()) {
                headword = checks.headword(w.original, where);
            } else {
                headword = checks.headword(w.word, where);
                const QString form = indexForm(headword);
                // A word without letters or digits has an empty form and would match any other
                // such piece of the first line, so it is not looked up.
                const qsizetype k = form.isEmpty() ? -1 : forms.indexOf(form);
                // The first line's spelling has not been through checks.headword, so its length is
                // tested here; if it is too long, the index word stays.
                if (k >= 0 && firstLine[k].toUtf8().size() <= m_limits.maxHeadwordBytes)
                    headword = firstLine[k];
            }
            // Several index words can end in one spelling: "Guna" and "guna" both become "Guna"
            // when the first line has that.
            if (!entry.headwords.contains(headword))
                entry.headwords << headword;
        }
        entry.body = body;
        entry.format = BodyFormat::Plain;
        // A sink that returns false ends the reading at once, without the final progress call.
        if (!sink(std::move(entry)))
            return;
        ++done;
        // Progress is given in bytes of the text file, as the end of the entry just delivered.
        if (progress && done % kProgressEvery == 0)
            progress(e.offset + e.length, m_dict->size());
    }
    if (progress)
        progress(m_dict->size(), m_dict->size());
}

} // namespace UserDictionaries
