// Entry description cleanup. Every step is a plain, case-sensitive
// replacement of all occurrences unless it says it uses a pattern; the order
// of the steps matters (see the comments on the entity steps).
#include "text/entry_text.h"

#include "text/html_markup.h"

#include <QRegularExpression>
#include <algorithm>

using namespace Qt::StringLiterals;

QString cleanupHtml(const Dict &entry)
{
    // An imported dictionary's entries are shown as the dictionary wrote them.
    if (isImportedKey(entry.dict))
        return entry.desc.trimmed();
    QString s = entry.desc.trimmed();
    // The quote entity is decoded before semicolons become line breaks,
    // which would otherwise cut it in two.
    s.replace(u"&quot;"_s, u"\""_s);
    s.replace(u';', u"<br/>"_s);
    s.replace(u'\n', u"<br/>"_s);
    s.replace(u"<x-dev>"_s, u"<h1>"_s);
    s.replace(u"</x-dev>"_s, u"</h1>"_s);
    s.replace(u'\u25a1', u"<br/>\u25a1 "_s);
    s.replace(u'\u25b2', u"<br/>\u25b2 "_s);
    s.replace(u'\u25b3', u"<br/>\u25b3 "_s);
    s.replace(u'*', u"<br/>* "_s);
    return s;
}

namespace {

// The plain-text steps before the tags go: items and marks on lines of their own,
// "&quot" decoded.
QString plainTextWithTags(const Dict &entry)
{
    if (isImportedKey(entry.dict)) {
        static const QRegularExpression lineBreak(u"<br\\s*/?>"_s,
                                                  QRegularExpression::CaseInsensitiveOption);
        QString s = entry.desc.trimmed();
        return s.replace(lineBreak, u"\n"_s);
    }
    QString s = entry.desc.trimmed();
    s.replace(u';', u'\n');
    s.replace(u'\u25a1', u"\n\u25a1 "_s);
    s.replace(u'\u25b2', u"\n\u25b2 "_s);
    s.replace(u'\u25b3', u"\n\u25b3 "_s);
    s.replace(u'*', u"\n* "_s);
    // The semicolon step above has already turned "&quot;" into "&quot" and
    // a line feed; take both, then any quote entity left without one.
    s.replace(u"&quot\n"_s, u"\""_s);
    s.replace(u"&quot"_s, u"\""_s);
    return s;
}

const QRegularExpression &tagOrEntity()
{
    static const QRegularExpression pattern(u"<[^>]*>|&[^;]+;"_s);
    return pattern;
}

// Whether a tag opens (+1), closes (-1) or leaves (0) an element the entry view
// draws in bold: b and strong, the headings (x-dev is one), table headers.
int boldStep(QStringView tag)
{
    static const QRegularExpression boldTag(u"^<(/?)(b|strong|h[1-6]|x-dev|th)[\\s/>]"_s,
                                            QRegularExpression::CaseInsensitiveOption);
    const auto m = boldTag.match(tag);
    if (!m.hasMatch() || tag.endsWith(u"/>"))
        return 0;
    return m.capturedView(1).isEmpty() ? 1 : -1;
}

} // namespace

QString cleanupText(const Dict &entry)
{
    QString s = plainTextWithTags(entry);
    // With no semicolons left only tags match here in practice.
    s.replace(tagOrEntity(), u" "_s);
    return s;
}

QList<TextSpan> boldSpans(const Dict &entry)
{
    const QString s = plainTextWithTags(entry);
    QList<TextSpan> spans;
    int depth = 0;
    qsizetype source = 0; // where the walk is in s
    qsizetype shown = 0;  // the same place in cleanupText(entry)
    auto addText = [&](qsizetype length) {
        if (depth > 0 && length > 0) {
            if (!spans.isEmpty() && spans.last().end() == shown)
                spans.last().length += length;
            else
                spans.append({shown, length});
        }
        shown += length;
    };
    for (auto it = tagOrEntity().globalMatch(s); it.hasNext();) {
        const auto m = it.next();
        addText(m.capturedStart() - source);
        const int before = depth;
        depth = std::max(0, depth + boldStep(m.capturedView()));
        // The blank the tag becomes is bold when it stays inside bold text.
        if (before > 0 && depth > 0)
            addText(1);
        else
            shown += 1;
        source = m.capturedEnd();
    }
    addText(s.size() - source);
    return spans;
}

QString withoutTags(const QString &text)
{
    static const QRegularExpression tag(u"<[^>]*>"_s);
    QString s = text;
    return s.remove(tag);
}

QString removeAllHtmlTags(const QString &text)
{
    static const QRegularExpression tableStart(u"<table[^>]*>"_s,
                                               QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression tag(u"<[^>]*>"_s);
    QString s = text;
    s.replace(tableStart, u" "_s);
    // Every run of white space (QChar::isSpace: blanks, tabs, line breaks,
    // the Unicode spaces) becomes one blank, then both ends are trimmed.
    s = s.simplified();
    s.remove(tag);
    // Entities are decoded last, so a decoded "<" is never taken for a tag
    // and a blank from "&nbsp;" at either end stays. The copy leaves "&amp;"
    // as it is.
    for (const HtmlMarkup::Entity &e : HtmlMarkup::kEntities) {
        if (e.character != u'&')
            s.replace(QLatin1StringView(e.name.data(), qsizetype(e.name.size())),
                      QChar(e.character));
    }
    return s;
}

QString styleString(const Dict &entry)
{
    if (entry.dict != u"Orvel")
        return QString();
    return u"<style>\n"
           "h1 {\n"
           "  font-size: 16px;\n"
           "  font-family: \"Sanskrit 2003\";\n"
           "}\n"
           "x-dev {clear:both;font-size:xx-large;color:darkred;padding-right:16px;}\n"
           "x-rom {font-size:large;padding-right:10px;}\n"
           "main {display:block;margin:0 10px}\n"
           "s {color:teal;text-decoration:none;font-style:italic;}\n"
           "x-comp {\n"
           "\tcolor: #F8F8F8;\n"
           "\tbackground-color: darkblue;\n"
           "\tmargin-left: .5em;\n"
           "\tfont-weight: bold;\n"
           "\tfont-variant: small-caps;\n"
           "\ttext-transform: uppercase;\n"
           "\tpadding: 0px 2px;\n"
           "\tborder-radius: 3px;\n"
           "}\n"
           "dt {padding-right:20px}\n"
           "b s {color:darkblue;}\n"
           "x-num {\n"
           "\tdisplay: inline-block;\n"
           "\tmargin-right: 5px;\n"
           "\twidth: 16px;\n"
           "\theight: 16px;\n"
           "\tborder-radius: 10px;\n"
           "\tfont-size: smaller;\n"
           "\tfont-weight: bold;\n"
           "\tcolor: #FAFAFA;\n"
           "\ttext-align: center;\n"
           "\tbackground: #555555;\n"
           "\tposition: relative;\n"
           "\tmargin-bottom: -1.3em;\n"
           "}\n"
           "x-num_a {color:#555555;font-weight:bold;padding-left:8px}\n"
           "\n"
           "\n"
           "tail {display:none}\n"
           "\n"
           "/*hide*/\n"
           "key2, l {display:none;}\n"
           "\n"
           "\n"
           "</style>\n"_s;
}
