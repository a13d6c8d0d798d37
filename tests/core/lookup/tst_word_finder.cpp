// What the lookup finds beside the exact queries: the reading of the typed
// text, case-forgiving IAST candidates and the stems of declined forms, on
// small databases built with the asset builder's code.
#include "data/data_layer.h"
#include "fixtures.h"
#include "lookup/word_finder.h"
#include "lookup_fixtures.h"

#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using Fixtures::entry;

// Runs WordFinder::findAsync on typed Sanskrit words and compares the findings with expected
// values: the reading, case candidates, stem cards, verb cards and compound cards. initTestCase
// writes two small dictionary files and opens one DataLayer over them, which the tests share and
// only query. Most tests are data-driven: a _data slot fills rows and the slot of the same name
// runs once for each. The expectations depend on exactly which headwords, keys and gender marks
// the fixtures hold, so a new entry there can change the result of a distant row.
class TestWordFinder : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    // Declared after dir, so it would be destroyed before the directory even without
    // cleanupTestCase, because members go in reverse order of declaration.
    std::unique_ptr<DataLayer> layer;

    // Turns the asynchronous lookup into a plain call for the tests. iast picks the IAST mode,
    // false the plain-key mode. With selected left out, the rows below still expect entries from
    // several dictionaries at once, but none from kvr.
    WordFindings find(const QString &typed, bool iast, const QString &selected = QString())
    {
        return Fixtures::await(
            WordFinder::findAsync(*layer, typed, iast, LookupScope::forSelection(selected)));
    }

    // Keeps the order of the cards and any duplicates, so comparing the list checks the number and
    // order of the stem cards as well as their spelling.
    static QStringList headwords(const WordFindings &f)
    {
        QStringList out;
        for (const StemCard &c : f.stems)
            out << c.headword;
        return out;
    }

