// Reading a line word by word: where the words break, the first gloss of an
// entry, and one row per word with its headword or best reading, on small
// databases built with the asset builder's code.
#include "data/data_layer.h"
#include "fixtures.h"
#include "lookup/sentence_reading.h"
#include "lookup_fixtures.h"

#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using Fixtures::entry;

class TestSentenceReading : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    std::unique_ptr<DataLayer> layer;

    QList<SentenceWord> read(const QString &line, bool iast = false)
    {
        return Fixtures::await(
            SentenceReading::readAsync(*layer, line, iast, LookupScope::forSelection({})));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        QDir(dir.path()).mkpath(u"assets"_s);
        Fixtures::writeDictionary(
            dir.filePath(u"assets/esk.o"_s),
            {entry(u"Orvel"_s, u"deva"_s, u"deva"_s,
                   u"<x-dev>देव</x-dev><x-rom>deva</x-rom><key2>deva</key2><l>L=1</l>"
                   "<main><dt><b>mf(ī)n.</b></dt> heavenly, divine; <dt><b>m.</b></dt> a god</main>"
                   "<tail>Orvel 1</tail>"_s),
             entry(u"Orvel"_s, u"rama"_s, u"Rāma"_s, u"<b>m.</b> a hero"_s),
             entry(u"Orvel"_s, u"vana"_s, u"vana"_s, u"<b>n.</b> a forest, a wood"_s)});
        Fixtures::writeDictionary(dir.filePath(u"assets/fff.o"_s),
                                  {entry(u"tnv"_s, u"deva"_s, u"deva"_s,
                                         u"<b>deva</b> 阳 天神，神; 天，天人 ▲ 形 神圣的"_s)});
        layer = LookupFixtures::makeLayer(dir.path(), dir.filePath(u"db"_s));
    }
    void cleanupTestCase() { layer.reset(); }

    void words_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("words");
        QTest::newRow("spaces") << u" rāmo  vanaṃ\tgacchati "_s
                                << QStringList{u"rāmo"_s, u"vanaṃ"_s, u"gacchati"_s};
        QTest::newRow("dandas and verse numbers")
            << u"धर्मक्षेत्रे कुरुक्षेत्रे। समवेता युयुत्सवः॥१॥"_s
            << QStringList{u"धर्मक्षेत्रे"_s, u"कुरुक्षेत्रे"_s, u"समवेता"_s, u"युयुत्सवः"_s};
        QTest::newRow("punctuation between words")
            << u"deva, rāma; (vana) \"x\""_s
            << QStringList{u"deva"_s, u"rāma"_s, u"vana"_s, u"x"_s};
        QTest::newRow("avagraha and hyphens stay")
            << u"so'ham deva-loka"_s << QStringList{u"so'ham"_s, u"deva-loka"_s};
        QTest::newRow("a closing full stop")
            << u"rāmo gacchati."_s << QStringList{u"rāmo"_s, u"gacchati"_s};
        QTest::newRow("Velthuis dots stay")
            << u"k.r.s.na deva"_s << QStringList{u"k.r.s.na"_s, u"deva"_s};
        QTest::newRow("marks alone") << u"\u0301 ।। 12"_s << QStringList();
    }
    void words()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, words);
        QCOMPARE(SentenceReading::words(text), words);
        QCOMPARE(SentenceReading::isSentence(text), words.size() > 1);
    }

    void wordsAreBounded()
    {
        QString line;
        for (int i = 0; i < 10000; ++i)
            line += u"deva "_s;
        QCOMPARE(SentenceReading::words(line).size(), SentenceReading::kMaxWords);
    }

    void firstGloss_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("desc");
        QTest::addColumn<QString>("gloss");
        QTest::newRow("headings and marks left out")
            << u"deva"_s
            << u"<x-dev>देव</x-dev><x-rom>deva</x-rom><l>L=1</l><dt><b>mf(ī)n.</b></dt> heavenly, divine; a god"_s
            << u"heavenly, divine"_s;
        // A FreeDict dictd entry as the import shows it: its lines kept, the
        // headword in Devanagari on the first, a class mark in angle brackets.
        QTest::newRow("Devanagari headword line")
            << u"akasmāt"_s << u"अकस्मात्<br>unerwartet, plötzlich"_s << u"unerwartet, plötzlich"_s;
        QTest::newRow("class mark in angle brackets")
            << u"aṅkita"_s << u"अङ्कित &lt;adj&gt;<br>gekennzeichnet"_s << u"gekennzeichnet"_s;
        QTest::newRow("a line break ends the gloss")
            << u"guṇa"_s << u"m. quality<br>thread"_s << u"quality"_s;
        QTest::newRow("the headword and gender in front")
            << u"deva"_s << u"<b>deva</b> 阳 天神，神; 天，天人"_s << u"天神，神"_s;
        QTest::newRow("a comma after the headword")
            << u"dharma"_s << u"<b>dharma</b>, <i>m.</i> the teaching; a phenomenon"_s
            << u"the teaching"_s;
        QTest::newRow("a mark first")
            << u"devī"_s << u"<i>阴</i> □ 女神，天女; 王后"_s << u"女神，天女"_s;
        QTest::newRow("a root's heading")
            << u"dṛś"_s << u"<x-dev>दृशिर् प्रेक्षणे</x-dev> <b>dṛśir prekṣaṇe</b>; to see, to look at"_s
            << u"to see, to look at"_s;
        QTest::newRow("a sense number")
            << u"vana"_s << u"<b>n.</b> <x-num>1</x-num> a forest"_s << u"a forest"_s;
        QTest::newRow("entities") << u"x"_s << u"&quot;son&quot; of &amp; gods"_s
                                  << u"\"son\" of & gods"_s;
        QTest::newRow("long") << u"x"_s << QString(100, u'a') << QString(40, u'a') + u'…';
        QTest::newRow("nothing") << u"x"_s << u"<b>x</b>"_s << QString();
    }
    void firstGloss()
    {
        QFETCH(QString, name);
        QFETCH(QString, desc);
        QFETCH(QString, gloss);
        QCOMPARE(SentenceReading::firstGloss(Dict{name, name, desc, u"Orvel"_s}), gloss);
    }

    void oneRowPerWord()
    {
        const QList<SentenceWord> rows = read(u"rāmo vanaṃ devāḥ xyz"_s, true);
        QCOMPARE(rows.size(), 4);
        QCOMPARE(rows.at(0).headword, u"Rāma"_s);
        QVERIFY(!rows.at(0).isHeadword);
        QCOMPARE(rows.at(0).gloss, u"a hero"_s);
        QCOMPARE(rows.at(1).headword, u"vana"_s);
        QCOMPARE(rows.at(1).gloss, u"a forest, a wood"_s);
        QCOMPARE(rows.at(2).label(), u"devāḥ ← deva 阳 复 一格/呼格：heavenly, divine"_s);
        QCOMPARE(rows.at(3).headword, QString());
        QCOMPARE(rows.at(3).label(), u"xyz：—"_s);
    }

    void headwordsInAnyScheme()
    {
        const QList<SentenceWord> rows = read(u"देव deva"_s);
        QCOMPARE(rows.size(), 2);
        for (const SentenceWord &w : rows) {
            QVERIFY(w.isHeadword);
            QCOMPARE(w.headword, u"deva"_s);
            QCOMPARE(w.key, u"deva"_s);
        }
        QCOMPARE(rows.at(0).label(), u"देव = deva：heavenly, divine"_s);
        QCOMPARE(rows.at(1).label(), u"deva：heavenly, divine"_s);
    }
};

QTEST_GUILESS_MAIN(TestSentenceReading)
#include "tst_sentence_reading.moc"
