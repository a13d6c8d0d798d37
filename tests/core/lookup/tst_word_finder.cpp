// What the lookup finds beside the exact queries: the reading of the typed
// text, case-forgiving IAST candidates and the stems of declined forms, on
// small databases built with the asset builder's code.
#include "data/db_helpers.h"
#include "fixtures.h"
#include "lookup/word_finder.h"
#include "lookup_fixtures.h"

#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using Fixtures::entry;

class TestWordFinder : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    std::unique_ptr<DataLayer> layer;

    WordFindings find(const QString &typed, bool iast, const QString &selected = QString())
    {
        return Fixtures::await(
            WordFinder::findAsync(*layer, typed, iast, LookupScope::forSelection(selected)));
    }

    static QStringList headwords(const WordFindings &f)
    {
        QStringList out;
        for (const StemCard &c : f.stems)
            out << c.headword;
        return out;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        QDir(dir.path()).mkpath(u"assets"_s);
        Fixtures::writeDictionary(
            dir.filePath(u"assets/esk.o"_s),
            {entry(u"Orvel"_s, u"deva"_s, u"deva"_s, u"god"_s),
             entry(u"Orvel"_s, u"rama"_s, u"Rāma"_s, u"a hero"_s),
             entry(u"Orvel"_s, u"phala"_s, u"phala"_s, u"fruit"_s),
             entry(u"Orvel"_s, u"krsna"_s, u"kṛṣṇa"_s, u"black"_s),
             entry(u"Orvel"_s, u"rajan"_s, u"rājan"_s, u"king"_s),
             entry(u"Orvel"_s, u"manas"_s, u"manas"_s, u"mind"_s),
             entry(u"Orvel"_s, u"devaloka"_s, u"deva-loka"_s, u"heaven"_s),
             entry(u"chinese-sanskrit"_s, u"tad"_s, u"tad"_s, u"那"_s),
             entry(u"chinese-sanskrit"_s, u"sena"_s, u"senā"_s, u"军队"_s),
             entry(u"Brinhold"_s, u"mati"_s, u"mati"_s, u"thought"_s)});
        Fixtures::writeDictionary(dir.filePath(u"assets/fff.o"_s),
                                  {entry(u"tnv"_s, u"deva"_s, u"deva"_s, u"天神"_s),
                                   entry(u"tnv"_s, u"aham"_s, u"aham"_s, u"我"_s),
                                   entry(u"kvr"_s, u"nara"_s, u"nara"_s, u"人"_s)});
        layer = LookupFixtures::makeLayer(dir.path(), dir.filePath(u"db"_s));
    }
    void cleanupTestCase() { layer.reset(); }

    // The first paragraph's cases: each finds its word.
    void findsTheWord_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("iast");
        QTest::addColumn<QString>("search");     // what the exact query gets
        QTest::addColumn<bool>("isHeadword");
        QTest::addColumn<QStringList>("stems");  // headwords of the cards
        QTest::addColumn<QStringList>("caseCandidates");
        const bool plain = false, iast = true;
        QTest::newRow("Devanagari") << u"देव"_s << plain << u"deva"_s << true << QStringList()
                                    << QStringList();
        QTest::newRow("diacritics in the plain mode")
            << u"rāma"_s << plain << u"rama"_s << true << QStringList() << QStringList();
        QTest::newRow("lower case in the IAST mode")
            << u"rāma"_s << iast << u"rāma"_s << false << QStringList() << QStringList{u"Rāma"_s};
        QTest::newRow("Harvard-Kyoto") << u"kRSNa"_s << iast << u"kṛṣṇa"_s << true << QStringList()
                                       << QStringList();
        QTest::newRow("SLP1") << u"kfzRa"_s << plain << u"krsna"_s << true << QStringList()
                              << QStringList();
        QTest::newRow("devāḥ") << u"devāḥ"_s << iast << u"devāḥ"_s << false
                               << QStringList{u"deva"_s} << QStringList();
        QTest::newRow("devāḥ, plain mode") << u"devāḥ"_s << plain << u"devah"_s << false
                                           << QStringList{u"deva"_s} << QStringList();
        QTest::newRow("rāmeṇa") << u"rāmeṇa"_s << iast << u"rāmeṇa"_s << false
                                << QStringList{u"Rāma"_s} << QStringList();
        QTest::newRow("rāmo") << u"rāmo"_s << iast << u"rāmo"_s << false
                              << QStringList{u"Rāma"_s} << QStringList();
        QTest::newRow("typed without diacritics")
            << u"ramena"_s << plain << u"ramena"_s << false << QStringList{u"Rāma"_s}
            << QStringList();
        QTest::newRow("HK declined form") << u"devebhyaH"_s << iast << u"devebhyaḥ"_s << false
                                          << QStringList{u"deva"_s} << QStringList();
        QTest::newRow("consonant stem") << u"rājñā"_s << iast << u"rājñā"_s << false
                                        << QStringList{u"rājan"_s} << QStringList();
        QTest::newRow("-as stem") << u"manasā"_s << iast << u"manasā"_s << false
                                  << QStringList{u"manas"_s} << QStringList();
        QTest::newRow("compound headword") << u"devalokena"_s << iast << u"devalokena"_s << false
                                           << QStringList{u"deva-loka"_s} << QStringList();
        QTest::newRow("pronoun") << u"tasmai"_s << iast << u"tasmai"_s << false
                                 << QStringList{u"tad"_s} << QStringList();
        QTest::newRow("personal pronoun in Tanvira's") << u"mayā"_s << iast << u"mayā"_s << false
                                                       << QStringList{u"aham"_s} << QStringList();
        QTest::newRow("two stems") << u"phale"_s << iast << u"phale"_s << false
                                   << QStringList{u"phala"_s} << QStringList();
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
        QTest::newRow("genders")
            << u"phale"_s << u"phale ← phala 阳 单 七格；中 双 一格/二格/呼格；中 单 七格"_s;
        QTest::newRow("no gender") << u"mayā"_s << u"mayā ← aham 单 三格"_s;
    }
    void cardLabels()
    {
        QFETCH(QString, typed);
        QFETCH(QString, label);
        const WordFindings f = find(typed, true);
        QCOMPARE(f.stems.size(), 1);
        QCOMPARE(f.stems.constFirst().label(), label);
    }

    void stemEntriesAndScope()
    {
        // The stem's entries of the selected dictionaries only.
        WordFindings f = find(u"devāḥ"_s, true);
        QCOMPARE(f.stems.constFirst().entries.size(), 2); // Orvel and Tanvira's
        f = find(u"devāḥ"_s, true, u"tnv"_s);
        QCOMPARE(f.stems.constFirst().entries.size(), 1);
        QCOMPARE(f.stems.constFirst().entries.constFirst().dict, u"tnv"_s);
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
        QTest::newRow("quotes and wildcards") << u"%' OR 1=1 --_\""_s;
        QTest::newRow("control characters") << u"\u0000\u0001de"_s;
        QTest::newRow("lone marks") << u"\u0301\u0304"_s;
        QTest::newRow("mixed") << u"देवāḥ 法 kRSNa"_s;
        QTest::newRow("long") << QString(20000, u'ā');
    }
    void badInputNeverFails()
    {
        QFETCH(QString, typed);
        for (bool iast : {false, true}) {
            const WordFindings f = find(typed, iast);
            QVERIFY(f.stems.isEmpty());
        }
    }
};

QTEST_GUILESS_MAIN(TestWordFinder)
#include "tst_word_finder.moc"
