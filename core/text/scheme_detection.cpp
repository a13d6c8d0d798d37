// Scheme detection: one pass over the text, weighing each piece of evidence
// for the romanisations that use it.
#include "text/scheme_detection.h"

#include <QVarLengthArray>
#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace {

// Dandas and digits (0x0964 to 0x096f) are left out because weighAt records them separately as
// devanagariSigns, which decide only a text without ASCII letters. The accents 0x0951 to 0x0954
// are left out too, so an accent on romanised text does not make it Devanagari.
bool isDevanagariLetter(char16_t c)
{
    return (c >= 0x0900 && c <= 0x0963 && !(c >= 0x0951 && c <= 0x0954)) ||
           (c >= 0x0971 && c <= 0x097f);
}

// The letters are compared as single precomposed characters. Only the ring below (U+0325) and the
// candrabindu (U+0310) are matched as combining marks, since r̥ and m̐ have no precomposed form.
bool isIastDiacritic(char16_t c)
{
    switch (c) {
    case u'ā':
    case u'Ā':
    case u'ī':
    case u'Ī':
    case u'ū':
    case u'Ū':
    case u'ṛ':
    case u'Ṛ':
    case u'ṝ':
    case u'Ṝ':
    case u'ḷ':
    case u'Ḷ':
    case u'ḹ':
    case u'Ḹ':
    case u'ṃ':
    case u'Ṃ':
    case u'ṁ':
    case u'Ṁ':
    case u'ḥ':
    case u'Ḥ':
    case u'ṅ':
    case u'Ṅ':
    case u'ñ':
    case u'Ñ':
    case u'ṭ':
    case u'Ṭ':
    case u'ḍ':
    case u'Ḍ':
    case u'ṇ':
    case u'Ṇ':
    case u'ś':
    case u'Ś':
    case u'ṣ':
    case u'Ṣ':
    case u'\u0325':
    case u'\u0310':
        return true;
    default:
        return false;
    }
}

constexpr bool isLower(char16_t c)
{
    return c >= u'a' && c <= u'z';
}
constexpr bool isUpper(char16_t c)
{
    return c >= u'A' && c <= u'Z';
}
constexpr bool isAsciiLetter(char16_t c)
{
    return isLower(c) || isUpper(c);
}

// The order matters twice: the values index score, telling and candidateScheme, and on equal
// scores result() keeps the earlier candidate.
enum Candidate { Hk, Itrans, Slp1, Velthuis, CandidateCount };

constexpr Scheme candidateScheme[] = {Scheme::HarvardKyoto, Scheme::Itrans, Scheme::Slp1,
                                      Scheme::Velthuis};

struct Evidence
{
    std::array<int, CandidateCount> score{};
    // The first evidence only one scheme uses, per scheme.
    std::array<const char16_t *, CandidateCount> telling{};
    bool capitals = false; // capitals inside words
    // Set by a recognised mark such as .t or ~n and by a lone O, but not by doubled vowels.
    // Without this or capitals, result() ignores the scores and answers IAST.
    bool marks = false;

    // Evidence for a single scheme weighs two by default, against one for shared evidence. The
    // first such reason is kept, and later ones add only their weight.
    void only(Candidate c, const char16_t *what, int weight = 2)
    {
        score[c] += weight;
        if (!telling[c])
            telling[c] = what;
    }
    // Leaves telling unset, so a scheme that wins on shared evidence alone is reported with the
    // general reason.
    void shared(std::initializer_list<Candidate> cs)
    {
        for (const Candidate c : cs)
            ++score[c];
    }
};

