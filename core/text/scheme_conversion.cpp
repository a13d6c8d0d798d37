// Scheme conversion: one reader and one writer per scheme around a common
// sequence of tokens. A token is either a letter (vowel, consonant, sign)
// or a UTF-16 code unit that passes through unchanged.
#include "text/scheme_conversion.h"

#include <array>
#include <bitset>
#include <cstdint>
#include <map>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Letters of the internal sequence. A consonant token is the bare consonant;
// the vowel after it, inherent a included, is a token of its own, as in the
// romanisations.
enum Id : std::uint8_t {
    VA,
    VAA,
    VI,
    VII,
    VU,
    VUU,
    VR,
    VRR,
    VL,
    VLL,
    VE,
    VAI,
    VO,
    VAU, // vowels
    Anusvara,
    Visarga,
    Candrabindu,
    Avagraha,
    Virama, // ITRANS's explicit .h; nothing in the other schemes
    CK,
    CKH,
    CG,
    CGH,
    CNG,
    CC,
    CCH,
    CJ,
    CJH,
    CNY,
    CTT,
    CTTH,
    CDD,
    CDDH,
    CNN,
    CT,
    CTH,
    CD,
    CDH,
    CN,
    CP,
    CPH,
    CB,
    CBH,
    CM,
    CY,
    CR,
    CL,
    CV,
    CSH,
    CSS,
    CS,
    CH,
    IdCount
};

constexpr bool isVowel(int id)
{
    return id <= VAU;
}
constexpr bool isConsonant(int id)
{
    return id >= CK && id < IdCount;
}

// Token layout: below 0x10000 a code unit passed through; otherwise a letter
// with the letter id in the low byte and, for IAST, which characters of its
// spelling were capitals in bits 8 to 10.
using Token = std::uint32_t;
constexpr Token LetterFlag = 0x10000;
constexpr Token letterToken(int id, unsigned mask = 0)
{
    return LetterFlag | (mask << 8) | Token(id);
}
constexpr bool isLetter(Token t)
{
    return t >= LetterFlag;
}
constexpr int idOf(Token t)
{
    return int(t & 0xff);
}
constexpr unsigned maskOf(Token t)
{
    return (t >> 8) & 0x7;
}

constexpr char16_t zwnj = u'\u200c';

inline const char16_t *units(const QString &s)
{
    return reinterpret_cast<const char16_t *>(s.constData());
}

// ---------------------------------------------------------------- tables

struct RomanTable
{
    std::array<const char16_t *, IdCount> spelling;
    std::vector<std::pair<const char16_t *, int>> alternates;
    bool caseless; // capitals read as the letter (IAST)
};

