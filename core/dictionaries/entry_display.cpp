/*
 * Turns an entry's text into HTML for display, or into plain text, keeping out scripts, forms and
 * whatever would load something from outside. A Scanner cuts the markup into tokens and the
 * writers build new output from them. HTML entries pass through sanitizedHtml, which copies tags
 * with filtered attributes; XDXF entries go through xdxfHtml, which maps elements to a small set
 * of HTML tags. Plain text is made from the output of these two, so it holds no content they
 * dropped. Tokens are views into the scanned string, which must outlive them.
 */
#include "dictionaries/entry_display.h"

#include <QList>
#include <QSet>
#include <QStringView>
#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace UserDictionaries {
namespace {

// ------------------------------------------------------------ scanning

constexpr bool isAsciiAlpha(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

constexpr bool isAsciiDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// The value of a hexadecimal digit, -1 for any other character.
constexpr int hexValue(char16_t c)
{
    if (isAsciiDigit(c))
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

constexpr bool isHexDigit(char16_t c)
{
    return hexValue(c) >= 0;
}

// White space as HTML reads it between attributes.
constexpr bool isBlank(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

constexpr bool isNameChar(char16_t c)
{
    // ASCII only. The scanner ends a tag name at the first other character, so a tag name written
    // out again holds nothing but these.
    return isAsciiAlpha(c) || isAsciiDigit(c) || c == u'-' || c == u':' || c == u'_' || c == u'.';
}

// An attribute name worth writing out again: anything else (quotes, "<")
// is what a broken or hostile tag leaves behind.
bool isAttributeName(const QString &name)
{
    if (name.isEmpty())
        return false;
    const char16_t first = name.front().unicode();
    if (!isAsciiAlpha(first) && first != u'_' && first != u':')
        return false;
    return std::all_of(name.begin(), name.end(), [](QChar c) { return isNameChar(c.unicode()); });
}

// Names as the scanner keeps them; most are written in lower case already.
QString lowered(QStringView name)
{
    // Looks for ASCII capitals only, and saves the case conversion when there are none. The
    // comparisons further down rely on names being in lower case.
    const bool lower = std::none_of(name.begin(), name.end(), [](QChar c) {
        return c.unicode() >= u'A' && c.unicode() <= u'Z';
    });
    return lower ? name.toString() : name.toString().toLower();
}

struct Attribute
{
    QString name;  // lower case
    QString value; // character references decoded
    // Tells a bare attribute from one with an empty value; appendStartTag writes the two
    // differently.
    bool hasValue = false;
};

struct Token
{
    enum Kind { Text, StartTag, EndTag, Ignored };
    Kind kind = Text;
    // Set for Text tokens only, as written: character references are not decoded yet.
    QStringView text;
    QString name; // lower case
    QList<Attribute> attributes;
    bool selfClosing = false;
};

// The character reference that begins at `at` ("&") of `s`: its length
// and what it stands for; length 0 when there is none. Numeric ones may
// go without their ";" (browsers read them so); named ones need it, and
// only the few below are known.
struct Reference
{
    // A length above 0 with known false means a well-formed name that is not in the list.
    // decodeReferences and appendHtmlText then leave it as written.
    qsizetype length = 0;
    char32_t character = 0;
    bool known = false; // a named one of the list below or a numeric one
};

Reference referenceAt(QStringView s, qsizetype at)
{
    Reference r;
    const qsizetype n = s.size();
    qsizetype i = at + 1;
    if (i < n && s[i] == u'#') {
        ++i;
        const bool hex = i < n && (s[i] == u'x' || s[i] == u'X');
        if (hex)
            ++i;
        const qsizetype digitsStart = i;
        char32_t value = 0;
        while (i < n && (hex ? isHexDigit(s[i].unicode()) : isAsciiDigit(s[i].unicode()))) {
            // Stopping here keeps the sum from wrapping round: the largest value let in gives
            // 0x10ffff * 16 + 15 = 0x10fffff, which fits in 32 bits, and further digits are only
            // skipped.
            if (value <= 0x10ffff) // past it the value is wrong anyway
                value = value * (hex ? 16 : 10) + char32_t(hexValue(s[i].unicode()));
            ++i;
        }
        // "&#;" and "&#x;" have no digits and are ordinary text.
        if (i == digitsStart)
            return r;
        if (i < n && s[i] == u';')
            ++i;
        // Zero, surrogates and numbers past Unicode become the replacement character, as in
        // browsers. "&#x41;" gives length 6 and "A".
        if (value == 0 || value > 0x10ffff || (value >= 0xd800 && value <= 0xdfff))
            value = 0xfffd;
        r.length = i - at;
        r.character = value;
        r.known = true;
        return r;
    }
    const qsizetype nameStart = i;
    // The limit of 32 keeps a long run of letters after "&" cheap; a longer name is not followed
    // by ";" where the loop stops and so counts as no reference.
    while (i < n && i - nameStart < 32 &&
           (isAsciiAlpha(s[i].unicode()) || isAsciiDigit(s[i].unicode())))
        ++i;
    if (i == nameStart || !isAsciiAlpha(s[nameStart].unicode()) || i >= n || s[i] != u';')
        return r;
    // Set before the name is looked up: "&eacute;" returns length 8 with known still false.
    r.length = i + 1 - at;
    static constexpr std::array<std::pair<std::u16string_view, char32_t>, 9> names = {{
        {u"amp", U'&'},
        {u"lt", U'<'},
        {u"gt", U'>'},
        {u"quot", U'"'},
        {u"apos", U'\''},
        {u"nbsp", U'\u00a0'},
        {u"colon", U':'},
        {u"Tab", U'\t'},
        {u"NewLine", U'\n'},
    }};
    const QStringView name = s.sliced(nameStart, i - nameStart);
    for (const auto &[text, character] : names) {
        // Compared with case: "&AMP;" is not known.
        if (name == QStringView(text.data(), qsizetype(text.size()))) {
            r.character = character;
            r.known = true;
        }
    }
    return r;
}

// `s` with its known character references decoded; unknown ones stay as
// written.
QString decodeReferences(QStringView s)
{
    if (!s.contains(u'&'))
        return s.toString();
    QString out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size();) {
        if (s[i] == u'&') {
            // Decoded once only, since scanning goes on after the reference: "&amp;lt;" becomes
            // "&lt;" and not "<".
            const Reference r = referenceAt(s, i);
            if (r.known) {
                out += QString::fromUcs4(&r.character, 1);
                i += r.length;
                continue;
            }
        }
        out += s[i];
        ++i;
    }
    return out;
}

// Reads entry markup as it comes: text, tags, and what is neither (a lone
// "<" is text). A tag that never ends is text too.
class Scanner
{
public:
    // Keeps a view and no copy, so the string must stay alive and unchanged while scanning.
    explicit Scanner(QStringView s) : m_s(s) {}

    bool atEnd() const { return m_pos >= m_s.size(); }

    // Call it only while atEnd() is false, as it reads the current character unchecked. Each call
    // consumes at least one character, so a loop over it ends.
    Token next()
    {
        const qsizetype n = m_s.size();
        Token t;
        if (m_s[m_pos] != u'<') {
            qsizetype end = m_s.indexOf(u'<', m_pos);
            if (end < 0)
                end = n;
            t.text = m_s.sliced(m_pos, end - m_pos);
            m_pos = end;
            return t;
        }
        const QStringView rest = m_s.sliced(m_pos);
        if (rest.startsWith(u"<!--")) {
            const qsizetype close = m_s.indexOf(u"-->", m_pos + 4);
            // A comment that is never closed takes the rest of the input with it.
            m_pos = close < 0 ? n : close + 3;
            t.kind = Token::Ignored;
            return t;
        }
        if (rest.size() > 1 && (rest[1] == u'!' || rest[1] == u'?')) {
            const qsizetype close = m_s.indexOf(u'>', m_pos);
            // Doctypes and processing instructions end at the first ">", or at the end of the
            // input.
            m_pos = close < 0 ? n : close + 1;
            t.kind = Token::Ignored;
            return t;
        }
        if (rest.size() > 2 && rest[1] == u'/' && isAsciiAlpha(rest[2].unicode())) {
            const qsizetype close = m_s.indexOf(u'>', m_pos);
            // Whatever stands between the name and ">" is ignored. Without a ">" the "<" becomes
            // text below.
            if (close >= 0) {
                qsizetype i = m_pos + 2;
                while (i < n && isNameChar(m_s[i].unicode()))
                    ++i;
                t.kind = Token::EndTag;
                t.name = lowered(m_s.sliced(m_pos + 2, i - m_pos - 2));
                m_pos = close + 1;
                return t;
            }
        }
        if (rest.size() > 1 && isAsciiAlpha(rest[1].unicode()) && readStartTag(t))
            return t;
        // readStartTag may have filled in a name and attributes before it failed, so the token
        // starts afresh. One "<" is given out as text and scanning resumes right after it: "a < b"
        // comes as "a ", "<" and " b".
        t = Token();
        t.text = m_s.sliced(m_pos, 1);
        ++m_pos;
        return t;
    }

    // The text up to the end tag </name> (any case), which is consumed; the
    // rest of the input when there is none. For the elements whose content
    // is no markup (script, style).
    QStringView rawTextUntilEndOf(const QString &name)
    {
        const QString needle = u"</"_s + name;
        for (qsizetype from = m_pos;;) {
            const qsizetype at = m_s.indexOf(needle, from, Qt::CaseInsensitive);
            if (at < 0) {
                const QStringView text = m_s.sliced(m_pos);
                m_pos = m_s.size();
                return text;
            }
            const qsizetype after = at + needle.size();
            // The name has to end here: a search for "style" must not stop at the end tag of
            // "styles".
            if (after >= m_s.size() || isBlank(m_s[after].unicode()) || m_s[after] == u'/' ||
                m_s[after] == u'>') {
                // The text stops before the end tag, while the position moves past its ">".
                const QStringView text = m_s.sliced(m_pos, at - m_pos);
                const qsizetype close = m_s.indexOf(u'>', after);
                m_pos = close < 0 ? m_s.size() : close + 1;
                return text;
            }
            from = at + 1;
        }
    }

private:
    // A start tag at "<" and a letter; false, with nothing consumed, when
    // the input ends inside it.
    bool readStartTag(Token &t)
    {
        const qsizetype n = m_s.size();
        qsizetype i = m_pos + 1;
        while (i < n && isNameChar(m_s[i].unicode()))
            ++i;
        t.name = lowered(m_s.sliced(m_pos + 1, i - m_pos - 1));
        for (;;) {
            while (i < n && isBlank(m_s[i].unicode()))
                ++i;
            if (i >= n)
                return false;
            const QChar c = m_s[i];
            if (c == u'>') {
                ++i;
                break;
            }
            if (c == u'/') {
                // Only "/" directly before ">" closes the element itself; elsewhere it separates
                // attributes like a blank.
                if (i + 1 < n && m_s[i + 1] == u'>') {
                    t.selfClosing = true;
                    i += 2;
                    break;
                }
                ++i;
                continue;
            }
            const qsizetype nameStart = i;
            // Quotes and "<" can get into a name here. Such an attribute is still read, so that
            // the tag's end is found, and isAttributeName keeps it out of the output.
            while (i < n && !isBlank(m_s[i].unicode()) && m_s[i] != u'=' && m_s[i] != u'>' &&
                   m_s[i] != u'/')
                ++i;
            if (i == nameStart) { // a stray "="
                ++i;
                continue;
            }
            Attribute a;
            a.name = lowered(m_s.sliced(nameStart, i - nameStart));
            qsizetype j = i;
            while (j < n && isBlank(m_s[j].unicode()))
                ++j;
            // j looks ahead over blanks for "=". When there is none, i still stands right after
            // the name and the next word begins a new attribute.
            if (j < n && m_s[j] == u'=') {
                ++j;
                while (j < n && isBlank(m_s[j].unicode()))
                    ++j;
                if (j >= n)
                    return false;
                if (m_s[j] == u'"' || m_s[j] == u'\'') {
                    // Searching for the same quote lets the value hold ">" and the other kind of
                    // quote.
                    const qsizetype close = m_s.indexOf(m_s[j], j + 1);
                    if (close < 0)
                        return false;
                    a.value = decodeReferences(m_s.sliced(j + 1, close - j - 1));
                    i = close + 1;
                } else {
                    const qsizetype valueStart = j;
                    // "/" belongs to an unquoted value: href=x/ before ">" gives "x/", and the tag
                    // is not self-closing.
                    while (j < n && !isBlank(m_s[j].unicode()) && m_s[j] != u'>')
                        ++j;
                    a.value = decodeReferences(m_s.sliced(valueStart, j - valueStart));
                    i = j;
                }
                a.hasValue = true;
            }
            t.attributes << std::move(a);
        }
        t.kind = Token::StartTag;
        // The position moves only on success; until here the caller can still treat the "<" as
        // text.
        m_pos = i;
        return true;
    }

    QStringView m_s;
    qsizetype m_pos = 0;
};

// ------------------------------------------------------------ writing

// Text written into HTML: & < > always, line breaks as <br> with
// `lineBreaks`, and with `quotes` the double quote, for an attribute value.
void appendEscaped(QString &out, QStringView text, bool lineBreaks, bool quotes = false)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        switch (c.unicode()) {
        case u'&':
            out += u"&amp;"_s;
            break;
        case u'<':
            out += u"&lt;"_s;
            break;
        case u'>':
            out += u"&gt;"_s;
            break;
        case u'"':
            out += quotes ? u"&quot;"_s : u"\""_s;
            break;
        case u'\r':
            // With lineBreaks, CR LF gives one break and not two: the CR writes nothing and the LF
            // after it writes the break. A CR on its own writes one itself.
            if (!lineBreaks)
                out += c;
            else if (i + 1 < text.size() && text[i + 1] == u'\n')
                break; // the LF writes the break
            else
                out += u"<br>"_s;
            break;
        case u'\n':
            out += lineBreaks ? u"<br>"_s : u"\n"_s;
            break;
        default:
            out += c;
        }
    }
}

QString escapedAttribute(const QString &value)
{
    // The result belongs between double quotes, as apostrophes are not escaped. Line breaks stay
    // as they are.
    QString out;
    out.reserve(value.size());
    appendEscaped(out, value, false, true);
    return out;
}

// HTML text as written, with what would be read as markup by mistake
// escaped: a lone "<", any ">", a "&" that begins no reference.
void appendHtmlText(QString &out, QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'<') {
            out += u"&lt;"_s;
        } else if (c == u'>') {
            out += u"&gt;"_s;
        } else if (c == u'&') {
            // A reference is copied whole, known or not, so "&eacute;" is left for the browser to
            // resolve, while the "&" in "R&D" is escaped.
            const Reference r = referenceAt(text, i);
            if (r.length == 0) {
                out += u"&amp;"_s;
            } else {
                out += text.sliced(i, r.length);
                // One less than the length, because the loop adds the last step.
                i += r.length - 1;
            }
        } else {
            out += c;
        }
    }
}