// A next or next2 of 0 means that the text has ended; it counts as no letter.
void weighCapital(Evidence &e, char16_t prev, char16_t c, char16_t next, char16_t next2)
{
    switch (c) {
    case u'K':
    case u'W':
    case u'Q':
    case u'O':
        // OM alone is om in Harvard-Kyoto and ITRANS.
        if (next == u'M' && !isAsciiLetter(prev) && !isAsciiLetter(next2)) {
            e.shared({Hk, Itrans});
            break;
        }
        // An O that gets this far has a letter beside it, since weighAt has already taken a lone O
        // as Velthuis's om.
        [[fallthrough]];
    case u'P':
    case u'B':
    case u'E':
    case u'F':
    case u'X':
    case u'Y':
        e.only(Slp1, u"SLP1 capital");
        break;
    case u'C':
        if (next == u'h')
            e.only(Itrans, u"ITRANS Ch");
        else
            e.only(Slp1, u"SLP1 capital");
        break;
    case u'S':
        if (next == u'h')
            e.only(Itrans, u"ITRANS Sh");
        else
            e.shared({Hk, Slp1});
        break;
    case u'G':
        if (next == u'Y')
            e.only(Itrans, u"ITRANS GY");
        else
            e.shared({Hk, Slp1});
        break;
    case u'J':
        if (next == u'N')
            e.only(Itrans, u"ITRANS JN");
        else
            e.shared({Hk, Slp1});
        break;
    case u'R':
    case u'L':
        if (prev == c)
            break; // the second letter of RR or LL, weighed with the first
        // The order of these tests decides: RR before i must be tried before plain RR, or ITRANS
        // text would count for Harvard-Kyoto. In "kRRi" the first R gives ITRANS 3 and the second
        // is skipped; in "pitRRn" the first R gives Harvard-Kyoto 2. A single L without ^ adds
        // nothing.
        if (c == u'R' && prev == u'l')
            e.only(Hk, u"Harvard-Kyoto RR or lR");
        else if (next == c && (next2 == u'i' || next2 == u'I'))
            e.only(Itrans, u"ITRANS RRi or LLi", 3);
        else if (next == u'^')
            e.only(Itrans, u"ITRANS R^i or L^i");
        else if (c == u'R' && next == u'R')
            e.only(Hk, u"Harvard-Kyoto RR or lR");
        else if (c == u'R')
            e.shared({Hk, Slp1});
        break;
    case u'N':
        if (next == u'^')
            e.only(Itrans, u"ITRANS N^");
        else
            e.shared({Hk, Itrans, Slp1});
        break;
    case u'A':
    case u'I':
    case u'U':
    case u'M':
    case u'H':
    case u'T':
    case u'D':
        e.shared({Hk, Itrans, Slp1});
        break;
    default:
        break;
    }
}

// Called only when a letter follows, so a full stop before a space or a digit is never weighed. A
// capital after the mark is weighed again in its own turn.
void weighMark(Evidence &e, char16_t c, char16_t next)
{
    switch (c) {
    case u'.':
        switch (next) {
        case u't':
        case u'd':
        case u's':
        case u'r':
        case u'l':
            e.marks = true;
            e.only(Velthuis, u"Velthuis dot letter");
            break;
        case u'h':
        case u'n':
        case u'm':
        case u'a':
            e.marks = true;
            e.shared({Itrans, Velthuis});
            break;
        case u'N':
        case u'D':
            e.marks = true;
            e.only(Itrans, u"ITRANS .N or .D");
            break;
        default:
            break;
        }
        break;
    case u'"':
        if (next == u'n' || next == u's') {
            e.marks = true;
            e.only(Velthuis, u"Velthuis quote letter");
        }
        break;
    case u'~':
        if (next == u'N') {
            e.marks = true;
            e.only(Itrans, u"ITRANS ~N");
        } else if (next == u'm') {
            e.marks = true;
            e.only(Velthuis, u"Velthuis ~m");
        } else if (next == u'n') {
            e.marks = true;
            e.shared({Itrans, Velthuis});
        }
        break;
    default:
        break;
    }
}

// Pairs are weighed at their second letter, by looking back at prev. Neither capitals nor marks is
// set here, so these points count only in a text that has one of the two: "raama" scores for
// ITRANS and Velthuis and still reads as IAST.
void weighLower(Evidence &e, char16_t prev, char16_t c)
{
    switch (c) {
    case u'h':
        switch (prev) {
        case u'k':
        case u'g':
        case u'c':
        case u'j':
        case u't':
        case u'd':
        case u'p':
        case u'b':
        case u'T':
        case u'D':
            e.shared({Hk, Itrans, Velthuis});
            break;
        case u's':
            e.only(Itrans, u"ITRANS sh");
            break;
        default:
            break;
        }
        break;
    case u'z':
        e.shared({Hk, Slp1});
        break;
    // One point, half of what an SLP1 capital gives, and no reason recorded.
    case u'f':
    case u'q':
    case u'w':
    case u'x':
        e.score[Slp1] += 1;
        break;
    case u'a':
    case u'i':
    case u'u':
        if (prev == c)
            e.shared({Itrans, Velthuis});
        break;
    default:
        break;
    }
}

} // namespace

struct SchemeDetector::State
{
    Evidence e;
    Evidence initials; // capitals that begin words, counted only beside others
    bool iast = false;
    bool devanagari = false;
    bool devanagariSigns = false; // dandas or Devanagari digits
    bool asciiLetters = false;
    // Starts as 0, which is no letter, so the start of the text counts as the start of a word.
    char16_t prev = 0; // the character before the next one weighed
    // The last two characters fed: each character is weighed once the two
    // after it are known, or the text has ended.
    char16_t held[2] = {0, 0};
    int heldCount = 0;
};

SchemeDetector::SchemeDetector() : m_state(std::make_unique<State>()) {}
SchemeDetector::~SchemeDetector() = default;

