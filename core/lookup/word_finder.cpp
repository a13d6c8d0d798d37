#include "lookup/word_finder.h"

#include "data/data_layer.h"
#include "lookup/compound_splitter.h"
#include "lookup/entry_gender.h"
#include "lookup/headword_keys.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace {

// Headwords compare without case and without the hyphens of compounds;
// with `folded`, also without diacritics (text typed as a plain key).
QString comparable(const QString &text, bool folded)
{
    QString t = folded ? plainKey(text) : text.normalized(QString::NormalizationForm_C).toLower();
    t.remove(u'-');
    return t;
}

bool hasNonAscii(QStringView text)
{
    for (QChar c : text) {
        if (c.unicode() >= 0x80)
            return true;
    }
    return false;
}

// The readings that fit a headword: of its own stem ending (folded
// spellings confuse paradigms: phale of phala, and of a feminine phalā) and
// of a gender its entries state, when they state one.
QList<Inflection> fitting(const QList<Inflection> &readings, const QString &headword,
                          const DictList &entries)
{
    const QSet<QString> genders = EntryGender::stated(entries);
    const QString head = comparable(headword, false);
    QList<Inflection> out;
    for (const Inflection &inf : readings) {
        if (!head.endsWith(inf.stemEnding))
            continue;
        if (!genders.isEmpty() && !inf.gender.isEmpty() && !genders.contains(inf.gender))
            continue;
        out << inf;
    }
    return out;
}

// The entries of `entries` whose headword is spelled `spelled` (comparable()).
DictList spelledAs(const DictList &entries, const QString &spelled, bool folded)
{
    DictList out;
    for (const Dict &d : entries) {
        if (comparable(d.name, folded) == spelled)
            out << d;
    }
    return out;
}

// The stems `form` is a declined form of, as headwords of the scope.
QList<StemCard> stemCards(DataLayer &layer, const QString &form, bool folded,
                          const LookupScope &scope, const QList<Inflection> &readings)
{
    // Once a compound split has read the headwords' keys, only stems that
    // are keys are queried.
    std::shared_ptr<const HeadwordKeys> known = layer.derived<HeadwordKeys>();
    if (known && !known->isCurrent()) {
        HeadwordKeys::of(layer);
        known = layer.derived<HeadwordKeys>();
    }
    const HeadwordKeys::Mask mask = known ? known->maskOf(scope) : 0;
    QStringList keys;
    for (const Inflection &inf : readings) {
        const QString key = plainKey(inf.stem);
        if (keys.contains(key))
            continue;
        if (!known || known->contains(QString(key).remove(u'-'), mask))
            keys << key;
    }
    const DictList candidates = LookupQueries::entriesByKey(layer, scope, keys);
    const QString typedComparable = comparable(form, folded);
    QList<StemCard> cards;
    QList<QList<Inflection>> cardReadings;
    for (const Inflection &inf : readings) {
        const QString stem = comparable(inf.stem, folded);
        if (stem == typedComparable)
            continue; // the word itself, not a form of it
        qsizetype index = -1;
        for (qsizetype i = 0; i < cards.size() && index < 0; ++i) {
            if (comparable(cards.at(i).headword, folded) == stem)
                index = i;
        }
        if (index < 0) {
            StemCard c;
            c.typed = form; // as read: "devāḥ" for HK "devAH"
            c.entries = spelledAs(candidates, stem, folded);
            if (c.entries.isEmpty())
                continue;
            c.headword = c.entries.constFirst().name;
            c.key = c.entries.constFirst().nick;
            cards << c;
            cardReadings << QList<Inflection>();
            index = cards.size() - 1;
        }
        cardReadings[index] << inf;
    }
    for (qsizetype i = 0; i < cards.size(); ++i)
        cards[i].inflections =
            fitting(cardReadings.at(i), cards.at(i).headword, cards.at(i).entries);
    cards.removeIf([](const StemCard &c) { return c.inflections.isEmpty(); });
    return cards;
}

// Past this length no split into four members of the longest key's length
// is possible, and the key set is not even read.
constexpr qsizetype kLongestCompound = 4 * (48 + 2) + 16;
// The best splits whose members one query confirms, and the readings shown.
constexpr qsizetype kMaxConfirmedKeys = 48;
constexpr qsizetype kMaxCompounds = 3;

