// Readable forms of texts for failure messages: anything outside printable
// ASCII written as \uXXXX, so that invisible and look-alike characters show.
#pragma once

#include <QString>

QString visible(const QString &text);

// Where `got` first differs from `want`, with a little of each from there.
QString firstDifference(const QString &got, const QString &want);
