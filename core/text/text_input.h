// Reading text inputs (files or standard input) as strict UTF-8, for the
// command-line tools and the asset builder: a bad byte is reported with its
// line and offset instead of being replaced.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace TextInput {

// Offset of the first byte that does not start a well-formed UTF-8 sequence
// (RFC 3629: no overlong forms, no surrogates, nothing above U+10FFFF), or
// nothing when all of `bytes` is well formed.
std::optional<qsizetype> firstInvalidUtf8(const QByteArray &bytes);

// "line L, byte B" of offset `offset` in `bytes` (both counted from 1).
QString describePosition(const QByteArray &bytes, qsizetype offset);

// The whole of input `name` ("-" is standard input) as text, without a
// leading byte-order mark. On failure returns nothing and sets `error` to
// "<name>: <what went wrong>", naming "standard input" for "-".
std::optional<QString> readUtf8(const QString &name, QString *error);

} // namespace TextInput