// ------------------------------------------------------------ HTML

// Names are compared with their lengths known: these run for every tag.
bool isOneOf(const QString &name, std::initializer_list<std::u16string_view> names)
{
    // Borrows the string's own buffer, so no copy is made for the comparison.
    const std::u16string_view n(reinterpret_cast<const char16_t *>(name.utf16()),
                                size_t(name.size()));
    return std::find(names.begin(), names.end(), n) != names.end();
}

// Elements whose content is no markup: everything up to their end tag.
bool isRawTextElement(const QString &name)
{
    // After a start tag of one of these the caller has to go on with rawTextUntilEndOf; next()
    // would read the content as tags.
    return isOneOf(name, {u"script", u"style", u"textarea", u"title", u"xmp", u"iframe", u"noembed",
                          u"noframes", u"noscript", u"plaintext"});
}

// Elements dropped with everything inside them.
bool isDroppedWithContent(const QString &name)
{
    return isOneOf(name,
                   {u"frameset", u"object", u"applet", u"form", u"button", u"select", u"template"});
}

// Elements dropped, their content (if any) kept.
bool isDroppedTag(const QString &name)
{
    // Takes in both lists above as well, so that sanitizedHtml also drops the end tags of those
    // elements, even stray ones.
    return isOneOf(name, {u"input", u"link", u"meta", u"base", u"embed", u"frame", u"param",
                          u"keygen"}) ||
           isRawTextElement(name) || isDroppedWithContent(name);
}

