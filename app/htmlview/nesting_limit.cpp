#include "app/htmlview/nesting_limit.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <QStringView>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// litehtml's work grows with the square of the nesting depth (styles are
// looked up through every ancestor), so a document nested thousands deep
// would take seconds to minutes. Like browsers, which cap the depth of the
// tree their parser builds, elements opened below kMaxDepth are left out
// (their content stays, in the deepest kept element). Entries nest a few
// levels at most.
constexpr int kMaxDepth = 256;

bool isVoidElement(QStringView name)
{
    static const QStringList voids = {u"area"_s,  u"base"_s, u"br"_s,     u"col"_s,
                                      u"embed"_s, u"hr"_s,   u"img"_s,    u"input"_s,
                                      u"link"_s,  u"meta"_s, u"param"_s,  u"source"_s,
                                      u"track"_s, u"wbr"_s,  u"keygen"_s, u"frame"_s};
    return voids.contains(name);
}

// Elements a sibling of the same kind closes (<p>one<p>two).
bool closesItsKind(QStringView name)
{
    static const QStringList kinds = {u"p"_s,  u"li"_s, u"dt"_s, u"dd"_s, u"option"_s,
                                      u"tr"_s, u"td"_s, u"th"_s, u"rt"_s, u"rp"_s};
    return kinds.contains(name);
}

bool isRawText(QStringView name)
{
    return name == u"script" || name == u"style" || name == u"textarea" || name == u"title" ||
           name == u"xmp";
}

} // namespace

QString limitNesting(const QString &html)
{
    if (html.count(u'<') <= kMaxDepth)
        return html; // cannot be nested deeper
    struct Open
    {
        QString name;
        bool kept;
    };
    QList<Open> open;
    // How many elements of each name are open, so that an end tag without a
    // matching start is passed on at once instead of after a search of the
    // whole stack: the pass stays linear in the length of the document.
    QHash<QString, int> openByName;
    const auto popTo = [&](qsizetype size) {
        while (open.size() > size) {
            auto it = openByName.find(open.last().name);
            if (--*it == 0)
                openByName.erase(it);
            open.removeLast();
        }
    };
    QString out;
    out.reserve(html.size());
    const qsizetype n = html.size();
    qsizetype i = 0;
    while (i < n) {
        const qsizetype lt = html.indexOf(u'<', i);
        if (lt < 0) {
            out += QStringView(html).mid(i);
            break;
        }
        out += QStringView(html).mid(i, lt - i);
        if (QStringView(html).mid(lt).startsWith(u"<!--")) {
            const qsizetype end = html.indexOf(u"-->", lt + 4);
            const qsizetype stop = end < 0 ? n : end + 3;
            out += QStringView(html).mid(lt, stop - lt);
            i = stop;
            continue;
        }
        const bool closing = lt + 1 < n && html.at(lt + 1) == u'/';
        qsizetype p = lt + (closing ? 2 : 1);
        const qsizetype nameStart = p;
        while (p < n && (html.at(p).isLetterOrNumber() || html.at(p) == u'-' ||
                         html.at(p) == u'_' || html.at(p) == u':'))
            ++p;
        if (p == nameStart) { // not a tag: a lone "<"
            out += u'<';
            i = lt + 1;
            continue;
        }
        const QString name = html.mid(nameStart, p - nameStart).toLower();
        // The tag ends at the first ">" outside quotes.
        QChar quote;
        while (p < n && (html.at(p) != u'>' || !quote.isNull())) {
            const QChar c = html.at(p);
            if (!quote.isNull() && c == quote)
                quote = QChar();
            else if (quote.isNull() && (c == u'"' || c == u'\''))
                quote = c;
            ++p;
        }
        const qsizetype tagEnd = std::min(p + 1, n);
        const QStringView tag = QStringView(html).mid(lt, tagEnd - lt);
        i = tagEnd;
        if (closing) {
            if (!openByName.contains(name)) {
                out += tag;
                continue;
            }
            // Every element searched past is closed here, so each is
            // searched past once.
            qsizetype k = open.size() - 1;
            while (open.at(k).name != name)
                --k;
            const bool kept = open.at(k).kept;
            popTo(k);
            if (kept)
                out += tag;
            continue;
        }
        if (isVoidElement(name) || tag.endsWith(u"/>")) {
            out += tag;
            continue;
        }
        if (isRawText(name)) {
            // Copied through to its end tag, unread.
            const qsizetype end = html.indexOf(u"</"_s + name, i, Qt::CaseInsensitive);
            const qsizetype stop = end < 0 ? n : end;
            out += tag;
            out += QStringView(html).mid(i, stop - i);
            i = stop;
            continue;
        }
        if (closesItsKind(name) && !open.isEmpty() && open.last().name == name)
            popTo(open.size() - 1);
        const bool kept = open.size() < kMaxDepth;
        open.append({name, kept});
        ++openByName[name];
        if (kept)
            out += tag;
    }
    return out;
}
