// A strict reading of an import file's JSON before Qt's parser sees it: what
// QJsonDocument lets pass but RFC 8259 or the export format does not (raw
// control characters inside strings, an object naming a key twice, nesting
// without end) is refused with its line, and the file's layout is returned
// as byte ranges, so that each element of the top-level lists can be parsed
// on its own and memory stays a small multiple of the file.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <variant>

namespace StrictJson {

// One value in the file: its bytes [begin, end) and the line it begins on.
struct Span
{
    qsizetype begin = 0;
    qsizetype end = 0;
    int line = 0;
    bool isArray = false;
    QList<Span> elements; // a top-level member's array: each element's span
};

struct Error
{
    int line = 0; // 1-based
    QString reason;
};

// The deepest nesting accepted (an export nests four levels).
inline constexpr int kMaxDepth = 64;

// Checks that `json` is one JSON object and returns its members by key (the
// key with its escapes resolved).
std::variant<QHash<QString, Span>, Error> topLevel(const QByteArray &json);

} // namespace StrictJson
