#include "lookup/result_entry.h"

#include "lookup/lookup_profile.h"
#include "text/entry_card.h"
#include "text/entry_text.h"
#include "text/transliteration.h"

ResultEntry presentEntry(const Dict &entry, const LookupProfile &profile)
{
    ResultEntry r;
    r.dict = entry.dict;
    r.headword = entry.name;
    r.devanagari = profile.devanagariFormat.arg(toDevanagari(entry.name).trimmed());
    r.dictName = profile.dictNamePrefix + profile.dictName(entry.dict);
    if (const QString label = LookupProfile::countLabel(entry.dict); !r.dictName.contains(label))
        r.countLabel = label;
    r.bodyText = cleanupText(entry);
    r.bodyBold = boldSpans(entry);
    r.bodyHtml = entryCardHtml(entry);
    r.copyText = entryCopyText(entry);
    r.source = entry;
    return r;
}

QList<ResultEntry> presentEntries(const DictList &entries, const LookupProfile &profile)
{
    QList<ResultEntry> out;
    out.reserve(entries.size());
    for (const Dict &d : entries)
        out.append(presentEntry(d, profile));
    return out;
}
