// IAST romanisation to Devanagari: a fixed, ordered cascade of literal
// substitutions, plus the escaped-text helpers the cascade is written in.
#pragma once

#include <QString>
#include <QStringList>

// IAST to Devanagari. The input is lower-cased first; the result always
// begins with one space (callers that do not want it trim it). Characters
// the cascade does not name pass through unchanged. Thread-safe, no state.
QString toDevanagari(const QString &text);

// The escaped form: every UTF-16 code unit as "\uXXXX" (lower-case hex).
QString toUni(const QString &text);

// The inverse of toUni: every "\u" followed by four hex digits (either case)
// becomes that UTF-16 code unit; everything else stays. Not rescanned, so an
// escaped backslash never starts a second escape.
QString fromUni(const QString &text);

// The vowels after which a consonant takes no virama (a, ā, i, ī, u, ū, ṛ, ṝ,
// e, ai, o, au, ḷ, ḹ, then anusvara ṃ and visarga ḥ), each in escaped form.
extern const QStringList rVow;

// For each entry v of rVow in order, replaces every `consonant` + v in `text`
// by `devanagari` + v. Works on escaped text: `text` and `consonant` are
// compared as they are, so pass them all in the same form (normally toUni).
QString followed(const QString &text, const QString &consonant, const QString &devanagari);
