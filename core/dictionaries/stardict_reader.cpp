#include "dictionaries/stardict_reader.h"

#include "dictionaries/compressed_file.h"
#include "text/text_input.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace UserDictionaries {

namespace {

constexpr qint64 kMaxIfoBytes = 1024 * 1024;
constexpr int kProgressEvery = 1024;

quint32 be32(const QByteArray &bytes, qsizetype at)
{
    const auto *p = reinterpret_cast<const uchar *>(bytes.constData() + at);
    return quint32(p[0]) << 24 | quint32(p[1]) << 16 | quint32(p[2]) << 8 | quint32(p[3]);
}

enum class FieldKind { Plain, Html, Xdxf, Other };

FieldKind kindOf(char type)
{
    switch (type) {
    case 'm': // UTF-8 text
    case 'l': // text in the locale's encoding, which must be UTF-8 here
    case 't': // phonetic transcription
    case 'y': // readings (Chinese YinBiao, Japanese kana)
        return FieldKind::Plain;
    case 'h':
    case 'g': // Pango markup: <b>, <i>, <span>, close enough to HTML
        return FieldKind::Html;
    case 'x':
        return FieldKind::Xdxf;
    default:
        return FieldKind::Other;
    }
}

bool isFieldType(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

struct Field
{
    char type;
    QByteArray data;
};

// The synonyms of the .syn, grouped by the entry they point to, in the
// order of the file within each group.
class Synonyms
{
public:
    void add(quint32 entry, QString word) { m_words.emplace_back(entry, std::move(word)); }
    void sort()
    {
        std::stable_sort(m_words.begin(), m_words.end(),
                         [](const auto &a, const auto &b) { return a.first < b.first; });
    }
    // Appends the synonyms of `entry`, which grows from one call to the next.
    void takeFor(quint32 entry, QStringList &headwords)
    {
        while (m_next < m_words.size() && m_words[m_next].first < entry)
            ++m_next;
        for (; m_next < m_words.size() && m_words[m_next].first == entry; ++m_next) {
            if (!headwords.contains(m_words[m_next].second))
                headwords << std::move(m_words[m_next].second);
        }
    }

private:
    std::vector<std::pair<quint32, QString>> m_words;
    std::size_t m_next = 0;
};

} // namespace

bool StarDictReader::looksLikeIfo(const QByteArray &head)
{
    QByteArrayView view(head);
    if (view.startsWith("\xef\xbb\xbf"))
        view = view.sliced(3);
    return view.startsWith(kIfoMagic);
}

StarDictReader::StarDictReader(const QString &ifoPath, const FileNaming &naming,
                               const ReadLimits &limits)
    : m_naming(naming), m_limits(limits), m_ifo(ifoPath)
{
    m_info.format = SourceFormat::StarDict;
    m_info.path = ifoPath;
    readIfo(ifoPath);

    const QFileInfo fi(ifoPath);
    QString base = fi.fileName();
    if (base.endsWith(u".ifo"_s, Qt::CaseInsensitive))
        base.chop(4);
    const QString dir = fi.absolutePath();
    const TextChecks checks(m_naming(ifoPath), m_limits);
    m_idx = findCompanion(dir, base, {u".idx"_s, u".idx.gz"_s, u".idx.dz"_s});
    if (m_idx.isEmpty())
        checks.fail(u"找不到配套的 %1.idx 或 %1.idx.gz 文件"_s.arg(base));
    m_dict = findCompanion(dir, base, {u".dict"_s, u".dict.dz"_s, u".dict.gz"_s});
    if (m_dict.isEmpty())
        checks.fail(u"找不到配套的 %1.dict 或 %1.dict.dz 文件"_s.arg(base));
    m_syn = findCompanion(dir, base, {u".syn"_s, u".syn.gz"_s, u".syn.dz"_s});
    if (m_syn.isEmpty() && m_info.declaredSynonyms > 0)
        checks.fail(u"synwordcount 为 %1，但找不到配套的 %2.syn 文件"_s.arg(m_info.declaredSynonyms)
                        .arg(base));
}

void StarDictReader::readIfo(const QString &ifoPath)
{
    const TextChecks checks(m_naming(ifoPath), m_limits);
    QFile file(ifoPath);
    if (!file.open(QIODevice::ReadOnly))
        checks.fail(u"无法打开：%1"_s.arg(file.errorString()));
    if (file.size() > kMaxIfoBytes)
        checks.fail(u"文件超过 %1 字节，不像 .ifo 文件"_s.arg(kMaxIfoBytes));
    QByteArray bytes = file.readAll();
    if (!looksLikeIfo(bytes))
        checks.fail(
            u"不是 StarDict 的 .ifo 文件（第一行应为“%1”）"_s.arg(QString::fromLatin1(kIfoMagic)));
    if (bytes.startsWith("\xef\xbb\xbf"))
        bytes.remove(0, 3);
    if (const auto bad = TextInput::firstInvalidUtf8(bytes))
        checks.fail(u"不是有效的 UTF-8 文本（第 %1 字节）"_s.arg(*bad + 1));

    QHash<QString, QString> values;
    const QList<QByteArray> lines = bytes.split('\n');
    for (qsizetype i = 1; i < lines.size(); ++i) {
        QByteArray line = lines[i];
        if (line.endsWith('\r'))
            line.chop(1);
        const qsizetype eq = line.indexOf('=');
        if (eq <= 0)
            continue;
        const QString key = QString::fromUtf8(line.first(eq)).trimmed();
        values.insert(key, checks.info(line.sliced(eq + 1), key + u" "_s));
    }

    const QString version = values.value(u"version"_s);
    if (version.isEmpty())
        checks.fail(u"缺少必需的 version 项"_s);
    if (version != u"2.4.2" && version != u"3.0.0")
        checks.fail(u"不支持的 StarDict 版本“%1”（支持 2.4.2 和 3.0.0）"_s.arg(version));
    const auto count = [&](const QString &key, bool required) -> qint64 {
        if (!values.contains(key)) {
            if (required)
                checks.fail(u"缺少必需的 %1 项"_s.arg(key));
            return -1;
        }
        bool ok = false;
        const qint64 n = values.value(key).toLongLong(&ok);
        if (!ok || n < 0)
            checks.fail(u"%1 的值“%2”不是有效的数字"_s.arg(key, values.value(key)));
        return n;
    };
    m_info.name = values.value(u"bookname"_s);
    if (m_info.name.isEmpty())
        checks.fail(u"缺少必需的 bookname 项"_s);
    m_info.declaredEntries = count(u"wordcount"_s, true);
    m_info.declaredSynonyms = count(u"synwordcount"_s, false);
    m_idxFileSize = count(u"idxfilesize"_s, true);
    if (m_info.declaredEntries > m_limits.maxEntries)
        checks.fail(u"wordcount 为 %1，超过 %2 个词条的上限"_s.arg(m_info.declaredEntries)
                        .arg(m_limits.maxEntries));
    if (m_info.declaredSynonyms > m_limits.maxEntries)
        checks.fail(u"synwordcount 为 %1，超过 %2 个的上限"_s.arg(m_info.declaredSynonyms)
                        .arg(m_limits.maxEntries));
    const QString bits = values.value(u"idxoffsetbits"_s, u"32"_s);
    if (bits != u"32" && bits != u"64")
        checks.fail(u"idxoffsetbits 只能是 32 或 64，不能是“%1”"_s.arg(bits));
    m_offsets64 = bits == u"64";
    m_typeSequence = values.value(u"sametypesequence"_s).toUtf8();
    if (!std::all_of(m_typeSequence.begin(), m_typeSequence.end(), isFieldType))
        checks.fail(u"sametypesequence“%1”中有无效的类型"_s.arg(QString::fromUtf8(m_typeSequence)));

    m_info.description = values.value(u"description"_s);
    QStringList copyright;
    for (const QString &key : {u"author"_s, u"email"_s, u"copyright"_s}) {
        if (!values.value(key).isEmpty())
            copyright << values.value(key);
    }
    m_info.copyright = copyright.join(u'\n');
    m_info.website = values.value(u"website"_s);
}

void StarDictReader::read(const std::function<bool(SourceEntry &&)> &sink,
                          const std::function<void(qint64, qint64)> &progress)
{
    const qint64 wordCount = m_info.declaredEntries;
    Synonyms synonyms;
    if (!m_syn.isEmpty()) {
        const TextChecks checks(m_naming(m_syn), m_limits);
        SequentialFile syn(m_syn, checks.file(), m_limits.maxExpandedBytes);
        qint64 count = 0;
        while (!syn.atEnd()) {
            const QString where = u"第 %1 个同义词"_s.arg(count + 1);
            bool found = false;
            const QByteArray word = syn.readUntil('\0', m_limits.maxHeadwordBytes, &found);
            if (!found && word.size() <= m_limits.maxHeadwordBytes)
                checks.fail(u"文件被截断：%1不完整"_s.arg(where));
            const QString headword = checks.headword(word, where);
            const QByteArray index = syn.read(4);
            if (index.size() < 4)
                checks.fail(u"文件被截断：%1不完整"_s.arg(where));
            const quint32 entry = be32(index, 0);
            ++count;
            if (entry >= wordCount)
                checks.fail(u"%1%2指向第 %3 个词条，但词典只有 %4 个词条"_s.arg(where, quoted(word))
                                .arg(qint64(entry) + 1)
                                .arg(wordCount));
            if (m_info.declaredSynonyms >= 0 && count > m_info.declaredSynonyms)
                checks.fail(
                    u".ifo 的 synwordcount 为 %1，但同义词比这多"_s.arg(m_info.declaredSynonyms));
            if (count > m_limits.maxEntries || syn.position() > kMaxSynonymBytes)
                checks.fail(u"同义词太多（超过 %1 个或 %2 MiB），已拒绝"_s.arg(m_limits.maxEntries)
                                .arg(kMaxSynonymBytes / (1024 * 1024)));
            synonyms.add(entry, headword);
        }
        if (m_info.declaredSynonyms >= 0 && count != m_info.declaredSynonyms)
            checks.fail(
                u".ifo 的 synwordcount 为 %1，但文件中有 %2 个同义词"_s.arg(m_info.declaredSynonyms)
                    .arg(count));
        synonyms.sort();
    }

    const TextChecks checks(m_naming(m_idx), m_limits);
    const TextChecks dictChecks(m_naming(m_dict), m_limits);
    SequentialFile idx(m_idx, checks.file(), m_limits.maxExpandedBytes);
    RandomAccessFile dict(m_dict, dictChecks.file(), m_limits.maxExpandedBytes);
    const qsizetype numberBytes = m_offsets64 ? 12 : 8;
    qint64 count = 0;
    while (!idx.atEnd()) {
        bool found = false;
        const QByteArray word = idx.readUntil('\0', m_limits.maxHeadwordBytes, &found);
        const QString where = entryLabel(count + 1, word.left(m_limits.maxHeadwordBytes));
        if (!found && word.size() <= m_limits.maxHeadwordBytes)
            checks.fail(u"文件被截断：%1不完整"_s.arg(where));
        SourceEntry entry;
        entry.headwords << checks.headword(word, where);
        const QByteArray numbers = idx.read(numberBytes);
        if (numbers.size() < numberBytes)
            checks.fail(u"文件被截断：%1不完整"_s.arg(where));
        ++count;
        if (count > wordCount)
            checks.fail(u".ifo 的 wordcount 为 %1，但 .idx 中的词条比这多"_s.arg(wordCount));
        const qint64 offset = m_offsets64
                                  ? qint64(quint64(be32(numbers, 0)) << 32 | be32(numbers, 4))
                                  : qint64(be32(numbers, 0));
        const qint64 size = be32(numbers, numberBytes - 4);
        if (offset < 0 || offset > dict.size() || size > dict.size() - offset)
            checks.fail(u"%1指向 %2 的第 %3 字节起的 %4 字节，超出了文件末尾（%5 字节）"_s
                            .arg(where, dictChecks.file())
                            .arg(quint64(offset))
                            .arg(size)
                            .arg(dict.size()));
        checks.checkBodySize(size, where);
        const QByteArray data = dict.read(offset, qsizetype(size));

        // The fields: each with its type byte, or typed by sametypesequence,
        // whose last field runs to the end of the data.
        std::vector<Field> fields;
        qsizetype pos = 0;
        const auto takeField = [&](char type, bool last) {
            if (type >= 'a' && type <= 'z') {
                if (last) {
                    QByteArray text = data.sliced(pos);
                    while (text.endsWith('\0'))
                        text.chop(1);
                    fields.push_back({type, text});
                    pos = data.size();
                    return;
                }
                const qsizetype nul = data.indexOf('\0', pos);
                if (nul < 0)
                    dictChecks.fail(u"%1的数据不完整：“%2”字段缺少结尾的 NUL"_s.arg(where).arg(
                        QLatin1Char(type)));
                fields.push_back({type, data.sliced(pos, nul - pos)});
                pos = nul + 1;
                return;
            }
            if (last) {
                pos = data.size();
                return;
            }
            if (data.size() - pos < 4)
                dictChecks.fail(
                    u"%1的数据不完整：“%2”字段缺少长度"_s.arg(where).arg(QLatin1Char(type)));
            const qint64 length = be32(data, pos);
            if (length > data.size() - pos - 4)
                dictChecks.fail(u"%1的“%2”字段长 %3 字节，超出了词条的数据"_s.arg(where)
                                    .arg(QLatin1Char(type))
                                    .arg(length));
            pos += 4 + qsizetype(length);
        };
        if (!m_typeSequence.isEmpty()) {
            for (qsizetype i = 0; i < m_typeSequence.size(); ++i)
                takeField(m_typeSequence[i], i + 1 == m_typeSequence.size());
        } else {
            while (pos < data.size()) {
                const char type = data[pos++];
                if (!isFieldType(type))
                    dictChecks.fail(u"%1的数据中有未知的字段类型（字节 0x%2）"_s.arg(where).arg(
                        uchar(type), 2, 16, QLatin1Char('0')));
                // The final NUL of a text field is required here, as each
                // field carries its own type.
                takeField(type, false);
            }
        }

        QStringList texts;
        std::vector<FieldKind> kinds;
        bool html = false;
        bool xdxf = false;
        for (const Field &field : fields) {
            const FieldKind kind = kindOf(field.type);
            if (kind == FieldKind::Other)
                continue;
            texts << dictChecks.body(field.data, where);
            kinds.push_back(kind);
            html = html || kind == FieldKind::Html;
            xdxf = xdxf || kind == FieldKind::Xdxf;
        }
        entry.format = html ? BodyFormat::Html : xdxf ? BodyFormat::Xdxf : BodyFormat::Plain;
        for (qsizetype i = 0; i < texts.size(); ++i) {
            if (kinds[std::size_t(i)] != FieldKind::Plain || entry.format == BodyFormat::Plain)
                continue;
            texts[i] = texts[i].toHtmlEscaped();
            if (html)
                texts[i].replace(u'\n', u"<br>"_s);
        }
        entry.body = texts.join(html ? u"<br>"_s : u"\n"_s);

        synonyms.takeFor(quint32(count - 1), entry.headwords);
        if (entry.headwords.size() > m_limits.maxHeadwordsPerEntry)
            checks.fail(u"%1有 %2 个词头（含同义词），超过 %3 个的上限"_s.arg(where)
                            .arg(entry.headwords.size())
                            .arg(m_limits.maxHeadwordsPerEntry));
        if (!sink(std::move(entry)))
            return;
        if (progress && count % kProgressEvery == 0)
            progress(idx.position(), m_idxFileSize);
    }
    if (count != wordCount)
        checks.fail(u".ifo 的 wordcount 为 %1，但 .idx 中有 %2 个词条"_s.arg(wordCount).arg(count));
    if (idx.position() != m_idxFileSize)
        checks.fail(u".ifo 的 idxfilesize 为 %1，但 .idx 有 %2 字节"_s.arg(m_idxFileSize)
                        .arg(idx.position()));
    if (progress)
        progress(m_idxFileSize, m_idxFileSize);
}

} // namespace UserDictionaries
