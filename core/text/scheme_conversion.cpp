// Scheme conversion: one reader and one writer per scheme around a common
// sequence of tokens. A token is either a letter (vowel, consonant, sign)
// or a UTF-16 code unit that passes through unchanged.
#include "text/scheme_conversion.h"

#include <array>
#include <bitset>
#include <cstdint>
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
    // Signs, converted only with Signs::Converted.
    Danda,
    DoubleDanda,
    Om,
    Digit0, // to Digit0 + 9
    IdCount = Digit0 + 10
};

constexpr bool isVowel(int id)
{
    return id <= VAU;
}
constexpr bool isConsonant(int id)
{
    return id >= CK && id <= CH;
}
constexpr bool isSign(int id)
{
    return id >= Danda;
}
constexpr bool isDigit(char16_t c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'\u0966' && c <= u'\u096f');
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

// Text written through a raw pointer into a QString that grows as needed.
class Output
{
public:
    explicit Output(qsizetype estimate) : out(estimate + 16, Qt::Uninitialized) { rebase(0); }

    // Makes room for `n` more characters.
    void reserve(qsizetype n)
    {
        if (end - o < n)
            grow(n);
    }
    qsizetype size() const { return o - begin; }

    QString take()
    {
        const qsizetype n = size();
        out.resize(n);
        if (out.capacity() - n > n / 2 + 4096)
            out.squeeze();
        return std::move(out);
    }

    char16_t *begin = nullptr;
    char16_t *o = nullptr;

private:
    void rebase(qsizetype used)
    {
        begin = reinterpret_cast<char16_t *>(out.data());
        o = begin + used;
        end = begin + out.size();
    }
    void grow(qsizetype n)
    {
        const qsizetype used = size();
        out.resize(std::max(out.size() * 2, used + n + 16));
        rebase(used);
    }

    QString out;
    char16_t *end = nullptr;
};

// ---------------------------------------------------------------- tables

struct RomanTable
{
    std::array<const char16_t *, CH + 1> spelling; // letters, Id order
    std::vector<std::pair<const char16_t *, int>> alternates;
    bool caseless; // capitals read as the letter (IAST)
    const char16_t *danda, *doubleDanda, *om;
    bool readsOm; // false: om is written so but read as its letters
};

// The one of five per-romanisation values that belongs to `scheme`
// (Velthuis for Devanagari, which has none).
template <class T>
const T &perRomanisation(Scheme scheme, const T &iast, const T &hk, const T &slp1, const T &itrans,
                         const T &velthuis)
{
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

// Letter spellings in Id order (consonants after the vowels and marks),
// then the signs: danda, double danda, om.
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
        true,
        u"|",
        u"||",
        u"oṃ",
        false};
    static const RomanTable hk{
        {u"a",  u"A",  u"i", u"I",  u"u",  u"U", u"R",  u"RR", u"lR", u"lRR", u"e", u"ai", u"o",
         u"au", u"M",  u"H", u"~",  u"'",  u"",  u"k",  u"kh", u"g",  u"gh",  u"G", u"c",  u"ch",
         u"j",  u"jh", u"J", u"T",  u"Th", u"D", u"Dh", u"N",  u"t",  u"th",  u"d", u"dh", u"n",
         u"p",  u"ph", u"b", u"bh", u"m",  u"y", u"r",  u"l",  u"v",  u"z",   u"S", u"s",  u"h"},
        {},
        false,
        u"|",
        u"||",
        u"OM",
        true};
    static const RomanTable slp1{{u"a", u"A", u"i", u"I", u"u", u"U", u"f", u"F", u"x", u"X", u"e",
                                  u"E", u"o", u"O", u"M", u"H", u"~", u"'", u"",  u"k", u"K", u"g",
                                  u"G", u"N", u"c", u"C", u"j", u"J", u"Y", u"w", u"W", u"q", u"Q",
                                  u"R", u"t", u"T", u"d", u"D", u"n", u"p", u"P", u"b", u"B", u"m",
                                  u"y", u"r", u"l", u"v", u"S", u"z", u"s", u"h"},
                                 {},
                                 false,
                                 u".",
                                 u"..",
                                 u"AUM",
                                 true};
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
         {u"shh", CSS},
         {u"AUM", Om}},
        false,
        u"|",
        u"||",
        u"OM",
        true};
    static const RomanTable velthuis{
        {u"a",  u"aa",  u"i",  u"ii", u"u",   u"uu", u".r", u".rr", u".l",  u".ll", u"e",
         u"ai", u"o",   u"au", u".m", u".h",  u"~m", u".a", u"",    u"k",   u"kh",  u"g",
         u"gh", u"\"n", u"c",  u"ch", u"j",   u"jh", u"~n", u".t",  u".th", u".d",  u".dh",
         u".n", u"t",   u"th", u"d",  u"dh",  u"n",  u"p",  u"ph",  u"b",   u"bh",  u"m",
         u"y",  u"r",   u"l",  u"v",  u"\"s", u".s", u"s",  u"h"},
        {},
        false,
        u"|",
        u"||",
        u"O",
        true};
    return perRomanisation(scheme, iast, hk, slp1, itrans, velthuis);
}

