#include "text/entry_glosses.h"

#include <QSet>

namespace EntryGlosses {

bool isHan(char32_t c)
{
    return c >= 0x2e80 && inBmp(c) && QChar::script(c) == QChar::Script_Han;
}

bool isWordLetter(char32_t c)
{
    if (c < 128)
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
               c == u'\'';
    return inBmp(c) && (QChar::isLetterOrNumber(c) || QChar::isMark(c)) && !isHan(c);
}

void appendLower(std::string &out, char32_t c)
{
    if (c < 0x80) {
        out += char(c >= u'A' && c <= u'Z' ? c + 32 : c);
    } else if (c == U'İ') {
        out += "i\u0307";
    } else {
        Utf8::append(out, QChar::toLower(c));
    }
}

PlainCharacters::PlainCharacters()
{
    for (int b = 0; b < 256; ++b) {
        asciiByte[size_t(b)] = b < 128 && b != '<' && b != '&' && !isGlossBreak(char32_t(b)) &&
                               !Utf8::isSpace(char32_t(b));
        asciiLower[size_t(b)] = char(b >= 'A' && b <= 'Z' ? b + 32 : b);
    }
    for (char32_t c = 0x80; c < 0x10000; ++c) {
        bmp[c] = !isGlossBreak(c) && !Utf8::isSpace(c) && c != U'İ' && QChar::toLower(c) == c &&
                 !(c >= 0xd800 && c <= 0xdfff);
    }
}

const PlainCharacters &plainCharacters()
{
    static const PlainCharacters p;
    return p;
}

bool isHiddenElement(QByteArrayView name)
{
    static constexpr std::array<std::string_view, 5> hidden = {"x-dev", "x-rom", "key2", "l",
                                                               "tail"};
    const std::string_view n(name.data(), size_t(name.size()));
    return std::find(hidden.begin(), hidden.end(), n) != hidden.end();
}

QStringList of(const QString &html)
{
    // UTF-8 from a QString is always well formed, as forEach needs.
    const QByteArray utf8 = html.toUtf8();
    std::string buffer;
    QStringList out;
    QSet<QString> seen;
    forEach(utf8, buffer, [&](QByteArrayView gloss) {
        QString g = QString::fromUtf8(gloss);
        if (!seen.contains(g)) {
            seen.insert(g);
            out << std::move(g);
        }
    });
    return out;
}

} // namespace EntryGlosses