// Attributes that name something to fetch or submit to.
bool isDroppedAttribute(const QString &name)
{
    // The prefix covers the event handlers without listing them. The names in the list must match
    // whole: "data" is dropped, "data-x" stays.
    return name.startsWith(u"on"_s) ||
           isOneOf(name, {u"srcset", u"background", u"poster", u"action", u"formaction", u"lowsrc",
                          u"dynsrc", u"ping", u"data", u"codebase", u"srcdoc"});
}

// A URL as a browser reads its scheme: without blanks and control
// characters at either end, without tabs and line breaks anywhere, in lower
// case. Anything else stays, so a scheme with other characters in it is no
// scheme this allows.
QString urlProbe(const QString &url)
{
    qsizetype begin = 0, end = url.size();
    while (begin < end && url[begin].unicode() <= 0x20)
        ++begin;
    while (end > begin && url[end - 1].unicode() <= 0x20)
        --end;
    QString probe;
    probe.reserve(end - begin);
    // A tab inside the scheme would otherwise hide it: "java", a tab and "script:x" become
    // "javascript:x".
    for (qsizetype i = begin; i < end; ++i) {
        const QChar c = url[i];
        if (c != u'\t' && c != u'\n' && c != u'\r')
            probe += c.toLower();
    }
    return probe;
}

