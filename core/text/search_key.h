// The plain search key of an IAST headword, as the dictionaries store it:
// one rule shared by the asset builder, which derives stored keys, and the
// lookup, which derives the key of what was typed.
#pragma once

#include <QString>

// Lower case, diacritics folded to ASCII (ā→a, ṛ→r, ś/ṣ→s, ṅ/ñ/ṇ→n, ṭ→t,
// ḍ→d, ḥ→h, ṃ/ṁ→m ...).
QString foldNick(const QString &iast);