// Consonant spellings in Id order, after the vowels and signs.
const RomanTable &romanTable(Scheme scheme)
{
    static const RomanTable iast{
        {u"a",  u"ā",  u"i", u"ī",       u"u",  u"ū", u"ṛ",  u"ṝ",  u"ḷ", u"ḹ",  u"e", u"ai", u"o",
         u"au", u"ṃ",  u"ḥ", u"m\u0310", u"'",  u"",  u"k",  u"kh", u"g", u"gh", u"ṅ", u"c",  u"ch",
         u"j",  u"jh", u"ñ", u"ṭ",       u"ṭh", u"ḍ", u"ḍh", u"ṇ",  u"t", u"th", u"d", u"dh", u"n",
         u"p",  u"ph", u"b", u"bh",      u"m",  u"y", u"r",  u"l",  u"v", u"ś",  u"ṣ", u"s",  u"h"},
        {{u"ṁ", Anusvara},
         {u"r\u0325", VR},
         {u"r\u0325\u0304", VRR},
         {u"l\u0325", VL},
         {u"l\u0325\u0304", VLL},
         {u"\u2019", Avagraha},
         {u"\u02bc", Avagraha}},
        true};
    static const RomanTable hk{
        {u"a",  u"A",  u"i", u"I",  u"u",  u"U", u"R",  u"RR", u"lR", u"lRR", u"e", u"ai", u"o",
         u"au", u"M",  u"H", u"~",  u"'",  u"",  u"k",  u"kh", u"g",  u"gh",  u"G", u"c",  u"ch",
         u"j",  u"jh", u"J", u"T",  u"Th", u"D", u"Dh", u"N",  u"t",  u"th",  u"d", u"dh", u"n",
         u"p",  u"ph", u"b", u"bh", u"m",  u"y", u"r",  u"l",  u"v",  u"z",   u"S", u"s",  u"h"},
        {},
        false};
    static const RomanTable slp1{{u"a", u"A", u"i", u"I", u"u", u"U", u"f", u"F", u"x", u"X", u"e",
                                  u"E", u"o", u"O", u"M", u"H", u"~", u"'", u"",  u"k", u"K", u"g",
                                  u"G", u"N", u"c", u"C", u"j", u"J", u"Y", u"w", u"W", u"q", u"Q",
                                  u"R", u"t", u"T", u"d", u"D", u"n", u"p", u"P", u"b", u"B", u"m",
                                  u"y", u"r", u"l", u"v", u"S", u"z", u"s", u"h"},
                                 {},
                                 false};
    static const RomanTable itrans{
        {u"a",  u"A",  u"i",  u"I",  u"u",  u"U",  u"RRi", u"RRI", u"LLi", u"LLI", u"e",
         u"ai", u"o",  u"au", u"M",  u"H",  u".N", u".a",  u".h",  u"k",   u"kh",  u"g",
         u"gh", u"~N", u"ch", u"Ch", u"j",  u"jh", u"~n",  u"T",   u"Th",  u"D",   u"Dh",
         u"N",  u"t",  u"th", u"d",  u"dh", u"n",  u"p",   u"ph",  u"b",   u"bh",  u"m",
         u"y",  u"r",  u"l",  u"v",  u"sh", u"Sh", u"s",   u"h"},
        {{u"aa", VAA},
         {u"ii", VII},
         {u"uu", VUU},
         {u"R^i", VR},
         {u"R^I", VRR},
         {u"L^i", VL},
         {u"L^I", VLL},
         {u".m", Anusvara},
         {u".n", Anusvara},
         {u"N^", CNG},
         {u"JN", CNY},
         {u"chh", CCH},
         {u"shh", CSS}},
        false};
    static const RomanTable velthuis{
        {u"a",  u"aa",  u"i",  u"ii", u"u",   u"uu", u".r", u".rr", u".l",  u".ll", u"e",
         u"ai", u"o",   u"au", u".m", u".h",  u"~m", u".a", u"",    u"k",   u"kh",  u"g",
         u"gh", u"\"n", u"c",  u"ch", u"j",   u"jh", u"~n", u".t",  u".th", u".d",  u".dh",
         u".n", u"t",   u"th", u"d",  u"dh",  u"n",  u"p",  u"ph",  u"b",   u"bh",  u"m",
         u"y",  u"r",   u"l",  u"v",  u"\"s", u".s", u"s",  u"h"},
        {},
        false};
    switch (scheme) {
    case Scheme::Iast:
        return iast;
    case Scheme::HarvardKyoto:
        return hk;
    case Scheme::Slp1:
        return slp1;
    case Scheme::Itrans:
        return itrans;
    case Scheme::Velthuis:
    case Scheme::Devanagari:
        break;
    }
    return velthuis;
}

// Every romanisation's letters lie below this code point.
constexpr char16_t romanLimit = 0x2100;

// A roman scheme compiled for longest-match reading and for writing.
class Roman
{
public:
    explicit Roman(const RomanTable &table) : caseless(table.caseless)
    {
        nodes.emplace_back(); // 0: no node
        for (int id = 0; id < IdCount; ++id) {
            const QString s = QString::fromUtf16(table.spelling[id]);
            spelling[id] = s;
            if (!s.isEmpty())
                add(s, id);
        }
        for (const auto &[s, id] : table.alternates)
            add(QString::fromUtf16(s), id);
    }

