#include "analysis/word_card.h"

#include "data/dictionaries.h"
#include "text/entry_text.h"
#include "text/transliteration.h"

using namespace Qt::StringLiterals;

namespace WordCard {

bool isTanvira(const Dict &entry)
{
    return entry.dict == Dictionaries::key(Dictionaries::Id::Tnv);
}

QString suggestionTitle(const Dict &entry)
{
    QString source = isTanvira(entry) ? u"Tanvira"_s : u"Kolvera"_s;
    if (isImportedKey(entry.dict)) {
        const std::optional<Dictionaries::Imported> d = Dictionaries::importedByKey(entry.dict);
        source = d ? d->name : QString();
    }
    return withoutTags(entry.name) % u" - ("_s % source % u")"_s;
}

QString suggestionSubtitle(const Dict &entry)
{
    return withoutTags(entry.desc);
}

QString devanagariLine(const ToDo &record)
{
    return toDevanagari(withoutTags(record.word)) % u" "_s % withoutTags(record.desc);
}

} // namespace WordCard