bool isAllowedLink(const QString &url)
{
    // The probe is only for judging; the output gets the URL as the entry has it, escaped.
    const QString probe = urlProbe(url);
    if (probe.isEmpty())
        return false;
    if (probe.startsWith(u"http://"_s) || probe.startsWith(u"https://"_s) ||
        probe.startsWith(u"bword://"_s))
        return true;
    // "//host" and "\\host" leave for another host whatever comes before.
    if (probe.startsWith(u'\\') ||
        (probe.startsWith(u'/') && probe.size() > 1 && (probe[1] == u'/' || probe[1] == u'\\')))
        return false;
    // A relative target (a headword) has no scheme: no ":" before the
    // first "/", "?" or "#".
    for (const QChar c : probe) {
        // "mailto:x" is refused here, while "agni?x=a:b" passes because the loop stops at "?"
        // before it meets the colon.
        if (c == u':')
            return false;
        if (c == u'/' || c == u'?' || c == u'#')
            break;
    }
    return true;
}

bool isDataUri(const QString &url)
{
    return urlProbe(url).startsWith(u"data:"_s);
}

// Whether a style sheet or a style attribute loads anything or runs
// script: its escapes decoded, comments and blanks taken out, read in
// lower case.
bool reachesOut(QStringView css)
{
    QString plain;
    plain.reserve(css.size());
    for (qsizetype i = 0; i < css.size();) {
        const QChar c = css[i];
        if (c == u'/' && i + 1 < css.size() && css[i + 1] == u'*') {
            const qsizetype close = css.indexOf(u"*/", i + 2);
            // An unclosed comment runs to the end of the sheet.
            i = close < 0 ? css.size() : close + 2;
            continue;
        }
        if (c == u'\\') {
            ++i;
            qsizetype digits = 0;
            char32_t value = 0;
            // Up to six hexadecimal digits and one blank after them form an escape: "\75 rl(" has
            // 0x75, "u", and so reads "url(".
            while (i < css.size() && digits < 6 && isHexDigit(css[i].unicode())) {
                value = value * 16 + char32_t(hexValue(css[i].unicode()));
                ++i;
                ++digits;
            }
            if (digits > 0) {
                if (i < css.size() && isBlank(css[i].unicode()))
                    ++i;
                // Zero and values past Unicode add nothing to the text compared.
                if (value > 0 && value <= 0x10ffff)
                    plain += QString::fromUcs4(&value, 1).toLower();
            } else if (i < css.size()) {
                // An escaped character that is no hexadecimal digit stands for itself: "u\rl("
                // reads "url(" too.
                if (!isBlank(css[i].unicode()))
                    plain += css[i].toLower();
                ++i;
            }
            continue;
        }
        if (!c.isSpace())
            plain += c.toLower();
        ++i;
    }
    // Entries must be in lower case and without blanks, like the text they are looked for in. They
    // match anywhere, so "scroll-behavior" counts as a hit through "behavior".
    static constexpr std::array<const char16_t *, 10> hostile = {
        u"url(",     u"@import",      u"expression(", u"javascript:", u"vbscript:",
        u"behavior", u"-moz-binding", u"image(",      u"image-set(",  u"src("};
    return std::any_of(hostile.begin(), hostile.end(),
                       [&](const char16_t *h) { return plain.contains(QStringView(h)); });
}

