// An imported entry's display HTML: plain text escaped, the dictionary's HTML
// cleared of script, outside resources and hostile links, XDXF turned into
// HTML; and the plain text copied from an entry.
#include "dictionaries/entry_display.h"

#include <QTest>

using namespace Qt::StringLiterals;
using UserDictionaries::BodyFormat;

// Lets a BodyFormat travel through QVariant, which is how Qt Test keeps the cells of a table;
// plainTextForCopying_data has a column of this type. The macro has to stand outside any
// namespace, with the type's full name.
Q_DECLARE_METATYPE(UserDictionaries::BodyFormat)

class TestEntryDisplay : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test pairs this with plainText() by the _data suffix and runs that slot once per row.
    // QFETCH looks columns up by name and type, so both must agree with the addColumn calls.
    void plainText_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("html");
        // Double quotes stay as they are, because the result is element text and not an attribute
        // value.
        QTest::newRow("markup characters")
            << u"a & b < c > d \"e\""_s << u"a &amp; b &lt; c &gt; d \"e\""_s;
        // A CR LF pair counts as one break, so four lines give four br elements and not five. The
        // break at the very end is kept too; nothing is trimmed.
        QTest::newRow("every line break")
            << u"one\ntwo\r\nthree\rfour\n"_s << u"one<br>two<br>three<br>four<br>"_s;
        QTest::newRow("tags are text") << u"<b>bold</b>"_s << u"&lt;b&gt;bold&lt;/b&gt;"_s;
        QTest::newRow("empty") << QString() << QString();
    }
    void plainText()
    {
        QFETCH(QString, body);
        QFETCH(QString, html);
        QCOMPARE(UserDictionaries::entryDisplayHtml(body, BodyFormat::Plain), html);
    }

    // html() feeds every expected text back in as a second input, so the right-hand side of a row
    // must itself come through unchanged. A row that is right after one pass but would change in a
    // second one fails.
    void html_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("html");
        // An element HTML does not define keeps its tags here, while the XDXF rows below unwrap
        // unknown elements.
        QTest::newRow("kept as written")
            << u"<b>deva</b> god; <x-dev>देव</x-dev>"_s << u"<b>deva</b> god; <x-dev>देव</x-dev>"_s;
        // Values come out in double quotes whatever the source used, so a double quote inside a
        // single-quoted value has to become a reference, or it would end the value early.
        QTest::newRow("names lowered, values quoted")
            << u"<B CLASS=x Title='a \"b\"'>god</B>"_s
            << u"<b class=\"x\" title=\"a &quot;b&quot;\">god</b>"_s;
        // A closing slash is neither added nor removed, and an attribute without a value does not
        // gain an empty one.
        QTest::newRow("line breaks and empty elements")
            << u"a<br/>b<br>c<hr noshade>"_s << u"a<br/>b<br>c<hr noshade>"_s;
        QTest::newRow("script") << u"a<script>alert(1)</script>b"_s << u"ab"_s;
        // Script content is not read as markup: the b end tag inside the string ends nothing. The
        // real end tag is found in any case and with a blank before its bracket.
        QTest::newRow("script with a tag in a string")
            << u"a<SCRIPT src=x>document.write('</b>')</script >b"_s << u"ab"_s;
        // With no end tag the removal runs to the end of the body, so the paragraph after the
        // script goes as well.
        QTest::newRow("script never closed") << u"a<script>alert(1)<p>more</p>"_s << u"a"_s;
        // HTML gives the slash in a script start tag no meaning, so b still belongs to the script
        // and the text resumes at c.
        QTest::newRow("script written empty") << u"a<script src=x />b</script>c"_s << u"ac"_s;
        QTest::newRow("style sheet kept")
            << u"<style>.x { color: red }</style><p class=x>t</p>"_s
            << u"<style>.x { color: red }</style><p class=\"x\">t</p>"_s;
        // One outside reference drops the whole style element, not just its declaration. Case and
        // a blank before the bracket make no difference to the match.
        QTest::newRow("style sheet with url(")
            << u"<style>body { background: URL (http://x.example/y.png) }</style>t"_s << u"t"_s;
        QTest::newRow("style sheet with @import")
            << u"<style>@import 'http://x.example/a.css';</style>t"_s << u"t"_s;
        // In CSS, backslash 75 and the blank that ends it spell the letter u, so the sheet must be
        // unescaped before it is searched for url(.
        QTest::newRow("style sheet with an escaped url(")
            << u"<style>b { background: \\75 rl(http://x.example) }</style>t"_s << u"t"_s;
        // The comment splits the word, so it has to be taken out before the search as well.
        QTest::newRow("style sheet with a comment in url(")
            << u"<style>b { background: u/**/rl(http://x.example) }</style>t"_s << u"t"_s;
        QTest::newRow("iframe") << u"a<iframe src=http://x.example>fallback</iframe>b"_s << u"ab"_s;
        // The object goes with its content, while embed has no end tag: its tag alone is dropped
        // and z stays. Waiting for an end tag there would swallow the rest of the entry.
        QTest::newRow("object, param, embed")
            << u"<object data=x.swf><param name=a value=b>alt</object><embed src=y.swf>z"_s
            << u"z"_s;
        QTest::newRow("form and its controls")
            << u"<form action=http://x.example><input name=q><button>go</button></form>after"_s
            << u"after"_s;
        // Nesting is counted: the first end tag closes the inner form, y still lies in the outer
        // one, and z is the first text outside both.
        QTest::newRow("form in a form") << u"<form><form>x</form>y</form>z"_s << u"z"_s;
        QTest::newRow("link, meta, base")
            << u"<link rel=stylesheet href=http://x.example/a.css><meta http-equiv=refresh "
               u"content=0><base href=http://x.example/>t"_s
            << u"t"_s;
        QTest::newRow("event attributes")
            << u"<p onclick=\"alert(1)\" ONMOUSEOVER=x title=\"t\">p</p>"_s
            << u"<p title=\"t\">p</p>"_s;
        // An img without a data: source is removed altogether, also when it has no src at all. The
        // one that stays loses its event attribute and gets its alt quoted.
        QTest::newRow("images: only data: sources")
            << u"<img src=\"http://x.example/track.png\">a<img src=\"data:image/png;base64,AAAA\" "
               u"alt=x onerror=alert(1)><img alt=none>"_s
            << u"a<img src=\"data:image/png;base64,AAAA\" alt=\"x\">"_s;
        // Here the elements stay and lose just the attribute; a good src does not excuse the
        // srcset beside it.
        QTest::newRow("srcset and background")
            << u"<img src=\"data:image/gif;base64,R0\" srcset=\"http://x.example/a.png 2x\">"
               u"<table background=\"http://x.example/b.png\"><tr><td>c</td></tr></table>"_s
            << u"<img src=\"data:image/gif;base64,R0\"><table><tr><td>c</td></tr></table>"_s;
        QTest::newRow("javascript: link")
            << u"<a href=\"javascript:alert(1)\">x</a>"_s << u"<a>x</a>"_s;
        // References are decoded before the scheme is judged: 106 is j, hex 3A is the colon, and
        // the colon also has a named form.
        QTest::newRow("javascript: link in character references")
            << u"<a href=\"&#106;avascript&#x3A;alert(1)\">x</a><a href=\"javascript&colon;x\">y</a>"_s
            << u"<a>x</a><a>y</a>"_s;
        // Browsers skip a leading blank and a tab inside a URL, so the check has to read the
        // address the same way.
        QTest::newRow("javascript: link with blanks")
            << u"<a href=\" java\tscript:alert(1)\">x</a>"_s << u"<a>x</a>"_s;
        // Other control characters are not skipped: the broken names match neither data: nor
        // http:, so the image and the href both go. The escape takes exactly four digits, which
        // leaves the following a as a letter.
        QTest::newRow("control character inside a scheme")
            << u"<img src=\"dat\u0001a:image/gif;base64,R0\">x<a href=\"ht\u0001tp://x.example\">y</a>"_s
            << u"x<a>y</a>"_s;
        // A data: address passes for an image but not for a link. The last two name another host
        // without a scheme, as browsers read the backslash like a slash. The brackets inside the
        // quoted value do not end the tag.
        QTest::newRow("file:, data: and protocol-relative links")
            << u"<a href=file:///etc/passwd>f</a><a "
               u"href=\"data:text/html,<script>x</script>\">d</a>"
               u"<a href=\"//x.example/p\">p</a><a href=\"/\\x.example\">q</a>"_s
            << u"<a>f</a><a>d</a><a>p</a><a>q</a>"_s;
        // Passed are https, http, bword and an address without a scheme. The ampersand reference
        // in the query comes out escaped once, not twice.
        QTest::newRow("links kept")
            << u"<a href=\"https://example.org/?a=1&amp;b=2\">w</a><a href='http://x.example'>h</a>"
               u"<a href='bword://rāma'>r</a><a href=deva>d</a>"_s
            << u"<a href=\"https://example.org/?a=1&amp;b=2\">w</a><a "
               u"href=\"http://x.example\">h</a>"
               u"<a href=\"bword://rāma\">r</a><a href=\"deva\">d</a>"_s;
        QTest::newRow("svg with script links")
            << u"<svg onload=alert(1)><a xlink:href=\"javascript:x\">t</a></svg>"_s
            << u"<svg><a>t</a></svg>"_s;
        QTest::newRow("style attributes")
            << u"<span style=\"background:url(http://x.example)\">a</span>"
               u"<span style=\"color:red\">b</span><div style=\"width:expression(alert(1))\">c</div>"_s
            << u"<span>a</span><span style=\"color:red\">b</span><div>c</div>"_s;
        QTest::newRow("comments and doctype")
            << u"<!DOCTYPE html>a<!-- <script>x</script> -->b<?xml x?>"_s << u"ab"_s;
        QTest::newRow("comment never closed") << u"a<!-- b"_s << u"a"_s;
        // A bracket followed by a blank opens no tag and is escaped, as are bare ampersands.
        // Complete references stay untouched, which keeps a second pass from escaping them again.
        QTest::newRow("stray markup characters")
            << u"1 < 2 && 3 > 2 &amp; x &#39; &nbsp;"_s
            << u"1 &lt; 2 &amp;&amp; 3 &gt; 2 &amp; x &#39; &nbsp;"_s;
        QTest::newRow("tag never ended") << u"a <b class=\"x"_s << u"a &lt;b class=\"x"_s;
        // Names holding a quote or a bracket are dropped one by one; the well-formed c after them
        // survives.
        QTest::newRow("attribute names of a broken tag")
            << u"<p \"x\"=1 a<b=2 c=3>t</p>"_s << u"<p c=\"3\">t</p>"_s;
        QTest::newRow("first of an attribute counts")
            << u"<a href=deva href=javascript:x>d</a>"_s << u"<a href=\"deva\">d</a>"_s;
    }
    void html()
    {
        QFETCH(QString, body);
        QFETCH(QString, html);
        QCOMPARE(UserDictionaries::entryDisplayHtml(body, BodyFormat::Html), html);
        // What was cleared stays as it is when cleared again.
        QCOMPARE(UserDictionaries::entryDisplayHtml(html, BodyFormat::Html), html);
    }

    // xdxf() compares a single pass, since the result is HTML and no longer XDXF that could be fed
    // back in.
    void xdxf_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("html");
        // The break comes from the newline in the source, not from the k element: the next row has
        // no newline and no break. The brackets around the transcription are added.
        QTest::newRow("headword, transcription, translation")
            << u"<k>deva</k>\n<tr>deːva</tr> <dtrn>god</dtrn>"_s << u"<b>deva</b><br>[deːva] god"_s;
        QTest::newRow("optional part") << u"<k>deva<opt>ḥ</opt></k>"_s << u"<b>deva(ḥ)</b>"_s;
        QTest::newRow("example, abbreviation, grammar, comment")
            << u"<ex>devo 'gniḥ</ex> <abr>m.</abr> <abbr>cf.</abbr> <gr>noun</gr> <co>rare</co>"_s
            << u"<i>devo 'gniḥ</i> <i>m.</i> <i>cf.</i> <i>noun</i> rare"_s;
        // The link target is the k attribute if there is one, otherwise the element's own text.
        // Quotes are escaped in the target but not in the text shown.
        QTest::newRow("references")
            << u"see <kref>agni</kref>, <kref k=\"agni\">Agni</kref>, <kref>a&amp;b \"c\"</kref>"_s
            << u"see <a href=\"bword://agni\">agni</a>, <a href=\"bword://agni\">Agni</a>, "
               u"<a href=\"bword://a&amp;b &quot;c&quot;\">a&amp;b \"c\"</a>"_s;
        // A colour is used if it is a plain name or a hash value. Without one, or with a semicolon
        // that would start a second declaration, the text stays without its span.
        QTest::newRow("colours")
            << u"<c c=\"red\">x</c><c c=\"#00ff00\">y</c><c>z</c><c c=\"red;background:url(x)\">w</c>"_s
            << u"<span style=\"color:red\">x</span><span style=\"color:#00ff00\">y</span>zw"_s;
        QTest::newRow("elements kept")
            << u"<i>i</i><b>b</b><u>u</u>x<sup>2</sup><sub>3</sub><blockquote>q</blockquote>"_s
            << u"<i>i</i><b>b</b><u>u</u>x<sup>2</sup><sub>3</sub><blockquote>q</blockquote>"_s;
        QTest::newRow("definitions")
            << u"<def>one<def>sub</def></def>"_s << u"<div>one<div>sub</div></div>"_s;
        // The text of an rref is a file name, so it goes with the element, unlike the text of the
        // unknown elements in the next row.
        QTest::newRow("resource dropped") << u"<rref>sound.wav</rref>a"_s << u"a"_s;
        QTest::newRow("unknown elements unwrapped")
            << u"<ar><foo a=1>text</foo></ar>"_s << u"text"_s;
        // XDXF has no script element, so it is unwrapped like any unknown one and its content
        // shows as text. The img holds no text and leaves nothing.
        QTest::newRow("script and images are only text")
            << u"<script>alert(1)</script><img src=x onerror=y>"_s << u"alert(1)"_s;
        QTest::newRow("text escaped once")
            << u"<b>a &amp; b &lt; c</b> & d > e"_s << u"<b>a &amp; b &lt; c</b> &amp; d &gt; e"_s;
        QTest::newRow("never closed") << u"<k>deva"_s << u"<b>deva</b>"_s;
        // Closing b first closes the i still open inside it; the later end tag of i then matches
        // nothing and is dropped, so y is plain.
        QTest::newRow("closed out of order") << u"<b><i>x</b>y</i>"_s << u"<b><i>x</i></b>y"_s;
        QTest::newRow("line breaks") << u"a<br/>b\r\nc"_s << u"a<br>b<br>c"_s;
    }
    void xdxf()
    {
        QFETCH(QString, body);
        QFETCH(QString, html);
        QCOMPARE(UserDictionaries::entryDisplayHtml(body, BodyFormat::Xdxf), html);
    }

    // The gloss differs from the display HTML in leaving out the style element, which html_data
    // shows being kept; the class attribute stays. Plain bodies come out as in plainText().
    void glossHtmlHasNoStyleSheet()
    {
        const QString body = u"<style>.x { color: red }</style><p class=x>god</p>"_s;
        QCOMPARE(UserDictionaries::entryGlossHtml(body, BodyFormat::Html),
                 u"<p class=\"x\">god</p>"_s);
        QCOMPARE(UserDictionaries::entryGlossHtml(u"a\nb"_s, BodyFormat::Plain), u"a<br>b"_s);
    }

    void plainTextForCopying_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<BodyFormat>("format");
        QTest::addColumn<QString>("text");
        QTest::newRow("plain") << u"a\r\nb\rc"_s << BodyFormat::Plain << u"a\nb\nc"_s;
        QTest::newRow("paragraphs") << u"<p>one</p><p>two &amp; <b>three</b></p>"_s
                                    << BodyFormat::Html << u"one\ntwo & three"_s;
        // The run of blanks and newline after the script shrinks to one space and the no-break
        // space becomes an ordinary one, while br gives a real line break.
        QTest::newRow("breaks, blanks, script and style")
            << u"<style>p{}</style>a<br>b<script>x</script>  \n c&nbsp;d"_s << BodyFormat::Html
            << u"a\nb c d"_s;
        // In XDXF the source newline is a line break, as in xdxf_data, so it survives here, where
        // the HTML row above turned one into a space.
        QTest::newRow("xdxf") << u"<k>deva</k>\n<dtrn>god</dtrn> <kref>agni</kref>"_s
                              << BodyFormat::Xdxf << u"deva\ngod agni"_s;
    }
    void plainTextForCopying()
    {
        QFETCH(QString, body);
        QFETCH(BodyFormat, format);
        QFETCH(QString, text);
        QCOMPARE(UserDictionaries::entryPlainText(body, format), text);
    }
};

QTEST_GUILESS_MAIN(TestEntryDisplay)
#include "tst_entry_display.moc"
