#include "lookup/word_readings.h"

using namespace Qt::StringLiterals;

namespace {

bool isFinite(const VerbCard &c)
{
    return !c.isParticiple();
}

// A reading of one headword: a stem card or a verb card.
template <typename Card> WordReading readingOf(const Card &c, WordReading::Kind kind)
{
    WordReading r;
    r.kind = kind;
    r.label = c.label();
    r.headword = c.headword;
    r.key = c.key;
    r.entries = c.entries;
    return r;
}

QStringList memberHeadwords(const CompoundCard &c)
{
    QStringList heads;
    for (const CompoundMember &m : c.members)
        heads << m.headword;
    return heads;
}

// One offer per case reading of a nominal (a stem, a participle, a
// compound's last member), or one without case when there is none.
void addDeclined(QList<CardReading> &out, const CardReading &base,
                 const QList<Inflection> &inflections)
{
    if (inflections.isEmpty()) {
        out << base;
        return;
    }
    for (const Inflection &inf : inflections) {
        CardReading r = base;
        QStringList parts{base.label};
        if (!inf.gender.isEmpty())
            parts << inf.gender;
        parts << inf.number << WordFinder::caseLabel(inf.caseValue);
        r.label = parts.join(u' ');
        r.gender = inf.gender;
        r.number = inf.number;
        r.caseValue = inf.caseValue;
        if (!out.contains(r))
            out << r;
    }
}

} // namespace

bool operator==(const CardReading &a, const CardReading &b)
{
    return a.label == b.label && a.partOfSpeech == b.partOfSpeech && a.gender == b.gender &&
           a.number == b.number && a.caseValue == b.caseValue && a.tense == b.tense &&
           a.voice == b.voice && a.person == b.person && a.explanation == b.explanation;
}

QList<WordReading> readingsOf(const WordFindings &findings)
{
    // A finite verb form first (gacchati is a verb before it is the
    // locative of the participle gacchat), then declined stems, participles
    // and compounds.
    QList<WordReading> out;
    for (const VerbCard &c : findings.verbs) {
        if (isFinite(c))
            out << readingOf(c, WordReading::Kind::Verb);
    }
    for (const StemCard &c : findings.stems)
        out << readingOf(c, WordReading::Kind::Declined);
    for (const VerbCard &c : findings.verbs) {
        if (!isFinite(c))
            out << readingOf(c, WordReading::Kind::Verb);
    }
    for (const CompoundCard &c : findings.compounds) {
        WordReading r;
        r.kind = WordReading::Kind::Compound;
        r.label = c.label();
        r.members = memberHeadwords(c);
        r.headword = r.members.join(u" + "_s);
        for (const CompoundMember &m : c.members) {
            r.memberKeys << m.key;
            r.entries += m.entries;
        }
        // A tap on the line opens the last member, which the compound declines.
        if (!c.members.isEmpty())
            r.key = c.members.constLast().key;
        out << r;
    }
    return out;
}

QList<CardReading> cardReadingsOf(const WordFindings &findings)
{
    QList<CardReading> out;
    const auto verbOffers = [&](bool finite) {
        for (const VerbCard &c : findings.verbs) {
            if (isFinite(c) != finite)
                continue;
            for (const VerbReading &v : c.readings) {
                CardReading base;
                base.headword = c.headword;
                base.label = v.rootWithPrefixes() + u' ' + v.grammar();
                base.partOfSpeech = v.partOfSpeech();
                base.tense = v.cardTense();
                base.voice = v.voice;
                base.person = v.person;
                base.number = v.number;
                if (v.kind == VerbReading::Kind::Participle)
                    addDeclined(out, base, c.inflections);
                else if (!out.contains(base))
                    out << base;
            }
        }
    };
    verbOffers(true);
    for (const StemCard &c : findings.stems) {
        CardReading base;
        base.headword = c.headword;
        base.label = c.headword;
        addDeclined(out, base, c.inflections);
    }
    verbOffers(false);
    for (const CompoundCard &c : findings.compounds) {
        CardReading base;
        const QString members = memberHeadwords(c).join(u" + "_s);
        base.headword = members;
        base.label = members + u" 复合词"_s;
        base.partOfSpeech = u"复合词"_s;
        base.explanation = members;
        addDeclined(out, base, c.inflections);
    }
    return out;
}
