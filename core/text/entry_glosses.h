// Cutting an entry's HTML description into glosses, the short pieces of
// meaning ("god", "deity", "天神") the meaning search matches: the text
// without markup and without the hidden parts (headings, search data,
// source references), lower-cased and cut at punctuation and element
// boundaries. One rule for the built-in meaning index and for the glosses
// stored with an imported dictionary.
#pragma once

#include "text/html_markup.h"
#include "text/utf8.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace EntryGlosses {

// The text is read as UTF-8. Characters beyond the Basic Multilingual Plane
// count as neither letters nor Chinese (as the UTF-16 halves they are in the
// rest of the application), but are lower-cased like the others.
constexpr bool inBmp(char32_t c)
{
    return c < 0x10000;
}

// Punctuation that ends a gloss, ASCII and full width.
inline bool isGlossBreak(char32_t c)
{
    // Most text is ASCII: a table answers it; the few others by name.
    static constexpr auto ascii = [] {
        std::array<bool, 128> t{};
        for (char b : std::string_view(",;:()[]\"|/?!\n\t"))
            t[size_t(uchar(b))] = true;
        return t;
    }();
    if (c < 128)
        return ascii[c];
    switch (c) {
    case U'，':
    case U'；':
    case U'：':
    case U'。':
    case U'、':
    case U'（':
    case U'）':
    case U'【':
    case U'】':
    case U'「':
    case U'」':
    case U'“':
    case U'”':
    case U'？':
    case U'！':
        return true;
    default:
        return false;
    }
}

bool isHan(char32_t c);
// A letter of a word other than Chinese: ASCII letters, digits and the
// apostrophe, other letters, numbers and marks of the Basic Multilingual Plane.
bool isWordLetter(char32_t c);
// Appends `c` lower-cased, as QString::toLower does (İ becomes two).
void appendLower(std::string &out, char32_t c);

// Characters a gloss takes as they are: no white space, no break, already
// lower case. For ASCII by byte, for the rest of the Basic Multilingual
// Plane by code point, worked out once.
struct PlainCharacters
{
    std::array<bool, 256> asciiByte{};  // an ASCII byte that needs no look (but case)
    std::array<char, 256> asciiLower{}; // any byte: ASCII capitals lowered
    std::vector<bool> bmp = std::vector<bool>(0x10000);

    PlainCharacters();
};
const PlainCharacters &plainCharacters();

// Elements whose text is no gloss: the headings, hidden search data and
// source references of the entries.
bool isHiddenElement(QByteArrayView name);

// Calls `gloss(bytes)` for each gloss of an entry's description (valid
// UTF-8): its text without markup and hidden elements, cut at punctuation
// and element boundaries, white space as blanks, trimmed and lower-cased.
// `current` is the buffer the glosses are made in. A template, so the
// meaning index's build, which reads every description, calls `gloss`
// without an indirection.
template <typename Fn> void forEach(QByteArrayView html, std::string &current, Fn gloss)
{
    using Utf8::decodeAt;
    using Utf8::isSpace;
    const PlainCharacters &plain = plainCharacters();
    const auto *text = reinterpret_cast<const uchar *>(html.data());
    const qsizetype size = html.size();
    int hiddenDepth = 0;
    current.clear();
    const auto flush = [&] {
        size_t b = 0, e = current.size();
        while (b < e && current[b] == ' ')
            ++b;
        while (e > b && current[e - 1] == ' ')
            --e;
        if (b < e)
            gloss(QByteArrayView(current.data() + b, qsizetype(e - b)));
        current.clear();
    };
    for (qsizetype i = 0; i < size;) {
        const uchar b = text[i];
        // A run of plain characters is taken at once.
        qsizetype end = i;
        while (end < size) {
            if (plain.asciiByte[text[end]]) {
                ++end;
                continue;
            }
            if (text[end] < 0x80)
                break;
            int length = 0;
            const char32_t c = decodeAt(text + end, &length);
            if (!inBmp(c) || !plain.bmp[c])
                break;
            end += length;
        }
        if (end > i) {
            if (hiddenDepth == 0) {
                const size_t at = current.size();
                current.append(html.data() + i, size_t(end - i));
                for (size_t k = at; k < current.size(); ++k)
                    current[k] = plain.asciiLower[uchar(current[k])];
            }
            i = end;
            continue;
        }
        if (b == '<') {
            const std::optional<HtmlMarkup::Tag> tag = HtmlMarkup::readTag(html, i);
            if (!tag)
                break;
            if (!tag->selfClosing && isHiddenElement(tag->name))
                hiddenDepth = tag->closing ? std::max(0, hiddenDepth - 1) : hiddenDepth + 1;
            flush();
            i = tag->end;
            continue;
        }
        int length = 1;
        const char32_t c = b < 0x80 ? char32_t(b) : decodeAt(text + i, &length);
        i += length;
        if (hiddenDepth > 0)
            continue;
        if (c == u'&') {
            const auto &entities = HtmlMarkup::kEntities;
            const std::string_view rest(html.data() + i - 1, size_t(size - i + 1));
            const auto e = std::find_if(entities.begin(), entities.end(),
                                        [&](const auto &p) { return rest.starts_with(p.name); });
            if (e != entities.end()) {
                i += qsizetype(e->name.size()) - 1;
                if (isGlossBreak(char32_t(e->character)))
                    flush();
                else
                    appendLower(current, char32_t(e->character));
                continue;
            }
        }
        if (isGlossBreak(c))
            flush();
        else if (isSpace(c))
            current += ' ';
        else
            appendLower(current, c);
    }
    flush();
}

// The distinct glosses of `html`, in the order they first occur.
QStringList of(const QString &html);

} // namespace EntryGlosses
