// What a word card shows that is computed from data: the suggestion rows'
// source and title, and the Devanagari line.
#pragma once

#include "analysis/todo.h"
#include "records/dict.h"

#include <QString>

namespace WordCard {

// Whether a suggestion comes from Tanvira's dictionary ("tnv"): it decides
// the row's icon (Hindu temple) and the name in its title.
bool isTanvira(const Dict &entry);

// A suggestion row's title: "<headword> - (Tanvira)" for "tnv", else
// "<headword> - (Kolvera)"; its subtitle: the entry's description. Both
// as shown, without markup tags.
QString suggestionTitle(const Dict &entry);
QString suggestionSubtitle(const Dict &entry);

// The card's Devanagari line: the headword in Devanagari (with the leading
// space toDevanagari gives), one space, then the record's description; both
// shown without markup tags.
QString devanagariLine(const ToDo &record);

} // namespace WordCard
