// The sentence splitter of the grammar analysis: the words a sentence is
// analysed into, shared by the word records and the analysis templates.
#pragma once

#include <QString>
#include <QStringList>

// Whether `piece` holds a danda: "|" or "||" as typed in IAST, or the
// Devanagari danda "।" or double danda "॥". Such a piece is punctuation
// (or a word with punctuation attached) and never becomes a word.
bool containsDanda(const QString &piece);

// The words of a sentence: whitespace runs (any Unicode whitespace, U+00A0
// and U+3000 included) collapsed, ends trimmed, split at spaces, and every
// piece containing a danda dropped (alone or attached to a word). A
// sentence without any space gives one word, possibly the empty one.
QStringList analysisWords(const QString &sentence);