    // The longest spelling at the start of [s, end): its length (0: none)
    // and its token.
    int longestMatch(const char16_t *s, const char16_t *end, Token *token) const
    {
        if (*s >= romanLimit)
            return 0;
        int node = root[*s];
        int best = 0;
        for (int length = 1; node; ++length) {
            const Node &n = nodes[node];
            if (n.token) {
                best = length;
                *token = n.token;
            }
            if (s + length == end)
                break;
            node = child(n, s[length]);
        }
        return best;
    }

    std::vector<Token> read(const QString &text) const
    {
        std::vector<Token> out;
        out.reserve(size_t(text.size()));
        const char16_t *s = units(text);
        const char16_t *const end = s + text.size();
        while (s < end) {
            Token token = 0;
            if (const int length = longestMatch(s, end, &token)) {
                out.push_back(token);
                s += length;
            } else {
                out.push_back(*s++);
            }
        }
        return out;
    }

    QString write(const std::vector<Token> &tokens) const;

    std::array<QString, IdCount> spelling;
    int maxLength = 1;
    const bool caseless;

private:
    struct Node
    {
        Token token = 0; // 0: no spelling ends here
        std::map<char16_t, int> children;
    };

    int child(const Node &n, char16_t c) const
    {
        const auto it = n.children.find(c);
        return it == n.children.end() ? 0 : it->second;
    }

    // Adds `s` for letter `id`; a caseless scheme also gets every mix of
    // capitals, each remembered in the token.
    void add(const QString &s, int id)
    {
        maxLength = std::max(maxLength, int(s.size()));
        for (qsizetype i = 1; i < s.size(); ++i)
            continuation.set(s[i].unicode());
        const unsigned variants = caseless ? 1u << s.size() : 1u;
        for (unsigned mask = 0; mask < variants; ++mask) {
            QString v = s;
            bool distinct = true;
            for (qsizetype i = 0; i < s.size(); ++i) {
                if (mask & (1u << i)) {
                    const char16_t upper = char16_t(QChar::toUpper(s[i].unicode()));
                    distinct = distinct && upper != s[i].unicode() && upper < romanLimit;
                    v[i] = QChar(upper);
                    if (i > 0)
                        continuation.set(upper);
                }
            }
            if (distinct)
                insert(v, letterToken(id, mask));
        }
    }

    void insert(const QString &s, Token token)
    {
        int node = root[s[0].unicode()];
        if (!node) {
            node = int(nodes.size());
            nodes.emplace_back();
            root[s[0].unicode()] = std::uint16_t(node);
        }
        for (qsizetype i = 1; i < s.size(); ++i) {
            int next = child(nodes[size_t(node)], s[i].unicode());
            if (!next) {
                next = int(nodes.size());
                nodes.emplace_back();
                nodes[size_t(node)].children[s[i].unicode()] = next;
            }
            node = next;
        }
        // The canonical spelling is added first and keeps its place.
        if (!nodes[size_t(node)].token)
            nodes[size_t(node)].token = token;
    }

    std::array<std::uint16_t, romanLimit> root{};
    std::vector<Node> nodes;

public:
    // Characters that occur after the first of some spelling: only before
    // one of these can two pieces of output read back as one.
    std::bitset<romanLimit> continuation;
};

const Roman &roman(Scheme scheme)
{
    static const Roman iast(romanTable(Scheme::Iast));
    static const Roman hk(romanTable(Scheme::HarvardKyoto));
    static const Roman slp1(romanTable(Scheme::Slp1));
    static const Roman itrans(romanTable(Scheme::Itrans));
    static const Roman velthuis(romanTable(Scheme::Velthuis));
    switch (scheme) {
    case Scheme::Iast:
        return iast;
    case Scheme::HarvardKyoto:
        return hk;
    case Scheme::Slp1:
        return slp1;
    case Scheme::Itrans:
        return itrans;
    case Scheme::Velthuis:
    case Scheme::Devanagari:
        break;
    }
    return velthuis;
}

