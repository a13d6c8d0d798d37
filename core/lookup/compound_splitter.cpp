#include "lookup/compound_splitter.h"

#include "lookup/query_reading.h"

#include <QHash>
#include <QSet>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace CompoundSplitter {

namespace {

// One way a junction may look in the word: `surface` there (with `next`
// holding the letters that may follow it; empty for any) stands for a first
// member ending in `left` and a next member beginning with `right`.
struct Pair
{
    QString left, right;
};
struct Rule
{
    QString surface;
    QString next;
    QList<Pair> pairs;
};

const QString kVowels = u"aāiīuūṛṝḷeo"_s;
const QString kVoicedConsonants = u"gjḍdbṅñṇnmyrlvh"_s;
const QString kVoiced = kVowels + kVoicedConsonants;
const QString kVoiceless = u"kcṭtpśṣs"_s;

// The junctions, in IAST.
QList<Rule> iastRules()
{
    const auto vowelPairs = [](const QString &first, const QString &second) {
        // a + a/ā, ā + a/ā ... : `first` holds the left vowels, `second` the right.
        QList<Pair> pairs;
        for (QChar l : first) {
            for (const QString &r : second.split(u' '))
                pairs.append({QString(l), r});
        }
        return pairs;
    };
    return {
        {u""_s, {}, {{{}, {}}}},
        // Vowels: like vowels merge, a/ā with i u e o make e o ai au.
        {u"ā"_s, {}, vowelPairs(u"aā"_s, u"a ā"_s)},
        {u"e"_s, {}, vowelPairs(u"aā"_s, u"i ī"_s)},
        {u"o"_s, {}, vowelPairs(u"aā"_s, u"u ū"_s)},
        {u"ai"_s, {}, vowelPairs(u"aā"_s, u"e ai"_s)},
        {u"au"_s, {}, vowelPairs(u"aā"_s, u"o au"_s)},
        {u"ī"_s, {}, vowelPairs(u"iī"_s, u"i ī"_s)},
        {u"ū"_s, {}, vowelPairs(u"uū"_s, u"u ū"_s)},
        {u"ṝ"_s, {}, {{u"ṛ"_s, u"ṛ"_s}}},
        {u"ar"_s, {}, vowelPairs(u"aā"_s, u"ṛ"_s)},
        // i u ṛ before an unlike vowel.
        {u"y"_s, kVowels, {{u"i"_s, {}}, {u"ī"_s, {}}}},
        {u"v"_s, kVowels, {{u"u"_s, {}}, {u"ū"_s, {}}}},
        {u"r"_s, kVowels, {{u"ṛ"_s, {}}}},
        // -as -is -us before voiced sounds, -s as visarga.
        {u"o"_s, kVoicedConsonants, {{u"as"_s, {}}}},
        {u"ir"_s, kVoiced, {{u"is"_s, {}}}},
        {u"ur"_s, kVoiced, {{u"us"_s, {}}}},
        {u"ḥ"_s, {}, {{u"s"_s, {}}}},
        // Final consonants voiced before voiced sounds, unvoiced before
        // voiceless ones, assimilated to c j l and nasals.
        {u"g"_s, kVoiced, {{u"k"_s, {}}, {u"c"_s, {}}, {u"j"_s, {}}, {u"ś"_s, {}}}},
        {u"k"_s, kVoiceless, {{u"c"_s, {}}, {u"j"_s, {}}, {u"ś"_s, {}}}},
        {u"d"_s, kVoiced, {{u"t"_s, {}}}},
        {u"t"_s, kVoiceless, {{u"d"_s, {}}}},
        {u"ḍ"_s, kVoiced, {{u"ṭ"_s, {}}, {u"ṣ"_s, {}}}},
        {u"ṭ"_s, kVoiceless, {{u"ṣ"_s, {}}}},
        {u"b"_s, kVoiced, {{u"p"_s, {}}}},
        {u"c"_s, u"c"_s, {{u"t"_s, {}}, {u"d"_s, {}}, {{}, {}}}},
        {u"j"_s, u"j"_s, {{u"t"_s, {}}, {u"d"_s, {}}}},
        {u"l"_s, u"l"_s, {{u"t"_s, {}}, {u"d"_s, {}}}},
        {u"n"_s, u"nm"_s, {{u"t"_s, {}}, {u"d"_s, {}}}},
        // m as anusvāra or as the nasal of the next consonant's class.
        {u"ṃ"_s, {}, {{u"m"_s, {}}}},
        {u"ṅ"_s, u"kg"_s, {{u"m"_s, {}}}},
        {u"ñ"_s, u"cj"_s, {{u"m"_s, {}}}},
        {u"n"_s, u"td"_s, {{u"m"_s, {}}}},
        {u"ṇ"_s, u"ṭḍ"_s, {{u"m"_s, {}}}},
    };
}

QString fold(const QString &text)
{
    QString out = plainKey(text);
    out.remove(u'-');
    return out;
}

// The rules in the spelling of the word: plain keys when `folded`.
QList<Rule> rulesFor(bool folded)
{
    QList<Rule> rules = iastRules();
    if (!folded)
        return rules;
    QList<Rule> out;
    for (Rule r : std::as_const(rules)) {
        r.surface = fold(r.surface);
        QString next;
        for (QChar c : fold(r.next)) {
            if (!next.contains(c))
                next += c;
        }
        r.next = next;
        QList<Pair> pairs;
        for (const Pair &p : std::as_const(r.pairs)) {
            const Pair f{fold(p.left), fold(p.right)};
            if (std::none_of(pairs.begin(), pairs.end(),
                             [&](const Pair &q) { return q.left == f.left && q.right == f.right; }))
                pairs.append(f);
        }
        r.pairs = pairs;
        out.append(r);
    }
    return out;
}

// A rule's pair as the search uses it.
struct Junction
{
    QString surface, next;
    QString left, leftKey; // `left`, and as a plain key
    int right;             // index of the right-hand beginning
};

struct Edge
{
    int member; // into the search's members
    int next;   // the state after it
};

struct Final
{
    int member;
    QList<Inflection> inflections;
};

class Search
{
public:
    Search(const QString &word, const QString &keys, bool folded, const IsHeadword &isHeadword,
           const BeginsHeadword &beginsHeadword, const Limits &limits)
        : m_word(word), m_keys(keys), m_folded(folded), m_isHeadword(isHeadword),
          m_beginsHeadword(beginsHeadword), m_limits(limits)
    {
        m_rights << QString();
        m_rightKeys << QString();
        for (const Rule &r : rulesFor(folded)) {
            for (const Pair &p : r.pairs) {
                if (!m_rights.contains(p.right)) {
                    m_rights << p.right;
                    m_rightKeys << fold(p.right);
                }
                m_junctions.append(
                    {r.surface, r.next, p.left, fold(p.left), int(m_rights.indexOf(p.right))});
            }
        }
    }

