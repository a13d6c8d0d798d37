#include "lookup/query_reading.h"

#include "text/scheme_detection.h"
#include "text/search_key.h"

using namespace Qt::StringLiterals;

namespace {

// The note shows a long text by its beginning.
QString shortened(const QString &text)
{
    constexpr qsizetype kMax = 40;
    if (text.size() <= kMax)
        return text;
    qsizetype cut = kMax;
    if (text.at(cut - 1).isHighSurrogate())
        --cut;
    return text.left(cut) + u'…';
}

QString schemeTitle(Scheme scheme)
{
    for (const SchemeInfo &info : allSchemes()) {
        if (info.scheme == scheme)
            return QString::fromUtf16(info.title);
    }
    return QString();
}

// The converters keep letters that would read back as one apart with
// invisible joiners; a search key never holds them.
QString withoutJoiners(QString text)
{
    text.remove(QChar(0x200C));
    text.remove(QChar(0x200D));
    return text;
}

// Text copied from a verse or a sentence brings its dandas and full stops
// along; no headword begins or ends with them. They go, with the blanks
// beside them, from both ends (blanks alone stay, as typed).
QString withoutEdgeMarks(const QString &text)
{
    const auto isMark = [](QChar c) { return QStringView(u"|\u0964\u0965.,;:!?").contains(c); };
    const auto edge = [&](qsizetype from, qsizetype step, qsizetype stop) {
        bool mark = false;
        qsizetype i = from;
        for (; i != stop && (text.at(i).isSpace() || isMark(text.at(i))); i += step)
            mark = mark || isMark(text.at(i));
        return mark ? i : from;
    };
    const qsizetype begin = edge(0, 1, text.size());
    const qsizetype end = edge(text.size() - 1, -1, begin - 1) + 1;
    return text.mid(begin, end - begin);
}

// A word typed with Caps Lock on ("DEVA") would read as Harvard-Kyoto or
// SLP1 letters that no headword spells; ASCII with two or more capitals and
// no small letter is read as the same word in small letters. "OM" and "AUM"
// stay the sign om, as the converters read them.
bool allCapitals(QStringView text)
{
    const QStringView word = text.trimmed();
    if (word == u"OM" || word == u"AUM")
        return false;
    int capitals = 0;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= 0x80 || (u >= u'a' && u <= u'z'))
            return false;
        if (u >= u'A' && u <= u'Z')
            ++capitals;
    }
    return capitals >= 2;
}

} // namespace

QString plainKey(const QString &iast)
{
    return foldNick(iast);
}

bool isPlainKey(QStringView text)
{
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= 0x80 || (u >= u'A' && u <= u'Z') || u == u'.' || u == u'~' || u == u'"' ||
            u == u'^' || u == u'|')
            return false;
    }
    return true;
}

QueryReading readQuery(const QString &typed, bool iastMode)
{
    QueryReading r;
    r.typed = typed;
    if (!iastMode && isPlainKey(typed)) {
        r.iast = typed;
        r.search = typed;
        return r;
    }
    if (allCapitals(typed)) {
        r.scheme = Scheme::Iast;
        r.iast = withoutEdgeMarks(typed.toLower());
    } else {
        r.scheme = detectScheme(typed).scheme;
        // Numerals, dandas and om read as a romanisation writes them (१२ as 12).
        r.iast = withoutEdgeMarks(
            r.scheme == Scheme::Iast
                ? typed.normalized(QString::NormalizationForm_C)
                : withoutJoiners(transliterate(typed, r.scheme, Scheme::Iast, Signs::Converted)));
    }
    r.search = iastMode ? r.iast : plainKey(r.iast);
    if (r.search.isEmpty() || r.search == typed.normalized(QString::NormalizationForm_C))
        return r; // nothing left to search, or nothing a reader would notice changed
    r.note = u"按 %1 读作 %2"_s.arg(schemeTitle(r.scheme), shortened(r.iast));
    if (r.search != r.iast)
        r.note += u"，搜索 %1"_s.arg(shortened(r.search));
    return r;
}