private Q_SLOTS:
    // A failed check here makes Qt Test skip the test functions, so none of them meets a null
    // layer.
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        QDir(dir.path()).mkpath(u"assets"_s);
        // Each entry gives the dictionary, the plain key, the headword and the body. The key has
        // no diacritics, capitals or hyphen: ut-thā has uttha, Rāma has rama. Different headwords
        // can share a key, as vāc and vac do. The bodies write gender in several ways (m. in bold
        // or italics, 阳, 阴, 中), and some state none; the label rows below depend on these
        // differences.
        Fixtures::writeDictionary(
            dir.filePath(u"assets/esk.o"_s),
            {entry(u"Orvel"_s, u"deva"_s, u"deva"_s, u"god"_s),
             entry(u"Orvel"_s, u"rama"_s, u"Rāma"_s, u"<dt><b>m.</b></dt> a hero"_s),
             entry(u"Orvel"_s, u"phala"_s, u"phala"_s, u"fruit"_s),
             entry(u"Orvel"_s, u"krsna"_s, u"kṛṣṇa"_s, u"black"_s),
             entry(u"Orvel"_s, u"rajan"_s, u"rājan"_s, u"king"_s),
             entry(u"Orvel"_s, u"manas"_s, u"manas"_s, u"mind"_s),
             entry(u"Orvel"_s, u"devaloka"_s, u"deva-loka"_s, u"heaven"_s),
             entry(u"chinese-sanskrit"_s, u"tad"_s, u"tad"_s, u"那"_s),
             entry(u"chinese-sanskrit"_s, u"sena"_s, u"senā"_s, u"军队"_s),
             entry(u"Brinhold"_s, u"mati"_s, u"mati"_s, u"thought"_s),
             // Genders as the dictionaries state them.
             entry(u"Brinhold"_s, u"dharma"_s, u"dharma"_s, u"<B>dharma</B> <I>m.</I> law"_s),
             entry(u"Brinhold"_s, u"dharman"_s, u"dharman"_s,
                   u"<B>dharman</B> <I>n.</I> support; <B>dharmaṇā</B> by the order"_s),
             entry(u"buddhist-sanskrit"_s, u"bodhisattva"_s, u"bodhisattva"_s,
                   u"<b>bodhisattva</b>, <i>m.</i> a being of awakening"_s),
             entry(u"practical-sanskrit"_s, u"vana"_s, u"vana"_s,
                   u"<x-dev>वन</x-dev> <b>vana</b> <i>n.</i> a forest"_s),
             entry(u"Tessaway"_s, u"sukla"_s, u"śukla"_s,
                   u"<b>śukla</b>, <i>a.</i> (<i>f.</i> <i>ā</i>) white"_s),
             entry(u"Orvel"_s, u"vac"_s, u"vāc"_s, u"<dt><b>f.</b></dt> speech"_s),
             entry(u"Orvel"_s, u"dis"_s, u"diś"_s, u"<dt><b>f.</b></dt> direction"_s),
             entry(u"Orvel"_s, u"gir"_s, u"gir"_s, u"<dt><b>f.</b></dt> voice"_s),
             entry(u"Orvel"_s, u"ap"_s, u"ap"_s, u"<dt><b>f.</b></dt> water"_s),
             entry(u"Orvel"_s, u"hrd"_s, u"hṛd"_s, u"<dt><b>n.</b></dt> heart"_s),
             entry(u"Orvel"_s, u"marut"_s, u"marut"_s, u"<dt><b>m.</b></dt> wind"_s),
             entry(u"Orvel"_s, u"pitr"_s, u"pitṛ"_s, u"<dt><b>m.</b></dt> father"_s),
             entry(u"Orvel"_s, u"matr"_s, u"mātṛ"_s, u"<dt><b>f.</b></dt> mother"_s),
             entry(u"Orvel"_s, u"dhenu"_s, u"dhenu"_s, u"<dt><b>f.</b></dt> cow"_s),
             entry(u"chinese-sanskrit"_s, u"deha"_s, u"deha"_s, u"<i>阳、中</i> □ 身"_s),
             // Members of compounds.
             entry(u"chinese-sanskrit"_s, u"prajna"_s, u"prajñā"_s, u"<i>阴</i> □ 智慧"_s),
             entry(u"chinese-sanskrit"_s, u"paramita"_s, u"pāramitā"_s, u"<i>阴</i> □ 到彼岸"_s),
             entry(u"chinese-sanskrit"_s, u"artha"_s, u"artha"_s, u"<i>阳</i> □ 义"_s),
             entry(u"chinese-sanskrit"_s, u"jnana"_s, u"jñāna"_s, u"<i>中</i> □ 智"_s),
             entry(u"chinese-sanskrit"_s, u"agni"_s, u"agni"_s, u"<i>阳</i> □ 火"_s),
             entry(u"chinese-sanskrit"_s, u"atman"_s, u"ātman"_s, u"<i>阳</i> □ 我"_s),
             entry(u"chinese-sanskrit"_s, u"ratha"_s, u"ratha"_s, u"<i>阳</i> □ 车"_s),
             entry(u"chinese-sanskrit"_s, u"devi"_s, u"devī"_s, u"<i>阴</i> □ 女神"_s),
             entry(u"chinese-sanskrit"_s, u"iti"_s, u"iti"_s, u"<i>不变</i> □ 如是"_s),
             entry(u"chinese-sanskrit"_s, u"adi"_s, u"ādi"_s, u"<i>阳</i> □ 开始"_s),
             entry(u"chinese-sanskrit"_s, u"sam"_s, u"sam"_s, u"<i>不变</i> □ 共"_s),
             entry(u"chinese-sanskrit"_s, u"gama"_s, u"gama"_s, u"<i>阳</i> □ 行"_s),
             entry(u"chinese-sanskrit"_s, u"indra"_s, u"indra"_s, u"<i>阳</i> □ 因陀罗"_s),
             entry(u"chinese-sanskrit"_s, u"maha"_s, u"mahā"_s, u"<i>形</i> □ 大"_s),
             // Roots, and one compound verb, as the Dhātu-pāṭha lists them.
             entry(u"Dhātu-pāṭha"_s, u"gam"_s, u"gam"_s, u"to go"_s),
             entry(u"Dhātu-pāṭha"_s, u"bhu"_s, u"bhū"_s, u"to be"_s),
             entry(u"Dhātu-pāṭha"_s, u"kr"_s, u"kṛ"_s, u"to do"_s),
             entry(u"Dhātu-pāṭha"_s, u"drs"_s, u"dṛś"_s, u"to see"_s),
             entry(u"Dhātu-pāṭha"_s, u"vac"_s, u"vac"_s, u"to speak"_s),
             entry(u"Dhātu-pāṭha"_s, u"budh"_s, u"budh"_s, u"to wake"_s),
             entry(u"Dhātu-pāṭha"_s, u"stha"_s, u"sthā"_s, u"to stand"_s),
             entry(u"Orvel"_s, u"uttha"_s, u"ut-thā"_s, u"to stand up"_s)});
        // deva is here and in the first file, so its card must gather entries from both. rāja and
        // nara stand under kvr alone, which the scope tests rely on. The body of putra gives 阳
        // without markup and adds an adjective sense (形), which is what lets a neuter form of it
        // through.
        Fixtures::writeDictionary(
            dir.filePath(u"assets/fff.o"_s),
            {entry(u"tnv"_s, u"deva"_s, u"deva"_s, u"天神"_s),
             entry(u"tnv"_s, u"putra"_s, u"putra"_s, u"<b>putra</b> 阳 儿子 ▲ 形 可爱的"_s),
             entry(u"kvr"_s, u"raja"_s, u"rāja"_s, u"<b>阳</b> □ 王"_s),
             entry(u"tnv"_s, u"aham"_s, u"aham"_s, u"我"_s),
             entry(u"kvr"_s, u"nara"_s, u"nara"_s, u"人"_s)});
        layer = LookupFixtures::makeLayer(dir.path(), dir.filePath(u"db"_s));
    }
    // Releases the layer while the temporary directory still exists; dir deletes it only in its
    // own destructor, after the tests.
    void cleanupTestCase() { layer.reset(); }

    // Verb forms lead to their roots: finite forms, the passive, causative
    // and perfect, absolutives, infinitives, prefixed verbs (the compound
    // verb where a dictionary lists it) and declined participles.
    void verbForms_data()
    {
        // The names and types of the columns must match the QFETCH lines in verbForms; a mismatch
        // shows up only when the test runs.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("iast");
        QTest::addColumn<QString>("label"); // the first verb card
        QTest::addColumn<int>("cards");     // with the present participle's locative, if any
        const bool plain = false, iast = true;
        // gacchati is the third person singular of the present and also the locative of the
        // participle gacchat, hence two cards. The label reads typed form ← root, then mood or
        // tense, voice, person and number.
        QTest::newRow("present") << u"gacchati"_s << plain << u"gacchati ← gam 陈 主 三 单"_s << 2;
        QTest::newRow("Devanagari") << u"गच्छति"_s << plain << u"gacchati ← gam 陈 主 三 单"_s << 2;
        QTest::newRow("bhū") << u"bhavati"_s << iast << u"bhavati ← bhū 陈 主 三 单"_s << 2;
        // One card only, since the participle of kṛ is kurvat, with the locative kurvati, and so
        // does not coincide with karoti.
        QTest::newRow("class 8") << u"karoti"_s << iast << u"karoti ← kṛ 陈 主 三 单"_s << 1;
        // The present of dṛś is built on paśya-, which cannot be derived from the letters of the
        // root.
        QTest::newRow("a stem of its own")
            << u"paśyati"_s << iast << u"paśyati ← dṛś 陈 主 三 单"_s << 2;
        // The first and third person singular of this perfect are the same word, so one card
        // carries both analyses, separated by ；.
        QTest::newRow("perfect, one form two persons")
            << u"uvāca"_s << iast << u"uvāca ← vac 完 主 一 单；完 主 三 单"_s << 1;
        QTest::newRow("absolutive") << u"gatvā"_s << iast << u"gatvā ← gam 独立式"_s << 1;
        QTest::newRow("infinitive") << u"gantum"_s << iast << u"gantum ← gam 不定式"_s << 1;
        QTest::newRow("passive") << u"kriyate"_s << iast << u"kriyate ← kṛ 陈 被 三 单"_s << 1;
        QTest::newRow("causative")
            << u"bodhayati"_s << iast << u"bodhayati ← budh 致使 陈 主 三 单"_s << 2;
        // The fixtures have no entry for ā-gam, so the card falls back on the entries of gam,
        // while the label still shows the prefix.
        QTest::newRow("a prefix, the root's entries")
            << u"āgacchati"_s << iast << u"āgacchati ← ā-gam 陈 主 三 单"_s << 2;
        // The label gives the analysis ud-sthā, although the dictionary spells the verb ut-thā;
        // verbCardsOpenTheirHeadword checks which entries the card opens.
        QTest::newRow("a prefix, the compound verb's entries")
            << u"uttiṣṭhati"_s << iast << u"uttiṣṭhati ← ud-sthā 陈 主 三 单"_s << 2;
        // The masculine and neuter instrumental of gata coincide. They share one card, and the
        // label names the participle stem between the root and the case.
        QTest::newRow("a declined participle")
            << u"gatena"_s << iast << u"gatena ← gam 过去被动分词 gata 阳 单 三格；中 单 三格"_s
            << 1;
        QTest::newRow("a feminine participle")
            << u"gacchantyām"_s << iast << u"gacchantyām ← gam 现在分词 主 gacchat 阴 单 七格"_s
            << 1;
        // nayati comes from nī, which has no entry in the fixtures. A form that can be analysed
        // gives no card unless its root can be opened.
        QTest::newRow("a root that is no headword") << u"nayati"_s << iast << QString() << 0;
        QTest::newRow("a noun") << u"devāḥ"_s << iast << QString() << 0;
    }
    void verbForms()
    {
        QFETCH(QString, typed);
        QFETCH(bool, iast);
        QFETCH(QString, label);
        QFETCH(int, cards);
        const WordFindings f = find(typed, iast);
        QCOMPARE(f.verbs.size(), cards);
        // Leaves before constFirst(), which must not be called on an empty list.
        if (cards == 0)
            return;
        QCOMPARE(f.verbs.constFirst().label(), label);
        for (const VerbCard &c : f.verbs) // the others: the same root's participle
            QCOMPARE(c.headword, f.verbs.constFirst().headword);
        // A word explained as a verb form must not be split into compound members as well.
        QVERIFY(f.compounds.isEmpty());
    }

    // The locative of the present participle beside the finite form, in the
    // genders a participle has: its feminine is a stem in -ī (the vocative
    // of gacchatī), never the consonant tables' feminine locative.
    void participleBesideTheFiniteForm()
    {
        const WordFindings f = find(u"gacchati"_s, true);
        QCOMPARE(f.verbs.size(), 2);
        // Index 1, because the finite form must come first. The participle card gathers its three
        // analyses in one label, the feminine vocative before the two locatives.
        QCOMPARE(
            f.verbs.at(1).label(),
            u"gacchati ← gam 现在分词 主 gacchat 阴 单 呼格；阳 单 七格；中 单 七格"_s);
    }

    void verbCardsOpenTheirHeadword()
    {
        WordFindings f = find(u"uttiṣṭhati"_s, true);
        // The card opens the compound verb's own entry, not that of sthā, which is in the fixtures
        // too. Its headword is the dictionary's spelling, not the ud-sthā of the label.
        QCOMPARE(f.verbs.constFirst().headword, u"ut-thā"_s);
        QCOMPARE(f.verbs.constFirst().entries.size(), 1);
        f = find(u"gacchati"_s, false);
        QCOMPARE(f.verbs.constFirst().headword, u"gam"_s);
        QCOMPARE(f.verbs.constFirst().key, u"gam"_s);
        // The root vac, not the noun vāc that shares its key.
        f = find(u"uvāca"_s, true);
        QCOMPARE(f.verbs.constFirst().entries.size(), 1);
        QCOMPARE(f.verbs.constFirst().entries.constFirst().dict, u"Dhātu-pāṭha"_s);
    }

    // The first paragraph's cases: each finds its word.
    void findsTheWord_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("iast");
        QTest::addColumn<QString>("search"); // what the exact query gets
        QTest::addColumn<bool>("isHeadword");
        QTest::addColumn<QStringList>("stems"); // headwords of the cards
        QTest::addColumn<QStringList>("caseCandidates");
        const bool plain = false, iast = true;
        // Devanagari is transliterated before the query. The result is a headword, so no stem card
        // is expected beside it.
        QTest::newRow("Devanagari")
            << u"देव"_s << plain << u"deva"_s << true << QStringList() << QStringList();
        // The plain mode searches by key, so dropping the diacritics is enough to hit rama, the
        // key of Rāma, and the capital does not matter.
        QTest::newRow("diacritics in the plain mode")
            << u"rāma"_s << plain << u"rama"_s << true << QStringList() << QStringList();
        // The IAST mode compares exact spelling, so rāma is no headword here. Rāma differs only in
        // its capital and is offered as a case candidate, not as a stem.
        QTest::newRow("lower case in the IAST mode")
            << u"rāma"_s << iast << u"rāma"_s << false << QStringList() << QStringList{u"Rāma"_s};
        // In Harvard-Kyoto R, S and N stand for ṛ, ṣ and ṇ, giving kṛṣṇa.
        QTest::newRow("Harvard-Kyoto")
            << u"kRSNa"_s << iast << u"kṛṣṇa"_s << true << QStringList() << QStringList();
        // In SLP1 f, z and R stand for ṛ, ṣ and ṇ. The word becomes kṛṣṇa and then, in the plain
        // mode, the key krsna. R means something else here than in the row above.
        QTest::newRow("SLP1") << u"kfzRa"_s << plain << u"krsna"_s << true << QStringList()
                              << QStringList();
        QTest::newRow("devāḥ") << u"devāḥ"_s << iast << u"devāḥ"_s << false
                               << QStringList{u"deva"_s} << QStringList();
        // The exact query gets the bare key devah, which is no headword; the stem must be found
        // all the same.
        QTest::newRow("devāḥ, plain mode") << u"devāḥ"_s << plain << u"devah"_s << false
                                           << QStringList{u"deva"_s} << QStringList();
        // The r of the stem turns the n of the ending -ena into ṇ. The stem search must also
        // accept the capital of the headword Rāma.
        QTest::newRow("rāmeṇa") << u"rāmeṇa"_s << iast << u"rāmeṇa"_s << false
                                << QStringList{u"Rāma"_s} << QStringList();
        // Final -aḥ becomes -o before voiced sounds, so rāmo is read as rāmaḥ.
        QTest::newRow("rāmo") << u"rāmo"_s << iast << u"rāmo"_s << false << QStringList{u"Rāma"_s}
                              << QStringList();
        // Without diacritics the typed word can only be matched with the key form of rāmeṇa.
        QTest::newRow("typed without diacritics") << u"ramena"_s << plain << u"ramena"_s << false
                                                  << QStringList{u"Rāma"_s} << QStringList();
        QTest::newRow("HK declined form") << u"devebhyaH"_s << iast << u"devebhyaḥ"_s << false
                                          << QStringList{u"deva"_s} << QStringList();
        QTest::newRow("consonant stem") << u"rājñā"_s << iast << u"rājñā"_s << false
                                        << QStringList{u"rājan"_s} << QStringList();
        QTest::newRow("-as stem") << u"manasā"_s << iast << u"manasā"_s << false
                                  << QStringList{u"manas"_s} << QStringList();
        // The headword is written with a hyphen but the typed form has none, so the match has to
        // ignore it.
        QTest::newRow("compound headword") << u"devalokena"_s << iast << u"devalokena"_s << false
                                           << QStringList{u"deva-loka"_s} << QStringList();
        QTest::newRow("pronoun") << u"tasmai"_s << iast << u"tasmai"_s << false
                                 << QStringList{u"tad"_s} << QStringList();
        // The tnv dictionary lists the pronoun under its nominative aham, from which mayā cannot
        // be formed by adding an ending.
        QTest::newRow("personal pronoun in Tanvira's")
            << u"mayā"_s << iast << u"mayā"_s << false << QStringList{u"aham"_s} << QStringList();
        QTest::newRow("two stems") << u"phale"_s << iast << u"phale"_s << false
                                   << QStringList{u"phala"_s} << QStringList();
        // dharmān reduces to the key dharman, which is a headword. The typed ā still marks it as
        // the accusative plural of dharma, so this hit must not suppress the stem card.
        QTest::newRow("a plain key that is a headword, typed with its length marks")
            << u"dharmān"_s << plain << u"dharman"_s << true << QStringList{u"dharma"_s}
            << QStringList();
        QTest::newRow("dharmān in the IAST mode") << u"dharmān"_s << iast << u"dharmān"_s << false
                                                  << QStringList{u"dharma"_s} << QStringList();
        // Counterpart of the dharmān row: typed without the long ā, the word is the headword
        // itself and dharma must not be offered.
        QTest::newRow("the headword with its length marks")
            << u"dharman"_s << plain << u"dharman"_s << true << QStringList() << QStringList();
        QTest::newRow("nothing") << u"xyz"_s << plain << u"xyz"_s << false << QStringList()
                                 << QStringList();
    }
    void findsTheWord()
    {
        QFETCH(QString, typed);
        QFETCH(bool, iast);
        QFETCH(QString, search);
        QFETCH(bool, isHeadword);
        QFETCH(QStringList, stems);
        QFETCH(QStringList, caseCandidates);
        const WordFindings f = find(typed, iast);
        // The reading is compared first, so a transliteration error is reported as such and not as
        // a missing stem.
        QCOMPARE(f.reading.search, search);
        QCOMPARE(f.isHeadword, isHeadword);
        QCOMPARE(headwords(f), stems);
        QCOMPARE(f.caseCandidates, caseCandidates);
    }

    void cardLabels_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("label");
        QTest::newRow("one group") << u"devāḥ"_s << u"devāḥ ← deva 阳 复 一格/呼格"_s;
        // The entry of phala states no gender, so masculine and neuter both stay. ； separates the
        // groups of gender and number, / the cases within one.
        QTest::newRow("genders") << u"phale"_s
                                 << u"phale ← phala 阳 单 七格；中 双 一格/二格/呼格；中 单 七格"_s;
        // Personal pronouns have no gender, so the label begins with the number.
        QTest::newRow("no gender") << u"mayā"_s << u"mayā ← aham 单 三格"_s;
        // Only the genders the entries state.
        QTest::newRow("masculine only") << u"rāmeṇa"_s << u"rāmeṇa ← Rāma 阳 单 三格"_s;
        // The final ṃ has to be taken as the m of vanam.
        QTest::newRow("neuter only") << u"vanaṃ"_s << u"vanaṃ ← vana 中 单 一格/二格"_s;
        // The entry gives the feminine as -ā, whose accusative would be śuklām, so śuklam leaves
        // only masculine and neuter analyses.
        QTest::newRow("adjective, every gender")
            << u"śuklam"_s << u"śuklam ← śukla 阳 单 二格；中 单 一格/二格"_s;
        QTest::newRow("masculine and neuter")
            << u"dehena"_s << u"dehena ← deha 阳 单 三格；中 单 三格"_s;
        // -āṇi is a neuter plural. It passes only because the entry has an adjective sense after
        // the masculine noun.
        QTest::newRow("Tanvira's bare label")
            << u"putrāṇi"_s << u"putrāṇi ← putra 中 复 一格/二格/呼格"_s;
        // -o is -aḥ, the singular only.
        QTest::newRow("-o") << u"bodhisattvo"_s << u"bodhisattvo ← bodhisattva 阳 单 一格"_s;
        QTest::newRow("-o, plain key, plain mode")
            << u"plain:bodhisattvo"_s << u"bodhisattvo ← bodhisattva 阳 单 一格"_s;
        QTest::newRow("-o, devo, plain mode") << u"plain:devo"_s << u"devo ← deva 阳 单 一格"_s;
        // Consonant stems and the stems in -u and -ṛ.
        QTest::newRow("vāgbhiḥ") << u"vāgbhiḥ"_s << u"vāgbhiḥ ← vāc 阴 复 三格"_s;
        QTest::newRow("vāk") << u"vāk"_s << u"vāk ← vāc 阴 单 一格/呼格"_s;
        QTest::newRow("diśi") << u"diśi"_s << u"diśi ← diś 阴 单 七格"_s;
        QTest::newRow("giram") << u"giram"_s << u"giram ← gir 阴 单 二格"_s;
        // ap is irregular: its p becomes d before bh.
        QTest::newRow("adbhiḥ") << u"adbhiḥ"_s << u"adbhiḥ ← ap 阴 复 三格"_s;
        QTest::newRow("hṛdā") << u"hṛdā"_s << u"hṛdā ← hṛd 中 单 三格"_s;
        QTest::newRow("marudbhiḥ") << u"marudbhiḥ"_s << u"marudbhiḥ ← marut 阳 复 三格"_s;
        QTest::newRow("pitaram") << u"pitaram"_s << u"pitaram ← pitṛ 阳 单 二格"_s;
        // Feminine stems in -ṛ take -ṝḥ in the accusative plural, where masculine ones take -ṝn.
        QTest::newRow("mātṝḥ") << u"mātṝḥ"_s << u"mātṝḥ ← mātṛ 阴 复 二格"_s;
        // Besides the instrumental, dhenvā can be dhenvāḥ, ablative or genitive, with the ḥ lost
        // before a voiced sound.
        QTest::newRow("dhenvā") << u"dhenvā"_s << u"dhenvā ← dhenu 阴 单 三格/五格/六格"_s;
    }
    void cardLabels()
    {
        QFETCH(QString, typed);
        QFETCH(QString, label);
        // "plain:" rows are typed in the plain-key mode.
        const bool plain = typed.startsWith(u"plain:"_s);
        // mid(6) cuts off the six characters of "plain:", and !plain is passed as the iast
        // argument.
        const WordFindings f = find(plain ? typed.mid(6) : typed, !plain);
        QCOMPARE(f.stems.size(), 1);
        QCOMPARE(f.stems.constFirst().label(), label);
    }

    // Words that are neither headwords nor their declined forms, read as
    // compounds of headwords: the first label, "" for none.
    void compounds_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("iast");
        QTest::addColumn<QString>("label");
        const bool plain = false, iast = true;
        // prajñā keeps its ā before p, so nothing changes at the join. The bare -ā is the
        // nominative singular, or a plural in -āḥ that has lost its ḥ.
        QTest::newRow("ā from ā + p, bare last member")
            << u"prajñāpāramitā"_s << iast
            << u"prajñāpāramitā = prajñā + pāramitā (阴 单 一格；阴 复 一格/二格/呼格)"_s;
        // The ā at the join belongs to both members: the last a of dharma and the first of artha.
        // The split has to restore each.
        QTest::newRow("ā from a + a, dual")
            << u"dharmārthau"_s << iast << u"dharmārthau = dharma + artha (阳 双 一格/二格/呼格)"_s;
        QTest::newRow("instrumental")
            << u"jñānāgninā"_s << iast << u"jñānāgninā = jñāna + agni (阳 单 三格)"_s;
        QTest::newRow("two dictionaries' members")
            << u"devaputrāḥ"_s << iast << u"devaputrāḥ = deva + putra (阳 复 一格/呼格)"_s;
        // In the plain key a joined ā looks like a single a, so dharm + a + rthau must still give
        // dharma and artha.
        QTest::newRow("plain mode, plain key")
            << u"dharmarthau"_s << plain
            << u"dharmarthau = dharma + artha (阳 双 一格/二格/呼格)"_s;
        QTest::newRow("Harvard-Kyoto")
            << u"prajJApAramitA"_s << iast
            << u"prajñāpāramitā = prajñā + pāramitā (阴 单 一格；阴 复 一格/二格/呼格)"_s;
        // The Latin and Devanagari parts are each read in their own script, and the card shows the
        // joined IAST form.
        QTest::newRow("scripts mixed in one word")
            << u"devaपुत्राः"_s << iast << u"devaputrāḥ = deva + putra (阳 复 一格/呼格)"_s;
        // Stems in -an lose their n inside a compound, so rāja- is traced back to rājan. The
        // headword rāja is out of reach in this scope.
        QTest::newRow("rāja- for rājan")
            << u"rājaputrāḥ"_s << iast << u"rājaputrāḥ = rājan + putra (阳 复 一格/呼格)"_s;
        // manas becomes mano before the voiced r of ratha.
        QTest::newRow("-as as -o")
            << u"manorathena"_s << iast << u"manorathena = manas + ratha (阳 单 三格)"_s;
        QTest::newRow("n-stem as a member")
            << u"ātmajñānena"_s << iast << u"ātmajñānena = ātman + jñāna (中 单 三格)"_s;
        // The final c of vāc appears as g before the voiced d.
        QTest::newRow("final consonant voiced")
            << u"vāgdevyāḥ"_s << iast << u"vāgdevyāḥ = vāc + devī (阴 单 五格/六格)"_s;
        // The i of iti turns into y before the ā of ādi.
        QTest::newRow("y before a vowel")
            << u"ityādayaḥ"_s << iast << u"ityādayaḥ = iti + ādi (阳 复 一格/呼格)"_s;
        // The m of sam takes the class of the g that follows and becomes ṅ.
        QTest::newRow("nasal of the next class")
            << u"saṅgamena"_s << iast << u"saṅgamena = sam + gama (阳 单 三格)"_s;
        // ā and i merge into e, so the split must put back both vowels: mahā + indra.
        QTest::newRow("e from ā + i")
            << u"mahendrāya"_s << iast << u"mahendrāya = mahā + indra (阳 单 四格)"_s;
        QTest::newRow("three members")
            << u"devaputrārthāḥ"_s << iast
            << u"devaputrārthāḥ = deva + putra + artha (阳 复 一格/呼格)"_s;
        QTest::newRow("four members")
            << u"prajñādevaputrārthaiḥ"_s << iast
            << u"prajñādevaputrārthaiḥ = prajñā + deva + putra + artha (阳 复 三格)"_s;
        QTest::newRow("the fewest members")
            << u"dharmarathaḥ"_s << iast << u"dharmarathaḥ = dharma + ratha (阳 单 一格)"_s;
        // The four members of the row above plus jñāna: every part is a headword, but a split may
        // have four members at most.
        QTest::newRow("five members are too many")
            << u"prajñādevaputrārthajñānam"_s << iast << QString();
        // devāḥ already has a stem card, and that takes precedence over a split.
        QTest::newRow("a declined form is no compound") << u"devāḥ"_s << iast << QString();
        QTest::newRow("a headword is no compound") << u"deva-loka"_s << iast << QString();
        QTest::newRow("a member of no dictionary") << u"devaxyzāḥ"_s << iast << QString();
        // Both members are headwords, but artha is masculine only and -āni is a neuter plural, so
        // the whole split is dropped.
        QTest::newRow("gender the entries rule out") << u"dharmārthāni"_s << iast << QString();
        // The last member has to be a complete form; artha without its final a is not one.
        QTest::newRow("one letter short") << u"dharmārth"_s << iast << QString();
    }
    void compounds()
    {
        QFETCH(QString, typed);
        QFETCH(bool, iast);
        QFETCH(QString, label);
        const WordFindings f = find(typed, iast);
        // Rows without a label check compounds only, since some of them, such as devāḥ, do have
        // stem cards.
        if (label.isEmpty()) {
            QVERIFY(f.compounds.isEmpty());
            return;
        }
        QVERIFY(f.stems.isEmpty());
        QVERIFY(!f.compounds.isEmpty());
        // Only the first card is compared, so the best split must come first; further ones may
        // follow it.
        QCOMPARE(f.compounds.constFirst().label(), label);
    }

    void compoundMembers()
    {
        // Each member as its dictionaries spell it, with its key and entries.
        const WordFindings f = find(u"devaputrāḥ"_s, true);
        QCOMPARE(f.compounds.size(), 1);
        const CompoundCard &c = f.compounds.constFirst();
        QCOMPARE(c.typed, u"devaputrāḥ"_s);
        QCOMPARE(c.members.size(), 2);
        QCOMPARE(c.members.at(0).headword, u"deva"_s);
        QCOMPARE(c.members.at(0).entries.size(), 2); // Orvel and Tanvira's
        QCOMPARE(c.members.at(1).key, u"putra"_s);
        QCOMPARE(c.members.at(1).entries.constFirst().dict, u"tnv"_s);
        // Nominative and vocative plural count as two inflections, though the label prints them as
        // a single group.
        QCOMPARE(c.inflections.size(), 2);
        const WordFindings jn = find(u"jñānāgninā"_s, true);
        QCOMPARE(jn.compounds.constFirst().members.at(0).headword, u"jñāna"_s);
        QCOMPARE(jn.compounds.constFirst().members.at(0).key, u"jnana"_s);
    }

    void compoundScope()
    {
        // rāja and nara are Kolvera's second dictionary's alone: the word
        // cards reach them, the home screens do not (and read rāja- as rājan).
        QVERIFY(find(u"naraputrāḥ"_s, true).compounds.isEmpty());
        // Like find(), but with the scope of the word cards and in the IAST mode; find() can only
        // build a scope from a selection.
        const auto cards = [this](const QString &typed) {
            return Fixtures::await(
                WordFinder::findAsync(*layer, typed, true, LookupScope::wordCards()));
        };
        QCOMPARE(cards(u"naraputrāḥ"_s).compounds.constFirst().label(),
                 u"naraputrāḥ = nara + putra (阳 复 一格/呼格)"_s);
        // With kvr in reach, the headword rāja itself wins over the reading as rājan that the home
        // screens get.
        QCOMPARE(cards(u"rājaputrāḥ"_s).compounds.constFirst().label(),
                 u"rājaputrāḥ = rāja + putra (阳 复 一格/呼格)"_s);
        // One main dictionary: prajñā and pāramitā are Kolvera's.
        QVERIFY(!find(u"prajñāpāramitā"_s, true, u"chinese-sanskrit"_s).compounds.isEmpty());
        // The selected dictionary has neither member. Both must come from the scope, even though
        // other dictionaries list them.
        QVERIFY(find(u"prajñāpāramitā"_s, true, u"Orvel"_s).compounds.isEmpty());
    }

    void stemEntriesAndScope()
    {
        // The stem's entries of the selected dictionaries only.
        WordFindings f = find(u"devāḥ"_s, true);
        QCOMPARE(f.stems.constFirst().entries.size(), 2); // Orvel and Tanvira's
        f = find(u"devāḥ"_s, true, u"tnv"_s);
        QCOMPARE(f.stems.constFirst().entries.size(), 1);
        QCOMPARE(f.stems.constFirst().entries.constFirst().dict, u"tnv"_s);
        // Brinhold has no entry for deva. The form is still recognisable, but a stem without
        // entries in the scope gives no card.
        f = find(u"devāḥ"_s, true, u"Brinhold"_s);
        QVERIFY(f.stems.isEmpty());
        // "nara" is only in Kolvera's second dictionary, which the word
        // cards reach and the home screens do not.
        QVERIFY(find(u"narāḥ"_s, true).stems.isEmpty());
        const WordFindings card = Fixtures::await(
            WordFinder::findAsync(*layer, u"narāḥ"_s, true, LookupScope::wordCards()));
        QCOMPARE(card.stems.size(), 1);
        QCOMPARE(card.stems.constFirst().headword, u"nara"_s);
    }

    void badInputNeverFails_data()
    {
        QTest::addColumn<QString>("typed");
        // The quote would end an SQL string, and % and _ are wildcards in LIKE, so the text must
        // reach the database as plain data.
        QTest::newRow("quotes and wildcards") << u"%' OR 1=1 --_\""_s;
        QTest::newRow("control characters") << u"\u0000\u0001de"_s;
        QTest::newRow("lone marks") << u"\u0301\u0304"_s;
        QTest::newRow("mixed") << u"देवāḥ 法 kRSNa"_s;
        QTest::newRow("long") << QString(20000, u'ā');
        QTest::newRow("long, plain") << QString(10000, u'a');
        // 10800 characters made of real headwords, so a split could begin at every member; the
        // search must give up early instead of trying them all.
        QTest::newRow("long run of members") << u"devaputra"_s.repeated(1200);
        // 208 characters with 48 members, again all headwords and far beyond the four a split may
        // have.
        QTest::newRow("members up to the length limit") << u"devaputrārtha"_s.repeated(16);
        QTest::newRow("avagraha") << u"devo'rthaḥ"_s;
        QTest::newRow("Devanagari avagraha") << u"देवोऽर्थः"_s;
        QTest::newRow("digits inside") << u"deva1putrāḥ"_s;
        QTest::newRow("punctuation inside") << u"deva,putrāḥ"_s;
        QTest::newRow("marks inside") << u"deva\u0301\u0304putrāḥ"_s;
        QTest::newRow("a lone surrogate") << QString(u"deva"_s + QChar(0xd800) + u"putrāḥ"_s);
    }
    void badInputNeverFails()
    {
        QFETCH(QString, typed);
        // Each text runs in both modes. The lookup has to return at all, without a crash or an
        // endless search, and then offer neither stems nor compounds.
        for (bool iast : {false, true}) {
            const WordFindings f = find(typed, iast);
            QVERIFY(f.stems.isEmpty());
            QVERIFY(f.compounds.isEmpty());
        }
    }
};

// Provides a main() with a QCoreApplication and no GUI. The moc file has to be included below
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestWordFinder)
#include "tst_word_finder.moc"
