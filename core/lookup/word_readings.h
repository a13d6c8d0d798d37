// The ways the lookup can read a typed word that is not itself a headword,
// in one list, best first: a declined form of a stem, a form of a verbal
// root, or a compound of headwords. The lookup screens show one line per
// reading and open its headword's entries; the command line prints them.
#pragma once

#include "lookup/word_finder.h"

#include <QList>
#include <QString>
#include <QStringList>

struct WordReading
{
    enum class Kind { Declined, Verb, Compound };
    Kind kind = Kind::Declined;
    QString label;       // "devāḥ ← deva 阳 复 一格/呼格"
    QString headword;    // what a tap opens, as the dictionaries spell it (IAST)
    QString key;         // its plain search key
    DictList entries;    // the headword's entries in the scope
    QStringList members; // a compound's members (headwords), each opened by a tap
    QStringList memberKeys;
};

// Every reading of the findings, best first; empty when the text is a
// headword itself or nothing reads it.
QList<WordReading> readingsOf(const WordFindings &findings);

// One reading as a word card offers it: what the card's drop-downs and
// explanation become when the student picks it, in the cards' stored values.
// An empty part of speech leaves the card's as it is (a declined noun or
// adjective); the other fields are then set only where not empty.
struct CardReading
{
    QString label; // "deva 阳 复 一格", "gam 陈 主 三 单", "dharma + artha 复合词"
    QString headword;
    QString partOfSpeech; // "第一类动词" ... "第十类动词", "分", "独", "不定式", "复合词"
    QString gender, number, caseValue, tense, voice, person;
    QString explanation; // a compound's members: "dharma + artha"
};

// Every reading of the findings one by one (one per case, number and
// gender of a declined form), best first.
QList<CardReading> cardReadingsOf(const WordFindings &findings);
