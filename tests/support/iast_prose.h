// Realistic IAST prose for tests and benchmarks: verses and sentences of
// classical Sanskrit, joined by line feeds.
#pragma once

#include <QString>
#include <QStringList>

// Verses and sentences, in a fixed order.
const QStringList &iastPassages();

// The passages repeated in a fixed order until the text has at least
// `minimumBytes` bytes of UTF-8; every passage ends with a line feed.
QString iastProse(qsizetype minimumBytes);
