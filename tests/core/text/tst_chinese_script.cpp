/*
 * Pins the conversion of Chinese text between Simplified and Traditional, and the detection of Han
 * characters. Conversion to Traditional is tried in two styles, one for dictionary data and one
 * for interface wording, and also in a form that carries text spans along. The tables supply input
 * and expected output to the slots of the same base name. All of it depends on OpenCC's data,
 * which is checked before any conversion runs.
 */
#include "text/chinese_script.h"

#include <QTest>

using namespace Qt::StringLiterals;
using ChineseScript::Style;
// Lets Style be stored in a test table column and read back with QFETCH.
Q_DECLARE_METATYPE(ChineseScript::Style)

class TestChineseScript : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this slot first and skips the other tests if it fails, so missing data shows
    // up as one clear failure.
    void initTestCase() { QVERIFY2(ChineseScript::available(), "OpenCC's data is not installed"); }

    void toTraditional_data()
    {
        QTest::addColumn<QString>("simplified");
        QTest::addColumn<Style>("style");
        QTest::addColumn<QString>("traditional");
        QTest::newRow("gloss") << u"法，正法；义务"_s << Style::Data << u"法，正法；義務"_s;
        // Data style changes only the script: 软 becomes 軟 and 件 stays. The next row swaps the word
        // itself, giving 軟體.
        QTest::newRow("data keeps its words") << u"软件"_s << Style::Data << u"軟件"_s;
        QTest::newRow("interface in Taiwan's phrasing")
            << u"软件"_s << Style::Interface << u"軟體"_s;
        QTest::newRow("hand-picked term over the profile")
            << u"动词前缀"_s << Style::Interface << u"動詞前綴"_s;
        QTest::newRow("hand-picked term in data") << u"后缀"_s << Style::Data << u"後綴"_s;
        QTest::newRow("grammar terms") << u"陈述语气，不定过去时，于格"_s << Style::Interface
                                       << u"陳述語氣，不定過去時，於格"_s;
        QTest::newRow("markup, IAST and Devanagari untouched")
            << u"<b class=\"x\">dharma धर्म ā</b> 法门"_s << Style::Data
            << u"<b class=\"x\">dharma धर्म ā</b> 法門"_s;
        QTest::newRow("no Chinese") << u"dharma-dhātu"_s << Style::Interface << u"dharma-dhātu"_s;
        QTest::newRow("empty") << QString() << Style::Data << QString();
    }
    void toTraditional()
    {
        QFETCH(QString, simplified);
        QFETCH(Style, style);
        QFETCH(QString, traditional);
        QCOMPARE(ChineseScript::toTraditional(simplified, style), traditional);
        // Cached data gives the same answer again.
        QCOMPARE(ChineseScript::toTraditional(simplified, style), traditional);
    }

    void spansStayOnTheirWords()
    {
        const QString text = u"阳性名词 dharma 法门，见 后缀"_s;
        // Start and length in UTF-16 units: 2 is 名词, 12 is 法门 and 17 is 后缀. The call updates the
        // list in place.
        QList<TextSpan> spans{{2, 2}, {12, 2}, {17, 2}};
        const QString out = ChineseScript::toTraditional(text, &spans);
        QCOMPARE(out, u"陽性名詞 dharma 法門，見 後綴"_s);
        QCOMPARE(out.mid(spans[0].start, spans[0].length), u"名詞"_s);
        QCOMPARE(out.mid(spans[1].start, spans[1].length), u"法門"_s);
        QCOMPARE(out.mid(spans[2].start, spans[2].length), u"後綴"_s);
    }

    void toSimplified_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("simplified");
        QTest::newRow("Traditional") << u"經"_s << u"经"_s;
        QTest::newRow("Simplified stays") << u"经"_s << u"经"_s;
        // These characters are the same in both scripts, so the text must come back unchanged.
        QTest::newRow("mixed with Latin") << u"?智慧之光 light"_s << u"?智慧之光 light"_s;
        QTest::newRow("Traditional phrase") << u"義務與知識"_s << u"义务与知识"_s;
    }
    void toSimplified()
    {
        QFETCH(QString, text);
        QFETCH(QString, simplified);
        QCOMPARE(ChineseScript::toSimplified(text), simplified);
    }

    void hasHan_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("han");
        QTest::newRow("Chinese") << u"ab法"_s << true;
        // This character takes two UTF-16 units, so looking at single units against the basic Han
        // range would miss it.
        QTest::newRow("extension B") << QString::fromUcs4(U"\U00020000") << true;
        QTest::newRow("Devanagari and IAST") << u"धर्म dharmā"_s << false;
        QTest::newRow("full-width punctuation only") << u"，。？"_s << false;
    }
    void hasHan()
    {
        QFETCH(QString, text);
        QFETCH(bool, han);
        QCOMPARE(ChineseScript::hasHan(text), han);
    }
};

QTEST_GUILESS_MAIN(TestChineseScript)
#include "tst_chinese_script.moc"