// Every romanisation's letters lie below this code point.
constexpr char16_t romanLimit = 0x2100;

// A roman scheme compiled for longest-match reading and for writing.
class Roman
{
public:
    explicit Roman(const RomanTable &table) : caseless(table.caseless)
    {
        std::array<QString, IdCount> spelling;
        for (int id = 0; id <= CH; ++id)
            spelling[size_t(id)] = QString::fromUtf16(table.spelling[size_t(id)]);
        spelling[Danda] = QString::fromUtf16(table.danda);
        spelling[DoubleDanda] = QString::fromUtf16(table.doubleDanda);
        spelling[Om] = QString::fromUtf16(table.om);
        for (int d = 0; d < 10; ++d)
            spelling[size_t(Digit0 + d)] = QChar(u'0' + d);

        nodes.emplace_back(); // 0: no node
        for (int id = 0; id < IdCount; ++id) {
            if (!spelling[size_t(id)].isEmpty() && (id != Om || table.readsOm))
                add(spelling[size_t(id)], id);
        }
        for (const auto &[s, id] : table.alternates)
            add(QString::fromUtf16(s), id);
        // The signs of text copied from Devanagari.
        add(u"\u0964"_s, Danda);
        add(u"\u0965"_s, DoubleDanda);
        add(u"\u0950"_s, Om);
        for (int d = 0; d < 10; ++d)
            add(QString(QChar(u'\u0966' + d)), Digit0 + d);
        decimalDanda = spelling[Danda] == u"."_s;

        for (int id = 0; id < IdCount; ++id) {
            const QString &s = spelling[size_t(id)];
            Spelling &w = written[size_t(id)];
            Q_ASSERT(s.size() <= qsizetype(w.units.size()));
            w.length = int(s.size());
            std::copy_n(units(s), s.size(), w.units.data());
            if (w.length) {
                Token token = 0;
                int node = root[w.units[0]];
                for (int i = 1; i < w.length; ++i)
                    node = child(nodes[size_t(node)], w.units[size_t(i)]);
                w.extendable =
                    longestMatch(w.units.data(), w.units.data() + w.length, &token, true) &&
                    nodes[size_t(node)].count > 0;
            }
        }
    }

    // The longest spelling at the start of [s, end): its length (0: none)
    // and its token. Without `signs` the spellings of signs do not count.
    int longestMatch(const char16_t *s, const char16_t *end, Token *token, bool signs) const
    {
        if (*s >= romanLimit)
            return 0;
        int node = root[*s];
        int best = 0;
        for (int length = 1; node; ++length) {
            const Node &n = nodes[node];
            if (n.token && (signs || !isSign(idOf(n.token)))) {
                best = length;
                *token = n.token;
            }
            if (s + length == end)
                break;
            node = child(n, s[length]);
        }
        return best;
    }

    // Gives each token of `text` to `sink.put`.
    template <typename Sink> void read(const QString &text, Sink &sink, bool signs) const
    {
        const char16_t *const begin = units(text);
        const char16_t *s = begin;
        const char16_t *const end = s + text.size();
        while (s < end) {
            Token token = 0;
            if (const int length = longestMatch(s, end, &token, signs)) {
                // A danda spelled "." between digits is a full stop (1.1).
                if (decimalDanda && idOf(token) == Danda && s > begin && s + 1 < end &&
                    isDigit(s[-1]) && isDigit(s[1]))
                    token = *s;
                sink.put(token);
                s += length;
            } else {
                sink.put(*s++);
            }
        }
    }

    // What the writer gives for each letter.
    struct Spelling
    {
        std::array<char16_t, 4> units{};
        int length = 0;
        bool extendable = false; // a longer spelling begins with it
    };
    std::array<Spelling, IdCount> written;
    // Whether a character passed through begins a spelling.
    bool beginsSpelling(char16_t c) const { return c < romanLimit && root[c]; }