// Joins the held characters to the new piece, weighs all but the last two and holds those. "RR"
// and then "i" first holds both letters, then weighs the first R with R and i after it, just as
// "RRi" in one piece would. Nothing is put between pieces, so a line fed without its break runs
// into the next one.
void SchemeDetector::feed(QStringView text)
{
    State &st = *m_state;
    // A Devanagari letter settles the answer, so later text need not be read.
    if (st.devanagari)
        return;
    QVarLengthArray<char16_t, 256> buffer;
    buffer.append(st.held, st.heldCount);
    buffer.append(reinterpret_cast<const char16_t *>(text.utf16()), text.size());
    const qsizetype n = buffer.size();
    const qsizetype ready = std::max<qsizetype>(0, n - 2);
    for (qsizetype i = 0; i < ready && !st.devanagari; ++i)
        weighAt(buffer.data(), n, i);
    st.heldCount = int(n - ready);
    std::copy_n(buffer.data() + ready, st.heldCount, st.held);
}

// Must be called once for each character, in text order, because prev is carried over in the state
// from one call to the next.
void SchemeDetector::weighAt(const char16_t *s, qsizetype n, qsizetype i)
{
    State &st = *m_state;
    const char16_t c = s[i];
    const char16_t prev = st.prev;
    // Updated before the early returns, so the next character sees its true predecessor even after
    // a non-ASCII one.
    st.prev = c;
    if (c >= 0x80) {
        if (isDevanagariLetter(c))
            st.devanagari = true;
        st.devanagariSigns = st.devanagariSigns || (c >= 0x0964 && c <= 0x096f);
        st.iast = st.iast || isIastDiacritic(c);
        return;
    }
    st.asciiLetters = st.asciiLetters || isAsciiLetter(c);
    if (st.iast)
        return; // only a Devanagari letter can still change the answer
    const char16_t next = i + 1 < n ? s[i + 1] : 0;
    if (c == u'O' && !isAsciiLetter(prev) && !isAsciiLetter(next)) {
        // O alone is Velthuis's om (Velthuis has no capital letters).
        st.e.marks = true;
        st.e.only(Velthuis, u"Velthuis om");
    } else if (isUpper(c)) {
        // A word's first letter before a lower-case one is ordinary
        // capitalisation unless other capitals show a scheme that has
        // capital letters (SLP1's Darma).
        const bool initial = !isAsciiLetter(prev) && isLower(next);
        Evidence &into = initial ? st.initials : st.e;
        into.capitals = true;
        weighCapital(into, prev, c, next, i + 2 < n ? s[i + 2] : 0);
    } else if (isLower(c)) {
        weighLower(st.e, prev, c);
    } else if (isAsciiLetter(next)) {
        weighMark(st.e, c, next);
    }
}

// The text so far is judged as if it ended here. Since the detector itself is left unchanged, more
// text can be fed afterwards.
SchemeGuess SchemeDetector::result() const
{
    // The held characters have no successors left: weigh them on a copy.
    SchemeDetector rest;
    *rest.m_state = *m_state;
    State &st = *rest.m_state;
    const char16_t held[2] = {st.held[0], st.held[1]};
    for (int i = 0; i < st.heldCount && !st.devanagari; ++i)
        rest.weighAt(held, st.heldCount, i);
    if (st.devanagari)
        return {Scheme::Devanagari, u"Devanagari letter"_s};
    Evidence e = st.e;
    const Evidence &initials = st.initials;
    if (st.iast)
        return {Scheme::Iast, u"IAST diacritic"_s};
    if (st.devanagariSigns && !st.asciiLetters)
        return {Scheme::Devanagari, u"Devanagari digit or danda"_s};
    // Capitals that only begin words do not set e.capitals, so such a text ends here too unless it
    // has marks.
    if (!e.capitals && !e.marks)
        return {Scheme::Iast, u"lower-case ASCII without marks"_s};
    // Capitals inside words show that the initial ones are letters of a scheme as well. In
    // "KaRqa", R and q give SLP1 2 and Harvard-Kyoto 1; the initial K then raises SLP1 to 4 and
    // supplies the reason.
    if (e.capitals) {
        for (int c = 0; c < CandidateCount; ++c) {
            e.score[c] += initials.score[c];
            if (!e.telling[c])
                e.telling[c] = initials.telling[c];
        }
    } else {
        // This point breaks the tie with ITRANS. "raama.h" gives both 2, one for aa and one for
        // .h, and Velthuis wins with 3.
        ++e.score[Velthuis]; // Velthuis has no capitals
    }
    // Only a strictly higher score replaces the best one, so "rAmaH", with 2 each for
    // Harvard-Kyoto, ITRANS and SLP1, stays Harvard-Kyoto.
    int best = Hk;
    for (int c = Hk + 1; c < CandidateCount; ++c) {
        if (e.score[c] > e.score[best])
            best = c;
    }
    // Reached when the capitals belong to no candidate, such as the V in "aVa".
    if (e.score[best] == 0)
        return {Scheme::Iast, u"no letters of another scheme"_s};
    const char16_t *telling = e.telling[best];
    return {candidateScheme[best],
            telling ? QString::fromUtf16(telling) : u"capitals or marks several schemes share"_s};
}

SchemeGuess detectScheme(QStringView text)
{
    SchemeDetector detector;
    detector.feed(text);
    return detector.result();
}
