// Entry description cleanup for the HTML view, the plain-text view and the
// clipboard, and the style sheet of the "Orvel" dictionary.
#include "text/entry_text.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Builds an entry around the description under test. The default dictionary name is one that gets
// no style sheet; key and title are fixed fillers.
Dict entry(const QString &desc, const QString &dict = u"Tessaway"_s)
{
    return Dict{u"key"_s, u"nāma"_s, desc, dict};
}

} // namespace

// Several slots share their name with the global function they test. Calls therefore need the
// leading ::, since inside the class the plain name finds the slot.
class TestEntryText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanupHtml_data()
    {
        QTest::addColumn<QString>("desc");
        QTest::addColumn<QString>("html");
        // A semicolon is replaced by the break, while an asterisk is kept, with a break before it
        // and a blank after it.
        QTest::newRow("semicolons and asterisks start lines")
            << u"one;two*three"_s << u"one<br/>two<br/>* three"_s;
        QTest::newRow("x-dev becomes a heading")
            << u"<x-dev>देव</x-dev> god"_s << u"<h1>देव</h1> god"_s;
        // Decoding has to come first: otherwise the semicolons inside &quot; would turn into line
        // breaks.
        QTest::newRow("quote entities decoded before semicolons")
            << u"&quot;word&quot;"_s << u"\"word\""_s;
        QTest::newRow("other entities are cut by the semicolon step")
            << u"a &amp; b"_s << u"a &amp<br/> b"_s;
        // With the order reversed, the line feed before "one" would survive as a leading <br/>.
        QTest::newRow("trimmed first, then line feeds")
            << u"  \n one\ntwo \t"_s << u"one<br/>two"_s;
        // A blank is added after each mark without looking at what follows, so "□ a" ends up with
        // two blanks. The break is added even at the very start.
        QTest::newRow("a leading mark starts with a line break")
            << u"□ a▲b△c"_s << u"<br/>□  a<br/>▲ b<br/>△ c"_s;
        QTest::newRow("tags other than x-dev stay, case matters")
            << u"<b>x</b><X-DEV>y</X-DEV>"_s << u"<b>x</b><X-DEV>y</X-DEV>"_s;
    }
    void cleanupHtml()
    {
        QFETCH(QString, desc);
        QFETCH(QString, html);
        QCOMPARE(::cleanupHtml(entry(desc)), html);
    }

    void cleanupText_data()
    {
        QTest::addColumn<QString>("desc");
        QTest::addColumn<QString>("text");
        // Each tag leaves a blank, which is why "two" has one on both sides.
        QTest::newRow("semicolons become line feeds, tags one blank")
            << u"one;<b>two</b>;three"_s << u"one\n two \nthree"_s;
        QTest::newRow("quote entities") << u"&quot;word&quot;"_s << u"\"word\""_s;
        QTest::newRow("an ampersand entity stays, with its line feed")
            << u"a &amp; b"_s << u"a &amp\n b"_s;
        // The quote entity is matched with or without its semicolon.
        QTest::newRow("a quote entity without its semicolon") << u"&quot x"_s << u"\" x"_s;
        QTest::newRow("a leading mark starts with a line feed")
            << u"▲one△two*three□"_s << u"\n▲ one\n△ two\n* three\n□ "_s;
        // Semicolons have already become line feeds when the other entities are looked for, so
        // &lt; no longer exists as such.
        QTest::newRow("an entity with its own semicolon gone is not matched")
            << u"&lt;b&gt;"_s << u"&lt\nb&gt\n"_s;
        QTest::newRow("trimmed at both ends first") << u" \t x \n"_s << u"x"_s;
    }
    void cleanupText()
    {
        QFETCH(QString, desc);
        QFETCH(QString, text);
        QCOMPARE(::cleanupText(entry(desc)), text);
    }

    // The bold runs are given in cleanupText's characters: each span names
    // exactly the words the entry view draws in bold.
    void boldSpans_data()
    {
        QTest::addColumn<QString>("desc");
        QTest::addColumn<QStringList>("bold");
        QTest::newRow("b and strong")
            << u"one <b>two</b> x<strong>three</strong>"_s << QStringList{u"two"_s, u"three"_s};
        QTest::newRow("a heading and a table header")
            << u"<x-dev>deva</x-dev>god<table><tr><th>case</th></tr></table>"_s
            << QStringList{u"deva"_s, u"case"_s};
        // The inner tags turn into blanks inside the run. The blanks left by the outer b tags are
        // not part of the span.
        QTest::newRow("nested tags inside bold stay one run")
            << u"<b>a<i>b</i>c</b>"_s << QStringList{u"a b c"_s};
        // Added line breaks and blanks shift the text against the description, so spans must be
        // counted in the cleaned text. The upper-case B shows that tag case is ignored here,
        // unlike for x-dev in cleanupHtml.
        QTest::newRow("positions after marks and items")
            << u"▲x;<b>y</b>*<B>z</B>"_s << QStringList{u"y"_s, u"z"_s};
        // The stray close tag is ignored, and a run still open at the end reaches to the end of
        // the text.
        QTest::newRow("an unclosed close tag does nothing")
            << u"</b>a<br/><b>b"_s << QStringList{u"b"_s};
        // thead must not be taken for th, nor hr for a heading, so whole tag names have to be
        // compared.
        QTest::newRow("no bold") << u"<i>a</i> <thead>b</thead> <hr>"_s << QStringList{};
    }
    void boldSpans()
    {
        QFETCH(QString, desc);
        QFETCH(QStringList, bold);
        const Dict e = entry(desc);
        // Spans are offsets into this string. A change to the replacements in cleanupText has to
        // be matched in boldSpans, or the words cut out below will be wrong.
        const QString text = ::cleanupText(e);
        QStringList words;
        for (const TextSpan &span : ::boldSpans(e))
            words << text.mid(span.start, span.length);
        QCOMPARE(words, bold);
    }

    void removeAllHtmlTags_data()
    {
        QTest::addColumn<QString>("desc");
        QTest::addColumn<QString>("text");
        // Decoding last keeps the escaped <b> as visible text; decoding first would let it be
        // removed as a tag. The two blanks collapse into one.
        QTest::newRow("escaped tag decoded after tags are removed")
            << u"<b>x</b>  &lt;b&gt;"_s << u"x <b>"_s;
        QTest::newRow("upper-case table with one cell")
            << u"<TABLE BORDER=1><TR><TD>word</TD></TR></TABLE>"_s << u"word"_s;
        QTest::newRow("several lines become one")
            << u"first line\nsecond\r\n\tthird  "_s << u"first line second third"_s;
        // Tags vanish without leaving a blank here, unlike in cleanupText, so "a" and "b" join.
        QTest::newRow("a tag may span lines") << u"a<span\nclass=x>b</span>"_s << u"ab"_s;
        // The five are &quot;, &apos;, &lt;, &gt; and &nbsp;, as this table's rows show. &amp; is
        // not among them.
        QTest::newRow("only five entities are decoded")
            << u"&quot;&apos;&amp;&copy;"_s << u"\"'&amp;&copy;"_s;
        // Trimming happens before decoding, so what &nbsp; turns into is left at both ends.
        QTest::newRow("decoded blanks at the ends stay") << u" &nbsp;a&nbsp; "_s << u" a "_s;
        QTest::newRow("Unicode spaces collapse") << u"a\u00a0\u2003\u3000b"_s << u"a b"_s;
        // Only the table start separates words: "x" and "y" stay apart, while "y" and "z" run
        // together across the td.
        QTest::newRow("a table start becomes a blank, other tags vanish")
            << u"x<table>y<td>z"_s << u"x yz"_s;
    }
    void removeAllHtmlTags()
    {
        QFETCH(QString, desc);
        QFETCH(QString, text);
        QCOMPARE(::removeAllHtmlTags(desc), text);
    }

    void styleSheetOnlyForOrvel_data()
    {
        // The dictionary name is compared exactly, case included, so "orvel" gets no sheet.
        QTest::addColumn<QString>("dict");
        QTest::newRow("Tessaway") << u"Tessaway"_s;
        QTest::newRow("lower-case orvel") << u"orvel"_s;
        QTest::newRow("empty") << QString();
    }
    void styleSheetOnlyForOrvel()
    {
        QFETCH(QString, dict);
        QCOMPARE(::styleString(entry(u"x"_s, dict)), QString());
    }

    void orvelStyleSheet()
    {
        // The sheet is compared character by character, including blank lines and tabs. join puts
        // line feeds only between the 45 lines, so the last one is added separately.
        const QString expected =
            QStringList{
                u"<style>"_s,
                u"h1 {"_s,
                u"  font-size: 16px;"_s,
                u"  font-family: \"Sanskrit 2003\";"_s,
                u"}"_s,
                u"x-dev {clear:both;font-size:xx-large;color:darkred;padding-right:16px;}"_s,
                u"x-rom {font-size:large;padding-right:10px;}"_s,
                u"main {display:block;margin:0 10px}"_s,
                u"s {color:teal;text-decoration:none;font-style:italic;}"_s,
                u"x-comp {"_s,
                u"\tcolor: #F8F8F8;"_s,
                u"\tbackground-color: darkblue;"_s,
                u"\tmargin-left: .5em;"_s,
                u"\tfont-weight: bold;"_s,
                u"\tfont-variant: small-caps;"_s,
                u"\ttext-transform: uppercase;"_s,
                u"\tpadding: 0px 2px;"_s,
                u"\tborder-radius: 3px;"_s,
                u"}"_s,
                u"dt {padding-right:20px}"_s,
                u"b s {color:darkblue;}"_s,
                u"x-num {"_s,
                u"\tdisplay: inline-block;"_s,
                u"\tmargin-right: 5px;"_s,
                u"\twidth: 16px;"_s,
                u"\theight: 16px;"_s,
                u"\tborder-radius: 10px;"_s,
                u"\tfont-size: smaller;"_s,
                u"\tfont-weight: bold;"_s,
                u"\tcolor: #FAFAFA;"_s,
                u"\ttext-align: center;"_s,
                u"\tbackground: #555555;"_s,
                u"\tposition: relative;"_s,
                u"\tmargin-bottom: -1.3em;"_s,
                u"}"_s,
                u"x-num_a {color:#555555;font-weight:bold;padding-left:8px}"_s,
                u""_s,
                u""_s,
                u"tail {display:none}"_s,
                u""_s,
                u"/*hide*/"_s,
                u"key2, l {display:none;}"_s,
                u""_s,
                u""_s,
                u"</style>"_s,
            }
                .join(u'\n') +
            u'\n';
        const QString sheet = ::styleString(entry(u"x"_s, u"Orvel"_s));
        QCOMPARE(sheet, expected);
        // The length and the line feed count repeat what the full comparison covers, so any edit
        // to the sheet has to adjust these numbers as well.
        QCOMPARE(sheet.size(), 886);
        QCOMPARE(sheet.count(u'\n'), 45);
    }
};

QTEST_GUILESS_MAIN(TestEntryText)
#include "tst_entry_text.moc"
