#include "analysis/word_card.h"

#include "text/transliteration.h"

using namespace Qt::StringLiterals;

namespace WordCard {

bool isTanvira(const Dict &entry)
{
    return entry.dict == u"tnv"_s;
}

QString suggestionTitle(const Dict &entry)
{
    return entry.name % u" - ("_s % (isTanvira(entry) ? u"Tanvira"_s : u"Kolvera"_s) % u")"_s;
}

QString devanagariLine(const ToDo &record)
{
    return toDevanagari(record.word) % u" "_s % record.desc;
}

} // namespace WordCard
