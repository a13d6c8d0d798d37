// Sanskrit between Devanagari and the romanisations IAST, Harvard-Kyoto,
// SLP1, ITRANS and Velthuis, in any direction. Every conversion reads its
// input into one internal sequence of letters and writes that out in the
// target scheme, so each scheme has exactly one reader and one writer.
//
// Independent of toDevanagari (transliteration.h), whose output the app and
// suvarkin-translit keep byte for byte.
//
// What is converted: the vowels, consonants, anusvara, visarga, candrabindu
// and avagraha of each scheme's standard table. What passes through
// unchanged: numerals (ASCII and Devanagari), danda and double danda (। ॥ as
// well as | and ||), om (ॐ), Vedic accents, nukta letters and other
// languages' signs, and any text that belongs to no scheme (Chinese,
// English letters a scheme does not use, punctuation, markup).
//
// Input alternates read as the canonical letter: IAST ṁ (anusvara), r̥ r̥̄ l̥
// l̥̄ (ISO 15919), ’ and ʼ (avagraha), capitals; ITRANS aa ii uu, R^i R^I
// L^i L^I, .m .n (anusvara), N^ (ṅ), JN (ñ), chh (Ch), shh (Sh) and .h (an
// explicit virama). Output always uses the canonical spelling; IAST output
// keeps the capitals of IAST input letter by letter and is lower case
// otherwise.
//
// Where two letters written next to each other would read back as one (a
// and i as ai in IAST, k and h as kh, a and a as ITRANS aa), a zero-width
// non-joiner (U+200C) goes between them, so converting a conversion's output
// again to its own scheme changes nothing. Devanagari text does this too
// for a consonant with virama before an independent vowel.
#pragma once

#include <QString>
#include <QStringView>
#include <optional>
#include <span>

enum class Scheme { Devanagari, Iast, HarvardKyoto, Slp1, Itrans, Velthuis };

struct SchemeInfo
{
    Scheme scheme;
    const char16_t *name;  // on the command line: "devanagari", "iast", "hk", ...
    const char16_t *title; // for people: "Harvard-Kyoto"
};

// The six schemes, Devanagari first.
std::span<const SchemeInfo> allSchemes();

// The scheme of a command-line name (case-insensitive; "harvard-kyoto" and
// "deva" are accepted too), or nothing.
std::optional<Scheme> schemeFromName(QStringView name);
QString schemeName(Scheme scheme);

// `text` read as `from` and written as `to`. From a scheme to itself this
// normalises: alternates become canonical spellings. Thread-safe, no state.
QString transliterate(const QString &text, Scheme from, Scheme to);