    QList<Split> run()
    {
        // Fewer members first: the deeper searches only when the shallower
        // left room among the splits returned.
        for (int members = 2; members <= m_limits.maxMembers; ++members) {
            QList<int> path;
            walk(0, members, path);
            if (m_splits.size() >= m_limits.maxSplits || m_exhausted)
                break;
        }
        std::stable_sort(m_splits.begin(), m_splits.end(), [](const Split &a, const Split &b) {
            if (a.members.size() != b.members.size())
                return a.members.size() < b.members.size();
            return a.score > b.score;
        });
        if (m_splits.size() > m_limits.maxSplits)
            m_splits.resize(m_limits.maxSplits);
        return m_splits;
    }

private:
    int stateOf(qsizetype pos, qsizetype right) const { return int(pos * m_rights.size() + right); }

    // Counts `cost` probes against the limit; false once it is spent.
    bool spend(int cost)
    {
        if (m_probes + cost > m_limits.maxProbes) {
            m_exhausted = true;
            return false;
        }
        m_probes += cost;
        return true;
    }

    bool probe(const QString &key) { return spend(1) && m_isHeadword(key); }

    int addMember(const QString &spelling, const QString &key)
    {
        m_members.append({spelling, key});
        return int(m_members.size() - 1);
    }

    // The members that may begin at `state`, each with the state after it.
    const QList<Edge> &edges(int state)
    {
        auto it = m_edges.find(state);
        if (it != m_edges.end())
            return *it;
        QList<Edge> out;
        const qsizetype pos = state / m_rights.size();
        const qsizetype r = state % m_rights.size();
        const QString &right = m_rights.at(r);
        const QString &rightKey = m_rightKeys.at(r);
        const qsizetype n = m_word.size();
        for (qsizetype j = pos + 1; j < n; ++j) {
            if (right.size() + (j - pos) > m_limits.longestMember)
                break;
            for (const Junction &jn : std::as_const(m_junctions)) {
                const qsizetype after = j + jn.surface.size();
                if (after >= n || QStringView(m_word).mid(j, jn.surface.size()) != jn.surface)
                    continue;
                if (!jn.next.isEmpty() && !jn.next.contains(m_word.at(after)))
                    continue;
                const QString spelling = right + m_word.mid(pos, j - pos) + jn.left;
                const QString key = rightKey + m_keys.mid(pos, j - pos) + jn.leftKey;
                if (key.size() < 2 || key.size() > m_limits.longestMember)
                    continue;
                int member = -1;
                if (probe(key)) {
                    member = addMember(spelling, key);
                } else if ((key.endsWith(u'a') || key.endsWith(u'i')) && probe(key + u'n')) {
                    // ātma-, karma-, yogi- for ātman, karman, yogin.
                    member = addMember(spelling + u'n', key + u'n');
                }
                if (member >= 0)
                    out.append({member, stateOf(after, jn.right)});
            }
        }
        return *m_edges.insert(state, out);
    }

