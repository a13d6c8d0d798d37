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
// unchanged: Vedic accents, nukta letters and other languages' signs, and
// any text that belongs to no scheme (Chinese, English letters a scheme
// does not use, punctuation, markup).
//
// Numerals, danda, double danda and om are converted only when asked
// (Signs::Converted), as the established converters write them: danda and
// double danda are "|" and "||" in IAST, Harvard-Kyoto, ITRANS and
// Velthuis, "." and ".." in SLP1, and । ॥ in Devanagari; numerals are ASCII
// in the romanisations and Devanagari digits in Devanagari; om is ॐ, "OM"
// in Harvard-Kyoto and ITRANS (which also reads "AUM"), "AUM" in SLP1 and
// "O" in Velthuis. Deliberately kept apart from those converters:
// - IAST writes om as "oṃ" but reads "oṃ" as the two letters (ओं): in
//   IAST the syllable and the letters are spelled alike, and the letters
//   are what a romanised text means by them. "oM" is the letters o and
//   anusvara in every scheme.
// - A full stop is a danda only in SLP1, where it is the danda's spelling;
//   elsewhere it stays a full stop, as in the English sentences and verse
//   numbers ("1.1") of romanised notes. Between two digits even SLP1 reads
//   it as a full stop, so verse numbers survive; an SLP1 danda between two
//   digits is therefore written as a full stop.
// Every romanisation also reads the Devanagari signs (। ॥ ॐ and the digits)
// that text copied from Devanagari carries. With Signs::Kept (the default,
// what suvarkin-translit writes) all of these pass through unchanged.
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

// What becomes of numerals, danda, double danda and om.
enum class Signs {
    Kept,      // passed through unchanged
    Converted, // written as the target scheme writes them
};

// `text` read as `from` and written as `to`. From a scheme to itself this
// normalises: alternates become canonical spellings. Thread-safe, no state.
QString transliterate(const QString &text, Scheme from, Scheme to, Signs signs = Signs::Kept);
