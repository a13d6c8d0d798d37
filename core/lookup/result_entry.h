// What one result card shows, computed once per entry from its Dict and the
// screen's profile: plain values, so they can be made on the database worker.
#pragma once

#include "records/dict.h"
#include "text/entry_text.h"

#include <QList>
#include <QString>

struct LookupProfile;

struct ResultEntry
{
    QString dict;       // dictionary key, for the counts
    QString headword;   // name, as stored
    QString devanagari; // the Devanagari line as the card writes it
    QString dictName;   // the dictionary's display name as the card writes it
    // The count title's label for the dictionary where dictName does not
    // already say it (梵汉词典 is counted as "Kolvera"), so a card can be
    // matched with its count; "" otherwise.
    QString countLabel;
    QString bodyText;         // selectable form: cleanupText
    QList<TextSpan> bodyBold; // where bodyText is bold in the rendered form
    QString bodyHtml;         // rendered form: the card document
    QString copyText;         // what the copy button puts on the clipboard
    Dict source;              // the entry itself, for what the star keeps

    friend bool operator==(const ResultEntry &, const ResultEntry &) = default;
};

ResultEntry presentEntry(const Dict &entry, const LookupProfile &profile);
QList<ResultEntry> presentEntries(const DictList &entries, const LookupProfile &profile);
