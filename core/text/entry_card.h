// What a result card is made of beyond the entry's own fields: the HTML
// document the card renders and the plain text its copy button puts on the
// clipboard. Shared by the lookup screens and the developer tools.
#pragma once

#include "records/dict.h"

#include <QString>

// The entry's card document: its dictionary's style sheet, then the cleaned
// HTML inside a <span>, each piece on its own line after 26 blanks.
QString entryCardHtml(const Dict &entry);

// The headword, its Devanagari form in " ( … ):", two line feeds and the
// description as one plain-text paragraph.
QString entryCopyText(const Dict &entry);