// `form` read as a compound of headwords of the scope: the splitter proposes
// splits from the headwords' keys, one query confirms the members' spelling.
QList<CompoundCard> compoundCards(DataLayer &layer, const QString &form, bool folded,
                                  const LookupScope &scope)
{
    const QString word = comparable(form, folded);
    if (word.size() < 4 || word.size() > kLongestCompound)
        return {};
    const HeadwordKeys &keys = HeadwordKeys::of(layer);
    const HeadwordKeys::Mask mask = keys.maskOf(scope);
    if (mask == 0)
        return {};
    CompoundSplitter::Limits limits;
    limits.longestMember = std::min(keys.longestKey(), limits.longestMember);
    const QList<CompoundSplitter::Split> splits = CompoundSplitter::split(
        word, folded, [&](QStringView key) { return keys.contains(key, mask); }, limits,
        [&](QStringView prefix) { return keys.beginsKey(prefix); });

    QStringList stored;
    qsizetype usable = 0;
    for (const CompoundSplitter::Split &s : splits) {
        QStringList more;
        for (const CompoundSplitter::Member &m : s.members) {
            for (const QString &k : keys.storedKeys(m.key)) {
                if (!stored.contains(k) && !more.contains(k))
                    more << k;
            }
        }
        if (usable > 0 && stored.size() + more.size() > kMaxConfirmedKeys)
            break;
        stored += more;
        ++usable;
    }
    const DictList entries = LookupQueries::entriesByKey(layer, scope, stored);

    QList<CompoundCard> out;
    QStringList labels;
    for (qsizetype i = 0; i < usable && out.size() < kMaxCompounds; ++i) {
        const CompoundSplitter::Split &s = splits.at(i);
        if (!out.isEmpty() && s.members.size() != out.constFirst().members.size())
            break;
        CompoundCard card;
        card.typed = form;
        for (const CompoundSplitter::Member &m : s.members) {
            CompoundMember member;
            member.entries = spelledAs(entries, comparable(m.spelling, folded), folded);
            if (member.entries.isEmpty())
                break;
            member.headword = member.entries.constFirst().name;
            member.key = member.entries.constFirst().nick;
            card.members << member;
        }
        if (card.members.size() != s.members.size())
            continue;
        if (!s.inflections.isEmpty()) {
            const CompoundMember &last = card.members.constLast();
            card.inflections = fitting(s.inflections, last.headword, last.entries);
            if (card.inflections.isEmpty())
                continue;
        }
        const QString label = card.label();
        if (labels.contains(label))
            continue;
        labels << label;
        out << card;
    }
    return out;
}

// The roots `form` is a verb form of, and those of the participles the
// nominal tables read it as, as headwords of the scope. A prefixed verb opens
// the compound verb where a dictionary lists it ("āgam"), else its root.
QList<VerbCard> verbCards(DataLayer &layer, const QString &form, bool folded,
                          const LookupScope &scope, const QList<Inflection> &declined)
{
    const VerbForms &verbs = VerbForms::builtIn();
    struct Found
    {
        VerbReading reading;
        QList<Inflection> inflections;
    };
    QList<Found> found;
    for (const VerbReading &r : verbs.analyse(form))
        found << Found{r, {}};
    QStringList stems;
    QList<QList<Inflection>> stemReadings;
    for (const Inflection &inf : declined) {
        // A feminine participle is a stem in -ī or -ā (gacchantī, gatā): the
        // consonant tables' feminine readings are not a participle's.
        if (inf.gender == u"阴"_s && !inf.stem.endsWith(u'ī') && !inf.stem.endsWith(u'ā') &&
            !(folded && (inf.stem.endsWith(u'i') || inf.stem.endsWith(u'a'))))
            continue;
        const qsizetype at = stems.indexOf(inf.stem);
        if (at < 0) {
            stems << inf.stem;
            stemReadings << QList<Inflection>{inf};
        } else {
            stemReadings[at] << inf;
        }
    }
    for (qsizetype i = 0; i < stems.size(); ++i) {
        for (const VerbReading &r : verbs.participle(stems.at(i)))
            found << Found{r, stemReadings.at(i)};
    }
    if (found.isEmpty())
        return {};

    QStringList keys;
    for (const Found &f : std::as_const(found)) {
        for (const QString &spelling : {f.reading.prefixedRoot(), f.reading.root}) {
            const QString key = plainKey(spelling);
            if (!keys.contains(key))
                keys << key;
        }
    }
    const DictList candidates = LookupQueries::entriesByKey(layer, scope, keys);
    QList<VerbCard> cards;
    for (const Found &f : std::as_const(found)) {
        const VerbReading &r = f.reading;
        const bool participle = r.kind == VerbReading::Kind::Participle;
        DictList entries = spelledAs(candidates, comparable(r.prefixedRoot(), false), false);
        if (entries.isEmpty())
            entries = spelledAs(candidates, comparable(r.root, false), false);
        if (entries.isEmpty())
            continue;
        auto card = std::find_if(cards.begin(), cards.end(), [&](const VerbCard &c) {
            return c.isParticiple() == participle &&
                   c.readings.constFirst().rootWithPrefixes() == r.rootWithPrefixes() &&
                   (!participle || c.readings.constFirst().participleStem == r.participleStem);
        });
        if (card == cards.end()) {
            VerbCard c;
            c.typed = form;
            c.headword = entries.constFirst().name;
            c.key = entries.constFirst().nick;
            c.entries = entries;
            cards << c;
            card = cards.end() - 1;
        }
        if (!card->readings.contains(r))
            card->readings << r;
        for (const Inflection &inf : f.inflections) {
            if (!card->inflections.contains(inf))
                card->inflections << inf;
        }
    }
    return cards;
}

} // namespace

