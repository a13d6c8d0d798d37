// The sentence splitter of the grammar analysis: the words a sentence is
// analysed into, shared by the word records and the analysis templates.
#pragma once

#include <QString>
#include <QStringList>

// The words of a sentence: whitespace runs (any Unicode whitespace, U+00A0
// and U+3000 included) collapsed, ends trimmed, split at spaces, and every
// piece containing "|" dropped (a danda alone or attached to a word). A
// sentence without any space gives one word, possibly the empty one.
QStringList analysisWords(const QString &sentence);
