// IAST to Devanagari: the ordered substitution cascade, run as one scan.
#include "text/transliteration.h"

#include <QVarLengthArray>
#include <algorithm>
#include <array>
#include <cstdint>

using namespace Qt::StringLiterals;

const QStringList rVow = {
    u"\\u0061"_s, u"\\u0101"_s,        u"\\u0069"_s, u"\\u012b"_s,
    u"\\u0075"_s, u"\\u016b"_s,        u"\\u1e5b"_s, u"\\u1e5d"_s,
    u"\\u0065"_s, u"\\u0061\\u0069"_s, u"\\u006f"_s, u"\\u0061\\u0075"_s,
    u"\\u1e37"_s, u"\\u1e39"_s,        u"\\u1e43"_s, u"\\u1e25"_s,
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

namespace {

// The cascade, compiled into one left-to-right scan of the lower-cased text.
// Why one scan gives the cascade's result:
// - Word-initial vowels (after a space or line feed, ai and au first) only
//   ever look at the character before, which no earlier step changes.
// - A consonant is taken whole: an aspirable letter followed by h is always
//   one aspirate (those rows come before their plain letter and before h, in
//   both consonant passes), and no other consonant overlaps another.
// - The consonant passes decide between no virama and virama by the single
//   character after the consonant, and that character is unchanged at the
//   time: vowels are still Latin, and a vowel that became an independent
//   letter follows a space, never a consonant.
// - Vowel signs, the deleted inherent a, punctuation, accents, the avagraha
//   and digits are one-for-one substitutions of characters no other step
//   produces, apart from the a-diphthongs, which are matched first.
// Two steps depend on their neighbours after a's have been deleted and run
// afterwards on the result when their characters occur at all: the pairing
// of U+F141 and the accents moved behind anusvara and visarga. They touch no
// character the later steps read or write, so running them last is the same.
enum Kind : std::uint8_t {
    Other,
    Vowel,     // a ā i ī u ū ṛ ṝ e o ḷ ḹ
    Consonant, // every letter of the consonant table
    Anusvara,  // ṃ ṁ
    Visarga,   // ḥ
    Comma,
    FullStop,
    Accent,   // U+030D U+030E U+0331, and the Devanagari accents themselves
    Candra,   // U+F141
    Avagraha, // U+02BC U+2019 '
    Digit,
};

struct Letter
{
    Kind kind = Other;
    bool followsConsonant = false; // in rVow: the consonant before takes no virama
    bool aspirable = false;        // followed by h it is an aspirate
    char16_t letter = 0;           // consonant letter, or independent vowel
    char16_t sign = 0;             // vowel sign; aspirate letter for consonants
};

struct Tables
{
    std::array<std::uint8_t, 0x10000> index{}; // code unit -> slot in letters (0: none)
    std::array<Letter, 64> letters{};
};

constexpr Tables makeTables()
{
    Tables t;
    std::uint8_t next = 1;
    auto add = [&](char16_t c, Letter l) {
        t.index[c] = next;
        t.letters[next++] = l;
    };
    struct V
    {
        char16_t c, independent, sign;
    };
    for (const V v : {V{u'a', u'\u0905', 0}, V{u'\u0101', u'\u0906', u'\u093e'},
                      V{u'i', u'\u0907', u'\u093f'}, V{u'\u012b', u'\u0908', u'\u0940'},
                      V{u'u', u'\u0909', u'\u0941'}, V{u'\u016b', u'\u090a', u'\u0942'},
                      V{u'\u1e5b', u'\u090b', u'\u0943'}, V{u'\u1e5d', u'\u0960', u'\u0944'},
                      V{u'e', u'\u090f', u'\u0947'}, V{u'o', u'\u0913', u'\u094b'},
                      V{u'\u1e37', u'\u090c', u'\u0962'}, V{u'\u1e39', u'\u0961', u'\u0963'}})
        add(v.c, Letter{Vowel, true, false, v.independent, v.sign});
    add(u'\u1e43', Letter{Anusvara, true, false, 0, u'\u0902'});
    add(u'\u1e41', Letter{Anusvara, false, false, 0, u'\u0902'});
    add(u'\u1e25', Letter{Visarga, true, false, 0, u'\u0903'});
    struct C
    {
        char16_t c, letter, aspirate;
    };
    for (const C c : {C{u'k', u'\u0915', u'\u0916'},
                      C{u'g', u'\u0917', u'\u0918'},
                      C{u'\u1e45', u'\u0919', 0},
                      C{u'c', u'\u091a', u'\u091b'},
                      C{u'j', u'\u091c', u'\u091d'},
                      C{u'\u00f1', u'\u091e', 0},
                      C{u'\u1e6d', u'\u091f', u'\u0920'},
                      C{u'\u1e0d', u'\u0921', u'\u0922'},
                      C{u'\u1e47', u'\u0923', 0},
                      C{u't', u'\u0924', u'\u0925'},
                      C{u'd', u'\u0926', u'\u0927'},
                      C{u'n', u'\u0928', 0},
                      C{u'p', u'\u092a', u'\u092b'},
                      C{u'b', u'\u092c', u'\u092d'},
                      C{u'm', u'\u092e', 0},
                      C{u'y', u'\u092f', 0},
                      C{u'r', u'\u0930', 0},
                      C{u'l', u'\u0932', 0},
                      C{u'v', u'\u0935', 0},
                      C{u'\u015b', u'\u0936', 0},
                      C{u'\u1e63', u'\u0937', 0},
                      C{u's', u'\u0938', 0},
                      C{u'h', u'\u0939', 0}})
        add(c.c, Letter{Consonant, false, c.aspirate != 0, c.letter, c.aspirate});
    add(u',', Letter{Comma, false, false, u'\u0964', 0});
    add(u'.', Letter{FullStop, false, false, u'\u0965', 0});
    add(u'\u030e', Letter{Accent, false, false, u'\u1cda', 0});
    add(u'\u030d', Letter{Accent, false, false, u'\u0951', 0});
    add(u'\u0331', Letter{Accent, false, false, u'\u0952', 0});
    for (const char16_t c : {u'\u1cda', u'\u0951', u'\u0952'})
        add(c, Letter{Accent, false, false, c, 0});
    add(u'\uf141', Letter{Candra, false, false, u'\uf141', 0});
    for (const char16_t c : {u'\u02bc', u'\u2019', u'\''})
        add(c, Letter{Avagraha, false, false, u'\u093d', 0});
    for (char16_t d = 0; d < 10; ++d)
        add(char16_t(u'0' + d), Letter{Digit, false, false, char16_t(u'\u0966' + d), 0});
    return t;
}

constexpr Tables tables = makeTables();

inline const Letter &letterOf(char16_t c)
{
    return tables.letters[tables.index[c]];
}

constexpr char16_t virama = u'\u094d';

// Lower-cases `text` into `out` exactly as QString::toLower would, without
// its cost on mixed-case text. QChar::toLower gives the same as the string
// conversion for every BMP character but U+0130, whose lower case is two
// characters (a test pins this); the string conversion also treats lone
// surrogates specially. Gives false, having written part of `out`, when the
// text holds either, and the caller then uses QString::toLower.
bool lowerSimple(const QString &text, char16_t *out)
{
    const char16_t *s = reinterpret_cast<const char16_t *>(text.constData());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = s[i];
        if (c < 0x80) {
            out[i] = (c >= u'A' && c <= u'Z') ? char16_t(c + 0x20) : c;
        } else {
            if (QChar::isSurrogate(c) || c == u'\u0130')
                return false;
            out[i] = char16_t(QChar::toLower(char32_t(c)));
        }
    }
    return true;
}

} // namespace