bool VerbCard::isParticiple() const
{
    return !readings.isEmpty() && readings.constFirst().kind == VerbReading::Kind::Participle;
}

QString VerbCard::label() const
{
    QStringList grammar;
    for (const VerbReading &r : readings) {
        if (!grammar.contains(r.grammar()))
            grammar << r.grammar();
    }
    QString out = typed + u" ← "_s +
                  (readings.isEmpty() ? headword : readings.constFirst().rootWithPrefixes()) +
                  u' ' + grammar.join(u"；"_s);
    if (isParticiple()) {
        out += u' ' + readings.constFirst().participleStem;
        const QString groups = WordFinder::inflectionGroups(inflections);
        if (!groups.isEmpty())
            out += u' ' + groups;
    }
    return out;
}

QString StemCard::label() const
{
    return typed + u" ← "_s + headword + u' ' + WordFinder::inflectionGroups(inflections);
}

QString CompoundCard::label() const
{
    QStringList heads;
    for (const CompoundMember &m : members)
        heads << m.headword;
    const QString groups = WordFinder::inflectionGroups(inflections);
    return typed + u" = "_s + heads.join(u" + "_s) +
           (groups.isEmpty() ? QString() : u" ("_s + groups + u')');
}

namespace WordFinder {

QString caseLabel(const QString &caseValue)
{
    return caseValue.isEmpty() ? QString() : caseValue + u'格';
}

QString inflectionGroups(const QList<Inflection> &inflections)
{
    QList<QPair<QString, QStringList>> byGenderNumber; // "阳 复" -> cases
    for (const Inflection &inf : inflections) {
        const QString head = inf.gender.isEmpty() ? inf.number : inf.gender + u' ' + inf.number;
        auto it = std::find_if(byGenderNumber.begin(), byGenderNumber.end(),
                               [&](const auto &g) { return g.first == head; });
        if (it == byGenderNumber.end()) {
            byGenderNumber.append({head, {}});
            it = byGenderNumber.end() - 1;
        }
        const QString label = caseLabel(inf.caseValue);
        if (!it->second.contains(label))
            it->second << label;
    }
    QStringList groups;
    for (const auto &g : std::as_const(byGenderNumber))
        groups << g.first + u' ' + g.second.join(u'/');
    return groups.join(u"；"_s);
}

WordFindings find(DataLayer &layer, const QueryReading &reading, bool iastMode,
                  const LookupScope &scope)
{
    WordFindings f;
    f.reading = reading;
    const QString word = reading.search.trimmed();
    if (word.isEmpty())
        return f;

    // The typed text as a headword, and its spellings in other cases.
    const QString form = reading.iast.trimmed();
    f.sameKey = LookupQueries::entriesByKey(layer, scope, {plainKey(word)});
    const DictList &same = f.sameKey;
    bool exact = false; // a headword spelled as typed, length marks and all
    if (!iastMode) {
        // In the plain-key mode the key itself is what the exact query searches.
        f.isHeadword =
            std::any_of(same.begin(), same.end(), [&](const Dict &d) { return d.nick == word; });
        exact = !hasNonAscii(form) || !spelledAs(same, comparable(form, false), false).isEmpty();
    } else {
        const QString lowered = comparable(word, false);
        for (const Dict &d : same) {
            if (d.name == word)
                f.isHeadword = true;
            else if (comparable(d.name, false) == lowered && !f.caseCandidates.contains(d.name))
                f.caseCandidates << d.name;
        }
        if (f.isHeadword)
            f.caseCandidates.clear();
        exact = f.isHeadword;
    }
    // A plain key that is a headword still has the readings its diacritics
    // tell: "dharmān" is dharma's accusative, beside the entries of dharman.
    if (f.isHeadword && exact)
        return f;

    // Declined forms: stems proposed by the tables, kept when a headword.
    // The reading keeps the diacritics the student typed, which tell the
    // paradigms apart; text typed as a plain key has none, and is compared
    // as plain keys.
    const bool folded = !iastMode && !hasNonAscii(form);
    // One analysis serves the stems and the participles.
    const QList<Inflection> declined = DeclensionEndings::builtIn().analyse(form, folded);
    f.stems = stemCards(layer, form, folded, scope, declined);
    f.verbs = verbCards(layer, form, folded, scope, declined);
    if (f.stems.isEmpty() && f.verbs.isEmpty() && !f.isHeadword && f.caseCandidates.isEmpty())
        f.compounds = compoundCards(layer, form, folded, scope);
    return f;
}

void prepareAsync(DataLayer &layer)
{
    layer.worker().run([] {
        DeclensionEndings::builtIn();
        VerbForms::builtIn();
        return 0;
    });
}

QFuture<WordFindings> findAsync(DataLayer &layer, const QString &typed, bool iastMode,
                                const LookupScope &scope)
{
    const QueryReading reading = readQuery(typed, iastMode);
    return layer.worker().run(
        [&layer, reading, iastMode, scope] { return find(layer, reading, iastMode, scope); });
}

} // namespace WordFinder