// Writes pieces of roman output and keeps every piece reading back as
// itself: when a new piece would make an earlier one part of a longer
// spelling, a zero-width non-joiner goes after the earlier one.
class RomanWriter
{
public:
    RomanWriter(const Roman &scheme, qsizetype sizeHint) : r(scheme) { out.reserve(sizeHint); }

    // A letter's spelling, `length` code units; `expected` is how much of
    // it must read back as one piece (0 for a character passed through).
    void piece(const char16_t *s, qsizetype length, int expected)
    {
        qsizetype start = out.size();
        out.append(reinterpret_cast<const QChar *>(s), length);
        if (*s < romanLimit && r.continuation.test(*s))
            start = separate(start);
        recent[next] = Piece{start, expected};
        next = (next + 1) % recent.size();
    }

    QString take() { return std::move(out); }

private:
    struct Piece
    {
        qsizetype start = -1;
        int expected = 0;
    };

    // Gives where the new piece starts after any separators went in.
    qsizetype separate(qsizetype newStart)
    {
        // Oldest first, so that an insertion only moves later pieces.
        for (size_t k = 0; k < recent.size(); ++k) {
            Piece &p = recent[(next + k) % recent.size()];
            if (p.start < 0 || p.start >= newStart || newStart - p.start >= r.maxLength)
                continue;
            const char16_t *s = units(out);
            Token token = 0;
            if (r.longestMatch(s + p.start, s + out.size(), &token) <= p.expected)
                continue;
            const qsizetype at = p.start + std::max(p.expected, 1);
            out.insert(at, QChar(zwnj));
            for (Piece &q : recent) {
                if (q.start >= at)
                    ++q.start;
            }
            if (newStart >= at)
                ++newStart;
        }
        return newStart;
    }

    const Roman &r;
    QString out;
    std::array<Piece, 4> recent{};
    size_t next = 0;
};

QString Roman::write(const std::vector<Token> &tokens) const
{
    RomanWriter w(*this, qsizetype(tokens.size() + tokens.size() / 4));
    char16_t buffer[4];
    for (Token t : tokens) {
        if (!isLetter(t)) {
            const char16_t c = char16_t(t);
            Token token = 0;
            const char16_t one[] = {c};
            // A character that is a whole letter here on its own would be
            // read as that letter: write it as the letter it will be.
            if (longestMatch(one, one + 1, &token) == 1) {
                t = token;
            } else {
                w.piece(one, 1, 0);
                continue;
            }
        }
        const QString &s = spelling[idOf(t)];
        if (s.isEmpty())
            continue;
        const unsigned mask = caseless ? maskOf(t) : 0;
        if (!mask) {
            w.piece(units(s), s.size(), int(s.size()));
            continue;
        }
        const qsizetype n = std::min<qsizetype>(s.size(), 4);
        for (qsizetype i = 0; i < n; ++i) {
            const char16_t c = s[i].unicode();
            buffer[i] = (mask & (1u << i)) ? char16_t(QChar::toUpper(c)) : c;
        }
        w.piece(buffer, n, int(n));
    }
    return w.take();
}

// ---------------------------------------------------------------- Devanagari

enum DevKind : std::uint8_t {
    DevOther,
    DevConsonant,
    DevVowel, // independent vowel
    DevSign,  // dependent vowel sign
    DevVirama,
    DevMark,   // anusvara, visarga, candrabindu, avagraha
    DevOpaque, // nukta and the vowel signs of other languages
};

struct DevLetter
{
    DevKind kind = DevOther;
    std::uint8_t id = 0;
};

