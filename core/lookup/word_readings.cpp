#include "lookup/word_readings.h"

QList<WordReading> readingsOf(const WordFindings &findings)
{
    QList<WordReading> out;
    for (const StemCard &c : findings.stems) {
        WordReading r;
        r.kind = WordReading::Kind::Declined;
        r.label = c.label();
        r.headword = c.headword;
        r.key = c.key;
        r.entries = c.entries;
        out << r;
    }
    return out;
}

QList<CardReading> cardReadingsOf(const WordFindings &findings)
{
    QList<CardReading> out;
    for (const StemCard &c : findings.stems) {
        for (const Inflection &inf : c.inflections) {
            CardReading r;
            QStringList parts{c.headword};
            if (!inf.gender.isEmpty())
                parts << inf.gender;
            parts << inf.number << WordFinder::caseLabel(inf.caseValue);
            r.label = parts.join(u' ');
            r.headword = c.headword;
            r.gender = inf.gender;
            r.number = inf.number;
            r.caseValue = inf.caseValue;
            out << r;
        }
    }
    return out;
}
