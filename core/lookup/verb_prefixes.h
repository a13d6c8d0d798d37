// The verbal prefixes (upasarga) a typed verb form may begin with, taken off
// with the sandhi of their seam undone: upeti → upa + eti, saṃgacchati →
// sam + gacchati, pratyagacchat → prati + agacchat, uttiṣṭhati → ud + tiṣṭhati.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

struct PrefixSplit
{
    QStringList prefixes; // in the order they stand, as dictionaries cite them
    QString rest;         // what follows, as it was before the sandhi
};

// Every reading of `word` as up to `maxPrefixes` prefixes and a rest, the
// word itself (no prefix) first. Nothing says the rest is a verb form: the
// caller looks it up.
QList<PrefixSplit> splitPrefixes(const QString &word, int maxPrefixes = 2);

// `prefixes` and `root` joined with the sandhi of each seam, as dictionaries
// write a compound verb: {"ā"} + gam → āgam, {"sam"} + gam → saṃgam,
// {"upa"} + i → upe, {"ud"} + sthā → utthā, {"ni"} + sad → niṣad.
QString joinPrefixes(const QStringList &prefixes, const QString &root);