    // The longest spelling, alternates included.
    int maxLength = 1;
    const bool caseless;
    bool decimalDanda = false; // the danda is "." (SLP1)
    // Characters that occur after the first of some spelling: only before
    // one of these can two pieces of output read back as one.
    std::bitset<romanLimit> continuation;

private:
    struct Node
    {
        Token token = 0; // 0: no spelling ends here
        int count = 0;
        // Few letters follow any prefix (Velthuis's dot has the most).
        std::array<char16_t, 12> next{};
        std::array<std::uint16_t, 12> child{};
    };

    static int child(const Node &n, char16_t c)
    {
        for (int k = 0; k < n.count; ++k) {
            if (n.next[size_t(k)] == c)
                return n.child[size_t(k)];
        }
        return 0;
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
                Node &n = nodes[size_t(node)];
                Q_ASSERT(n.count < int(n.next.size()));
                n.next[size_t(n.count)] = s[i].unicode();
                n.child[size_t(n.count++)] = std::uint16_t(next);
            }
            node = next;
        }
        // The canonical spelling is added first and keeps its place.
        if (!nodes[size_t(node)].token)
            nodes[size_t(node)].token = token;
    }

    std::array<std::uint16_t, romanLimit> root{};
    std::vector<Node> nodes;
};

const Roman &roman(Scheme scheme)
{
    static const Roman iast(romanTable(Scheme::Iast));
    static const Roman hk(romanTable(Scheme::HarvardKyoto));
    static const Roman slp1(romanTable(Scheme::Slp1));
    static const Roman itrans(romanTable(Scheme::Itrans));
    static const Roman velthuis(romanTable(Scheme::Velthuis));
    return perRomanisation(scheme, iast, hk, slp1, itrans, velthuis);
}

// Writes pieces of roman output and keeps every piece reading back as
// itself: when a new piece would make an earlier one part of a longer
// spelling, a zero-width non-joiner goes after the earlier one. Only pieces
// that begin some longer spelling can be taken into one, so only those are
// remembered.
class RomanWriter
{
public:
    RomanWriter(const Roman &scheme, bool signs, qsizetype estimate)
        : r(scheme), signs(signs), out(estimate)
    {}

    Q_ALWAYS_INLINE void put(Token t)
    {
        if (!isLetter(t)) {
            const char16_t c = char16_t(t);
            Token token = 0;
            // A character that is a whole letter here on its own would be
            // read as that letter: write it as the letter it will be.
            if (r.longestMatch(&c, &c + 1, &token, signs) != 1) {
                piece(&c, 1, 0, r.beginsSpelling(c));
                return;
            }
            t = token;
        }
        const Roman::Spelling &s = r.written[size_t(idOf(t))];
        if (!s.length)
            return;
        const unsigned mask = r.caseless ? maskOf(t) : 0;
        if (!mask) {
            piece(s.units.data(), s.length, s.length, s.extendable);
            return;
        }
        char16_t buffer[4];
        for (int i = 0; i < s.length; ++i) {
            const char16_t c = s.units[size_t(i)];
            buffer[i] = (mask & (1u << i)) ? char16_t(QChar::toUpper(c)) : c;
        }
        piece(buffer, s.length, s.length, s.extendable);
    }

    QString take() { return out.take(); }

private:
    struct Piece
    {
        qsizetype start = -1;
        int expected = 0;
    };

    // `length` characters; `expected` is how many must read back as one
    // piece (0 for a character passed through); `extendable` when they
    // begin a longer spelling.
    void piece(const char16_t *s, int length, int expected, bool extendable)
    {
        // Room for the piece and a separator after each remembered piece.
        out.reserve(length + qsizetype(recent.size()));
        qsizetype start = out.size();
        for (int k = 0; k < length; ++k)
            *out.o++ = s[k];
        if (*s < romanLimit && r.continuation[*s])
            start = separate(start);
        if (extendable) {
            recent[next] = Piece{start, expected};
            next = (next + 1) % recent.size();
        }
    }

