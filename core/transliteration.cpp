// IAST to Devanagari as an ordered cascade of literal substitutions.
#include "transliteration.h"

#include <array>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

struct Rule
{
    const char16_t *from;
    const char16_t *to;
};

// The consonants, aspirates before their plain letter and h last, so that
// "kh" is one letter and not k followed by h.
constexpr Rule consonants[] = {
    {u"kh", u"\u0916"}, {u"k", u"\u0915"},      {u"gh", u"\u0918"}, {u"g", u"\u0917"},
    {u"\u1e45", u"\u0919"}, {u"ch", u"\u091b"}, {u"c", u"\u091a"},  {u"jh", u"\u091d"},
    {u"j", u"\u091c"},  {u"\u00f1", u"\u091e"}, {u"\u1e6dh", u"\u0920"}, {u"\u1e6d", u"\u091f"},
    {u"\u1e0dh", u"\u0922"}, {u"\u1e0d", u"\u0921"}, {u"\u1e47", u"\u0923"}, {u"th", u"\u0925"},
    {u"t", u"\u0924"},  {u"dh", u"\u0927"},     {u"d", u"\u0926"},  {u"n", u"\u0928"},
    {u"ph", u"\u092b"}, {u"p", u"\u092a"},      {u"bh", u"\u092d"}, {u"b", u"\u092c"},
    {u"m", u"\u092e"},  {u"y", u"\u092f"},      {u"r", u"\u0930"},  {u"l", u"\u0932"},
    {u"v", u"\u0935"},  {u"\u015b", u"\u0936"}, {u"\u1e63", u"\u0937"}, {u"s", u"\u0938"},
    {u"h", u"\u0939"},
};

// Word-initial vowels: diphthongs before their first letter.
constexpr Rule initialVowels[] = {
    {u"e", u"\u090f"}, {u"ai", u"\u0910"}, {u"o", u"\u0913"}, {u"au", u"\u0914"},
    {u"a", u"\u0905"}, {u"\u0101", u"\u0906"}, {u"i", u"\u0907"}, {u"\u012b", u"\u0908"},
    {u"u", u"\u0909"}, {u"\u016b", u"\u090a"}, {u"\u1e5b", u"\u090b"}, {u"\u1e5d", u"\u0960"},
    {u"\u1e37", u"\u090c"}, {u"\u1e39", u"\u0961"},
};

// Vowel signs, anusvara and visarga; ai and au before i and u.
constexpr Rule vowelSigns[] = {
    {u"e", u"\u0947"}, {u"ai", u"\u0948"}, {u"o", u"\u094b"}, {u"au", u"\u094c"},
    {u"i", u"\u093f"}, {u"\u0101", u"\u093e"}, {u"\u012b", u"\u0940"}, {u"u", u"\u0941"},
    {u"\u016b", u"\u0942"}, {u"\u1e5b", u"\u0943"}, {u"\u1e5d", u"\u0944"},
    {u"\u1e37", u"\u0962"}, {u"\u1e39", u"\u0963"}, {u"\u1e43", u"\u0902"},
    {u"\u1e41", u"\u0902"}, {u"\u1e25", u"\u0903"},
};

// Everything after the inherent vowel, in order: punctuation, accents,
// accents moved behind anusvara and visarga, candrabindu, avagraha, digits.
constexpr Rule finalRules[] = {
    {u",", u" \u0964"}, {u".", u" \u0965"},
    {u"\u030e", u"\u1cda"}, {u"\u030d", u"\u0951"}, {u"\u0331", u"\u0952"},
    {u"\u0951\u0902", u"\u0902\u0951"}, {u"\u0951\u0903", u"\u0903\u0951"},
    {u"\u0952\u0902", u"\u0902\u0952"}, {u"\u0952\u0903", u"\u0903\u0952"},
    {u"\u1cda\u0902", u"\u0902\u1cda"}, {u"\u1cda\u0903", u"\u0903\u1cda"},
    {u"\uf141\uf141", u"\u0901"}, {u"\uf141", u"\ua8f3"},
    {u"\u02bc", u"\u093d"}, {u"\u2019", u"\u093d"}, {u"'", u"\u093d"},
    {u"0", u"\u0966"}, {u"1", u"\u0967"}, {u"2", u"\u0968"}, {u"3", u"\u0969"},
    {u"4", u"\u096a"}, {u"5", u"\u096b"}, {u"6", u"\u096c"}, {u"7", u"\u096d"},
    {u"8", u"\u096e"}, {u"9", u"\u096f"},
};

