/*
 * Filters and shortens strings before they are shown or kept. Both bounded and withoutControls
 * drop the direction characters that isBidiControl names, but only withoutControls removes other
 * control characters, and only bounded limits the length. Neither calls the other, so a text that
 * needs both must go through each.
 */
#include "text/shown_text.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace ShownText {

bool isBidiControl(char32_t c)
{
    return c == 0x200e || c == 0x200f || c == 0x061c || (c >= 0x202a && c <= 0x202e) ||
           (c >= 0x2066 && c <= 0x2069);
}

QString bounded(const QString &text, qsizetype maxChars, int maxLines)
{
    QString out;
    out.reserve(std::min(text.size(), maxChars * 2));
    qsizetype chars = 0;
    int lines = 1;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        // A surrogate pair is copied and counted as one character, so the cut never splits it.
        const bool pair = c.isHighSurrogate() && i + 1 < n && text.at(i + 1).isLowSurrogate();
        const char32_t code = pair ? QChar::surrogateToUcs4(c, text.at(i + 1)) : c.unicode();
        if (isBidiControl(code))
            continue;
        if (code == u'\r' || code == u'\n') {
            const bool crlf = code == u'\r' && i + 1 < n && text.at(i + 1) == u'\n';
            // The count starts at one line, so with maxLines 1 the text "a\nb" becomes "a…".
            if (++lines > maxLines) {
                // Blank lines before the cut go, so the mark follows text.
                while (out.endsWith(u'\n') || out.endsWith(u'\r'))
                    out.chop(1);
                return out + u"…"_s;
            }
            out += c; // the break as written
            if (crlf)
                out += text.at(++i);
            ++chars;
            continue;
        }
        // Tested before the character is added, so a text of exactly maxChars characters gets no
        // mark.
        if (chars >= maxChars)
            return out + u"…"_s;
        out += c;
        if (pair)
            out += text.at(++i);
        ++chars;
    }
    return out;
}

namespace {

bool removed(char16_t c, Breaks breaks)
{
    if (c < 0x20)
        return breaks == Breaks::Drop || (c != u'\n' && c != u'\r' && c != u'\t');
    return (c >= 0x7f && c <= 0x9f) || isBidiControl(c);
}

} // namespace

QString withoutControls(const QString &text, Breaks breaks)
{
    // Nearly every text is clean: it is handed back shared, without a copy.
    const qsizetype n = text.size();
    qsizetype first = 0;
    for (; first < n; ++first) {
        const QChar c = text.at(first);
        // Any surrogate ends the quick scan, even one of a valid pair; the loop below tells pairs
        // from lone ones.
        if (c.isSurrogate() || removed(c.unicode(), breaks))
            break;
    }
    if (first == n)
        return text;
    QString out;
    out.reserve(n);
    out += QStringView(text).first(first);
    for (qsizetype i = first; i < n; ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < n && text.at(i + 1).isLowSurrogate()) {
            out += c;
            out += text.at(++i);
        } else if (c.isSurrogate()) {
            out += QChar(QChar::ReplacementCharacter);
        } else if (!removed(c.unicode(), breaks)) {
            out += c;
        }
    }
    return out;
}

} // namespace ShownText
