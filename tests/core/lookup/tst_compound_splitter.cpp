// Compounds split into headwords over a small set of keys: every kind of
// junction, the preference for fewer and longer members, plain keys, and
// input the search must give up on quickly.
#include "lookup/compound_splitter.h"
#include "lookup/query_reading.h"

#include <QSet>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QStringList kHeadwords = {
    u"deva"_s,    u"putra"_s,   u"dharma"_s,   u"artha"_s,       u"mahā"_s,       u"indra"_s,
    u"sūrya"_s,   u"udaya"_s,   u"aiśvarya"_s, u"vana"_s,        u"oṣadhi"_s,     u"kapi"_s,
    u"bhānu"_s,   u"pitṛ"_s,    u"ṛṇa"_s,      u"ṛṣi"_s,         u"iti"_s,        u"ādi"_s,
    u"su"_s,      u"āgata"_s,   u"manas"_s,    u"ratha"_s,       u"jyotis"_s,     u"gaṇa"_s,
    u"dhanus"_s,  u"veda"_s,    u"vāc"_s,      u"devī"_s,        u"diś"_s,        u"gaja"_s,
    u"pati"_s,    u"marut"_s,   u"hṛd"_s,      u"padma"_s,       u"ṣaṣ"_s,        u"aṅga"_s,
    u"ap"_s,      u"ja"_s,      u"sat"_s,      u"cit"_s,         u"jana"_s,       u"tad"_s,
    u"lakṣaṇa"_s, u"jagat"_s,   u"nātha"_s,    u"sam"_s,         u"sāra"_s,       u"gama"_s,
    u"caya"_s,    u"toṣa"_s,    u"ātman"_s,    u"jñāna"_s,       u"karman"_s,     u"phala"_s,
    u"rājan"_s,   u"brahman"_s, u"loka"_s,     u"yogin"_s,       u"prajñā"_s,     u"pāramitā"_s,
    u"agni"_s,    u"ā"_s,       u"a"_s,        u"dharmaratha"_s, u"rathaputra"_s, u"ca"_s,
    u"chāyā"_s};

QSet<QString> keySet()
{
    QSet<QString> keys;
    for (const QString &h : kHeadwords)
        keys.insert(plainKey(h));
    return keys;
}

// With `prefixes`, the search also skips last members no key begins like.
QList<CompoundSplitter::Split> splitWith(const QString &word, bool folded, bool prefixes = false)
{
    static const QSet<QString> keys = keySet();
    CompoundSplitter::BeginsHeadword begins;
    if (prefixes) {
        begins = [](QStringView p) {
            return std::any_of(keys.begin(), keys.end(),
                               [p](const QString &k) { return k.startsWith(p); });
        };
    }
    return CompoundSplitter::split(
        word, folded, [](QStringView k) { return keys.contains(k.toString()); }, {}, begins);
}

QString members(const CompoundSplitter::Split &s)
{
    QStringList out;
    for (const CompoundSplitter::Member &m : s.members)
        out << m.spelling;
    return out.join(u'+');
}

} // namespace

