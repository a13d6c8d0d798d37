// How the lookup reads what the student typed. The text may come in any of
// the six schemes of text/scheme_conversion.h; the lookup's queries want the
// plain search key (column `nick`) or the IAST headword. Plain ASCII that is
// already a search key, and IAST typed in the IAST mode, are searched exactly
// as typed.
#pragma once

#include "text/scheme_conversion.h"

#include <QString>
#include <QStringView>

struct QueryReading
{
    QString typed;                // the text as typed
    Scheme scheme = Scheme::Iast; // the scheme it was read in
    QString iast;                 // the text in IAST
    QString search;               // what the queries search for
    // One short line for the count area ("按 Harvard-Kyoto 读作 kṛṣṇa");
    // empty when the text is searched as typed.
    QString note;
};

// The plain search key of an IAST text: the rule the asset builder makes
// column `nick` with (lower case, diacritics folded to ASCII).
QString plainKey(const QString &iast);

// True when `text` is searched as typed in the plain-key mode: ASCII without
// capitals, without the marks (. ~ " ^) that begin Velthuis or ITRANS
// letters and without a danda (|).
bool isPlainKey(QStringView text);

// Reads `typed` for a search in the plain-key mode (`iastMode` false) or the
// IAST mode. Numerals become ASCII digits and om "oṃ"; dandas and full stops
// at either end of the text are dropped. Never fails: text of no scheme
// passes through unchanged.
QueryReading readQuery(const QString &typed, bool iastMode);