void appendStartTag(QString &out, const Token &t)
{
    out += u'<';
    out += t.name;
    // The first attribute of a name counts, as in browsers. Tags have a
    // few; a hostile one with thousands is looked up by hash.
    QSet<QString> seen;
    // To be called once per index: with more than 16 attributes it also records the name, and a
    // second call for the same index would answer true. Shorter lists are compared pair by pair
    // without hashing.
    const auto seenBefore = [&](qsizetype index) {
        const QString &name = t.attributes.at(index).name;
        if (t.attributes.size() > 16) {
            if (seen.contains(name))
                return true;
            seen.insert(name);
            return false;
        }
        for (qsizetype k = 0; k < index; ++k) {
            if (t.attributes.at(k).name == name)
                return true;
        }
        return false;
    };
    for (qsizetype index = 0; index < t.attributes.size(); ++index) {
        const Attribute &a = t.attributes.at(index);
        // Asked before the filters below, so a first attribute they drop still counts as seen, and
        // a later one of the same name does not take its place.
        if (!isAttributeName(a.name) || seenBefore(index))
            continue;
        if (isDroppedAttribute(a.name))
            continue;
        // Pictures may carry their data in the entry itself; no other src is written, on any
        // element.
        if (a.name == u"src" && !(t.name == u"img" && isDataUri(a.value)))
            continue;
        if ((a.name == u"href" || a.name == u"xlink:href") && !isAllowedLink(a.value))
            continue;
        if (a.name == u"style" && reachesOut(a.value))
            continue;
        out += u' ';
        out += a.name;
        if (a.hasValue) {
            out += u"=\""_s;
            // The scanner decoded the value, so it is escaped anew; a quote that came from a
            // reference cannot end the attribute.
            out += escapedAttribute(a.value);
            out += u'"';
        }
    }
    out += t.selfClosing ? u"/>"_s : u">"_s;
}