struct DevTables
{
    std::array<DevLetter, 0x80> letter{}; // U+0900..U+097F
    std::array<char16_t, IdCount> consonant{};
    std::array<char16_t, IdCount> independent{};
    std::array<char16_t, IdCount> sign{};
    std::array<char16_t, IdCount> mark{};
};

constexpr DevTables makeDevTables()
{
    DevTables t;
    constexpr char16_t consonants[] = {
        u'\u0915', u'\u0916', u'\u0917', u'\u0918', u'\u0919', u'\u091a', u'\u091b',
        u'\u091c', u'\u091d', u'\u091e', u'\u091f', u'\u0920', u'\u0921', u'\u0922',
        u'\u0923', u'\u0924', u'\u0925', u'\u0926', u'\u0927', u'\u0928', u'\u092a',
        u'\u092b', u'\u092c', u'\u092d', u'\u092e', u'\u092f', u'\u0930', u'\u0932',
        u'\u0935', u'\u0936', u'\u0937', u'\u0938', u'\u0939'};
    for (int k = 0; k < int(std::size(consonants)); ++k) {
        t.consonant[CK + k] = consonants[k];
        t.letter[consonants[k] - 0x900] = DevLetter{DevConsonant, std::uint8_t(CK + k)};
    }
    constexpr char16_t independents[] = {u'\u0905', u'\u0906', u'\u0907', u'\u0908', u'\u0909',
                                         u'\u090a', u'\u090b', u'\u0960', u'\u090c', u'\u0961',
                                         u'\u090f', u'\u0910', u'\u0913', u'\u0914'};
    constexpr char16_t signs[] = {0,         u'\u093e', u'\u093f', u'\u0940', u'\u0941',
                                  u'\u0942', u'\u0943', u'\u0944', u'\u0962', u'\u0963',
                                  u'\u0947', u'\u0948', u'\u094b', u'\u094c'};
    for (int v = VA; v <= VAU; ++v) {
        t.independent[v] = independents[v];
        t.letter[independents[v] - 0x900] = DevLetter{DevVowel, std::uint8_t(v)};
        t.sign[v] = signs[v];
        if (signs[v])
            t.letter[signs[v] - 0x900] = DevLetter{DevSign, std::uint8_t(v)};
    }
    constexpr std::pair<int, char16_t> marks[] = {{Anusvara, u'\u0902'},
                                                  {Visarga, u'\u0903'},
                                                  {Candrabindu, u'\u0901'},
                                                  {Avagraha, u'\u093d'}};
    for (const auto &[id, c] : marks) {
        t.mark[id] = c;
        t.letter[c - 0x900] = DevLetter{DevMark, std::uint8_t(id)};
    }
    t.letter[0x4d] = DevLetter{DevVirama, 0};
    for (const char16_t c : {u'\u093a', u'\u093b', u'\u093c', u'\u0945', u'\u0946', u'\u0949',
                             u'\u094a', u'\u094e', u'\u094f', u'\u0955', u'\u0956', u'\u0957'})
        t.letter[c - 0x900] = DevLetter{DevOpaque, 0};
    return t;
}

constexpr DevTables dev = makeDevTables();
constexpr char16_t devVirama = u'\u094d';

inline DevLetter devLetter(char16_t c)
{
    return (c & 0xff80) == 0x0900 ? dev.letter[c - 0x900] : DevLetter{};
}

