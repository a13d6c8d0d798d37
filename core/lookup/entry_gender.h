// The genders a dictionary entry states for its headword, read from the
// grammatical labels of its text: "m." "f." "n." and their combinations
// ("m. f.", "mfn.", "mf(ī)n."), "adj."/"a." for adjectives, and 阳 阴 中 形
// in the Chinese dictionaries. The lookup offers only readings of these.
#pragma once

#include "data/dict.h"

#include <QSet>
#include <QString>

namespace EntryGender {

// The genders ("阳", "阴", "中") the entry's text states; an adjective
// states all three. Empty when the text states none. With `headword`, a
// label that follows another word in the same item ("; rāma mfn." in the
// entry of Rāma) is left out: it is that word's.
QSet<QString> stated(const QString &entryText, const QString &headword = QString());

// The genders a headword's entries state together; empty when none does.
QSet<QString> stated(const DictList &entries);

} // namespace EntryGender