QString toDevanagari(const QString &text)
{
    qsizetype n = text.size();
    // The lower-cased text, followed by two NULs so that looking ahead needs
    // no bounds checks (a NUL is neither a vowel nor h, as the end is not).
    QVarLengthArray<char16_t, 256> lowered(n + 2);
    if (!lowerSimple(text, lowered.data())) {
        const QString lower = text.toLower();
        n = lower.size();
        lowered.resize(n + 2);
        std::copy_n(reinterpret_cast<const char16_t *>(lower.constData()), n, lowered.data());
    }
    lowered[n] = lowered[n + 1] = 0;
    const char16_t *s = lowered.data();

    // No character gives more than two.
    QString result(2 * n + 1, Qt::Uninitialized);
    char16_t *const begin = reinterpret_cast<char16_t *>(result.data());
    char16_t *o = begin;
    *o++ = u' ';
    bool accents = false;
    bool candra = false;
    // The text starts after the leading space.
    bool afterBreak = true;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = s[i];
        const Letter &l = letterOf(c);
        const char16_t next = s[i + 1];
        switch (l.kind) {
        case Other:
            *o++ = c;
            break;
        case Vowel:
            if (c == u'a' && (next == u'i' || next == u'u')) {
                if (afterBreak)
                    *o++ = next == u'i' ? u'\u0910' : u'\u0914';
                else
                    *o++ = next == u'i' ? u'\u0948' : u'\u094c';
                ++i;
            } else if (afterBreak) {
                *o++ = l.letter;
            } else if (c != u'a') {
                *o++ = l.sign;
            }
            // An a that is neither word-initial nor part of a diphthong is
            // the inherent vowel (or stray): it is dropped.
            break;
        case Anusvara:
        case Visarga:
            *o++ = l.sign;
            break;
        case Consonant: {
            char16_t letter = l.letter;
            if (l.aspirable && next == u'h') {
                letter = l.sign;
                ++i;
            }
            *o++ = letter;
            if (!letterOf(s[i + 1]).followsConsonant)
                *o++ = virama;
            break;
        }
        case Comma:
        case FullStop:
            *o++ = u' ';
            *o++ = l.letter;
            break;
        case Accent:
            accents = true;
            *o++ = l.letter;
            break;
        case Candra:
            candra = true;
            *o++ = c;
            break;
        case Avagraha:
        case Digit:
            *o++ = l.letter;
            break;
        }
        afterBreak = (c == u' ' || c == u'\n');
    }
    result.resize(o - begin);

    if (candra) {
        result.replace(u"\uf141\uf141"_s, u"\u0901"_s);
        result.replace(u'\uf141', u'\ua8f3');
    }
    if (accents) {
        for (const char16_t accent : {u'\u0951', u'\u0952', u'\u1cda'}) {
            for (const char16_t mark : {u'\u0902', u'\u0903'}) {
                const QChar pair[] = {QChar(accent), QChar(mark)};
                const QChar swapped[] = {QChar(mark), QChar(accent)};
                result.replace(pair, 2, swapped, 2);
            }
        }
    }
    if (result.capacity() - result.size() > 4096)
        result.squeeze();
    return result;
}
