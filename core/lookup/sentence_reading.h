// Reading a line of text word by word: a verse line or a sentence typed or
// pasted at once, in any scheme. Each word gets what the lookup finds for it
// alone (word_finder.h): the headword it is or its best reading, and the
// first gloss of that headword's first entry, so the student sees the whole
// line at a glance and opens any word's entries with one tap.
#pragma once

#include "lookup/word_finder.h"
#include "lookup/word_readings.h"

#include <QFuture>
#include <QList>
#include <QString>
#include <QStringList>

class DataLayer;

struct SentenceWord
{
    QString word; // the word as typed
    WordFindings findings;
    bool isHeadword = false;
    WordReading best; // the best reading, when the word is no headword
    QString headword; // what a tap opens (IAST): the word itself or the reading's
    QString key;      // its plain search key
    QString gloss;    // the first gloss of its first entry; "" when nothing was found

    // One line: "devāḥ ← deva 阳 复 一格/呼格：天神"; "gacchati：—" when
    // nothing reads the word.
    QString label() const;
};

namespace SentenceReading {

// At most this many words of a line are read; the rest are left out.
inline constexpr int kMaxWords = 64;

// The words of `text`: split at white space, dandas and the punctuation
// between words; an apostrophe (avagraha) and hyphens stay inside a word;
// pieces without a letter (verse numbers) are left out.
QStringList words(const QString &text);

// True when `text` holds more than one word.
bool isSentence(const QString &text);

// The first gloss of an entry: its text without headings, hidden data, the
// headword repeated and the word class marks in front, up to the first
// break between senses, at most 40 characters.
QString firstGloss(const Dict &entry);

// Runs on the database worker; throws DataError when a query fails.
QList<SentenceWord> read(DataLayer &layer, const QString &text, bool iastMode,
                         const LookupScope &scope);

QFuture<QList<SentenceWord>> readAsync(DataLayer &layer, const QString &text, bool iastMode,
                                       const LookupScope &scope);

} // namespace SentenceReading