    // Gives where the new piece starts after any separators went in.
    qsizetype separate(qsizetype newStart)
    {
        // Oldest first, so that an insertion only moves later pieces.
        for (size_t k = 0; k < recent.size(); ++k) {
            Piece &p = recent[(next + k) % recent.size()];
            if (p.start < 0 || p.start >= newStart || newStart - p.start >= r.maxLength)
                continue;
            Token token = 0;
            if (r.longestMatch(out.begin + p.start, out.o, &token, signs) <= p.expected)
                continue;
            const qsizetype at = p.start + std::max(p.expected, 1);
            std::copy_backward(out.begin + at, out.o, out.o + 1);
            out.begin[at] = zwnj;
            ++out.o;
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
    const bool signs; // the spellings of signs count
    Output out;
    std::array<Piece, 4> recent{};
    size_t next = 0;
};

// ---------------------------------------------------------------- Devanagari

enum DevKind : std::uint8_t {
    DevOther,
    DevConsonant,
    DevVowel, // independent vowel
    DevSign,  // dependent vowel sign
    DevVirama,
    DevMark,   // anusvara, visarga, candrabindu, avagraha; the signs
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
    constexpr std::pair<int, char16_t> signChars[] = {
        {Danda, u'\u0964'}, {DoubleDanda, u'\u0965'}, {Om, u'\u0950'}};
    for (const auto &[id, c] : signChars) {
        t.mark[id] = c;
        t.letter[c - 0x900] = DevLetter{DevMark, std::uint8_t(id)};
    }
    for (int d = 0; d < 10; ++d) {
        t.mark[Digit0 + d] = char16_t(u'\u0966' + d);
        t.letter[0x66 + d] = DevLetter{DevMark, std::uint8_t(Digit0 + d)};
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

// Gives each token of Devanagari `text` to `sink.put`.
template <typename Sink> void readDevanagari(const QString &text, Sink &sink, bool signs)
{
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
                sink.put(c);
            } else if (after.kind == DevSign) {
                sink.put(letterToken(l.id));
                sink.put(letterToken(after.id));
                ++i;
            } else if (after.kind == DevVirama) {
                sink.put(letterToken(l.id));
                ++i;
            } else {
                sink.put(letterToken(l.id));
                sink.put(letterToken(VA));
            }
            break;
        }
        case DevVowel:
            sink.put(letterToken(l.id));
            break;
        case DevMark:
            if (signs || !isSign(l.id))
                sink.put(letterToken(l.id));
            else
                sink.put(c);
            break;
        default:
            sink.put(c);
            break;
        }
    }
}

class DevanagariWriter
{
public:
    explicit DevanagariWriter(qsizetype estimate) : out(estimate) {}

    Q_ALWAYS_INLINE void put(Token t)
    {
        // Room for a consonant with its sign or virama, and a separator
        // with a vowel after it.
        out.reserve(4);
        if (consonant) {
            *out.o++ = dev.consonant[consonant];
            const int id = idOf(t);
            consonant = 0;
            if (isLetter(t) && isVowel(id)) {
                if (id != VA)
                    *out.o++ = dev.sign[id];
                return;
            }
            *out.o++ = devVirama;
            if (isLetter(t) && id == Virama)
                return;
        }
        if (!isLetter(t)) {
            const char16_t c = char16_t(t);
            if (devLetter(c).kind == DevVowel)
                vowel(c);
            else
                *out.o++ = c;
            return;
        }
        const int id = idOf(t);
        if (isConsonant(id))
            consonant = id; // written with what follows it
        else if (isVowel(id))
            vowel(dev.independent[id]);
        else if (id != Virama) // a virama only counts after a consonant
            *out.o++ = dev.mark[id];
    }

    QString take()
    {
        if (consonant) {
            out.reserve(2);
            *out.o++ = dev.consonant[consonant];
            *out.o++ = devVirama;
            consonant = 0;
        }
        return out.take();
    }

private:
    // An independent vowel right after a consonant with virama would join
    // it as its vowel sign when read again, whether the two come from
    // letters or were passed through.
    void vowel(char16_t c)
    {
        const qsizetype n = out.size();
        if (n >= 2 && out.o[-1] == devVirama && devLetter(out.o[-2]).kind == DevConsonant)
            *out.o++ = zwnj;
        *out.o++ = c;
    }

    Output out;
    int consonant = 0; // a consonant waiting for the letter after it
};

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

QString transliterate(const QString &text, Scheme from, Scheme to, Signs signs)
{
    const bool converted = signs == Signs::Converted;
    auto read = [&](auto &writer) {
        if (from == Scheme::Devanagari)
            readDevanagari(text, writer, converted);
        else
            roman(from).read(text, writer, converted);
        return writer.take();
    };
    // Romanisations are a third to a half longer than Devanagari and about
    // as long as each other; the output grows when it needs to.
    const bool longer = from == Scheme::Devanagari && to != Scheme::Devanagari;
    const qsizetype estimate = text.size() + text.size() / (longer ? 2 : 8);
    if (to == Scheme::Devanagari) {
        DevanagariWriter writer(estimate);
        return read(writer);
    }
    RomanWriter writer(roman(to), converted, estimate);
    return read(writer);
}
