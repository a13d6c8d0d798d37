// The sound rules verb forms are built with: IAST letters, guṇa and vṛddhi,
// and the sandhi at the seam of a stem and its ending. Forward rules only:
// the analyser builds every form and looks the typed word up.
#pragma once

#include <QString>
#include <QStringList>

namespace verbsandhi {

// The IAST letters of `text`: aspirates (kh, dh ...) and ai/au count as one.
QStringList letters(const QString &text);

// The first letter of `text` (an aspirate or ai/au counts as one).
QString firstLetter(const QString &text);

bool isVowel(const QString &letter);
bool isShortVowel(const QString &letter);
bool endsInVowel(const QString &text);

QString guna(const QString &vowel);
QString vrddhi(const QString &vowel);

// The root with its last vowel strengthened by `grade` (guna or vrddhi)
// where the grammars do it: a final vowel always; a short medial i, u or ṛ
// before one final consonant; with `lengthenA`, a medial a before one
// consonant becomes ā.
QString strengthen(const QString &root, QString (*grade)(const QString &), bool lengthenA);

// A stem and an ending joined with the sandhi of their seam. With `nuClass`
// the stem is of the fifth or eighth class (śṛṇu, kuru), which takes no -hi
// in the imperative. Empty when the seam is one these rules do not know.
QString join(const QString &stem, const QString &ending, bool nuClass = false);

// The augment of past tenses: a- before consonants, vṛddhi of an initial
// vowel.
QString augment(const QString &stem);

// n after r, ṛ, ṝ or ṣ becomes ṇ unless a palatal, retroflex, dental, l, ś
// or s stands between, and only before a vowel, n, m, y or v.
QString retroflexN(const QString &form);

} // namespace verbsandhi