// Returns the first one of that name, the same one appendStartTag writes, so a check on it holds
// for the output. The pointer is good as long as the token.
const Attribute *attribute(const Token &t, const char16_t *name)
{
    for (const Attribute &a : t.attributes) {
        if (a.name == QStringView(name))
            return &a;
    }
    return nullptr;
}

QString sanitizedHtml(QStringView body, bool keepStyleSheets)
{
    QString out;
    out.reserve(body.size() + 16);
    Scanner scanner(body);
    QString skipping; // the element being dropped with its content
    int depth = 0;
    while (!scanner.atEnd()) {
        const Token t = scanner.next();
        if (!skipping.isEmpty()) {
            // Only tags of the element being dropped change the depth, so nested ones are counted:
            // with one object inside another, text is kept again after the second end tag. Without
            // that end tag the rest of the entry is dropped.
            if (t.kind == Token::StartTag && t.name == skipping && !t.selfClosing)
                ++depth;
            else if (t.kind == Token::EndTag && t.name == skipping && --depth == 0)
                skipping.clear();
            continue;
        }
        switch (t.kind) {
        case Token::Ignored:
            break;
        case Token::Text:
            appendHtmlText(out, t.text);
            break;
        case Token::EndTag:
            // The other end tags are written even when no start tag came before them; nothing here
            // balances the tags.
            if (!isDroppedTag(t.name)) {
                out += u"</"_s;
                out += t.name;
                out += u'>';
            }
            break;
        case Token::StartTag:
            if (isRawTextElement(t.name)) {
                // Browsers read these to their end tag even when written
                // "<script/>".
                const QStringView content = scanner.rawTextUntilEndOf(t.name);
                // A style sheet is kept whole or dropped whole. It is copied without escaping,
                // since browsers decode no references inside it.
                if (t.name == u"style" && keepStyleSheets && !reachesOut(content)) {
                    Token open = t;
                    // The content and an end tag follow, so the start tag must not be written as
                    // self-closing.
                    open.selfClosing = false;
                    appendStartTag(out, open);
                    out += content;
                    out += u"</style>"_s;
                }
                break;
            }
            if (isDroppedWithContent(t.name)) {
                // A self-closing one has no content, and skipping would run on to an end tag that
                // belongs to something else.
                if (!t.selfClosing) {
                    skipping = t.name;
                    depth = 1;
                }
                break;
            }
            if (isDroppedTag(t.name))
                break;
            if (t.name == u"img") {
                // An img without data of its own is left out entirely, not written with its src
                // missing.
                const Attribute *src = attribute(t, u"src");
                if (!src || !isDataUri(src->value))
                    break;
            }
            appendStartTag(out, t);
            break;
        }
    }
    return out;
}