std::vector<Token> readDevanagari(const QString &text)
{
    std::vector<Token> out;
    out.reserve(size_t(text.size() + text.size() / 2));
    const char16_t *s = units(text);
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = s[i];
        const DevLetter l = devLetter(c);
        switch (l.kind) {
        case DevConsonant: {
            const DevLetter after = i + 1 < n ? devLetter(s[i + 1]) : DevLetter{};
            if (after.kind == DevOpaque) {
                // A nukta letter or another language's vowel: not ours.
                out.push_back(c);
            } else if (after.kind == DevSign) {
                out.push_back(letterToken(l.id));
                out.push_back(letterToken(after.id));
                ++i;
            } else if (after.kind == DevVirama) {
                out.push_back(letterToken(l.id));
                ++i;
            } else {
                out.push_back(letterToken(l.id));
                out.push_back(letterToken(VA));
            }
            break;
        }
        case DevVowel:
        case DevMark:
            out.push_back(letterToken(l.id));
            break;
        default:
            out.push_back(c);
            break;
        }
    }
    return out;
}

QString writeDevanagari(const std::vector<Token> &tokens)
{
    // Each token gives at most two characters, and a separator comes with
    // a one-character vowel only.
    QString out(qsizetype(tokens.size() * 2), Qt::Uninitialized);
    char16_t *const begin = reinterpret_cast<char16_t *>(out.data());
    char16_t *o = begin;
    // An independent vowel right after a consonant with virama would join
    // it as its vowel sign when read again, whether the two come from
    // letters or were passed through.
    auto vowel = [&](char16_t c) {
        if (o - begin >= 2 && o[-1] == devVirama && devLetter(o[-2]).kind == DevConsonant)
            *o++ = zwnj;
        *o++ = c;
    };
    for (size_t i = 0; i < tokens.size(); ++i) {
        const Token t = tokens[i];
        if (!isLetter(t)) {
            const char16_t c = char16_t(t);
            if (devLetter(c).kind == DevVowel)
                vowel(c);
            else
                *o++ = c;
            continue;
        }
        const int id = idOf(t);
        if (isConsonant(id)) {
            *o++ = dev.consonant[id];
            const Token next = i + 1 < tokens.size() ? tokens[i + 1] : 0;
            if (isLetter(next) && isVowel(idOf(next))) {
                if (idOf(next) != VA)
                    *o++ = dev.sign[idOf(next)];
                ++i;
            } else {
                *o++ = devVirama;
                if (isLetter(next) && idOf(next) == Virama)
                    ++i;
            }
        } else if (isVowel(id)) {
            vowel(dev.independent[id]);
        } else if (id != Virama) {
            // A virama token is only meaningful after a consonant, which
            // took it above.
            *o++ = dev.mark[id];
        }
    }
    out.resize(o - begin);
    return out;
}

// ---------------------------------------------------------------- names

constexpr SchemeInfo schemeInfos[] = {
    {Scheme::Devanagari, u"devanagari", u"Devanagari"},
    {Scheme::Iast, u"iast", u"IAST"},
    {Scheme::HarvardKyoto, u"hk", u"Harvard-Kyoto"},
    {Scheme::Slp1, u"slp1", u"SLP1"},
    {Scheme::Itrans, u"itrans", u"ITRANS"},
    {Scheme::Velthuis, u"velthuis", u"Velthuis"},
};

} // namespace

std::span<const SchemeInfo> allSchemes()
{
    return schemeInfos;
}

std::optional<Scheme> schemeFromName(QStringView name)
{
    for (const SchemeInfo &info : schemeInfos) {
        if (name.compare(QStringView(info.name), Qt::CaseInsensitive) == 0 ||
            name.compare(QStringView(info.title), Qt::CaseInsensitive) == 0)
            return info.scheme;
    }
    if (name.compare(u"deva", Qt::CaseInsensitive) == 0)
        return Scheme::Devanagari;
    return std::nullopt;
}

QString schemeName(Scheme scheme)
{
    return QString::fromUtf16(schemeInfos[int(scheme)].name);
}

QString transliterate(const QString &text, Scheme from, Scheme to)
{
    const std::vector<Token> tokens =
        from == Scheme::Devanagari ? readDevanagari(text) : roman(from).read(text);
    return to == Scheme::Devanagari ? writeDevanagari(tokens) : roman(to).write(tokens);
}