QString str(const char16_t *s)
{
    return QString::fromUtf16(s);
}

void apply(QString &text, const Rule &rule)
{
    text.replace(str(rule.from), str(rule.to));
}

} // namespace

const QStringList rVow = {
    u"\\u0061"_s, u"\\u0101"_s, u"\\u0069"_s, u"\\u012b"_s, u"\\u0075"_s, u"\\u016b"_s,
    u"\\u1e5b"_s, u"\\u1e5d"_s, u"\\u0065"_s, u"\\u0061\\u0069"_s, u"\\u006f"_s,
    u"\\u0061\\u0075"_s, u"\\u1e37"_s, u"\\u1e39"_s, u"\\u1e43"_s, u"\\u1e25"_s,
};

QString toUni(const QString &text)
{
    static constexpr char16_t hex[] = u"0123456789abcdef";
    QString out(text.size() * 6, Qt::Uninitialized);
    char16_t *o = reinterpret_cast<char16_t *>(out.data());
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        *o++ = u'\\';
        *o++ = u'u';
        *o++ = hex[(c >> 12) & 0xf];
        *o++ = hex[(c >> 8) & 0xf];
        *o++ = hex[(c >> 4) & 0xf];
        *o++ = hex[c & 0xf];
    }
    return out;
}

namespace {
int hexValue(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}
} // namespace

QString fromUni(const QString &text)
{
    QString out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    const char16_t *s = reinterpret_cast<const char16_t *>(text.constData());
    for (qsizetype i = 0; i < n;) {
        if (s[i] == u'\\' && i + 5 < n && s[i + 1] == u'u') {
            const int d0 = hexValue(s[i + 2]), d1 = hexValue(s[i + 3]);
            const int d2 = hexValue(s[i + 4]), d3 = hexValue(s[i + 5]);
            if ((d0 | d1 | d2 | d3) >= 0) {
                out.append(QChar(char16_t((d0 << 12) | (d1 << 8) | (d2 << 4) | d3)));
                i += 6;
                continue;
            }
        }
        out.append(QChar(s[i]));
        ++i;
    }
    return out;
}

QString followed(const QString &text, const QString &consonant, const QString &devanagari)
{
    QString out = text;
    for (const QString &v : rVow)
        out.replace(consonant + v, devanagari + v);
    return out;
}

QString toDevanagari(const QString &text)
{
    // The rules match whole characters, so they run on the characters
    // themselves rather than on an escaped copy.
    QString s = u' ' + text.toLower();
    for (const Rule &r : initialVowels) {
        s.replace(u' ' + str(r.from), u' ' + str(r.to));
        s.replace(u'\n' + str(r.from), u'\n' + str(r.to));
    }
    const auto vowels = std::to_array<const char16_t *>(
        {u"a", u"\u0101", u"i", u"\u012b", u"u", u"\u016b", u"\u1e5b", u"\u1e5d", u"e", u"ai", u"o",
         u"au", u"\u1e37", u"\u1e39", u"\u1e43", u"\u1e25"});
    for (const Rule &c : consonants)
        for (const char16_t *v : vowels)
            s.replace(str(c.from) + str(v), str(c.to) + str(v));
    for (const Rule &r : vowelSigns)
        apply(s, r);
    for (const Rule &c : consonants)
        s.replace(str(c.from), str(c.to) + u'\u094d');
    s.remove(u'a');
    for (const Rule &r : finalRules)
        apply(s, r);
    return s;
}
