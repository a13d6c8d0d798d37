// The markup of the entries' descriptions, read where it occurs: one tag at
// a position of the UTF-8 bytes (for the meaning index, which reads every
// description), and the character entities the descriptions use, which every
// plain-text reading decodes.
#pragma once

#include "text/utf8.h"

#include <QByteArrayView>
#include <array>
#include <optional>
#include <string_view>

namespace HtmlMarkup {

struct Entity
{
    std::string_view name; // "&quot;"
    char16_t character;
};
inline constexpr std::array<Entity, 6> kEntities = {{
    {"&quot;", u'"'},
    {"&apos;", u'\''},
    {"&amp;", u'&'},
    {"&lt;", u'<'},
    {"&gt;", u'>'},
    {"&nbsp;", u' '},
}};

struct Tag
{
    QByteArrayView name;
    bool closing = false;     // </name>
    bool selfClosing = false; // <name/>
    qsizetype end = 0;        // after its ">"
};

// [begin, end) of UTF-8 `text` without white space at either end.
inline void trim(const uchar *text, qsizetype *begin, qsizetype *end)
{
    int length = 0;
    while (*begin < *end && Utf8::isSpace(Utf8::decodeAt(text + *begin, &length)))
        *begin += length;
    while (*end > *begin) {
        qsizetype last = *end - 1;
        while (last > *begin && Utf8::isContinuation(text[last]))
            --last;
        if (!Utf8::isSpace(Utf8::decodeAt(text + last, &length)))
            break;
        *end = last;
    }
}

// The tag that begins at `at` ("<") of valid UTF-8 `html`, or nothing when
// no ">" follows. Inline: the index reads millions of them.
inline std::optional<Tag> readTag(QByteArrayView html, qsizetype at)
{
    const auto *text = reinterpret_cast<const uchar *>(html.data());
    const qsizetype size = html.size();
    // Most tags are a plain name: "<b>", "</x-dev>".
    static constexpr auto nameByte = [] {
        std::array<bool, 256> t{};
        for (int b = 0; b < 256; ++b)
            t[size_t(b)] = (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') ||
                           (b >= '0' && b <= '9') || b == '-';
        return t;
    }();
    Tag tag;
    qsizetype n = at + 1;
    tag.closing = n < size && text[n] == '/';
    const qsizetype nameBegin = tag.closing ? n + 1 : n;
    for (n = nameBegin; n < size && nameByte[text[n]];)
        ++n;
    if (n < size && text[n] == '>' && n > nameBegin) {
        tag.name = html.sliced(nameBegin, n - nameBegin);
        tag.end = n + 1;
        return tag;
    }
    // Any other: blanks around, attributes after the name, "/" at the end.
    const qsizetype close = html.indexOf('>', at);
    if (close < 0)
        return std::nullopt;
    qsizetype tagBegin = at + 1, tagEnd = close;
    trim(text, &tagBegin, &tagEnd);
    tag.closing = tagBegin < tagEnd && text[tagBegin] == '/';
    if (tag.closing)
        ++tagBegin;
    n = tagBegin;
    int length = 0;
    while (n < tagEnd) {
        const char32_t c = Utf8::decodeAt(text + n, &length);
        if (Utf8::isSpace(c) || c == u'/')
            break;
        n += length;
    }
    tag.name = html.sliced(tagBegin, n - tagBegin);
    tag.selfClosing = tagEnd > tagBegin && text[tagEnd - 1] == '/';
    tag.end = close + 1;
    return tag;
}

} // namespace HtmlMarkup
