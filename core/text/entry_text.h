// The text forms of a dictionary entry's description: HTML for the entry
// view, plain text for the selectable view and the clipboard, and the style
// sheet one dictionary's markup needs.
#pragma once

#include "records/dict.h"

#include <QList>
#include <QString>

// The description as HTML: items (";", line feeds) and the marks □ ▲ △ *
// each start a new line, "x-dev" becomes an h1 heading, "&quot;" a quote.
// An imported dictionary's entry is kept as it is.
QString cleanupHtml(const Dict &entry);

// The description as plain text: items and marks on lines of their own,
// every tag replaced by one blank, "&quot" decoded; other entities stay.
QString cleanupText(const Dict &entry);

// A run of characters in a text.
struct TextSpan
{
    qsizetype start = 0;
    qsizetype length = 0;
    qsizetype end() const { return start + length; }
    friend bool operator==(const TextSpan &, const TextSpan &) = default;
};

// Where cleanupText(entry) has the words the entry view draws in bold (b,
// strong, headings, table headers), so the selectable view can keep them.
QList<TextSpan> boldSpans(const Dict &entry);

// A description as one plain-text paragraph for the clipboard: tags removed,
// white space collapsed, and only &quot; &apos; &lt; &gt; &nbsp; decoded.
QString removeAllHtmlTags(const QString &text);

// A text that may carry markup, as a screen shows it in plain text: every
// tag removed, nothing else changed (white space and entities stay). For
// display only; the stored text keeps its tags.
QString withoutTags(const QString &text);

// The style sheet placed in front of the HTML of "Orvel" entries; "" for
// every other dictionary.
QString styleString(const Dict &entry);
