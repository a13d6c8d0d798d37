// The genders a dictionary entry states for its headword, read from the
// grammatical labels of its text: "m." "f." "n." and their combinations
// ("m. f.", "mfn.", "mf(ī)n."), "adj."/"a." for adjectives, and 阳 阴 中 形
// in the Chinese dictionaries. The lookup offers only readings of these.
#pragma once

#include "records/dict.h"

#include <QSet>
#include <QString>

namespace EntryGender {

// The genders ("阳", "阴", "中") the entry of `headword` states; an
// adjective states all three. Empty when the text states none. A label right
// after another word ("▲ rāma 形" in the entry of Rāma) or in brackets
// ("(f. devī)") is that word's.
QSet<QString> stated(const QString &entryText, const QString &headword);

// The genders a headword's entries state together; empty when none does.
// An imported dictionary's entry may also write its labels bare at the
// start of a line ("m. quality", "áṃśa, m. portion").
QSet<QString> stated(const DictList &entries);

} // namespace EntryGender