    // Whether a stem can begin at `pos` after the right-hand beginning
    // `right`: it keeps what precedes the longest ending (and the letter a
    // final sandhi adds), which must begin a headword's key.
    bool stemMayBegin(qsizetype pos, qsizetype right) const
    {
        const qsizetype kept =
            m_word.size() - pos - DeclensionEndings::builtIn().longestEnding() - 1;
        if (kept <= 0 || !m_beginsHeadword)
            return true;
        return m_beginsHeadword(QString(m_rightKeys.at(right) + m_keys.mid(pos, kept)));
    }

    // The declined last members that may begin at `state`.
    const QList<Final> &finals(int state)
    {
        auto it = m_finals.find(state);
        if (it != m_finals.end())
            return *it;
        QList<Final> out;
        const qsizetype pos = state / m_rights.size();
        const qsizetype right = state % m_rights.size();
        const QString rest = m_rights.at(right) + m_word.mid(pos);
        // Reading a last member through the declension tables costs about
        // as much as a hundred headword questions.
        if (rest.size() <= m_limits.longestMember + 12 && stemMayBegin(pos, right) &&
            spend(kAnalyseCost)) {
            const QList<Inflection> readings = DeclensionEndings::builtIn().analyse(rest, m_folded);
            QStringList stems;
            for (const Inflection &inf : readings) {
                if (!stems.contains(inf.stem))
                    stems << inf.stem;
            }
            for (const QString &stem : std::as_const(stems)) {
                const QString key = fold(stem);
                if (key.size() < 2 || !probe(key))
                    continue;
                Final f{addMember(stem, key), {}};
                for (const Inflection &inf : readings) {
                    if (inf.stem == stem)
                        f.inflections << inf;
                }
                out.append(f);
            }
            const QString key = fold(rest);
            if (!stems.contains(rest) && key.size() >= 2 && probe(key))
                out.append(Final{addMember(rest, key), {}});
        }
        return *m_finals.insert(state, out);
    }

    void walk(int state, int membersLeft, QList<int> &path)
    {
        if (m_exhausted || m_splits.size() >= kMaxCollected)
            return;
        if (membersLeft == 1) {
            for (const Final &f : finals(state))
                record(path, f);
            return;
        }
        const QList<Edge> list = edges(state);
        for (const Edge &e : list) {
            path.append(e.member);
            walk(e.next, membersLeft - 1, path);
            path.removeLast();
        }
    }

    void record(const QList<int> &path, const Final &last)
    {
        Split s;
        QString id;
        for (int m : path) {
            s.members << m_members.at(m);
            id += m_members.at(m).spelling + u'+';
        }
        s.members << m_members.at(last.member);
        id += m_members.at(last.member).spelling;
        if (m_seen.contains(id))
            return;
        m_seen.insert(id);
        s.inflections = last.inflections;
        for (const Member &m : std::as_const(s.members))
            s.score += int(m.spelling.size() * m.spelling.size());
        m_splits.append(s);
    }

    static constexpr qsizetype kMaxCollected = 2000;
    static constexpr int kAnalyseCost = 100;

    const QString &m_word;
    const QString &m_keys;
    const bool m_folded;
    const IsHeadword &m_isHeadword;
    const BeginsHeadword &m_beginsHeadword;
    const Limits m_limits;
    QList<Junction> m_junctions;
    QStringList m_rights, m_rightKeys; // the right-hand beginnings; 0 is none
    QList<Member> m_members;
    QHash<int, QList<Edge>> m_edges;
    QHash<int, QList<Final>> m_finals;
    QList<Split> m_splits;
    QSet<QString> m_seen;
    int m_probes = 0;
    bool m_exhausted = false;
};

} // namespace

QList<Split> split(const QString &word, bool folded, const IsHeadword &isHeadword,
                   const Limits &limits, const BeginsHeadword &beginsHeadword)
{
    const qsizetype n = word.size();
    if (n < 4 || limits.maxMembers < 2 ||
        n > qsizetype(limits.maxMembers) * (limits.longestMember + 2) + 16)
        return {};
    // The plain key letter by letter, so a piece's key is a slice of it; a
    // letter whose key is not one letter (a lone mark) ends the search.
    QString keys;
    if (folded) {
        keys = word;
    } else {
        keys.reserve(n);
        for (QChar c : word) {
            const QString k = plainKey(QString(c));
            if (k.size() != 1 || c.isSurrogate())
                return {};
            keys += k;
        }
    }
    return Search(word, keys, folded, isHeadword, beginsHeadword, limits).run();
}

} // namespace CompoundSplitter
