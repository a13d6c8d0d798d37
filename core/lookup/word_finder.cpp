#include "lookup/word_finder.h"

#include "data/db_helpers.h"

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

} // namespace

QString StemCard::label() const
{
    QStringList groups;
    QList<QPair<QString, QStringList>> byGenderNumber; // "阳 复" -> cases
    for (const Inflection &inf : inflections) {
        const QString head =
            inf.gender.isEmpty() ? inf.number : inf.gender + u' ' + inf.number;
        auto it = std::find_if(byGenderNumber.begin(), byGenderNumber.end(),
                               [&](const auto &g) { return g.first == head; });
        if (it == byGenderNumber.end()) {
            byGenderNumber.append({head, {}});
            it = byGenderNumber.end() - 1;
        }
        const QString label = WordFinder::caseLabel(inf.caseValue);
        if (!it->second.contains(label))
            it->second << label;
    }
    for (const auto &g : std::as_const(byGenderNumber))
        groups << g.first + u' ' + g.second.join(u'/');
    return typed + u" ← "_s + headword + u' ' + groups.join(u"；"_s);
}

namespace WordFinder {

QString caseLabel(const QString &caseValue)
{
    return caseValue.isEmpty() ? QString() : caseValue + u'格';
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
    const DictList same = LookupQueries::entriesByKey(layer, scope, {plainKey(word)});
    if (!iastMode) {
        // In the plain-key mode the key itself is what the Part searches.
        f.isHeadword = std::any_of(same.begin(), same.end(),
                                   [&](const Dict &d) { return d.nick == word; });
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
    }
    if (f.isHeadword)
        return f;

    // Declined forms: stems proposed by the tables, kept when a headword.
    // The reading keeps the diacritics the student typed, which tell the
    // paradigms apart; text typed as a plain key has none, and is compared
    // as plain keys.
    const QString form = reading.iast.trimmed();
    const bool folded = !iastMode && !hasNonAscii(form);
    const QList<Inflection> readings = DeclensionEndings::builtIn().analyse(form, folded);
    QStringList keys;
    for (const Inflection &inf : readings) {
        const QString key = plainKey(inf.stem);
        if (!keys.contains(key))
            keys << key;
    }
    const DictList candidates = LookupQueries::entriesByKey(layer, scope, keys);
    const QString typedComparable = comparable(form, folded);
    for (const Inflection &inf : readings) {
        const QString stem = comparable(inf.stem, folded);
        if (stem == typedComparable)
            continue; // the word itself, not a form of it
        auto card = std::find_if(f.stems.begin(), f.stems.end(), [&](const StemCard &c) {
            return comparable(c.headword, folded) == stem;
        });
        if (card == f.stems.end()) {
            StemCard c;
            c.typed = form; // as read: "devāḥ" for HK "devAH"
            for (const Dict &d : candidates) {
                if (comparable(d.name, folded) != stem)
                    continue;
                if (c.headword.isEmpty()) {
                    c.headword = d.name;
                    c.key = d.nick;
                }
                c.entries << d;
            }
            if (c.entries.isEmpty())
                continue;
            f.stems << c;
            card = f.stems.end() - 1;
        }
        // Folded spellings confuse paradigms (phale of phala, and of a
        // feminine phalā); the headword's own ending tells them apart.
        if (comparable(card->headword, false).endsWith(inf.stemEnding))
            card->inflections << inf;
    }
    f.stems.removeIf([](const StemCard &c) { return c.inflections.isEmpty(); });
    return f;
}

QFuture<WordFindings> findAsync(DataLayer &layer, const QString &typed, bool iastMode,
                                const LookupScope &scope)
{
    const QueryReading reading = readQuery(typed, iastMode);
    return layer.worker().run(
        [&layer, reading, iastMode, scope] { return find(layer, reading, iastMode, scope); });
}

} // namespace WordFinder
