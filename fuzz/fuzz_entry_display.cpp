// Fuzz target for an imported entry's display HTML: whatever a dictionary
// holds, the HTML that reaches the entry view has no element that runs
// code or fetches, no event attribute, no link or image source of a
// forbidden scheme; clearing it again changes nothing; and plain text and
// XDXF come out as nothing but their own markup.
#include "dictionaries/entry_display.h"
#include "fuzz_text.h"

#include <QRegularExpression>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace Qt::StringLiterals;
using UserDictionaries::BodyFormat;

namespace {

void require(bool ok, const char *what, const QString &input, const QString &output)
{
    if (!ok) {
        std::fprintf(stderr, "%s\ninput: %s\noutput: %s\n", what, qPrintable(input),
                     qPrintable(output));
        std::abort();
    }
}

// Pieces of entries and of attacks on them, for the fuzzer to combine.
const QStringList &pieces()
{
    static const QStringList p = {
        u"<"_s,
        u">"_s,
        u"/"_s,
        u"="_s,
        u"\""_s,
        u"'"_s,
        u" "_s,
        u"\n"_s,
        u"&"_s,
        u";"_s,
        u"#"_s,
        u"x"_s,
        u"a"_s,
        u"b"_s,
        u"p"_s,
        u"img"_s,
        u"script"_s,
        u"style"_s,
        u"iframe"_s,
        u"object"_s,
        u"form"_s,
        u"svg"_s,
        u"href"_s,
        u"src"_s,
        u"onload"_s,
        u"onerror"_s,
        u"style="_s,
        u"javascript:"_s,
        u"data:"_s,
        u"http://"_s,
        u"bword://"_s,
        u"url("_s,
        u"@import"_s,
        u"\\75"_s,
        u"/*"_s,
        u"*/"_s,
        u"<!--"_s,
        u"-->"_s,
        u"&#106;"_s,
        u"&colon;"_s,
        u"&amp;"_s,
        u"&lt;"_s,
        u"<k>"_s,
        u"</k>"_s,
        u"<kref>"_s,
        u"</kref>"_s,
        u"<c c=\"red\">"_s,
        u"</c>"_s,
        u"<rref>"_s,
        u"<ex>"_s,
        u"\t"_s,
        u"\r"_s,
        u"ā"_s,
        u"देव"_s,
        u"xlink:href"_s,
        u"</script>"_s,
        u"</style>"_s,
        u"template"_s,
        u"title"_s,
        u"//"_s,
    };
    return p;
}

bool isAllowedLink(const QString &url)
{
    QString probe = url;
    while (!probe.isEmpty() && probe.front().unicode() <= 0x20)
        probe.remove(0, 1);
    while (!probe.isEmpty() && probe.back().unicode() <= 0x20)
        probe.chop(1);
    probe.remove(u'\t').remove(u'\n').remove(u'\r');
    probe = probe.toLower();
    if (probe.startsWith(u"http://"_s) || probe.startsWith(u"https://"_s) ||
        probe.startsWith(u"bword://"_s))
        return true;
    if (probe.startsWith(u"//"_s) || probe.startsWith(u"/\\"_s) || probe.startsWith(u'\\'))
        return false;
    const qsizetype colon = probe.indexOf(u':');
    if (colon < 0)
        return true;
    for (qsizetype i = 0; i < colon; ++i) {
        if (probe[i] == u'/' || probe[i] == u'?' || probe[i] == u'#')
            return true;
    }
    return false;
}

bool isDataUri(QString url)
{
    while (!url.isEmpty() && url.front().unicode() <= 0x20)
        url.remove(0, 1);
    return url.remove(u'\t').remove(u'\n').remove(u'\r').toLower().startsWith(u"data:"_s);
}

QString unescaped(QString value)
{
    return value.replace(u"&quot;"_s, u"\""_s)
        .replace(u"&lt;"_s, u"<"_s)
        .replace(u"&gt;"_s, u">"_s)
        .replace(u"&amp;"_s, u"&"_s);
}

// Checks every start tag of display HTML (a style sheet's text is no
// markup and is left out).
void checkTags(const QString &html, const QString &input)
{
    static const QRegularExpression sheets(u"<style[^>]*>.*?</style>"_s,
                                           QRegularExpression::DotMatchesEverythingOption);
    QString markup = html;
    markup.remove(sheets);
    static const QRegularExpression tag(u"<([a-zA-Z][^\\s/>]*)([^>]*)>"_s);
    static const QRegularExpression attribute(u"\\s([^\\s=/>]+)(=\"([^\"]*)\")?"_s);
    static const QStringList forbidden = {
        u"script"_s, u"iframe"_s, u"frame"_s, u"frameset"_s, u"object"_s,   u"embed"_s,
        u"applet"_s, u"form"_s,   u"input"_s, u"button"_s,   u"link"_s,     u"meta"_s,
        u"base"_s,   u"style"_s,  u"title"_s, u"textarea"_s, u"template"_s, u"noscript"_s};
    for (auto t = tag.globalMatch(markup); t.hasNext();) {
        const auto m = t.next();
        const QString name = m.captured(1);
        require(name == name.toLower(), "a tag name not lower case", input, html);
        require(!forbidden.contains(name), "a forbidden element", input, html);
        for (auto a = attribute.globalMatch(m.captured(2)); a.hasNext();) {
            const auto am = a.next();
            const QString attr = am.captured(1);
            const QString value = unescaped(am.captured(3));
            require(!attr.startsWith(u"on"_s), "an event attribute", input, html);
            require(attr != u"srcset" && attr != u"background" && attr != u"action" &&
                        attr != u"formaction" && attr != u"srcdoc",
                    "an attribute that fetches", input, html);
            if (attr == u"src")
                require(name == u"img" && isDataUri(value), "a source that is not a data: image",
                        input, html);
            if (attr == u"href" || attr == u"xlink:href")
                require(isAllowedLink(value), "a forbidden link", input, html);
            if (attr == u"style")
                require(!value.toLower().remove(u' ').contains(u"url("_s),
                        "a style attribute that fetches", input, html);
        }
        if (name == u"img")
            require(m.captured(2).contains(u" src=\""_s), "an image without a data: source", input,
                    html);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1 || size > 64 * 1024)
        return 0;
    const BodyFormat format = BodyFormat(data[0] % 3);
    const QString body = fuzzText(data + 1, size - 1, pieces());

    const QString html = UserDictionaries::entryDisplayHtml(body, format);
    switch (format) {
    case BodyFormat::Plain: {
        QString rest = html;
        rest.remove(u"<br>"_s);
        require(!rest.contains(u'<') && !rest.contains(u'>'), "plain text with markup", body, html);
        break;
    }
    case BodyFormat::Html:
        checkTags(html, body);
        require(UserDictionaries::entryDisplayHtml(html, BodyFormat::Html) == html,
                "clearing again changed the HTML", body, html);
        break;
    case BodyFormat::Xdxf:
        checkTags(html, body);
        require(UserDictionaries::entryDisplayHtml(html, BodyFormat::Html) == html,
                "the HTML of XDXF is not as clear as cleared HTML", body, html);
        break;
    }
    const QString glossHtml = UserDictionaries::entryGlossHtml(body, format);
    static const QRegularExpression sheet(u"<style[\\s/>]"_s);
    require(!glossHtml.contains(sheet), "a style sheet in the glosses' HTML", body, glossHtml);
    UserDictionaries::entryPlainText(body, format);
    return 0;
}
