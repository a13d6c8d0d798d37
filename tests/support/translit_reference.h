// The transliteration cascade exactly as it is defined: the text escaped to
// "\uXXXX" units, one whole-text replacement pass per rule, in rule order.
// Slow on purpose; the tests, the fuzz target and the benchmark compare the
// production toDevanagari with it.
#pragma once

#include <QString>

QString referenceToDevanagari(const QString &text);
