// Analysis templates: one block per line of the dialog's text, compared
// whole, for the three scripts and the phone and desktop headers.
#include "analysis/analysis_template.h"
#include "text/transliteration.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace AnalysisTemplate;

// Registers FormFactor with Qt's meta-type system, through which the data tables hand their
// formFactor column to QFETCH.
Q_DECLARE_METATYPE(FormFactor)

namespace {

// Expected Devanagari comes from the same toDevanagari() the library offers, so these comparisons
// pin the layout of a block and not the transliteration itself. Trimming keeps blanks at the ends
// of the converted text out of the expected block.
QString D(const QString &text)
{
    return toDevanagari(text).trimmed();
}

// Ends in a danda that stands alone: the sentence part of a block keeps it, while the word list
// and the entries below leave it out.
const QString sentence = u"yatra ratnatrayastatra mokṣaḥ |"_s;
// Opens with two line breaks because it is appended straight to the sentence, which has none of
// its own.
const QString heading = u"\n\n梵语(天城体/悉昙体)\n\n"_s;
const QString decomposition = u"◆ 拆解还原：\n\n"_s;
const QString vocabulary = u"◆ 词汇分析：\n\n"_s;
// The leading break makes the blank line after the entries, since each entry already ends its own
// line.
const QString translation = u"\n◆ 汉译：\n\n\n\n"_s;

// An entry is a tab, the mark, the word, and the word again in 〔〕 with an empty 【】 after it.
QString latinEntries()
{
    return u"\t❁ yatra 〔yatra【】〕 。 。\n"
           u"\t❁ ratnatrayastatra 〔ratnatrayastatra【】〕 。 。\n"
           u"\t❁ mokṣaḥ 〔mokṣaḥ【】〕 。 。\n"_s;
}

// Only the headword changes script here; the copy inside 〔〕 stays in Latin letters.
QString devanagariEntries()
{
    return u"\t❁ "_s + D(u"yatra"_s) +
           u" 〔yatra【】〕 。 。\n"
           u"\t❁ "_s +
           D(u"ratnatrayastatra"_s) +
           u" 〔ratnatrayastatra【】〕 。 。\n"
           u"\t❁ "_s +
           D(u"mokṣaḥ"_s) + u" 〔mokṣaḥ【】〕 。 。\n"_s;
}

// The Devanagari form follows the Latin one in parentheses with no space between them, and 〔〕
// again holds the Latin word alone.
QString bothEntries()
{
    return u"\t❁ yatra("_s + D(u"yatra"_s) +
           u") 〔yatra【】〕 。 。\n"
           u"\t❁ ratnatrayastatra("_s +
           D(u"ratnatrayastatra"_s) +
           u") 〔ratnatrayastatra【】〕 。 。\n"
           u"\t❁ mokṣaḥ("_s +
           D(u"mokṣaḥ"_s) + u") 〔mokṣaḥ【】〕 。 。\n"_s;
}

} // namespace

