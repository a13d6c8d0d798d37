#include "text/chinese_script.h"

#include "logging.h"

#include <QCache>
#include <QFile>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <algorithm>
#include <memory>
#include <opencc.h>

using namespace Qt::StringLiterals;

namespace {

// One OpenCC converter, opened on first use from the system's OpenCC data.
class Converter
{
public:
    explicit Converter(const char *config) : m_handle(opencc_open(config))
    {
        if (m_handle == reinterpret_cast<opencc_t>(-1)) {
            m_handle = nullptr;
            qCWarning(lcText, "OpenCC cannot open %s: %s; Chinese is shown as it is stored", config,
                      opencc_error());
        }
    }
    ~Converter()
    {
        if (m_handle)
            opencc_close(m_handle);
    }
    Converter(const Converter &) = delete;
    Converter &operator=(const Converter &) = delete;

    bool ok() const { return m_handle != nullptr; }

    QString convert(const QString &text) const
    {
        if (!m_handle || text.isEmpty())
            return text;
        const QByteArray in = text.toUtf8();
        char *out = opencc_convert_utf8(m_handle, in.constData(), size_t(in.size()));
        if (!out)
            return text;
        QString result = QString::fromUtf8(out);
        opencc_convert_utf8_free(out);
        return result;
    }

private:
    opencc_t m_handle;
};

// The hand-picked terms, longest first where they share a start.
struct Terms
{
    QHash<QString, QString> traditional;
    qsizetype longest = 0;
};

Terms loadTerms()
{
    Terms terms;
    QFile file(u":/i18n/traditional_terms.tsv"_s);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcText, "the list of Traditional terms is missing from the resources");
        return terms;
    }
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    for (const QString &line : lines) {
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const QStringList fields = line.split(u'\t');
        if (fields.size() != 2 || fields[0].isEmpty())
            continue;
        terms.traditional.insert(fields[0], fields[1]);
        terms.longest = std::max(terms.longest, fields[0].size());
    }
    return terms;
}

// Each converter reads its dictionaries (tens of milliseconds) the first
// time it is needed: the app itself never needs the interface's.
struct Service
{
    QMutex mutex;
    std::unique_ptr<Converter> phrasing, characters, simplified;
    Terms terms = loadTerms();

    // Under `mutex`.
    static const Converter &get(std::unique_ptr<Converter> &slot, const char *config)
    {
        if (!slot)
            slot = std::make_unique<Converter>(config);
        return *slot;
    }
    const Converter &forStyle(ChineseScript::Style style)
    {
        return style == ChineseScript::Style::Interface ? get(phrasing, "s2twp.json")
                                                        : get(characters, "s2tw.json");
    }
    const Converter &toSimplified() { return get(simplified, "t2s.json"); }
    // Entries are shown again and again (a card redrawn, a list scrolled):
    // each text is converted once. Cost: characters.
    QCache<QString, QString> cache{4 * 1024 * 1024};
};

Service &service()
{
    static Service s;
    return s;
}

bool isHan(char32_t c)
{
    return (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0x20000 && c <= 0x3134F);
}

// Converts `text` piece by piece: the listed terms as listed, what lies
// between them with `converter`.
QString convertAroundTerms(const QString &text, const Terms &terms, const Converter &converter)
{
    QString out;
    out.reserve(text.size());
    qsizetype plainStart = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        qsizetype matched = 0;
        const qsizetype maxLength = std::min(terms.longest, text.size() - i);
        for (qsizetype length = maxLength; length > 0; --length) {
            const auto found = terms.traditional.constFind(text.mid(i, length));
            if (found != terms.traditional.constEnd()) {
                out += converter.convert(text.mid(plainStart, i - plainStart));
                out += *found;
                matched = length;
                break;
            }
        }
        if (matched > 0) {
            i += matched;
            plainStart = i;
        } else {
            ++i;
        }
    }
    out += converter.convert(text.mid(plainStart));
    return out;
}

} // namespace

namespace ChineseScript {

bool hasHan(const QString &text)
{
    for (const char32_t c : QStringView(text).toUcs4())
        if (isHan(c))
            return true;
    return false;
}

QString toTraditional(const QString &simplified, Style style)
{
    if (!hasHan(simplified))
        return simplified;
    Service &s = service();
    QMutexLocker lock(&s.mutex);
    const Converter &converter = s.forStyle(style);
    if (style == Style::Data)
        if (const QString *cached = s.cache.object(simplified))
            return *cached;
    QString converted = convertAroundTerms(simplified, s.terms, converter);
    if (style == Style::Data)
        s.cache.insert(simplified, new QString(converted),
                       std::max<qsizetype>(1, simplified.size()));
    return converted;
}

QString toTraditional(const QString &simplified, QList<TextSpan> *spans)
{
    if (!spans || spans->isEmpty() || !hasHan(simplified))
        return toTraditional(simplified);
    // The edges in order; a converted piece may differ in length.
    QList<qsizetype> edges{0, simplified.size()};
    for (const TextSpan &span : std::as_const(*spans))
        edges << span.start << span.end();
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    QString out;
    QHash<qsizetype, qsizetype> moved; // old edge -> new position
    for (qsizetype i = 0; i + 1 < edges.size(); ++i) {
        moved.insert(edges[i], out.size());
        out += toTraditional(simplified.mid(edges[i], edges[i + 1] - edges[i]));
    }
    moved.insert(edges.last(), out.size());
    for (TextSpan &span : *spans) {
        const qsizetype start = moved.value(span.start), end = moved.value(span.end());
        span = TextSpan{start, end - start};
    }
    return out;
}

QString toSimplified(const QString &text)
{
    if (!hasHan(text))
        return text;
    Service &s = service();
    QMutexLocker lock(&s.mutex);
    return s.toSimplified().convert(text);
}

void prepare(Style style)
{
    Service &s = service();
    QMutexLocker lock(&s.mutex);
    s.forStyle(style);
}

bool available()
{
    Service &s = service();
    QMutexLocker lock(&s.mutex);
    return s.forStyle(Style::Interface).ok() && s.forStyle(Style::Data).ok() &&
           s.toSimplified().ok();
}

} // namespace ChineseScript
