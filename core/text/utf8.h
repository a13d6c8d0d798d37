// Code points in UTF-8 bytes, for code that reads large texts without a
// detour through UTF-16 (the meaning index): decoding at a position known to
// begin a valid sequence, and appending one. Checking bytes from outside is
// TextInput::firstInvalidUtf8's job.
#pragma once

#include <QChar>
#include <QtGlobal>
#include <string>

namespace Utf8 {

// The code point at `p`, which begins a valid UTF-8 sequence, and its length.
inline char32_t decodeAt(const uchar *p, int *length)
{
    const uchar b = p[0];
    if (b < 0x80) {
        *length = 1;
        return b;
    }
    if (b < 0xe0) {
        *length = 2;
        return char32_t(b & 0x1f) << 6 | (p[1] & 0x3f);
    }
    if (b < 0xf0) {
        *length = 3;
        return char32_t(b & 0x0f) << 12 | char32_t(p[1] & 0x3f) << 6 | (p[2] & 0x3f);
    }
    *length = 4;
    return char32_t(b & 0x07) << 18 | char32_t(p[1] & 0x3f) << 12 | char32_t(p[2] & 0x3f) << 6 |
           (p[3] & 0x3f);
}

// Whether `b` continues a sequence rather than beginning one.
constexpr bool isContinuation(uchar b)
{
    return (b & 0xc0) == 0x80;
}

// White space as QChar::isSpace reads it; none beyond the Basic
// Multilingual Plane.
inline bool isSpace(char32_t c)
{
    if (c < 0x80)
        return c == u' ' || (c >= u'\t' && c <= u'\r');
    return c < 0x10000 && QChar::isSpace(c);
}

inline void append(std::string &out, char32_t c)
{
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xc0 | c >> 6);
        out += char(0x80 | (c & 0x3f));
    } else if (c < 0x10000) {
        out += char(0xe0 | c >> 12);
        out += char(0x80 | (c >> 6 & 0x3f));
        out += char(0x80 | (c & 0x3f));
    } else {
        out += char(0xf0 | c >> 18);
        out += char(0x80 | (c >> 12 & 0x3f));
        out += char(0x80 | (c >> 6 & 0x3f));
        out += char(0x80 | (c & 0x3f));
    }
}

} // namespace Utf8