// Checks the template from the single block up to the whole document. The block cases build their
// expected text from the shared pieces above and compare it in full with analysisSentence(), so
// one changed blank or line break fails. The line cases settle how templateLines() cuts a text,
// and wholeDocument() then ties both together by demanding that analysisTemplate() equal the
// blocks of its lines joined end to end. The script letters are parsed separately at the end.
class TestAnalysisTemplate : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void block_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<ScriptCode>("code");
        QTest::addColumn<FormFactor>("formFactor");
        QTest::addColumn<QString>("expected");

        const QString d = D(sentence);
        const QString words = u"yatra ratnatrayastatra mokṣaḥ"_s;
        // On desktop this header is the same for all three script codes; the code only changes
        // what follows the decomposition heading and the form of the entries.
        const QString desktopHeader = sentence + heading + d + u"\n\n"_s + decomposition;

        QTest::newRow("desktop i (the worked example)")
            << sentence << ScriptCode::Latin << FormFactor::Desktop
            << desktopHeader + words + u"\n\n"_s + vocabulary + latinEntries() + translation;
        QTest::newRow("desktop d")
            << sentence << ScriptCode::Devanagari << FormFactor::Desktop
            << desktopHeader + d + u"\n\n"_s + vocabulary + devanagariEntries() + translation;
        QTest::newRow("desktop a") << sentence << ScriptCode::Both << FormFactor::Desktop
                                   << desktopHeader + words + u"\n\n"_s + d + u"\n\n"_s +
                                          vocabulary + bothEntries() + translation;
        // On a phone the Latin code drops the Devanagari sentence and its blank line, so the
        // decomposition heading comes directly after the first heading.
        QTest::newRow("phone i: no Devanagari in the header")
            << sentence << ScriptCode::Latin << FormFactor::Phone
            << sentence + heading + decomposition + words + u"\n\n"_s + vocabulary +
                   latinEntries() + translation;
        QTest::newRow("phone d") << sentence << ScriptCode::Devanagari << FormFactor::Phone
                                 << sentence + heading + d + u"\n\n"_s + decomposition + d +
                                        u"\n\n"_s + vocabulary + devanagariEntries() + translation;
        // The heading already ends in two line breaks and two more come before the repeated
        // sentence, so four breaks in a row are expected here.
        QTest::newRow("phone a: the sentence again under the heading")
            << sentence << ScriptCode::Both << FormFactor::Phone
            << sentence + heading + u"\n\n"_s + sentence + u"\n\n"_s + d + u"\n\n"_s +
                   decomposition + words + u"\n\n"_s + d + u"\n\n"_s + vocabulary + bothEntries() +
                   translation;

        // An empty line still gives a full block: sentence, Devanagari and word list are empty,
        // but their line breaks remain, and the one empty word leaves two spaces between the mark
        // and 〔.
        QTest::newRow("empty line: one empty word")
            << u""_s << ScriptCode::Latin << FormFactor::Desktop
            << u"\n\n梵语(天城体/悉昙体)\n\n\n\n◆ 拆解还原：\n\n\n\n◆ 词汇分析：\n\n"
               u"\t❁  〔【】〕 。 。\n"
               u"\n◆ 汉译：\n\n\n\n"_s;
        // Unlike the empty line, a lone danda leaves no word at all, so the vocabulary heading is
        // followed directly by the translation part.
        QTest::newRow("lone danda: no entries")
            << u"|"_s << ScriptCode::Latin << FormFactor::Phone
            << u"|"_s + heading + decomposition + u"\n\n"_s + vocabulary + translation;
        // The blanks around the line are trimmed. The last word goes as a whole because the danda
        // touches it: the sentence and its Devanagari still show mokṣaḥ|, but only two words are
        // listed.
        const QString attached = u"yatra ratnatrayastatra mokṣaḥ|"_s;
        QTest::newRow("danda attached: in S and D, not a word")
            << u"  "_s + attached + u"\t"_s << ScriptCode::Latin << FormFactor::Desktop
            << attached + heading + D(attached) + u"\n\n"_s + decomposition +
                   u"yatra ratnatrayastatra\n\n"_s + vocabulary +
                   u"\t❁ yatra 〔yatra【】〕 。 。\n"
                   u"\t❁ ratnatrayastatra 〔ratnatrayastatra【】〕 。 。\n"_s +
                   translation;
        // The ideographic space U+3000 at the end is trimmed like an ordinary blank. Inside, the
        // tabs and double space survive in the sentence, while the word list is joined with single
        // spaces: "na na ca".
        const QString spaced = u"na\t\tna  ca"_s;
        QTest::newRow("inner spacing kept in S; repeated words kept")
            << u" "_s + spaced + u"\u3000"_s << ScriptCode::Latin << FormFactor::Phone
            << spaced + heading + decomposition + u"na na ca\n\n"_s + vocabulary +
                   u"\t❁ na 〔na【】〕 。 。\n\t❁ na 〔na【】〕 。 。\n\t❁ ca 〔ca【】〕 。 。\n"_s +
                   translation;
    }
    void block()
    {
        QFETCH(QString, line);
        QFETCH(ScriptCode, code);
        QFETCH(FormFactor, formFactor);
        QFETCH(QString, expected);
        QCOMPARE(analysisSentence(line, code, formFactor), expected);
    }

    void lines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("empty text: no lines") << u""_s << QStringList{};
        QTest::newRow("one line") << u"a b"_s << QStringList{u"a b"_s};
        QTest::newRow("final break adds no line") << u"a\n"_s << QStringList{u"a"_s};
        QTest::newRow("final CR LF adds no line") << u"a\r\n"_s << QStringList{u"a"_s};
        // Each of the three break styles ends one line, and CR LF counts as one break, so three
        // breaks give four lines.
        QTest::newRow("LF, CR LF, CR")
            << u"a\nb\r\nc\rd"_s << QStringList{u"a"_s, u"b"_s, u"c"_s, u"d"_s};
        QTest::newRow("empty line between") << u"a\n\nb"_s << QStringList{u"a"_s, u""_s, u"b"_s};
        // The first CR is a break by itself and the following CR LF is a second one, which leaves
        // an empty line between a and b.
        QTest::newRow("CR CR LF: an empty line")
            << u"a\r\r\nb"_s << QStringList{u"a"_s, u""_s, u"b"_s};
        QTest::newRow("LF CR: two breaks") << u"a\n\rb"_s << QStringList{u"a"_s, u""_s, u"b"_s};
        // A break ends the line before it and starts none after it, so a text of one break holds
        // one empty line, while an empty text holds none.
        QTest::newRow("only a break: one empty line") << u"\n"_s << QStringList{u""_s};
        QTest::newRow("two final breaks: one empty line")
            << u"a\n\n"_s << QStringList{u"a"_s, u""_s};
    }
    void lines()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        QCOMPARE(templateLines(text), lines);
    }

    void wholeDocument()
    {
        // No lines means no blocks. This differs from analysisSentence() on an empty line, which
        // returns a block with all its headings.
        QCOMPARE(analysisTemplate(QString(), ScriptCode::Both, FormFactor::Desktop), QString());
        const QString first = u"yathā gurustathā śaikṣaḥ |"_s;
        const QString second = u"yadānāsravastadā muktiḥ |"_s;
        for (FormFactor ff : {FormFactor::Desktop, FormFactor::Phone}) {
            // The text has three lines, the middle one empty, and a final break that adds none.
            // The empty line must give its own block, and nothing may be put between the blocks.
            QCOMPARE(analysisTemplate(first + u"\r\n\r\n"_s + second + u"\n"_s,
                                      ScriptCode::Devanagari, ff),
                     analysisSentence(first, ScriptCode::Devanagari, ff) +
                         analysisSentence(QString(), ScriptCode::Devanagari, ff) +
                         analysisSentence(second, ScriptCode::Devanagari, ff));
        }
    }

    void scriptCodes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("code"); // -1: not a code
        QTest::newRow("i") << u"i"_s << int(ScriptCode::Latin);
        QTest::newRow("d") << u"d"_s << int(ScriptCode::Devanagari);
        QTest::newRow("a") << u"a"_s << int(ScriptCode::Both);
        QTest::newRow("upper case") << u"I"_s << -1;
        QTest::newRow("empty") << u""_s << -1;
    }
    void scriptCodes()
    {
        QFETCH(QString, text);
        QFETCH(int, code);
        // Comparing has_value() with the sign of the expected code relies on every ScriptCode in
        // the table having a number of zero or more, as -1 marks a text that must be rejected.
        const auto parsed = scriptCodeFromText(text);
        QCOMPARE(parsed.has_value(), code >= 0);
        // A rejected text has no value to read, so the second comparison is left out for it.
        if (parsed)
            QCOMPARE(int(*parsed), code);
    }
};

// Runs the slots under a QCoreApplication, so no display is needed. The .moc include that follows
// is required because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestAnalysisTemplate)
#include "tst_analysis_template.moc"
