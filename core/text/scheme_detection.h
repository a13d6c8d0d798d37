// Guessing the scheme of a Sanskrit text, for input that may come in any of
// the six schemes of scheme_conversion.h.
//
// Rules, strongest first:
// 1. Any Devanagari letter or sign makes the text Devanagari, whatever else
//    it holds.
// 2. Any IAST diacritic (ā ṛ ṃ ś ..., their capitals, ISO 15919's ṁ and
//    r̥, the candrabindu m̐) makes it IAST.
// 3. Otherwise the ASCII letters decide. Capitals inside words and the marks
//    . ~ " ^ before letters are weighed as evidence:
//    - SLP1: the capitals only it uses (K W Q P B E O F X Y, C without h);
//    - ITRANS: RRi LLi R^i ~N N^ .N .D Sh Ch chh shh JN GY;
//    - Velthuis: .t .d .s .r .l "n "s ~m, and O alone (om);
//    - Harvard-Kyoto: RR and lR;
//    - shared evidence counts for every scheme that has it: A I U M H T D N
//      (HK, ITRANS, SLP1), S z G J R (HK and SLP1), OM alone (HK and
//      ITRANS: om), aspirates written with h (not SLP1), .h .n .m .a ~n and
//      doubled vowels (ITRANS, Velthuis).
//    The scheme with the most evidence wins.
// 4. Plain lower-case ASCII without marks is IAST written without
//    diacritics.
//
// Cases that stay ambiguous, and how they are resolved:
// - A capital at the start of a word followed by a lower-case letter is
//   read as ordinary capitalisation ("Rama", "Darma") unless the text has
//   capitals inside words too; so HK or SLP1 text whose only capitals begin
//   words reads as IAST.
// - A line of SLP1 that has none of SLP1's own capitals ("Darmakzetre
//   kurukzetre samavetA yuyutsavaH") ties with HK, and HK wins (below); the
//   whole verse, with its E, q and Y, reads as SLP1.
// - Text without capitals or marks reads as IAST even when it is valid HK,
//   SLP1, ITRANS or Velthuis ("agni", "raama", SLP1 "vfkza").
// - Only shared capitals ("rAmaH"): HK, ITRANS and SLP1 tie and HK wins,
//   then ITRANS, then SLP1 (the three read A I U M H alike).
// - Only marks ITRANS and Velthuis share (".h", "~n", doubled vowels):
//   Velthuis when the text has no capitals inside words (Velthuis has
//   none), otherwise ITRANS.
// - Text without letters but with dandas or Devanagari digits ("१२",
//   "।") is Devanagari.
// - Any other text without a letter of a scheme (empty, ASCII digits,
//   Chinese) is IAST.
#pragma once

#include "text/scheme_conversion.h"

#include <QStringView>
#include <memory>

struct SchemeGuess
{
    Scheme scheme;
    QString reason; // the evidence that decided, in a few words
};

SchemeGuess detectScheme(QStringView text);

// The same guess for a text that arrives in pieces (lines as they are
// read): feeding the pieces in order gives exactly detectScheme of their
// concatenation, while only two characters are kept between pieces.
class SchemeDetector
{
public:
    SchemeDetector();
    ~SchemeDetector();
    SchemeDetector(const SchemeDetector &) = delete;
    SchemeDetector &operator=(const SchemeDetector &) = delete;

    void feed(QStringView text);
    SchemeGuess result() const;

private:
    struct State;
    void weighAt(const char16_t *s, qsizetype n, qsizetype i);
    std::unique_ptr<State> m_state;
};