class TestCompoundSplitter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The best split of each word, members as stems in the word's spelling.
    void junctions_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<bool>("folded");
        QTest::addColumn<QString>("best");
        const auto row = [](const char *name, const QString &word, const QString &best) {
            QTest::newRow(name) << word << false << best;
        };
        row("no sandhi", u"devaputraḥ"_s, u"deva+putra"_s);
        row("a + a", u"dharmārthau"_s, u"dharma+artha"_s);
        row("ā + i", u"mahendraḥ"_s, u"mahā+indra"_s);
        row("a + u", u"sūryodayaḥ"_s, u"sūrya+udaya"_s);
        row("ā + ai", u"mahaiśvaryam"_s, u"mahā+aiśvarya"_s);
        row("a + o", u"vanauṣadhiḥ"_s, u"vana+oṣadhi"_s);
        row("i + i", u"kapīndraḥ"_s, u"kapi+indra"_s);
        row("u + u", u"bhānūdayaḥ"_s, u"bhānu+udaya"_s);
        row("ṛ + ṛ", u"pitṝṇam"_s, u"pitṛ+ṛṇa"_s);
        row("ā + ṛ", u"maharṣiḥ"_s, u"mahā+ṛṣi"_s);
        row("i before a vowel", u"ityādiḥ"_s, u"iti+ādi"_s);
        row("u before a vowel", u"svāgatam"_s, u"su+āgata"_s);
        row("ṛ before a vowel", u"pitrarthaḥ"_s, u"pitṛ+artha"_s);
        row("-as as -o", u"manorathaḥ"_s, u"manas+ratha"_s);
        row("-is as -ir", u"jyotirgaṇaḥ"_s, u"jyotis+gaṇa"_s);
        row("-us as -ur", u"dhanurvedaḥ"_s, u"dhanus+veda"_s);
        row("c as g", u"vāgdevī"_s, u"vāc+devī"_s);
        row("ś as g", u"diggajaḥ"_s, u"diś+gaja"_s);
        row("c as k", u"vākpatiḥ"_s, u"vāc+pati"_s);
        row("t as d", u"marudgaṇaḥ"_s, u"marut+gaṇa"_s);
        row("d as t", u"hṛtpadmam"_s, u"hṛd+padma"_s);
        row("ṣ as ḍ", u"ṣaḍaṅgam"_s, u"ṣaṣ+aṅga"_s);
        row("p as b", u"abjam"_s, u"ap+ja"_s);
        row("t as c", u"saccit"_s, u"sat+cit"_s);
        row("t as j", u"sajjanaḥ"_s, u"sat+jana"_s);
        row("t as l", u"tallakṣaṇam"_s, u"tad+lakṣaṇa"_s);
        row("t as n", u"jagannāthaḥ"_s, u"jagat+nātha"_s);
        row("m as anusvāra", u"saṃsāraḥ"_s, u"sam+sāra"_s);
        row("m as ṅ", u"saṅgamaḥ"_s, u"sam+gama"_s);
        row("m as ñ", u"sañcayaḥ"_s, u"sam+caya"_s);
        row("m as n", u"santoṣaḥ"_s, u"sam+toṣa"_s);
        row("ātma- for ātman", u"ātmajñānam"_s, u"ātman+jñāna"_s);
        row("karma- for karman", u"karmaphalam"_s, u"karman+phala"_s);
        row("rāja- for rājan", u"rājaputraḥ"_s, u"rājan+putra"_s);
        row("brahma- for brahman", u"brahmalokaḥ"_s, u"brahman+loka"_s);
        row("yogi- for yogin", u"yogijñānam"_s, u"yogin+jñāna"_s);
        row("bare last member", u"prajñāpāramitā"_s, u"prajñā+pāramitā"_s);
        row("three members", u"devaputrārthāḥ"_s, u"deva+putra+artha"_s);
        row("four members", u"prajñādevaputrārthaiḥ"_s, u"prajñā+deva+putra+artha"_s);
        row("two members before three", u"dharmarathaputraḥ"_s, u"dharmaratha+putra"_s);
        row("the longer first member", u"dharmarathaputrāḥ"_s, u"dharmaratha+putra"_s);
        row("five members are too many", u"prajñādevaputrārthajñānam"_s, QString());
        row("no headword at the start", u"xyzputraḥ"_s, QString());
        row("nothing left for the last member", u"devaputrax"_s, QString());
        QTest::newRow("plain keys") << u"dharmarthau"_s << true << u"dharma+artha"_s;
        QTest::newRow("plain keys, e") << u"mahendrah"_s << true << u"maha+indra"_s;
        QTest::newRow("plain keys, -o") << u"manorathah"_s << true << u"manas+ratha"_s;
    }
    void junctions()
    {
        QFETCH(QString, word);
        QFETCH(bool, folded);
        QFETCH(QString, best);
        const QList<CompoundSplitter::Split> splits = splitWith(word, folded);
        if (best.isEmpty()) {
            QVERIFY(splits.isEmpty());
            return;
        }
        QVERIFY(!splits.isEmpty());
        // Spellings of one key rank alike (maha and mahā): the dictionaries'
        // entries tell them apart, so the expected one is among the best.
        const auto &first = splits.constFirst();
        const auto found = std::find_if(splits.begin(), splits.end(),
                                        [&](const auto &s) { return members(s) == best; });
        if (found == splits.end())
            QFAIL(qPrintable(u"best: "_s + members(first)));
        QCOMPARE(found->members.size(), first.members.size());
        QCOMPARE(found->score, first.score);
        for (const CompoundSplitter::Member &m : found->members)
            QCOMPARE(m.key, plainKey(m.spelling));
        // Asking which keys begin like a last member skips work, not splits.
        const QList<CompoundSplitter::Split> quick = splitWith(word, folded, true);
        QCOMPARE(quick.size(), splits.size());
        for (qsizetype i = 0; i < splits.size(); ++i)
            QCOMPARE(members(quick.at(i)), members(splits.at(i)));
    }

    void lastMemberReadings()
    {
        const QList<CompoundSplitter::Split> splits = splitWith(u"jñānāgninā"_s, false);
        QVERIFY(!splits.isEmpty());
        QCOMPARE(members(splits.constFirst()), u"jñāna+agni"_s);
        const QList<Inflection> &r = splits.constFirst().inflections;
        QVERIFY(std::any_of(r.begin(), r.end(), [](const Inflection &i) {
            return i.stem == u"agni"_s && i.number == u"单"_s && i.caseValue == u"三"_s;
        }));
    }

    void ranked()
    {
        // Fewer members first, then the longer members.
        const QList<CompoundSplitter::Split> splits = splitWith(u"dharmarathaputrāḥ"_s, false);
        QVERIFY(splits.size() >= 2);
        for (qsizetype i = 1; i < splits.size(); ++i) {
            const auto &a = splits.at(i - 1), &b = splits.at(i);
            QVERIFY(a.members.size() < b.members.size() ||
                    (a.members.size() == b.members.size() && a.score >= b.score));
        }
        QVERIFY(std::any_of(splits.begin(), splits.end(), [](const CompoundSplitter::Split &s) {
            return members(s) == u"dharma+ratha+putra"_s;
        }));
    }

    // Input the search gives up on or cannot read: it ends, with at most
    // the splits the limits allow.
    void boundedSearch_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<bool>("folded");
        QTest::newRow("too long for four members") << u"devaputra"_s.repeated(40) << false;
        QTest::newRow("one letter over and over") << QString(200, u'a') << true;
        QTest::newRow("ā over and over") << QString(200, u'ā') << false;
        QTest::newRow("a mark alone") << u"deva\u0304putraḥ"_s << false;
        QTest::newRow("marks only") << u"\u0301\u0304\u0301\u0304"_s << false;
        QTest::newRow("a lone surrogate")
            << QString(u"deva"_s + QChar(0xdc00) + u"putraḥ"_s) << false;
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("short") << u"aā"_s << false;
    }
    void boundedSearch()
    {
        QFETCH(QString, word);
        QFETCH(bool, folded);
        CompoundSplitter::Limits limits;
        limits.longestMember = 12;
        limits.maxProbes = 5000;
        limits.maxSplits = 8;
        int probes = 0;
        const QList<CompoundSplitter::Split> splits = CompoundSplitter::split(
            word, folded,
            [&probes](QStringView k) {
                ++probes;
                return k == u"a" || k == u"aa" || k == u"deva" || k == u"putra";
            },
            limits);
        QVERIFY(probes <= limits.maxProbes);
        QVERIFY(splits.size() <= limits.maxSplits);
        for (const CompoundSplitter::Split &s : splits) {
            QVERIFY(s.members.size() >= 2 && s.members.size() <= limits.maxMembers);
            for (const CompoundSplitter::Member &m : s.members)
                QVERIFY(m.key.size() <= limits.longestMember + 1);
        }
    }
};

QTEST_GUILESS_MAIN(TestCompoundSplitter)
#include "tst_compound_splitter.moc"
