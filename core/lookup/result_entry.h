// What one result card shows, computed once per entry from its Dict and the
// screen's profile: plain values, so they can be made on the database worker.
#pragma once

#include "data/dict.h"
#include "text/entry_text.h"
#include "user/favourites.h"

#include <QList>
#include <QString>

struct LookupProfile;

struct ResultEntry
{
    QString dict;        // dictionary key, for the counts
    QString headword;    // name, as stored
    QString devanagari;  // the Devanagari line as the card writes it
    QString dictName;    // the dictionary's display name as the card writes it
    QString bodyText;    // selectable form: cleanupText
    QList<TextSpan> bodyBold; // where bodyText is bold in the rendered form
    QString bodyHtml;    // rendered form: the card document
    QString copyText;    // what the copy button puts on the clipboard
    Favourite favourite; // what the star keeps (its time is set when starred)

    friend bool operator==(const ResultEntry &, const ResultEntry &) = default;
};

ResultEntry presentEntry(const Dict &entry, const LookupProfile &profile);
QList<ResultEntry> presentEntries(const DictList &entries, const LookupProfile &profile);