// ------------------------------------------------------------ XDXF

bool isColour(const QString &c)
{
    // xdxfHtml puts the value into a style attribute without escaping, so just "#" with 3 to 8
    // hexadecimal digits, or up to 30 letters for a colour name, may pass.
    if (c.size() >= 4 && c.size() <= 9 && c.startsWith(u'#'))
        return std::all_of(c.begin() + 1, c.end(), [](QChar h) { return isHexDigit(h.unicode()); });
    return !c.isEmpty() && c.size() <= 30 &&
           std::all_of(c.begin(), c.end(), [](QChar l) { return isAsciiAlpha(l.unicode()); });
}

// The text inside an element up to its end tag, markup left out.
QString textUntilEndOf(Scanner &scanner, const QString &name)
{
    // Starts right after the element's start tag, hence depth 1. Elements of the same name inside
    // it are counted, and without an end tag the rest of the body is taken.
    QString text;
    int depth = 1;
    while (!scanner.atEnd()) {
        const Token t = scanner.next();
        if (t.kind == Token::Text) {
            text += decodeReferences(t.text);
        } else if (t.name == name && t.kind == Token::StartTag && !t.selfClosing) {
            ++depth;
        } else if (t.name == name && t.kind == Token::EndTag && --depth == 0) {
            break;
        }
    }
    return text;
}

QString xdxfHtml(QStringView body)
{
    struct Open
    {
        QString name;
        // What to write when the element ends; empty for one that shows nothing of its own.
        QString close;
    };
    QList<Open> open;
    QString out;
    out.reserve(body.size() + 16);
    Scanner scanner(body);
    while (!scanner.atEnd()) {
        const Token t = scanner.next();
        switch (t.kind) {
        case Token::Ignored:
            break;
        case Token::Text:
            // Decoded first and escaped afterwards, so a reference is not escaped twice. Line
            // breaks in the source become breaks on the page.
            appendEscaped(out, decodeReferences(t.text), true);
            break;
        case Token::EndTag: {
            const auto it = std::find_if(open.crbegin(), open.crend(),
                                         [&](const Open &o) { return o.name == t.name; });
            if (it == open.crend())
                break; // an end without a start
            // How many elements stay open: with def, ex and b open, an end of ex gives 3 - 1 - 1 =
            // 1. b is closed first and then ex, which keeps the output nested, and a later end of
            // b finds nothing and is ignored.
            const qsizetype keep = open.crend() - it - 1;
            while (open.size() > keep)
                out += open.takeLast().close;
            break;
        }
        case Token::StartTag: {
            const QString &n = t.name;
            if (n == u"br") {
                out += u"<br>"_s;
                break;
            }
            // Has to come before rref and kref: with no end tag to find, textUntilEndOf would
            // swallow the text that follows.
            if (t.selfClosing)
                break;          // an empty element shows nothing
            if (n == u"rref") { // a file of the dictionary's: sound or picture
                textUntilEndOf(scanner, n);
                break;
            }
            if (n == u"kref") {
                const QString text = textUntilEndOf(scanner, n);
                const Attribute *k = attribute(t, u"k");
                // The k attribute, when not blank, is the headword to go to, and the text is only
                // what is shown: k "agni" around "fire" shows "fire" and leads to "agni". Without
                // it the text serves as both.
                const QString target =
                    k && !k->value.trimmed().isEmpty() ? k->value.trimmed() : text.trimmed();
                if (target.isEmpty())
                    break;
                out += u"<a href=\"bword://"_s + escapedAttribute(target) + u"\">"_s;
                appendEscaped(out, text.isEmpty() ? target : text, false);
                out += u"</a>"_s;
                break;
            }
            // Unknown elements are put on the stack too, with nothing to write, so their end tags
            // find their own start.
            Open o{n, QString()};
            QString start;
            if (n == u"k") {
                start = u"<b>"_s;
                o.close = u"</b>"_s;
            } else if (n == u"opt") {
                start = u"("_s;
                o.close = u")"_s;
            } else if (n == u"tr") {
                start = u"["_s;
                o.close = u"]"_s;
            } else if (isOneOf(n, {u"ex", u"abr", u"abbr", u"gr"})) {
                start = u"<i>"_s;
                o.close = u"</i>"_s;
            } else if (n == u"def") {
                start = u"<div>"_s;
                o.close = u"</div>"_s;
            } else if (isOneOf(n, {u"i", u"b", u"u", u"sup", u"sub", u"blockquote"})) {
                start = u'<' + n + u'>';
                o.close = u"</"_s + n + u'>';
            } else if (n == u"c") {
                const Attribute *c = attribute(t, u"c");
                // Without a colour that passes, the text stays and no span is written.
                if (c && isColour(c->value.trimmed())) {
                    start = u"<span style=\"color:"_s + c->value.trimmed() + u"\">"_s;
                    o.close = u"</span>"_s;
                }
            }
            out += start;
            open << o;
            break;
        }
        }
    }
    // Elements the entry never closed are closed here, innermost first, so they do not run on into
    // what follows it.
    while (!open.isEmpty())
        out += open.takeLast().close;
    return out;
}

// ------------------------------------------------------------ plain text

bool isBlockElement(const QString &name)
{
    return isOneOf(name, {u"p",   u"div",     u"li",      u"tr",     u"h1",         u"h2",
                          u"h3",  u"h4",      u"h5",      u"h6",     u"blockquote", u"dd",
                          u"dt",  u"dl",      u"ul",      u"ol",     u"table",      u"hr",
                          u"pre", u"section", u"article", u"header", u"footer"});
}

QString plainOfHtml(QStringView html)
{
    QString out;
    out.reserve(html.size());
    // Blanks before a break are taken off, so no line ends in one.
    const auto lineBreak = [&out] {
        while (out.endsWith(u' '))
            out.chop(1);
        out += u'\n';
    };
    Scanner scanner(html);
    while (!scanner.atEnd()) {
        const Token t = scanner.next();
        switch (t.kind) {
        case Token::Ignored:
            break;
        case Token::Text:
            for (const QChar c : decodeReferences(t.text)) {
                // Any run of white space, no-break spaces and line breaks included, becomes one
                // blank, and none is written at the start of the text or of a line.
                if (c.isSpace()) {
                    if (!out.isEmpty() && !out.endsWith(u' ') && !out.endsWith(u'\n'))
                        out += u' ';
                } else {
                    out += c;
                }
            }
            break;
        case Token::StartTag:
        case Token::EndTag:
            if (t.kind == Token::StartTag && isRawTextElement(t.name)) {
                scanner.rawTextUntilEndOf(t.name);
            } else if (t.name == u"br" && t.kind == Token::StartTag) {
                // br breaks the line each time, so two in a row leave an empty line, whereas the
                // block elements below add no break where one already stands.
                lineBreak();
            } else if (isBlockElement(t.name) && !out.isEmpty() && !out.endsWith(u'\n')) {
                lineBreak();
            }
            break;
        }
    }
    while (out.endsWith(u' ') || out.endsWith(u'\n'))
        out.chop(1);
    return out;
}

} // namespace

// Each format has its own way to HTML: plain text is only escaped, HTML is filtered with its style
// sheets kept, XDXF is rebuilt.
QString entryDisplayHtml(const QString &body, BodyFormat format)
{
    switch (format) {
    case BodyFormat::Plain: {
        QString out;
        out.reserve(body.size() + 16);
        appendEscaped(out, body, true);
        return out;
    }
    case BodyFormat::Html:
        return sanitizedHtml(body, true);
    case BodyFormat::Xdxf:
        return xdxfHtml(body);
    }
    return QString();
}

QString entryGlossHtml(const QString &body, BodyFormat format)
{
    // Differs from entryDisplayHtml for HTML entries alone, whose style elements are left out;
    // style attributes stay under the same test.
    return format == BodyFormat::Html ? sanitizedHtml(body, false) : entryDisplayHtml(body, format);
}

QString entryPlainText(const QString &body, BodyFormat format)
{
    if (format == BodyFormat::Plain) {
        QString text = body;
        // CR LF is replaced first; the other way round each pair would turn into two line breaks.
        text.replace(u"\r\n"_s, u"\n"_s);
        text.replace(u'\r', u'\n');
        return text;
    }
    // Made from the converted markup and not from the body, so scripts, forms and the file names
    // in rref do not turn up in the text, while the brackets xdxfHtml adds do.
    return plainOfHtml(format == BodyFormat::Html ? sanitizedHtml(body, false) : xdxfHtml(body));
}

} // namespace UserDictionaries
